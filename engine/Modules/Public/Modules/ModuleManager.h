// Quillmere stand-in engine: the module manager, module registration and the module macros.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "UObject/NameTypes.h"
#include "Modules/ModuleInterface.h"

#include <type_traits>

// The module object of a module that needs no code of its own around loading and unloading.
class FDefaultModuleImpl : public IModuleInterface
{
};

// The factory that a statically linked module hands the manager: a call on the object it is bound to, which makes
// one module object on the engine heap.
class FInitializeStaticallyLinkedModule
{
public:
	template <class UserClass, IModuleInterface* (UserClass::*Method)()>
	static FInitializeStaticallyLinkedModule CreateRaw(UserClass* InObject)
	{
		return FInitializeStaticallyLinkedModule(
			InObject, [](void* Object) -> IModuleInterface* { return (static_cast<UserClass*>(Object)->*Method)(); });
	}

	IModuleInterface* Execute() const { return Function(Object); }

private:
	FInitializeStaticallyLinkedModule(void* InObject, IModuleInterface* (*InFunction)(void*))
		: Object(InObject), Function(InFunction)
	{
	}

	void* Object;
	IModuleInterface* (*Function)(void*);
};

// Knows every statically linked module by name and owns the module objects of the loaded ones.
class FModuleManager
{
public:
	// The one manager; usable during static initialisation, where the modules register.
	static FModuleManager& Get();

	void RegisterStaticallyLinkedModule(FName InModuleName, const FInitializeStaticallyLinkedModule& InInitializer);

	// Creates the module object through its factory and starts it up; a loaded module is returned as it is.
	// Null when no module of that name is registered.
	IModuleInterface* LoadModule(FName InModuleName);

	// Runs the module's pre-unload callback and shut-down, then destroys it. False when it is not loaded.
	bool UnloadModule(FName InModuleName);

	// Engine shut-down, last loaded first: the pre-unload callbacks of every module that supports automatic
	// shut-down, then, module by module, its shut-down and destruction. Other modules stay loaded.
	void UnloadModulesAtShutdown();

	bool IsModuleLoaded(FName InModuleName) const;
	// Null when the module is not loaded.
	IModuleInterface* GetModule(FName InModuleName) const;

private:
	friend struct FModuleManagerInternals;

	struct FModuleInfo
	{
		FName Name;
		FInitializeStaticallyLinkedModule Initializer;
		IModuleInterface* Module;
		// Rises with every load, so shut-down can go from the last loaded module to the first.
		int32 LoadOrder;
	};

	FModuleManager() = default;
	int32 FindModule(FName InModuleName) const;
	void DestroyModule(int32 Index);

	TArray<FModuleInfo> Modules;
	int32 NextLoadOrder = 0;
};

// The registration object of a statically linked module: a static object of the module's source file, built during
// static initialisation. It has no fields and nothing to destroy, so it lives as long as the process and no
// exit-time destructor is registered for it, while the factory that the manager keeps stays bound to it.
template <class ModuleClass>
class FStaticallyLinkedModuleRegistrant
{
public:
	explicit FStaticallyLinkedModuleRegistrant(FName InModuleName)
	{
		static_assert(std::is_base_of_v<IModuleInterface, ModuleClass>, "a module class derives from IModuleInterface");
		static_assert(std::is_trivially_destructible_v<FStaticallyLinkedModuleRegistrant>,
					  "the registrant must outlive every use of its factory");
		FModuleManager::Get().RegisterStaticallyLinkedModule(
			InModuleName,
			FInitializeStaticallyLinkedModule::CreateRaw<FStaticallyLinkedModuleRegistrant,
														 &FStaticallyLinkedModuleRegistrant::InitializeModule>(this));
	}

	IModuleInterface* InitializeModule() { return new ModuleClass(); }
};

// Registers the module class ModuleImplClass under the name ModuleName with the module manager.
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName)                                                                  \
	static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(FName(TEXT(#ModuleName)));

// Declared by the engine, defined by the primary game module (IMPLEMENT_PRIMARY_GAME_MODULE), read by the launch.
// The project's name: initialised data, in place before any code runs; only the launch rewrites it, copying at most
// 63 code units and keeping element 63 zero.
extern TCHAR GInternalProjectName[64];
// The engine directory to take when none lies in its default place, relative to the base directory; may be null.
extern const TCHAR* GForeignEngineDir;
// False when the executable belongs to the one project named in GInternalProjectName.
extern bool GIsGameAgnosticExe;

#define QUILL_PRIVATE_WIDE_TEXT(Text) TEXT(Text)
// The fallback engine directory comes from the game's build settings, as a string literal.
#ifdef UE_ENGINE_DIRECTORY
#define QUILL_PRIVATE_FOREIGN_ENGINE_DIR QUILL_PRIVATE_WIDE_TEXT(UE_ENGINE_DIRECTORY)
#else
#define QUILL_PRIVATE_FOREIGN_ENGINE_DIR nullptr
#endif

// The game's primary module: defines the project name GameName (a string literal), the fallback engine directory
// and the game-agnostic flag, and registers ModuleImplClass under ModuleName. The registered name is a literal of
// its own, so a later rewrite of the project name leaves it unchanged.
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName)                                           \
	TCHAR GInternalProjectName[64] = TEXT(GameName);                                                                   \
	const TCHAR* GForeignEngineDir = QUILL_PRIVATE_FOREIGN_ENGINE_DIR;                                                 \
	bool GIsGameAgnosticExe = false;                                                                                   \
	IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
