// Quillmere stand-in engine: what the launch and the tests ask of the module manager beyond the real engine's
// interface. Internal to the engine.
#pragma once

#include "Modules/ModuleManager.h"

struct FModuleManagerInternals
{
	// The names of the statically linked modules, in the order in which they registered.
	static TArray<FName> GetStaticallyLinkedModuleNames(const FModuleManager& Manager);
};
