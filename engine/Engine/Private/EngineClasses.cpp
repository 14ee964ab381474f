// Quillmere stand-in engine: the reflected classes of the engine module, in "/Script/Engine".
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "UObject/UObjectCodeGen.h"

IMPLEMENT_INTRINSIC_PACKAGE(Engine)
IMPLEMENT_INTRINSIC_CLASS(UBlueprintFunctionLibrary, Engine, nullptr)
IMPLEMENT_INTRINSIC_CLASS(AActor, Engine, nullptr)
IMPLEMENT_INTRINSIC_CLASS(UWorld, Engine, nullptr)
IMPLEMENT_INTRINSIC_CLASS(UNetDriver, Engine, nullptr)
