// Quillmere stand-in engine: the world, which holds the actors of a running game.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine/EngineBaseTypes.h"

class UNetDriver;

class UWorld : public UObject
{
	DECLARE_CLASS_INTRINSIC(UWorld, UObject)

public:
	// Null in a standalone game.
	UNetDriver* GetNetDriver() const { return NetDriver; }
	void SetNetDriver(UNetDriver* InNetDriver) { NetDriver = InNetDriver; }

	// The mode of the world's net driver; standalone without one.
	ENetMode GetNetMode() const;

private:
	UNetDriver* NetDriver = nullptr;
};
