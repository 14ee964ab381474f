// The graph that calls all six logging nodes with every flag on, run through the graph runner.
#include "QelLoggerTestSupport.h"

#include "GameFramework/Actor.h"
#include "Graph/GraphRunner.h"
#include "Logging/EngineLog.h"

#include <gmock/gmock.h>

#include <sstream>

namespace
{
// Runs the graph inside the test process and compares the log lines and on-screen rows with
// snapshots taken just before, while standard error is captured and must stay empty. The engine
// object and the log are shared with other tests of the process, so the on-screen list is cleared
// first, given one known row, and cleared again at the end.
TEST(LogAllGraph, RunsEveryNode_PrintsALinePerNode_LeavesLogAndScreenAsTheyWere)
{
	UEngine& Engine = TestEngine();
	Engine.ClearOnScreenDebugMessages();
	Engine.AddOnScreenDebugMessage(static_cast<uint64>(INDEX_NONE), 5.0f, TEXT("before the graph"));
	const std::vector<std::string> ScreenBefore = OnScreenRows(Engine);
	const std::vector<std::string> LinesBefore = GLog->GetLines();

	std::ostringstream Out;
	std::ostringstream Err;
	testing::internal::CaptureStderr();
	const int32 Status = RunGraphFile(FromUtf8(QUILL_LOGGER_GRAPHS_DIR "/log_all.json"), NewObject<AActor>(), Out, Err);
	const std::string Stderr = testing::internal::GetCapturedStderr();

	EXPECT_EQ(Status, 0) << Err.str();
	EXPECT_EQ(Err.str(), "");
	std::vector<std::string> Lines;
	std::istringstream OutLines(Out.str());
	for (std::string Line; std::getline(OutLines, Line);)
	{
		Lines.push_back(Line);
	}
	const char* const Calls[] = {"LogInfo", "LogDisplay", "LogWarning", "LogError", "LogCritical", "LogFatal"};
	// An assertion, because the loop below indexes Calls by the number of lines and a seventh line
	// would read past its end.
	ASSERT_EQ(Lines.size(), std::size(Calls)) << Out.str();
	for (size_t Node = 0; Node < Lines.size(); ++Node)
	{
		EXPECT_EQ(Lines[Node],
				  "{\"node\": " + std::to_string(Node) + ", \"call\": \"LoggerFunctionLibrary." + Calls[Node] + "\"}");
	}
	EXPECT_EQ(GLog->GetLines(), LinesBefore);
	EXPECT_EQ(Stderr, "");
	EXPECT_EQ(OnScreenRows(Engine), ScreenBefore);
	Engine.ClearOnScreenDebugMessages();
}
} // namespace
