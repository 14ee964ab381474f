// Quillmere: an actor's network mode for graphs.

#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Qel_NetBlueprintLibrary.generated.h"

class AActor;

// Values 0 to 3 match the engine's ENetMode.
UENUM(BlueprintType)
enum class EVeskNetMode : uint8
{
	Standalone,
	DedicatedServer,
	ListenServer,
	Client,
	MAX
};

UCLASS()
class QELUTILS_API UQel_NetBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// A null actor counts as standalone.
	UFUNCTION(BlueprintCallable, Category = "Qel|Net")
	static EVeskNetMode GetNetMode(AActor* InActor);

	// True only on a client; a listen server's own player is not one.
	UFUNCTION(BlueprintPure, Category = "Qel|Net")
	static bool HasClientNetMode(const AActor* InActor);
};
