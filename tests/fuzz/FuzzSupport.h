// Shared helpers of the fuzz targets.
#pragma once

#include "CoreMinimal.h"
#include "HAL/MemoryCounters.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Stops the run on a broken property; libFuzzer saves the input as a crash artifact.
#define FUZZ_CHECK(Condition, Message)                                                                                 \
	do                                                                                                                 \
	{                                                                                                                  \
		if (!(Condition))                                                                                              \
		{                                                                                                              \
			std::fprintf(stderr, "%s:%d: check failed: %s: %s\n", __FILE__, __LINE__, #Condition, Message);            \
			std::abort();                                                                                              \
		}                                                                                                              \
	} while (0)

// Fails an input whose calls leave engine-heap blocks or bytes behind once their results are gone.
class FHeapBalance
{
public:
	FHeapBalance() : BlocksBefore(FMemoryCounters::GetLiveBlocks()), BytesBefore(FMemoryCounters::GetLiveBytes()) {}
	~FHeapBalance()
	{
		FUZZ_CHECK(FMemoryCounters::GetLiveBlocks() == BlocksBefore, "engine-heap blocks leaked");
		FUZZ_CHECK(FMemoryCounters::GetLiveBytes() == BytesBefore, "engine-heap bytes leaked");
	}
	int64 BlocksSince() const { return FMemoryCounters::GetLiveBlocks() - BlocksBefore; }

private:
	int64 BlocksBefore;
	int64 BytesBefore;
};

// The input read as little-endian 16-bit code units; an odd last byte is dropped.
inline std::u16string CodeUnitsOf(const uint8* Data, size_t Size)
{
	std::u16string Units(Size / 2, u'\0');
	for (size_t Index = 0; Index < Units.size(); ++Index)
	{
		Units[Index] = static_cast<char16_t>(Data[2 * Index] | (Data[2 * Index + 1] << 8));
	}
	return Units;
}

inline FString ToFString(const std::u16string& Units)
{
	return FString(static_cast<int32>(Units.size()), Units.data());
}

inline std::u16string ToUnits(const FString& Str)
{
	return std::u16string(*Str, static_cast<size_t>(Str.Len()));
}
