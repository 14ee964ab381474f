// Quillmere: integer shifts for graphs.

#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Qel_MathBlueprintLibrary.generated.h"

UCLASS()
class QELUTILS_API UQel_MathBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// The count b is taken modulo the width (its low five or six bits), negative counts included.
	UFUNCTION(BlueprintPure, Category = "Qel|Math")
	static int32 LeftShift_Int32(const int32 a, const int32 b);

	UFUNCTION(BlueprintPure, Category = "Qel|Math")
	static int64 LeftShift_Int64(const int64 a, const int64 b);

	// Arithmetic: the sign bit is copied in, so the result rounds towards negative infinity.
	UFUNCTION(BlueprintPure, Category = "Qel|Math")
	static int32 RightShift_Int32(const int32 a, const int32 b);

	UFUNCTION(BlueprintPure, Category = "Qel|Math")
	static int64 RightShift_Int64(const int64 a, const int64 b);
};
