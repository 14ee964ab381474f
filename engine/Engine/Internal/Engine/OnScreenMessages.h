// Quillmere stand-in engine: the on-screen debug messages as a frame would draw them, for tests to read. Internal
// to the engine.
#pragma once

#include "Engine/Engine.h"

struct FOnScreenMessages
{
	// Top to bottom.
	static const TArray<FScreenMessageString>& Get(const UEngine& Engine) { return Engine.ScreenMessages; }
};
