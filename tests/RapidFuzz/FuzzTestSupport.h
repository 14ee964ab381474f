// Shared helpers of the fuzzy-matching tests.
#pragma once

#include "CoreMinimal.h"
#include "EngineHeapTest.h"
#include "FuzzBlueprintLibrary.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

// An engine string from UTF-8 text; every byte counts, so "ab\0cd"sv keeps its zero character.
inline FString Text(std::string_view Utf8)
{
	const FUTF8ToTCHAR Conv(Utf8.data(), static_cast<int32>(Utf8.size()));
	return FString(Conv.Length(), Conv.Get());
}

inline std::string ToUtf8(const FString& Str)
{
	std::string Out;
	for (int32 Index = 0; Index < Str.Len(); ++Index)
	{
		// Zero characters print visibly, so rows that hold one read apart from those that do not.
		if (Str[Index] == 0)
		{
			Out += "\\0";
			continue;
		}
		const FTCHARToUTF8 Conv(&Str[Index], 1);
		Out.append(reinterpret_cast<const char*>(Conv.Get()), static_cast<size_t>(Conv.Length()));
	}
	return Out;
}

inline void PrintTo(const FString& Str, std::ostream* Os)
{
	*Os << '"' << ToUtf8(Str) << '"';
}

inline bool operator==(const FMatchResult& A, const FMatchResult& B)
{
	// Bit-exact scores: a hit's score is a particular float, not any float near it.
	return A.Score == B.Score && A.Match == B.Match && A.Index == B.Index;
}

inline void PrintTo(const FMatchResult& Result, std::ostream* Os)
{
	*Os << '(' << testing::PrintToString(Result.Score) << ", " << testing::PrintToString(Result.Match) << ", "
		<< Result.Index << ')';
}

inline FMatchResult Hit(double Score, std::string_view Match, int32 Index)
{
	FMatchResult Result;
	Result.Score = static_cast<float>(Score);
	Result.Match = Text(Match);
	Result.Index = Index;
	return Result;
}
