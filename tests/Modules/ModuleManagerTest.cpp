// The module manager: loading, unloading and the shut-down order, and module objects on the engine heap.
#include "Modules/ModuleManager.h"

#include "HAL/MemoryCounters.h"
#include "HAL/UnrealMemory.h"
#include "Modules/ModuleManagerInternals.h"
#include "Utf8Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Drives the process-wide module manager with small recording modules and checks the order of its
// calls, the objects it returns and the engine heap's counters. The recording modules append to
// one shared log, which the fixture empties before each test; tests that compare it list it whole,
// so an extra or missing call fails as surely as a wrong order. The macros at namespace scope
// register six modules, and the registration outlasts a single test. The manager does too, so the
// fixture's tear-down unloads the six names again.
std::vector<std::string>& CallLog()
{
	static std::vector<std::string> Log;
	return Log;
}

// Records every call the manager makes on it as "<Name>.<Call>".
class FRecordingModule : public IModuleInterface
{
public:
	explicit FRecordingModule(const char* InName, bool bInAutomaticShutdown = true)
		: Name(InName), bAutomaticShutdown(bInAutomaticShutdown)
	{
		Record("Create");
	}
	// The override compiles because the interface's destructor is virtual, so destroying a module
	// through an interface pointer is recorded as well.
	~FRecordingModule() override { Record("Destroy"); }
	void StartupModule() override { Record("StartupModule"); }
	void PreUnloadCallback() override { Record("PreUnloadCallback"); }
	void PostLoadCallback() override { Record("PostLoadCallback"); }
	void ShutdownModule() override { Record("ShutdownModule"); }
	bool SupportsAutomaticShutdown() override { return bAutomaticShutdown; }

private:
	void Record(const char* Call) { CallLog().push_back(std::string(Name) + "." + Call); }

	// Borrowed, not copied: the text must outlive the module, as the literals passed by the
	// derived classes do.
	const char* Name;
	bool bAutomaticShutdown;
};

class FModuleA : public FRecordingModule
{
public:
	FModuleA() : FRecordingModule("A") {}
};

class FModuleB : public FRecordingModule
{
public:
	FModuleB() : FRecordingModule("B") {}
};

class FModuleC : public FRecordingModule
{
public:
	FModuleC() : FRecordingModule("C") {}
};

// Left loaded by engine shut-down.
class FManualModule : public FRecordingModule
{
public:
	FManualModule() : FRecordingModule("Manual", false) {}
};

// Its IModuleInterface part does not start at the object's address, so freeing through the interface pointer would
// free the wrong block.
struct FOtherBase
{
	virtual ~FOtherBase() = default;
	int64 Payload[3] = {1, 2, 3};
};

// The order of the bases matters: with FOtherBase first, its vtable pointer and 24 bytes of
// payload come before the interface part.
class FSecondBaseModule : public FOtherBase, public FDefaultModuleImpl
{
};

// Asks for more alignment than an ordinary allocation promises, so the module's storage must be
// requested with the class's own alignment.
class alignas(64) FOverAlignedModule : public FDefaultModuleImpl
{
public:
	uint8 Bytes[64] = {};
};
} // namespace

// Within one source file these registrations run from top to bottom. TestModuleNames has to list
// the same names in the same order.
IMPLEMENT_MODULE(FModuleA, TestModuleA)
IMPLEMENT_MODULE(FModuleB, TestModuleB)
IMPLEMENT_MODULE(FModuleC, TestModuleC)
IMPLEMENT_MODULE(FManualModule, TestManualModule)
IMPLEMENT_MODULE(FSecondBaseModule, TestSecondBaseModule)
IMPLEMENT_MODULE(FOverAlignedModule, TestOverAlignedModule)

namespace
{
const TCHAR* const TestModuleNames[] = {
	TEXT("TestModuleA"),	  TEXT("TestModuleB"),			TEXT("TestModuleC"),
	TEXT("TestManualModule"), TEXT("TestSecondBaseModule"), TEXT("TestOverAlignedModule"),
};

class ModuleManagerTest : public testing::Test
{
protected:
	// Clearing here also drops what the previous test's tear-down recorded while unloading.
	void SetUp() override { CallLog().clear(); }
	void TearDown() override
	{
		// Unloading a name that is not loaded just returns false, so the loop need not know what
		// the test did. It also removes TestManualModule, which engine shut-down leaves loaded.
		for (const TCHAR* Name : TestModuleNames)
		{
			Manager.UnloadModule(FName(Name));
		}
	}

	FModuleManager& Manager = FModuleManager::Get();
};

using testing::ElementsAre;

TEST_F(ModuleManagerTest, StaticInitialisation_RegistersEveryModuleInDeclarationOrder)
{
	const TArray<FName> Names = FModuleManagerInternals::GetStaticallyLinkedModuleNames(Manager);
	// An assertion, because the loop indexes TestModuleNames by this count and a seventh name
	// would read past its end.
	ASSERT_EQ(Names.Num(), 6);
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		EXPECT_TRUE(Names[Index] == FName(TestModuleNames[Index])) << Index;
	}
}

TEST_F(ModuleManagerTest, LoadModule_CallsTheFactoryOnceThenStartup)
{
	IModuleInterface* First = Manager.LoadModule(FName(TEXT("TestModuleA")));
	IModuleInterface* Second = Manager.LoadModule(FName(TEXT("TestModuleA")));

	ASSERT_NE(First, nullptr);
	EXPECT_EQ(First, Second);
	EXPECT_EQ(Manager.GetModule(FName(TEXT("TestModuleA"))), First);
	// The modules would record PostLoadCallback too, so its absence shows that a plain load does
	// not call it.
	EXPECT_THAT(CallLog(), ElementsAre("A.Create", "A.StartupModule"));
}

