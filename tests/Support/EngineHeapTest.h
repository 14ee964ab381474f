// Test support: a fixture that holds a test to leaving the engine heap as it found it.
#pragma once

#include "HAL/UnrealMemory.h"

#include <gtest/gtest.h>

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
