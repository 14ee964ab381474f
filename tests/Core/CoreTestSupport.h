// Shared helpers of the core tests.
#pragma once

#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

inline std::string ToUtf8(const FString& Str)
{
	const FTCHARToUTF8 Conv(*Str, Str.Len());
	return std::string(Conv.Get(), static_cast<size_t>(Conv.Length()));
}

inline void PrintTo(const FString& Str, std::ostream* Os)
{
	*Os << '"' << ToUtf8(Str) << "\" (Len " << Str.Len() << ')';
}

// Fails a test that leaves engine-heap blocks or bytes behind.
class FEngineHeapTest : public testing::Test
{
protected:
	void SetUp() override
	{
		BlocksBefore = FMemory::GetLiveBlocks();
		BytesBefore = FMemory::GetLiveBytes();
	}
	void TearDown() override
	{
		EXPECT_EQ(FMemory::GetLiveBlocks(), BlocksBefore) << "engine-heap blocks leaked";
		EXPECT_EQ(FMemory::GetLiveBytes(), BytesBefore) << "engine-heap bytes leaked";
	}
	int64 BlocksSince() const { return FMemory::GetLiveBlocks() - BlocksBefore; }

	int64 BlocksBefore = 0;
	int64 BytesBefore = 0;
};
