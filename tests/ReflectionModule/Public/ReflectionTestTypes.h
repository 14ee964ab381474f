// Reflection test module: the structures and enumerations.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "ReflectionTestTypes.generated.h"

// Declares its own MAX, so the engine adds no maximum entry.
UENUM(BlueprintType)
enum class EReflectionTestMode : uint8
{
	First,
	Second = 5 UMETA(DisplayName = "The second"),
	Third,
	MAX UMETA(Hidden)
};

// Declares no MAX: the engine adds EReflectionTestColour::EReflectionTestColour_MAX.
UENUM()
enum class EReflectionTestColour : uint8
{
	Red = 1,
	Green = 2,
	Blue = 4,
};

// Like the fuzzy module's match result: owns a string, so it has a constructor, destructor and copy.
USTRUCT(BlueprintType)
struct REFLECTIONTEST_API FReflectionTestRecord
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Test")
	float Score = 0.0f;

	UPROPERTY(BlueprintReadOnly, Category = "Test")
	FString Label;

	UPROPERTY(BlueprintReadOnly, Category = "Test")
	int32 Index = 0;

	// Reflected, but not visible to graphs.
	UPROPERTY()
	TArray<FString> Notes;

	bool IsDefault() const { return Score == 0.0f && Label.IsEmpty() && Index == 0 && Notes.IsEmpty(); }
};

// Plain old data: zero-constructible, nothing to destroy, copied as bytes.
USTRUCT()
struct FReflectionTestPod
{
	GENERATED_BODY()

	UPROPERTY()
	int32 A;

	UPROPERTY()
	bool bB;

	UPROPERTY()
	int64 C;

	UPROPERTY()
	EReflectionTestColour Colour;
};
