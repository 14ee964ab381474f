// Quillmere tests: an actor's network mode through the QelUtils net library.

#include "QelUtilsTestCalls.h"

#include "Engine/GameWorld.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{

// Checks which network mode is reported for an actor, given its world's mode, a net driver of its
// own, both or neither, and for a null actor. MakeActor turns a case row into a live actor, and
// the parameterised test asks both library functions about it, so their answers must agree. The
// rows state that the actor's own driver outranks its world, and that an actor with neither counts
// as standalone.
struct FNetCase
{
	const char* Name;
	// The actor's world and its mode; none for an actor in no world.
	std::optional<ENetMode> WorldMode;
	// A net driver of the actor's own, serving it instead of its world's.
	std::optional<ENetMode> ActorDriverMode;
	EVeskNetMode Expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show a case by its
// name instead of its bytes.
void PrintTo(const FNetCase& Case, std::ostream* Os)
{
	*Os << Case.Name;
}

AActor* MakeActor(const FNetCase& Case)
{
	AActor* Actor = Case.WorldMode ? CreateActorInNewWorld(*Case.WorldMode) : NewObject<AActor>();
	if (Case.ActorDriverMode)
	{
		FNetModeSetup::SetActorNetDriver(*Actor, FNetModeSetup::NewNetDriver(nullptr, *Case.ActorDriverMode));
	}
	return Actor;
}

class NetModeTest : public testing::TestWithParam<FNetCase>
{
};

TEST_P(NetModeTest, GivesTheModeOfTheDriverOrWorldServingTheActor)
{
	const FNetCase& Case = GetParam();
	AActor* Actor = MakeActor(Case);
	// Guards the setup: an actor in a standalone world and one in no world report the same mode,
	// so a wrongly built actor could pass unnoticed.
	ASSERT_EQ(Actor->GetWorld() != nullptr, Case.WorldMode.has_value());

	EXPECT_EQ(QelTest::GetNetMode(Actor), static_cast<uint8>(Case.Expected));
	// Derived from the same expected mode, so a listen server must answer false here.
	EXPECT_EQ(QelTest::HasClientNetMode(Actor), Case.Expected == EVeskNetMode::Client);
}

// clang-format off
const FNetCase NetCases[] = {
	{"StandaloneWorld", NM_Standalone, std::nullopt, EVeskNetMode::Standalone},
	{"DedicatedServerWorld", NM_DedicatedServer, std::nullopt, EVeskNetMode::DedicatedServer},
	{"ListenServerWorld_IsNoClient", NM_ListenServer, std::nullopt, EVeskNetMode::ListenServer},
	{"ClientWorld", NM_Client, std::nullopt, EVeskNetMode::Client},
	{"NoWorld_IsStandalone", std::nullopt, std::nullopt, EVeskNetMode::Standalone},
	{"OwnDriverInNoWorld", std::nullopt, NM_Client, EVeskNetMode::Client},
	{"OwnDriverOverStandaloneWorld", NM_Standalone, NM_DedicatedServer, EVeskNetMode::DedicatedServer},
	{"OwnDriverOverClientWorld", NM_Client, NM_ListenServer, EVeskNetMode::ListenServer},
	{"OwnClientDriverOverServerWorld", NM_ListenServer, NM_Client, EVeskNetMode::Client},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, NetModeTest, testing::ValuesIn(NetCases),
						 [](const testing::TestParamInfo<FNetCase>& Info) { return std::string(Info.param.Name); });

// Checks the helper the cases rest on: a standalone row has no world driver to answer for it,
// while a client row has one.
TEST(NetMode, WorldHelper_GivesStandaloneWorldNoNetDriver)
{
	EXPECT_EQ(CreateActorInNewWorld(NM_Standalone)->GetWorld()->GetNetDriver(), nullptr);
	EXPECT_NE(CreateActorInNewWorld(NM_Client)->GetWorld()->GetNetDriver(), nullptr);
}

TEST(NetMode, NullActor_CountsAsStandaloneAndNoClient)
{
	EXPECT_EQ(QelTest::GetNetMode(nullptr), static_cast<uint8>(EVeskNetMode::Standalone));
	EXPECT_FALSE(QelTest::HasClientNetMode(nullptr));
}

} // namespace
