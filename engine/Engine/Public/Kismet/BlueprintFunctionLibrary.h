// Quillmere stand-in engine: the base class of Blueprint function libraries.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

// A class whose static functions graphs call as nodes; its objects hold nothing.
class UBlueprintFunctionLibrary : public UObject
{
	DECLARE_CLASS_INTRINSIC(UBlueprintFunctionLibrary, UObject)
};
