// Quillmere stand-in engine: what the engine heap holds right now, so tests can show that something was freed
// exactly once and that a run leaves nothing behind. Internal to the engine.
#pragma once

#include "CoreTypes.h"

struct FMemoryCounters
{
	// Blocks allocated through FMemory and not yet freed, and their requested bytes.
	static int64 GetLiveBlocks();
	static int64 GetLiveBytes();
};
