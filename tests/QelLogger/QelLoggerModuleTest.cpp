// The module QelLogger: its registration with the module manager and its module object.
#include "QelLoggerTestSupport.h"

#include "HAL/MemoryCounters.h"
#include "Logging/EngineLog.h"
#include "Modules/ModuleManager.h"
#include "Modules/ModuleManagerInternals.h"

#include <gmock/gmock.h>

namespace
{
// Checks that QelLogger is registered with the manager, is served by a class of its own, and
// leaves the heap and the log as they were after loading and unloading. The tests share the
// process-wide manager, so those that load the module also unload it.
const FName QelLoggerName(TEXT("QelLogger"));

TEST(QelLoggerModule, RegisteredDuringStaticInitialisation)
{
	std::vector<std::string> Names;
	for (const FName& Name : FModuleManagerInternals::GetStaticallyLinkedModuleNames(FModuleManager::Get()))
	{
		Names.push_back(ToUtf8(Name.ToString()));
	}
	EXPECT_THAT(Names, testing::Contains("QelLogger"));
}

TEST(QelLoggerModule, ModuleObject_OwnClassWithTheInterfaceDefaults)
{
	FModuleManager& Manager = FModuleManager::Get();
	IModuleInterface* Module = Manager.LoadModule(QelLoggerName);
	ASSERT_NE(Module, nullptr);
	// dynamic_cast gives null for an object whose class does not derive from FDefaultModuleImpl.
	EXPECT_EQ(dynamic_cast<FDefaultModuleImpl*>(Module), nullptr) << "a module class of its own";
	EXPECT_TRUE(Module->SupportsDynamicReloading());
	EXPECT_TRUE(Module->SupportsAutomaticShutdown());
	EXPECT_FALSE(Module->IsGameModule());
	EXPECT_EQ(Manager.LoadModule(QelLoggerName), Module) << "a loaded module is returned as it is";
	EXPECT_TRUE(Manager.UnloadModule(QelLoggerName));
}

TEST(QelLoggerModule, LoadAndUnload_LeaveNothingBehind)
{
	FModuleManager& Manager = FModuleManager::Get();
	// A module still loaded here would be counted in BlocksBefore, and the count after the unloads
	// would come out lower.
	if (Manager.IsModuleLoaded(QelLoggerName))
	{
		Manager.UnloadModule(QelLoggerName);
	}
	const int64 BlocksBefore = FMemoryCounters::GetLiveBlocks();
	const int64 BytesBefore = FMemoryCounters::GetLiveBytes();
	const int32 LinesBefore = GLog->NumLines();

	// The second round shows that an unloaded module can be loaded again; the counters are
	// compared after both.
	for (int32 Round = 0; Round < 2; ++Round)
	{
		ASSERT_NE(Manager.LoadModule(QelLoggerName), nullptr);
		EXPECT_TRUE(Manager.IsModuleLoaded(QelLoggerName));
		EXPECT_TRUE(Manager.UnloadModule(QelLoggerName));
		EXPECT_FALSE(Manager.IsModuleLoaded(QelLoggerName));
	}

	EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), BlocksBefore);
	EXPECT_EQ(FMemoryCounters::GetLiveBytes(), BytesBefore);
	EXPECT_EQ(GLog->NumLines(), LinesBefore) << "the start-up and shut-down hooks write nothing";
}
} // namespace
