// Quillmere stand-in engine: actors, the objects placed in a world.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine/EngineBaseTypes.h"

class UNetDriver;
class UWorld;

class AActor : public UObject
{
	DECLARE_CLASS_INTRINSIC(AActor, UObject)

public:
	// The first world among the actor's outers; null when it is in none.
	UWorld* GetWorld() const;

	// The net driver that serves the actor: the one set for it, else its world's; null when there is none.
	UNetDriver* GetNetDriver() const;

	// The mode of the net driver that serves the actor; without one, its world's; without either, standalone.
	ENetMode GetNetMode() const;

private:
	friend struct FNetModeSetup;

	UNetDriver* NetDriver = nullptr;
};
