// Benchmarks: generated names and texts for the fuzzy-matching benchmarks, the same on every run.
#pragma once

#include "CoreMinimal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace FuzzBenchmarkData
{
enum class EChoiceSet
{
	// ASCII names of 8 to 40 bytes.
	Ascii,
	// About 70% ASCII names, 15% accented Latin names and 15% CJK names, each of 8 to 40 bytes.
	Mixed,
};

inline constexpr int32 ChoiceCount = 100000;

// ChoiceCount names of the set, generated from a fixed seed.
TArray<FString> MakeChoices(EChoiceSet Set);

// The query searched for in the set: a name in the set's style that some choices resemble.
FString MakeQuery(EChoiceSet Set);

// Two related ASCII texts of exactly Bytes bytes each: words in a different order, a few of them changed.
void MakeTextPair(int32 Bytes, FString& OutSource, FString& OutTarget);

// The UTF-8 byte string of a text, as the engine converts it.
template <typename ByteType>
std::vector<ByteType> ToBytes(const FString& Text)
{
	const FTCHARToUTF8 Conv(*Text, Text.Len());
	const auto* Bytes = reinterpret_cast<const ByteType*>(Conv.Get());
	return std::vector<ByteType>(Bytes, Bytes + Conv.Length());
}
} // namespace FuzzBenchmarkData
