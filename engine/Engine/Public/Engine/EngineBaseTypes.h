// Quillmere stand-in engine: basic types of the engine module.
#pragma once

#include "CoreTypes.h"

// The network role in which the game runs.
enum ENetMode
{
	// No networking.
	NM_Standalone,
	// A server without a local player.
	NM_DedicatedServer,
	// A server that also has a local player.
	NM_ListenServer,
	// Connected to a server.
	NM_Client,
};
