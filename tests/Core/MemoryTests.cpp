/*
 * Checks that FMemory keeps its live block and byte counters in step with allocation, resizing and
 * freeing, and that it honours alignment. Counts are compared with those at the start of the test.
 */
#include "CoreTestSupport.h"
#include "HAL/MemoryCounters.h"

#include <cstring>

namespace
{
using FMemoryTest = FEngineHeapTest;

TEST_F(FMemoryTest, MallocAndFree_CountBlocksAndBytes)
{
	void* A = FMemory::Malloc(100);
	// A request for zero bytes still yields a distinct block: it adds one to the block count and
	// nothing to the bytes.
	void* B = FMemory::Malloc(0);
	EXPECT_EQ(BlocksSince(), 2);
	EXPECT_EQ(FMemoryCounters::GetLiveBytes() - BytesBefore, 100);
	EXPECT_NE(B, nullptr);
	FMemory::Free(A);
	FMemory::Free(B);
	FMemory::Free(nullptr);
	EXPECT_EQ(BlocksSince(), 0);
}

TEST_F(FMemoryTest, Malloc_HonoursAlignment)
{
	for (uint32 Alignment : {0u, 1u, 8u, 16u, 32u, 64u, 256u, 4096u})
	{
		void* Block = FMemory::Malloc(24, Alignment);
		// Requests below 16 are raised to 16.
		const uint32 Expected = Alignment < 16 ? 16 : Alignment;
		EXPECT_EQ(reinterpret_cast<UPTRINT>(Block) % Expected, 0u) << "alignment " << Alignment;
		FMemory::Free(Block);
	}
}

TEST_F(FMemoryTest, Realloc_KeepsContentsAlignmentAndCounts)
{
	// Covers the default alignment and one above it.
	for (uint32 Alignment : {0u, 64u})
	{
		char* Block = static_cast<char*>(FMemory::Malloc(8, Alignment));
		std::memcpy(Block, "abcdefgh", 8);
		Block = static_cast<char*>(FMemory::Realloc(Block, 4000, Alignment));
		EXPECT_EQ(std::memcmp(Block, "abcdefgh", 8), 0);
		EXPECT_EQ(reinterpret_cast<UPTRINT>(Block) % (Alignment ? Alignment : 16), 0u);
		EXPECT_EQ(BlocksSince(), 1);
		EXPECT_EQ(FMemoryCounters::GetLiveBytes() - BytesBefore, 4000);
		Block = static_cast<char*>(FMemory::Realloc(Block, 3, Alignment));
		EXPECT_EQ(std::memcmp(Block, "abc", 3), 0);
		EXPECT_EQ(FMemoryCounters::GetLiveBytes() - BytesBefore, 3);
		// Resizing to zero frees the block, so nothing is left to free.
		EXPECT_EQ(FMemory::Realloc(Block, 0, Alignment), nullptr);
		EXPECT_EQ(BlocksSince(), 0);
	}
	void* Fresh = FMemory::Realloc(nullptr, 10);
	EXPECT_EQ(BlocksSince(), 1);
	FMemory::Free(Fresh);
}

} // namespace
