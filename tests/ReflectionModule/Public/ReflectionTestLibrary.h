// Reflection test module: a function library with every parameter kind.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "ReflectionTestTypes.h"
#include "ReflectionTestLibrary.generated.h"

class AActor;

UCLASS()
class REFLECTIONTEST_API UReflectionTestLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// A + B.
	UFUNCTION(BlueprintPure, Category = "Test")
	static FString Concat(const FString& A, const FString& B);

	// (Small + Large + Scale, truncated) negated when bNegate, plus 1000 when Name is "Bonus".
	UFUNCTION(BlueprintPure, Category = "Test")
	static int64 Combine(const int32 Small, const int64 Large, const FName Name, float Scale, bool bNegate);

	// Appends one record per item (Label the item, Index its position, Score the given score) and returns how many
	// records Records held on entry.
	UFUNCTION(BlueprintPure, Category = "Test")
	static int32 AppendRecords(const TArray<FString>& Items, float Score, TArray<FReflectionTestRecord>& Records);

	// Returns whether Record was in its default state on entry, then writes Label, Score 1 and Index 7 into it.
	UFUNCTION(BlueprintCallable, Category = "Test")
	static bool FillRecord(const FString& Label, FReflectionTestRecord& Record);

	// Returns the sum of Record's score and index; an input structure by constant reference.
	UFUNCTION(BlueprintPure, Category = "Test")
	static float SumRecord(const FReflectionTestRecord& Record);

	// Adds one to Counter and '+' to Trail.
	UFUNCTION(BlueprintCallable, Category = "Test")
	static void Bump(int32& Counter, FString& Trail);

	// Text cut into pieces of Length code units.
	UFUNCTION(BlueprintPure, Category = "Test")
	static TArray<FString> Split(const FString& Text, const int32 Length);

	// Second for a positive Which, Third for a negative one, else First.
	UFUNCTION(BlueprintPure, Category = "Test")
	static EReflectionTestMode PickMode(const int32 Which);

	// Red, Green, Blue, then Red again.
	UFUNCTION(BlueprintPure, Category = "Test")
	static EReflectionTestColour NextColour(EReflectionTestColour Colour);

	// The actor's name, or "none".
	UFUNCTION(BlueprintPure, Category = "Test")
	static FString DescribeActor(const AActor* InActor);

	// Second when given an actor, First without one.
	UFUNCTION(BlueprintCallable, Category = "Test")
	static EReflectionTestMode GetMode(AActor* InActor);

	// Counts its calls; the flags and key are shown only on an expanded node.
	UFUNCTION(BlueprintCallable, Category = "Test", meta = (AdvancedDisplay = "bLoud,Key"))
	static void Note(const UObject* WorldContextObject, const FString& Message, bool bLoud = false,
					 const FName Key = NAME_None);

	// Not reflected: plain C++ members are the compiler's business only.
	static int32 GetNoteCalls();
};
