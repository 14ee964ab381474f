// Fuzzes the eight similarity scores and the two searches of the RapidFuzz module.
//
// Input: the cutoff as a little-endian 32-bit float (so NaN and infinities too), then little-endian UTF-16 code
// units: the query, a second text and up to sixteen choices, separated by U+FDD0 (a noncharacter, the one code unit
// that no text here holds).
//
// Checked: every score lies within 0..100; a text scored against itself gives 100, except for the measures that
// give 0 when there are no bytes (QuickStringSimilarity, WeightedStringSimilarity) or no tokens (the two set
// measures); text after a zero code unit takes no part; SubstringSimilarity ignores the order of its texts.
// Extract's hits are choices in ascending index order, each a copy of its choice with its StringSimilarity score,
// at or above the cutoff, and every other choice scores at or below it (all qualify at a cutoff of 0 or less, none
// at NaN); ExtractOne finds a match exactly when Extract finds hits, that match is a hit of the highest score, and
// without one its output is left as it was.
#include "FuzzSupport.h"

#include "FuzzBlueprintLibrary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
using FLibrary = UFuzzBlueprintLibrary;

constexpr char16_t TextSeparator = 0xFDD0;
constexpr int32 MaxChoices = 16;

// What the scorers see: the UTF-8 of the text before its first zero code unit.
std::string BytesOf(const FString& Text)
{
	const FTCHARToUTF8 Conv(*Text);
	return std::string(reinterpret_cast<const char*>(Conv.Get()), static_cast<size_t>(Conv.Length()));
}

bool HasTokens(const std::string& Bytes)
{
	return std::any_of(Bytes.begin(), Bytes.end(),
					   [](char Byte)
					   {
						   const uint8 Unit = static_cast<uint8>(Byte);
						   return !((Unit >= 0x09 && Unit <= 0x0D) || (Unit >= 0x1C && Unit <= 0x20));
					   });
}

struct FMeasure
{
	const char* Name;
	float (*Score)(const FString&, const FString&);
	// A text against itself: 100 when it has this, otherwise 0.
	enum EIdentical
	{
		Always,
		NeedsBytes,
		NeedsTokens
	} Identical;
};

constexpr FMeasure Measures[] = {
	{"StringSimilarity", &FLibrary::StringSimilarity, FMeasure::Always},
	{"QuickStringSimilarity", &FLibrary::QuickStringSimilarity, FMeasure::NeedsBytes},
	{"SubstringSimilarity", &FLibrary::SubstringSimilarity, FMeasure::Always},
	{"WeightedStringSimilarity", &FLibrary::WeightedStringSimilarity, FMeasure::NeedsBytes},
	{"TokenSortSimilarity", &FLibrary::TokenSortSimilarity, FMeasure::Always},
	{"TokenSetSimilarity", &FLibrary::TokenSetSimilarity, FMeasure::NeedsTokens},
	{"PartialTokenSortSimilarity", &FLibrary::PartialTokenSortSimilarity, FMeasure::Always},
	{"PartialTokenSetSimilarity", &FLibrary::PartialTokenSetSimilarity, FMeasure::NeedsTokens},
};

bool IsScore(float Score)
{
	return Score >= 0.0f && Score <= 100.0f;
}

void CheckScores(const FString& Source, const FString& Target)
{
	const std::string SourceBytes = BytesOf(Source);
	for (const FMeasure& Measure : Measures)
	{
		FUZZ_CHECK(IsScore(Measure.Score(Source, Target)), Measure.Name);
		const bool bHundred = Measure.Identical == FMeasure::Always ||
							  (Measure.Identical == FMeasure::NeedsBytes && !SourceBytes.empty()) ||
							  (Measure.Identical == FMeasure::NeedsTokens && HasTokens(SourceBytes));
		FUZZ_CHECK(Measure.Score(Source, Source) == (bHundred ? 100.0f : 0.0f), Measure.Name);
	}
	// All eight convert their texts alike, so one of them shows that text after a zero code unit takes no part.
	const FString SourceZeroTarget = ToFString(ToUnits(Source) + u'\0' + ToUnits(Target));
	FUZZ_CHECK(FLibrary::StringSimilarity(Source, SourceZeroTarget) == 100.0f, "text after a zero code unit counts");
	FUZZ_CHECK(FLibrary::SubstringSimilarity(Source, Target) == FLibrary::SubstringSimilarity(Target, Source),
			   "SubstringSimilarity depends on the order of its texts");
}

