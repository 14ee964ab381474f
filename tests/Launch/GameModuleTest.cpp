// The primary game module's values as the engine sees them, and the module objects of every game module.
#include "HAL/MemoryCounters.h"
#include "HAL/UnrealMemory.h"
#include "Launch/ProjectName.h"
#include "Modules/ModuleManager.h"
#include "Modules/ModuleManagerInternals.h"

#include "LaunchTestSupport.h"

#include <gmock/gmock.h>

#include <type_traits>
#include <typeinfo>

namespace
{
// Engine code that reads the project name during static initialisation, ahead of every initialiser of default
// priority, the game module's registration among them.
struct FEarlyEngineInitialiser
{
	FEarlyEngineInitialiser()
	{
		// Copies the buffer as it stands at this moment, because later tests look at the value
		// long after static initialisation has ended.
		FMemory::Memcpy(ProjectName, GInternalProjectName, sizeof(ProjectName));
		// Records whether the game module was registered already, which tells the test if this
		// object really ran first.
		for (FName Name : FModuleManagerInternals::GetStaticallyLinkedModuleNames(FModuleManager::Get()))
		{
			bGameModuleRegistered |= Name == FName(TEXT("Quillmere"));
		}
	}

	TCHAR ProjectName[ProjectNameBufferLength];
	bool bGameModuleRegistered = false;
};

// 101 is the lowest priority open to programs, and lower numbers run first. Without the attribute
// the order relative to initialisers in other source files would be unspecified.
__attribute__((init_priority(101))) FEarlyEngineInitialiser GEarlyEngineInitialiser;

const TCHAR* const ExpectedModuleNames[] = {
	TEXT("Quillmere"),
#ifdef QUILL_WITH_MODULE_RapidFuzz
	TEXT("RapidFuzz"),
#endif
#ifdef QUILL_WITH_MODULE_QelUtils
	TEXT("QelUtils"),
#endif
#ifdef QUILL_WITH_MODULE_QelLogger
	TEXT("QelLogger"),
#endif
};

TEST(GameModuleTest, EngineInitialiserBeforeTheRegistration_ReadsQuillmere)
{
	// Confirms the order first: had the registration already run, the name read below would prove
	// nothing about early readers.
	EXPECT_FALSE(GEarlyEngineInitialiser.bGameModuleRegistered);
	EXPECT_EQ(FString(GEarlyEngineInitialiser.ProjectName), FString(TEXT("Quillmere")));
}

TEST(GameModuleTest, ProjectNameBuffer_Holds64CodeUnits_QuillmereThenZeros)
{
	// Checked on the declared type, so another length or character type stops the build.
	static_assert(std::is_same_v<decltype(GInternalProjectName), TCHAR[64]>);
	const FString Name(TEXT("Quillmere"));
	for (int32 Index = 0; Index < ProjectNameBufferLength; ++Index)
	{
		// The name fills elements 0 to 8, and everything from 9 to 63 must be zero.
		EXPECT_EQ(GInternalProjectName[Index], Index < Name.Len() ? Name[Index] : 0) << "element " << Index;
	}
}

TEST(GameModuleTest, FallbackEngineDirAndAgnosticFlag_HoldTheirDefinedValues)
{
	ASSERT_NE(GForeignEngineDir, nullptr);
	EXPECT_EQ(FString(GForeignEngineDir), FString(TEXT("../../../../Games/UE_5.6/Engine/")));
	static_assert(sizeof(GIsGameAgnosticExe) == 1);
	EXPECT_FALSE(GIsGameAgnosticExe);
}

// Names are compared as a set without order, because registrations spread over several source
// files run in no fixed order. An extra module fails the test just as a missing one does.
TEST(GameModuleTest, RegisteredModules_AreExactlyTheGameModules)
{
	std::vector<std::string> Registered;
	for (FName Name : FModuleManagerInternals::GetStaticallyLinkedModuleNames(FModuleManager::Get()))
	{
		Registered.push_back(ToUtf8(Name.ToString()));
	}
	std::vector<std::string> Expected;
	for (const TCHAR* Name : ExpectedModuleNames)
	{
		Expected.push_back(ToUtf8(Name));
	}
	EXPECT_THAT(Registered, testing::UnorderedElementsAreArray(Expected));
	ASSERT_FALSE(Registered.empty());
}

TEST(GameModuleTest, ProjectNameInOtherLetterCase_LeavesTheRegisteredModuleName)
{
	TCHAR Saved[ProjectNameBufferLength];
	// The test changes the process-wide name buffer, so it keeps a copy and puts it back at the
	// end for the tests that expect "Quillmere".
	FMemory::Memcpy(Saved, GInternalProjectName, sizeof(Saved));
	FString Error;

	ASSERT_TRUE(SettleProjectName(GInternalProjectName, TEXT("quillmere.uproject"), false, Error));

	EXPECT_EQ(FString(GInternalProjectName), FString(TEXT("quillmere")));
	bool bFound = false;
	for (FName Name : FModuleManagerInternals::GetStaticallyLinkedModuleNames(FModuleManager::Get()))
	{
		// Settling replaced the project name with the lower-case spelling, but the module list
		// must still offer the registered one.
		bFound |= Name.ToString() == FString(TEXT("Quillmere"));
	}
	EXPECT_TRUE(bFound);
	FMemory::Memcpy(GInternalProjectName, Saved, sizeof(Saved));
}

TEST(GameModuleTest, EveryModuleObject_AnswersTheDefaultQueriesAndLeavesNothingBehind)
{
	FModuleManager& Manager = FModuleManager::Get();
	for (const TCHAR* NameText : ExpectedModuleNames)
	{
		const FName Name(NameText);
		SCOPED_TRACE(ToUtf8(NameText));
		// The counts are taken after the name and the trace message exist, so their own
		// allocations are not mistaken for something the module left behind.
		const int64 Blocks = FMemoryCounters::GetLiveBlocks();
		const int64 Bytes = FMemoryCounters::GetLiveBytes();

		IModuleInterface* Module = Manager.LoadModule(Name);
		ASSERT_NE(Module, nullptr);
		EXPECT_TRUE(Module->SupportsDynamicReloading());
		EXPECT_TRUE(Module->SupportsAutomaticShutdown());
		EXPECT_FALSE(Module->IsGameModule());
		EXPECT_TRUE(Manager.UnloadModule(Name));

		// Blocks and bytes are both compared, since equal numbers of blocks can still differ in
		// size.
		EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), Blocks);
		EXPECT_EQ(FMemoryCounters::GetLiveBytes(), Bytes);
	}

	// The second round has all modules loaded at once and lets the shutdown call unload them,
	// where the loop above unloaded each one by name.
	const int64 Blocks = FMemoryCounters::GetLiveBlocks();
	const int64 Bytes = FMemoryCounters::GetLiveBytes();
	for (const TCHAR* NameText : ExpectedModuleNames)
	{
		Manager.LoadModule(FName(NameText));
	}
	Manager.UnloadModulesAtShutdown();
	for (const TCHAR* NameText : ExpectedModuleNames)
	{
		EXPECT_FALSE(Manager.IsModuleLoaded(FName(NameText)));
	}
	EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), Blocks);
	EXPECT_EQ(FMemoryCounters::GetLiveBytes(), Bytes);
}

TEST(GameModuleTest, PrimaryGameModule_IsADefaultModuleImpl)
{
	IModuleInterface* Module = FModuleManager::Get().LoadModule(FName(TEXT("Quillmere")));
	ASSERT_NE(Module, nullptr);
	// typeid of the dereferenced pointer gives the object's dynamic type, so a class derived from
	// FDefaultModuleImpl would fail here.
	EXPECT_TRUE(typeid(*Module) == typeid(FDefaultModuleImpl));
	// Leaves the module unloaded, so this test does not affect the memory counts or load state
	// seen by others.
	FModuleManager::Get().UnloadModule(FName(TEXT("Quillmere")));
}
} // namespace
