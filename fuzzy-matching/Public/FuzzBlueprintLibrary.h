// RapidFuzz module: fuzzy string matching for graphs, scored by rapidfuzz-cpp.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "FuzzBlueprintLibrary.generated.h"

// One hit of a search.
USTRUCT(BlueprintType)
struct FMatchResult
{
	GENERATED_BODY()

	// Similarity to the query, 0 to 100.
	UPROPERTY(BlueprintReadOnly, Category = "Fuzzy Matching")
	float Score = 0.0f;

	// The matching choice as it stood in the choices.
	UPROPERTY(BlueprintReadOnly, Category = "Fuzzy Matching")
	FString Match;

	// Zero-based position of the matching choice.
	UPROPERTY(BlueprintReadOnly, Category = "Fuzzy Matching")
	int32 Index = 0;
};

// Similarity scores from 0 to 100 and best-match searches. Texts are compared as UTF-8 bytes, case-sensitively,
// up to their first zero character.
UCLASS()
class RAPIDFUZZ_API UFuzzBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Normalized Indel similarity of the two texts.
	UFUNCTION(BlueprintPure, Category = "Fuzzy Matching")
	static float StringSimilarity(const FString& Source, const FString& Target);

	// As StringSimilarity, but 0 when either text is empty.
	UFUNCTION(BlueprintPure, Category = "Fuzzy Matching")
	static float QuickStringSimilarity(const FString& Source, const FString& Target);

	// How well the shorter text matches the most similar part of the longer one.
	UFUNCTION(BlueprintPure, Category = "Fuzzy Matching")
	static float SubstringSimilarity(const FString& Source, const FString& Target);

	// The best of the plain, token and partial measures, weighted by how much the lengths differ.
	UFUNCTION(BlueprintPure, Category = "Fuzzy Matching")
	static float WeightedStringSimilarity(const FString& Source, const FString& Target);

	// Similarity of the texts' sorted tokens.
	UFUNCTION(BlueprintPure, Category = "Fuzzy Matching")
	static float TokenSortSimilarity(const FString& Source, const FString& Target);

	// Similarity of the texts' sets of distinct tokens.
	UFUNCTION(BlueprintPure, Category = "Fuzzy Matching")
	static float TokenSetSimilarity(const FString& Source, const FString& Target);

	// Partial similarity of the texts' sorted tokens.
	UFUNCTION(BlueprintPure, Category = "Fuzzy Matching")
	static float PartialTokenSortSimilarity(const FString& Source, const FString& Target);

	// Partial similarity of the texts' sets of distinct tokens.
	UFUNCTION(BlueprintPure, Category = "Fuzzy Matching")
	static float PartialTokenSetSimilarity(const FString& Source, const FString& Target);

	// Every choice scoring at least ScoreCutoff against Query, in the order of Choices. False when there is none.
	UFUNCTION(BlueprintPure, Category = "Fuzzy Matching")
	static bool Extract(const FString& Query, const TArray<FString>& Choices, float ScoreCutoff,
						TArray<FMatchResult>& Matches);

	// The best choice scoring at least ScoreCutoff against Query: a later choice replaces the best so far when it
	// reaches the best's Score as stored (a float). False, with Match left as it was, when there is none.
	UFUNCTION(BlueprintPure, Category = "Fuzzy Matching")
	static bool ExtractOne(const FString& Query, const TArray<FString>& Choices, float ScoreCutoff,
						   FMatchResult& Match);
};