void CheckSearches(const FString& Query, const TArray<FString>& Choices, float Cutoff)
{
	const double Threshold = Cutoff;

	TArray<FMatchResult> Matches;
	Matches.AddDefaulted();
	Matches.AddDefaulted();
	const bool bExtracted = FLibrary::Extract(Query, Choices, Cutoff, Matches);
	FUZZ_CHECK(bExtracted == !Matches.IsEmpty(), "Extract's result is whether it found hits");

	float BestScore = -1.0f;
	int32 NextHit = 0;
	for (int32 Index = 0; Index < Choices.Num(); ++Index)
	{
		const float Score = FLibrary::StringSimilarity(Query, Choices[Index]);
		const bool bHit = NextHit < Matches.Num() && Matches[NextHit].Index == Index;
		if (!bHit)
		{
			FUZZ_CHECK(std::isnan(Cutoff) || Score <= Threshold, "a choice above the cutoff is missing");
			FUZZ_CHECK(!(Threshold <= 0.0), "every choice qualifies at a cutoff of 0 or less");
			continue;
		}
		const FMatchResult& Hit = Matches[NextHit++];
		FUZZ_CHECK(Hit.Score == Score, "a hit's score is its StringSimilarity");
		FUZZ_CHECK(Hit.Score >= Threshold, "a hit below the cutoff");
		FUZZ_CHECK(Hit.Match == Choices[Index], "a hit's Match is a copy of its choice");
		BestScore = std::max(BestScore, Hit.Score);
	}
	FUZZ_CHECK(NextHit == Matches.Num(), "hits out of choice order or with indices outside the choices");

	FMatchResult Match;
	Match.Score = 42.0f;
	Match.Match = FString(TEXT("old"));
	Match.Index = 7;
	const bool bFound = FLibrary::ExtractOne(Query, Choices, Cutoff, Match);
	FUZZ_CHECK(bFound == bExtracted, "ExtractOne finds a match exactly when Extract finds hits");
	if (!bFound)
	{
		FUZZ_CHECK(Match.Score == 42.0f && Match.Match == FString(TEXT("old")) && Match.Index == 7,
				   "ExtractOne changed its output without a match");
		return;
	}
	const auto Hit = std::find_if(Matches.begin(), Matches.end(),
								  [&Match](const FMatchResult& Candidate) { return Candidate.Index == Match.Index; });
	FUZZ_CHECK(Hit != Matches.end(), "ExtractOne's match is not one of Extract's hits");
	FUZZ_CHECK(Match.Score == Hit->Score && Match.Match == Hit->Match, "ExtractOne's match differs from the hit");
	FUZZ_CHECK(Match.Score == BestScore, "ExtractOne's match does not have the highest score");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
	if (Size < sizeof(float))
	{
		return 0;
	}
	uint32 CutoffBits = 0;
	std::memcpy(&CutoffBits, Data, sizeof(CutoffBits));
	const float Cutoff = std::bit_cast<float>(CutoffBits);

	const FHeapBalance Heap;
	std::vector<std::u16string> Texts(1);
	for (const char16_t Unit : CodeUnitsOf(Data + sizeof(float), Size - sizeof(float)))
	{
		if (Unit == TextSeparator)
		{
			Texts.emplace_back();
		}
		else
		{
			Texts.back() += Unit;
		}
	}
	Texts.resize(std::max<size_t>(Texts.size(), 2));
	const FString Query = ToFString(Texts[0]);
	TArray<FString> Choices;
	for (size_t Index = 2; Index < Texts.size() && Choices.Num() < MaxChoices; ++Index)
	{
		Choices.Add(ToFString(Texts[Index]));
	}

	CheckScores(Query, ToFString(Texts[1]));
	CheckSearches(Query, Choices, Cutoff);
	return 0;
}
