// Quillmere stand-in engine: where actors and worlds find their net driver and net mode.
#include "Engine/GameWorld.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/UObjectGlobals.h"

// Finds an actor's world by walking up its outers, and its net mode by falling back from the
// actor's own driver to the world's driver, then to standalone. The last two functions build a
// world and actor for those lookups to work on.
UWorld* AActor::GetWorld() const
{
	for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (UWorld* World = Cast<UWorld>(Outer))
		{
			return World;
		}
	}
	return nullptr;
}

UNetDriver* AActor::GetNetDriver() const
{
	if (NetDriver)
	{
		return NetDriver;
	}
	const UWorld* World = GetWorld();
	return World ? World->GetNetDriver() : nullptr;
}

ENetMode AActor::GetNetMode() const
{
	if (const UNetDriver* Driver = GetNetDriver())
	{
		return Driver->GetNetMode();
	}
	// GetNetDriver has already tried the world's driver, so both outcomes here are NM_Standalone.
	const UWorld* World = GetWorld();
	return World ? World->GetNetMode() : NM_Standalone;
}

ENetMode UWorld::GetNetMode() const
{
	return NetDriver ? NetDriver->GetNetMode() : NM_Standalone;
}

UNetDriver* FNetModeSetup::NewNetDriver(UObject* Outer, ENetMode NetMode)
{
	UNetDriver* Driver = NewObject<UNetDriver>(Outer);
	Driver->NetMode = NetMode;
	return Driver;
}

AActor* CreateActorInNewWorld(ENetMode NetMode)
{
	UWorld* World = NewObject<UWorld>();
	if (NetMode != NM_Standalone)
	{
		World->SetNetDriver(FNetModeSetup::NewNetDriver(World, NetMode));
	}
	// The world must be the outer, because that chain is how GetWorld finds it.
	return NewObject<AActor>(World);
}
