// Quillmere: string helpers for graphs.

#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Qel_StringBlueprintLibrary.generated.h"

UCLASS()
class QELUTILS_API UQel_StringBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Qel|String")
	static FString CarriageReturn();

	// Decodes \" \' \\ \0 \a \b \f \n \r \s \t \v \xHH \uHHHH \UHHHHHHHH; anything else, an escape cut short
	// by the end of the string and a zero-valued hexadecimal escape pass through unchanged. \0 and values
	// above 0xFFFF produce nothing.
	UFUNCTION(BlueprintPure, Category = "Qel|String")
	static FString EscapeToString(const FString& InputString);

	UFUNCTION(BlueprintPure, Category = "Qel|String")
	static FString NewLine();

	// Pieces of Length code units, the last one possibly shorter; empty for a non-positive Length.
	UFUNCTION(BlueprintPure, Category = "Qel|String")
	static TArray<FString> Slice(const FString& InputString, const int32 Length);

	UFUNCTION(BlueprintPure, Category = "Qel|String")
	static FString Space();

	UFUNCTION(BlueprintPure, Category = "Qel|String")
	static FString Tab();
};
