// Quillmere stand-in engine: the module manager.
#include "Modules/ModuleManager.h"
#include "Misc/CompiledInHandOverLog.h"
#include "Modules/ModuleManagerInternals.h"

#include <algorithm>

// Keeps one table of registered modules, searched in order by name, where a null Module pointer
// marks an entry as not loaded. Loading runs the entry's factory, records the object and then
// starts it; unloading calls the pre-unload hook before DestroyModule shuts the object down and
// frees it. Entries are never removed or reordered, so an index stays valid while a module's hooks
// load or unload others.
FModuleManager& FModuleManager::Get()
{
	static FModuleManager Manager;
	return Manager;
}

void FModuleManager::RegisterStaticallyLinkedModule(FName InModuleName,
													const FInitializeStaticallyLinkedModule& InInitializer)
{
	AddCompiledInHandOver(ECompiledInKind::Module, nullptr, *InModuleName.ToString());
	// A name registered twice gets two entries, but FindModule stops at the first, so the second
	// factory never runs.
	Modules.Add(FModuleInfo{InModuleName, InInitializer, nullptr, 0});
}

TArray<FName> FModuleManagerInternals::GetStaticallyLinkedModuleNames(const FModuleManager& Manager)
{
	TArray<FName> Names;
	Names.Reserve(Manager.Modules.Num());
	for (const FModuleManager::FModuleInfo& Info : Manager.Modules)
	{
		Names.Add(Info.Name);
	}
	return Names;
}

IModuleInterface* FModuleManager::LoadModule(FName InModuleName)
{
	const int32 Index = FindModule(InModuleName);
	if (Index < 0)
	{
		return nullptr;
	}
	if (Modules[Index].Module)
	{
		return Modules[Index].Module;
	}
	IModuleInterface* Module = Modules[Index].Initializer.Execute();
	// Recorded before start-up, so a module that asks for itself while starting finds itself loaded.
	Modules[Index].Module = Module;
	// A module unloaded and loaded again takes a new, higher number, so it then shuts down ahead
	// of modules loaded before its return.
	Modules[Index].LoadOrder = NextLoadOrder++;
	Module->StartupModule();
	return Module;
}

bool FModuleManager::UnloadModule(FName InModuleName)
{
	const int32 Index = FindModule(InModuleName);
	if (Index < 0 || !Modules[Index].Module)
	{
		return false;
	}
	Modules[Index].Module->PreUnloadCallback();
	DestroyModule(Index);
	return true;
}

void FModuleManager::UnloadModulesAtShutdown()
{
	// The modules to shut down, last loaded first.
	TArray<int32> Order;
	for (int32 Index = 0; Index < Modules.Num(); ++Index)
	{
		if (Modules[Index].Module && Modules[Index].Module->SupportsAutomaticShutdown())
		{
			Order.Add(Index);
		}
	}
	// Load orders 0, 2 and 1 at indices 0, 1 and 2 sort to the indices 1, 2, 0.
	std::sort(Order.begin(), Order.end(),
			  [this](int32 A, int32 B) { return Modules[A].LoadOrder > Modules[B].LoadOrder; });

	// A module's hooks may unload another module on the way, hence the checks.
	for (int32 Index : Order)
	{
		if (Modules[Index].Module)
		{
			Modules[Index].Module->PreUnloadCallback();
		}
	}
	for (int32 Index : Order)
	{
		if (Modules[Index].Module)
		{
			DestroyModule(Index);
		}
	}
}

bool FModuleManager::IsModuleLoaded(FName InModuleName) const
{
	return GetModule(InModuleName) != nullptr;
}

IModuleInterface* FModuleManager::GetModule(FName InModuleName) const
{
	const int32 Index = FindModule(InModuleName);
	return Index < 0 ? nullptr : Modules[Index].Module;
}

int32 FModuleManager::FindModule(FName InModuleName) const
{
	for (int32 Index = 0; Index < Modules.Num(); ++Index)
	{
		if (Modules[Index].Name == InModuleName)
		{
			return Index;
		}
	}
	return -1;
}

void FModuleManager::DestroyModule(int32 Index)
{
	IModuleInterface* Module = Modules[Index].Module;
	Module->ShutdownModule();
	// Cleared after ShutdownModule, so the module can still find itself there, and before delete,
	// so lookups made from the destructor get null.
	Modules[Index].Module = nullptr;
	delete Module;
}
