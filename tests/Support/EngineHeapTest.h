// Test support: a fixture that holds a test to leaving the engine heap as it found it.
#pragma once

#include "HAL/MemoryCounters.h"
#include "HAL/UnrealMemory.h"

#include <gtest/gtest.h>

// Fails a test that leaves engine-heap blocks or bytes behind.
class FEngineHeapTest : public testing::Test
{
protected:
	void SetUp() override
	{
		BlocksBefore = FMemoryCounters::GetLiveBlocks();
		BytesBefore = FMemoryCounters::GetLiveBytes();
	}
	void TearDown() override
	{
		EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), BlocksBefore) << "engine-heap blocks leaked";
		EXPECT_EQ(FMemoryCounters::GetLiveBytes(), BytesBefore) << "engine-heap bytes leaked";
	}
	int64 BlocksSince() const { return FMemoryCounters::GetLiveBlocks() - BlocksBefore; }

	int64 BlocksBefore = 0;
	int64 BytesBefore = 0;
};
