// RapidFuzz module: the similarity scores and searches of UFuzzBlueprintLibrary.
#include "FuzzBlueprintLibrary.h"

#include "FuzzByteString.h"

#include <rapidfuzz/fuzz.hpp>

namespace
{
// Converts both texts and scores their signed bytes once, as first and last iterators of each, with cutoff 0 so that
// no score is lowered to 0.
template <typename ScorerType>
float ScorePair(const FString& Source, const FString& Target, ScorerType Scorer)
{
	const FFuzzByteString SourceBytes(Source);
	const FFuzzByteString TargetBytes(Target);
	const double Score =
		Scorer(SourceBytes.SignedBegin(), SourceBytes.SignedEnd(), TargetBytes.SignedBegin(), TargetBytes.SignedEnd());
	return static_cast<float>(Score);
}

// The searches' scorer: Indel compares bytes only for equality, so it reads them unsigned, which keeps bytes of
// 0x80 and above on the library's direct lookup path instead of its hash map.
using FCachedIndel = rapidfuzz::CachedIndel<uint8>;

// The normalized Indel similarity never exceeds 1, so a larger scorer cutoff (or a NaN one) cannot be met. Such
// cutoffs are never handed to the library, whose conversion of them to an integer distance is undefined.
bool IsReachableCutoff(double ScorerCutoff)
{
	return ScorerCutoff <= 1.0;
}

double ScoreCandidate(const FCachedIndel& Scorer, const FFuzzByteString& Candidate, double ScorerCutoff)
{
	return Scorer.normalized_similarity(Candidate.UnsignedBegin(), Candidate.UnsignedEnd(), ScorerCutoff, 0.0) * 100.0;
}
} // namespace

float UFuzzBlueprintLibrary::StringSimilarity(const FString& Source, const FString& Target)
{
	return ScorePair(Source, Target, [](auto... Ranges) { return rapidfuzz::fuzz::ratio(Ranges..., 0.0); });
}

float UFuzzBlueprintLibrary::QuickStringSimilarity(const FString& Source, const FString& Target)
{
	return ScorePair(Source, Target, [](auto... Ranges) { return rapidfuzz::fuzz::QRatio(Ranges..., 0.0); });
}

float UFuzzBlueprintLibrary::SubstringSimilarity(const FString& Source, const FString& Target)
{
	return ScorePair(Source, Target, [](auto... Ranges) { return rapidfuzz::fuzz::partial_ratio(Ranges..., 0.0); });
}

float UFuzzBlueprintLibrary::WeightedStringSimilarity(const FString& Source, const FString& Target)
{
	return ScorePair(Source, Target, [](auto... Ranges) { return rapidfuzz::fuzz::WRatio(Ranges..., 0.0); });
}

float UFuzzBlueprintLibrary::TokenSortSimilarity(const FString& Source, const FString& Target)
{
	return ScorePair(Source, Target, [](auto... Ranges) { return rapidfuzz::fuzz::token_sort_ratio(Ranges..., 0.0); });
}

float UFuzzBlueprintLibrary::TokenSetSimilarity(const FString& Source, const FString& Target)
{
	return ScorePair(Source, Target, [](auto... Ranges) { return rapidfuzz::fuzz::token_set_ratio(Ranges..., 0.0); });
}

float UFuzzBlueprintLibrary::PartialTokenSortSimilarity(const FString& Source, const FString& Target)
{
	return ScorePair(Source, Target,
					 [](auto... Ranges) { return rapidfuzz::fuzz::partial_token_sort_ratio(Ranges..., 0.0); });
}

float UFuzzBlueprintLibrary::PartialTokenSetSimilarity(const FString& Source, const FString& Target)
{
	return ScorePair(Source, Target,
					 [](auto... Ranges) { return rapidfuzz::fuzz::partial_token_set_ratio(Ranges..., 0.0); });
}

bool UFuzzBlueprintLibrary::Extract(const FString& Query, const TArray<FString>& Choices, float ScoreCutoff,
									TArray<FMatchResult>& Matches)
{
	Matches.Reset();

	const FFuzzByteString QueryBytes(Query);
	const FCachedIndel Scorer(QueryBytes.UnsignedBegin(), QueryBytes.UnsignedEnd());
	// Multiplied, not divided: 70 * 0.01 lies just above 0.7, so a similarity of exactly 0.7 misses a cutoff of 70.
	const double Threshold = ScoreCutoff;
	const double ScorerCutoff = Threshold * 0.01;
	if (!IsReachableCutoff(ScorerCutoff))
	{
		return false;
	}

	bool bFound = false;
	int32 Index = 0;
	for (const FString& Choice : Choices)
	{
		// Converted afresh for each choice and released before the next one is converted.
		const FFuzzByteString Candidate(Choice);
		const double Score = ScoreCandidate(Scorer, Candidate, ScorerCutoff);
		if (Score >= Threshold)
		{
			// The copy of the choice takes one allocation of exactly its size; the hit is moved into place. Braced:
			// clang 14, which builds the fuzz targets, cannot initialize an aggregate from Emplace's parentheses.
			Matches.Add(FMatchResult{static_cast<float>(Score), Choice, Index});
			bFound = true;
		}
		++Index;
	}
	return bFound;
}

bool UFuzzBlueprintLibrary::ExtractOne(const FString& Query, const TArray<FString>& Choices, float ScoreCutoff,
									   FMatchResult& Match)
{
	// The running best is kept as the float that a hit stores, so a later choice must reach the stored score.
	float Best = ScoreCutoff;

	const FFuzzByteString QueryBytes(Query);
	const FCachedIndel Scorer(QueryBytes.UnsignedBegin(), QueryBytes.UnsignedEnd());
	// Hits never score above 100, so a cutoff that starts out of reach stays there.
	if (!IsReachableCutoff(static_cast<double>(Best) * 0.01))
	{
		return false;
	}

	bool bFound = false;
	int32 Index = 0;
	for (const FString& Choice : Choices)
	{
		// Converted afresh for each choice and released before the next one is converted.
		const FFuzzByteString Candidate(Choice);
		const double BestScore = Best;
		const double Score = ScoreCandidate(Scorer, Candidate, BestScore * 0.01);
		if (Score >= BestScore)
		{
			Best = static_cast<float>(Score);
			Match.Score = Best;
			Match.Match = Choice;
			Match.Index = Index;
			bFound = true;
		}
		++Index;
	}
	return bFound;
}
