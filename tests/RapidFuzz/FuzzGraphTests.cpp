// The ten functions end to end: graph files under graphs/ run through the graph runner, each printing what its
// .expected file holds.
#include "FuzzTestSupport.h"

#include "Graph/GraphRunner.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& Path)
{
	std::ifstream File(Path, std::ios::binary);
	std::ostringstream Text;
	Text << File.rdbuf();
	return Text.str();
}

class FuzzGraph : public testing::TestWithParam<std::string>
{
};

TEST_P(FuzzGraph, Run_PrintsTheExpectedLineForEveryNode)
{
	const fs::path Graph = fs::path(QUILL_FUZZ_GRAPH_DIR) / (GetParam() + ".json");
	const std::string Path = Graph.string();
	std::ostringstream Out;
	std::ostringstream Err;
	// No node of these graphs names "self".
	const int32 Status = RunGraphFile(Text(Path), nullptr, Out, Err);
	EXPECT_EQ(Status, 0);
	EXPECT_EQ(Err.str(), "");
	EXPECT_EQ(Out.str(), ReadFile(fs::path(QUILL_FUZZ_GRAPH_DIR) / (GetParam() + ".expected")));
}

INSTANTIATE_TEST_SUITE_P(Graphs, FuzzGraph, testing::Values("scores", "searches"));

TEST(FuzzGraphFaults, SettingAMatchResultField_IsAFaultAndRunsNoNode)
{
	const std::string Path = (fs::path(QUILL_FUZZ_GRAPH_DIR) / "bad" / "sets_match_fields.json").string();
	std::ostringstream Out;
	std::ostringstream Err;
	EXPECT_EQ(RunGraphFile(Text(Path), nullptr, Out, Err), 2);
	EXPECT_EQ(Out.str(), "");
	// Each message names the file, the node and the pin.
	std::istringstream Messages(Err.str());
	int32 Count = 0;
	for (std::string Line; std::getline(Messages, Line); ++Count)
	{
		EXPECT_NE(Line.find(Path), std::string::npos) << Line;
		EXPECT_NE(Line.find("node 1"), std::string::npos) << Line;
		EXPECT_NE(Line.find("\"Match\""), std::string::npos) << Line;
	}
	EXPECT_GE(Count, 1);
}
} // namespace
