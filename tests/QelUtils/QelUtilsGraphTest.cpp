// Quillmere tests: QelUtils nodes run from a graph file, by an actor in a world of each net mode.

#include "Engine/GameWorld.h"
#include "Graph/GraphRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{

// One graph of five calls, run for an actor in a world of each of four net modes, with the whole
// printed output compared. Nodes 0 and 1 receive that actor as self and answer for its world.
// Nodes 2 and 3 receive null or no argument and give Standalone and false in each mode, and node 4
// does not depend on the mode.
const char* const NetGraph = R"({"nodes": [
	{"call": "Qel_NetBlueprintLibrary.GetNetMode", "args": {"InActor": "self"}},
	{"call": "Qel_NetBlueprintLibrary.HasClientNetMode", "args": {"InActor": "self"}},
	{"call": "Qel_NetBlueprintLibrary.GetNetMode", "args": {"InActor": null}},
	{"call": "Qel_NetBlueprintLibrary.HasClientNetMode"},
	{"call": "Qel_StringBlueprintLibrary.Slice", "args": {"InputString": "Quillmere", "Length": 4}}
]})";

struct FModeCase
{
	ENetMode NetMode;
	const char* Name;
	// Text, not a bool, because it is pasted into the expected JSON.
	const char* bClient;
};

TEST(QelUtilsGraph, NetModeNodes_AnswerForTheWorldOfSelf)
{
	const std::string Path = testing::TempDir() + "QelUtilsNetGraph.json";
	// The unnamed stream is destroyed at the end of this statement, which flushes and closes the
	// file before RunGraphFile reads it.
	std::ofstream(Path) << NetGraph;
	const FUTF8ToTCHAR PathText(Path.c_str());

	const FModeCase Cases[] = {
		{NM_Standalone, "Standalone", "false"},
		{NM_DedicatedServer, "DedicatedServer", "false"},
		{NM_ListenServer, "ListenServer", "false"},
		{NM_Client, "Client", "true"},
	};
	for (const FModeCase& Case : Cases)
	{
		std::ostringstream Out;
		std::ostringstream Err;
		const int32 Status =
			RunGraphFile(FString(PathText.Length(), PathText.Get()), CreateActorInNewWorld(Case.NetMode), Out, Err);
		EXPECT_EQ(Status, 0) << Case.Name << ": " << Err.str();
		EXPECT_EQ(Err.str(), "");
		// Slice cuts the nine letters of Quillmere into pieces of 4, 4 and 1, so the last piece is
		// shorter than Length.
		EXPECT_EQ(Out.str(),
				  std::string(R"({"node": 0, "call": "Qel_NetBlueprintLibrary.GetNetMode", "ReturnValue": ")") +
					  Case.Name + "\"}\n" +
					  R"({"node": 1, "call": "Qel_NetBlueprintLibrary.HasClientNetMode", "ReturnValue": )" +
					  Case.bClient + "}\n" +
					  R"({"node": 2, "call": "Qel_NetBlueprintLibrary.GetNetMode", "ReturnValue": "Standalone"})"
					  "\n"
					  R"({"node": 3, "call": "Qel_NetBlueprintLibrary.HasClientNetMode", "ReturnValue": false})"
					  "\n"
					  R"({"node": 4, "call": "Qel_StringBlueprintLibrary.Slice", "ReturnValue": ["Quil", "lmer", "e"]})"
					  "\n");
	}
}

} // namespace
