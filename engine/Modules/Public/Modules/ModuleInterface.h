// Quillmere stand-in engine: the interface of a module object.
#pragma once

#include "CoreTypes.h"

#include <new>

// What the module manager calls on a module object around loading and unloading. Every hook defaults to nothing,
// and the queries to a runtime module that can be reloaded and shut down automatically.
class IModuleInterface
{
public:
	virtual ~IModuleInterface() {}

	// Right after the module object is created.
	virtual void StartupModule() {}

	// Before the module is shut down; at engine shut-down it runs for every module before any is shut down, so a
	// module may still use the modules it depends on here.
	virtual void PreUnloadCallback() {}

	// After the module has been reloaded.
	virtual void PostLoadCallback() {}

	// Right before the module object is destroyed.
	virtual void ShutdownModule() {}

	virtual bool SupportsDynamicReloading() { return true; }

	// Whether the manager shuts the module down with all the others at engine shut-down.
	virtual bool SupportsAutomaticShutdown() { return true; }

	virtual bool IsGameModule() const { return false; }

	// Module objects live on the engine heap: a factory creates one with new and the manager destroys it with
	// delete, through the virtual destructor, whatever the module class.
	static void* operator new(SIZE_T Size);
	static void* operator new(SIZE_T Size, std::align_val_t Alignment);
	static void operator delete(void* Ptr);
	static void operator delete(void* Ptr, std::align_val_t Alignment);
};
