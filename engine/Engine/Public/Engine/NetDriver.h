// Quillmere stand-in engine: the net driver, which connects a world to the network.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "UObject/Object.h"

// Stands in for the network connection: all it knows is the role it plays. A standalone game has no net driver.
class UNetDriver : public UObject
{
	DECLARE_CLASS_INTRINSIC(UNetDriver, UObject)

public:
	ENetMode GetNetMode() const { return NetMode; }

private:
	friend struct FNetModeSetup;

	ENetMode NetMode = NM_Standalone;
};
