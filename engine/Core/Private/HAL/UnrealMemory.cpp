// Quillmere stand-in engine: the engine heap.
#include "HAL/UnrealMemory.h"
#include "HAL/MemoryCounters.h"

#include "Misc/AssertionMacros.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>

namespace
{
constexpr uint32 DefaultAlignment = 16;
constexpr uint32 BlockMagic = 0x51554C4Cu;

// Sits right before every block handed out; the header size keeps the default alignment.
struct FBlockHeader
{
	uint64 Size;
	uint32 Offset; // from the start of the system allocation to the block
	uint32 Magic;
};
static_assert(sizeof(FBlockHeader) == DefaultAlignment);
// The system heap's own alignment covers the default one, so a header-sized offset keeps blocks aligned.
static_assert(alignof(std::max_align_t) >= DefaultAlignment);

constinit std::atomic<int64> GLiveBlocks{0};
constinit std::atomic<int64> GLiveBytes{0};

FBlockHeader* HeaderOf(void* Block)
{
	FBlockHeader* Header = static_cast<FBlockHeader*>(Block) - 1;
	if (Header->Magic != BlockMagic)
	{
		UE::Core::Private::OnFatalError("FMemory: freeing a block the engine heap did not allocate, or freeing twice");
	}
	return Header;
}

uint32 EffectiveAlignment(uint32 Alignment)
{
	if (Alignment & (Alignment - 1))
	{
		UE::Core::Private::OnFatalError("FMemory: alignment is not a power of two");
	}
	return Alignment < DefaultAlignment ? DefaultAlignment : Alignment;
}

void* AllocateBlock(SIZE_T Count, uint32 Alignment)
{
	// Room for the header, plus the worst distance from a system-aligned address to the requested alignment.
	const SIZE_T Padding = sizeof(FBlockHeader) + (Alignment - DefaultAlignment);
	if (Count > SIZE_MAX - Padding)
	{
		UE::Core::Private::OnFatalError("FMemory: out of memory");
	}
	void* Raw = std::malloc(Count + Padding);
	if (!Raw)
	{
		UE::Core::Private::OnFatalError("FMemory: out of memory");
	}
	const UPTRINT First = reinterpret_cast<UPTRINT>(Raw) + sizeof(FBlockHeader);
	const UPTRINT Aligned = (First + Alignment - 1) & ~static_cast<UPTRINT>(Alignment - 1);
	FBlockHeader* Header = reinterpret_cast<FBlockHeader*>(Aligned) - 1;
	Header->Size = Count;
	Header->Offset = static_cast<uint32>(Aligned - reinterpret_cast<UPTRINT>(Raw));
	Header->Magic = BlockMagic;
	GLiveBlocks.fetch_add(1, std::memory_order_relaxed);
	GLiveBytes.fetch_add(static_cast<int64>(Count), std::memory_order_relaxed);
	return reinterpret_cast<void*>(Aligned);
}

void FreeBlock(FBlockHeader* Header)
{
	GLiveBlocks.fetch_sub(1, std::memory_order_relaxed);
	GLiveBytes.fetch_sub(static_cast<int64>(Header->Size), std::memory_order_relaxed);
	Header->Magic = 0;
	std::free(reinterpret_cast<uint8*>(Header + 1) - Header->Offset);
}
} // namespace

void* FMemory::Malloc(SIZE_T Count, uint32 Alignment)
{
	return AllocateBlock(Count, EffectiveAlignment(Alignment));
}

void* FMemory::Realloc(void* Original, SIZE_T Count, uint32 Alignment)
{
	if (!Original)
	{
		return Malloc(Count, Alignment);
	}
	FBlockHeader* Header = HeaderOf(Original);
	if (Count == 0)
	{
		FreeBlock(Header);
		return nullptr;
	}
	const uint32 Align = EffectiveAlignment(Alignment);
	if (Align == DefaultAlignment && Header->Offset == sizeof(FBlockHeader) && Count <= SIZE_MAX - sizeof(FBlockHeader))
	{
		// Default-aligned blocks start right after their header, so the system's realloc keeps them valid.
		const uint64 OldSize = Header->Size;
		void* Raw = std::realloc(Header, Count + sizeof(FBlockHeader));
		if (!Raw)
		{
			UE::Core::Private::OnFatalError("FMemory: out of memory");
		}
		Header = static_cast<FBlockHeader*>(Raw);
		Header->Size = Count;
		GLiveBytes.fetch_add(static_cast<int64>(Count) - static_cast<int64>(OldSize), std::memory_order_relaxed);
		return Header + 1;
	}
	void* Moved = AllocateBlock(Count, Align);
	std::memcpy(Moved, Original, Count < Header->Size ? Count : Header->Size);
	FreeBlock(Header);
	return Moved;
}

void FMemory::Free(void* Original)
{
	if (Original)
	{
		FreeBlock(HeaderOf(Original));
	}
}

int64 FMemoryCounters::GetLiveBlocks()
{
	return GLiveBlocks.load(std::memory_order_relaxed);
}

int64 FMemoryCounters::GetLiveBytes()
{
	return GLiveBytes.load(std::memory_order_relaxed);
}
