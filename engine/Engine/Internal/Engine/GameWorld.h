// Quillmere stand-in engine: the worlds, actors and net drivers that the real engine makes as it loads a map and
// connects to the network. Internal to the engine.
#pragma once

#include "Engine/EngineBaseTypes.h"
#include "GameFramework/Actor.h"

class UNetDriver;
class UObject;

// A new world in NetMode with one actor in it, such as the actor that runs a graph: a standalone world gets no net
// driver, a world in any other mode one in that mode. Like every object, the world and the actor live until the
// process ends.
AActor* CreateActorInNewWorld(ENetMode NetMode);

struct FNetModeSetup
{
	// A net driver in NetMode, made in Outer.
	static UNetDriver* NewNetDriver(UObject* Outer, ENetMode NetMode);
	// Gives the actor a net driver of its own, which serves it before its world's.
	static void SetActorNetDriver(AActor& Actor, UNetDriver* Driver) { Actor.NetDriver = Driver; }
};