TEST_F(ModuleManagerTest, LoadModule_UnknownName_ReturnsNullAndLoadsNothing)
{
	EXPECT_EQ(Manager.LoadModule(FName(TEXT("NoSuchModule"))), nullptr);
	EXPECT_FALSE(Manager.IsModuleLoaded(FName(TEXT("NoSuchModule"))));
	EXPECT_TRUE(CallLog().empty());
}

TEST_F(ModuleManagerTest, UnloadModule_PreUnloadsShutsDownAndDestroys_ThenLoadMakesAFreshObject)
{
	Manager.LoadModule(FName(TEXT("TestModuleA")));

	EXPECT_TRUE(Manager.UnloadModule(FName(TEXT("TestModuleA"))));
	EXPECT_FALSE(Manager.IsModuleLoaded(FName(TEXT("TestModuleA"))));
	EXPECT_FALSE(Manager.UnloadModule(FName(TEXT("TestModuleA"))));
	Manager.LoadModule(FName(TEXT("TestModuleA")));

	EXPECT_THAT(CallLog(), ElementsAre("A.Create", "A.StartupModule", "A.PreUnloadCallback", "A.ShutdownModule",
									   "A.Destroy", "A.Create", "A.StartupModule"));
}

TEST_F(ModuleManagerTest, UnloadModulesAtShutdown_PreUnloadsAllFirstThenShutsDownLastLoadedFirst)
{
	Manager.LoadModule(FName(TEXT("TestModuleB")));
	Manager.LoadModule(FName(TEXT("TestManualModule")));
	Manager.LoadModule(FName(TEXT("TestModuleA")));
	Manager.LoadModule(FName(TEXT("TestModuleC")));
	// Drops the eight records of the four loads, leaving the shut-down calls alone to compare.
	CallLog().clear();

	Manager.UnloadModulesAtShutdown();

	// The load order was B, Manual, A, C. Reversed, and without Manual, that gives C, A, B. The
	// pre-unload pass ends before the first ShutdownModule, so all three objects still exist while
	// it runs; after that, each module is shut down and destroyed before the next one's turn.
	EXPECT_THAT(CallLog(),
				ElementsAre("C.PreUnloadCallback", "A.PreUnloadCallback", "B.PreUnloadCallback", "C.ShutdownModule",
							"C.Destroy", "A.ShutdownModule", "A.Destroy", "B.ShutdownModule", "B.Destroy"));
	EXPECT_FALSE(Manager.IsModuleLoaded(FName(TEXT("TestModuleA"))));
	EXPECT_TRUE(Manager.IsModuleLoaded(FName(TEXT("TestManualModule"))));
}

TEST_F(ModuleManagerTest, LoadAndUnloadOrShutdown_LeaveNothingOnTheEngineHeap)
{
	for (const TCHAR* Name : TestModuleNames)
	{
		SCOPED_TRACE(ToUtf8(Name));
		const int64 Blocks = FMemoryCounters::GetLiveBlocks();
		const int64 Bytes = FMemoryCounters::GetLiveBytes();

		IModuleInterface* Module = Manager.LoadModule(FName(Name));
		ASSERT_NE(Module, nullptr);
		// Exactly one block more, the module object: a load may add no other lasting allocation.
		EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), Blocks + 1);
		EXPECT_TRUE(Manager.UnloadModule(FName(Name)));

		EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), Blocks);
		EXPECT_EQ(FMemoryCounters::GetLiveBytes(), Bytes);
	}

	const int64 Blocks = FMemoryCounters::GetLiveBlocks();
	const int64 Bytes = FMemoryCounters::GetLiveBytes();
	for (const TCHAR* Name : TestModuleNames)
	{
		Manager.LoadModule(FName(Name));
	}
	Manager.UnloadModulesAtShutdown();
	// The manual module survives the call above and would still hold its block when the counters
	// are compared.
	Manager.UnloadModule(FName(TEXT("TestManualModule")));
	EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), Blocks);
	EXPECT_EQ(FMemoryCounters::GetLiveBytes(), Bytes);
}

TEST_F(ModuleManagerTest, OverAlignedModule_IsPlacedAtItsAlignment)
{
	IModuleInterface* Module = Manager.LoadModule(FName(TEXT("TestOverAlignedModule")));
	ASSERT_NE(Module, nullptr);
	// The downcast gives the address of the whole object. An address ending in hex 40 leaves
	// remainder 0, one ending in hex 50 leaves 16 and fails.
	EXPECT_EQ(reinterpret_cast<UPTRINT>(static_cast<FOverAlignedModule*>(Module)) % 64, 0u);
}

TEST(DefaultModuleImplTest, HooksDoNothing_QueriesKeepTheInterfaceDefaults)
{
	FDefaultModuleImpl Module;
	Module.StartupModule();
	Module.PreUnloadCallback();
	Module.PostLoadCallback();
	Module.ShutdownModule();

	EXPECT_TRUE(Module.SupportsDynamicReloading());
	EXPECT_TRUE(Module.SupportsAutomaticShutdown());
	EXPECT_FALSE(Module.IsGameModule());
}
} // namespace
