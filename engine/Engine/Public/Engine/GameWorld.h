// Quillmere stand-in engine: the world in which the game runs.
#pragma once

#include "Engine/EngineBaseTypes.h"
#include "GameFramework/Actor.h"

// A new world in NetMode with one actor in it, such as the actor that runs a graph: a standalone world gets no net
// driver, a world in any other mode one in that mode. Like every object, the world and the actor live until the
// process ends.
AActor* CreateActorInNewWorld(ENetMode NetMode);
