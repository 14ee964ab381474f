// The graph that calls all six logging nodes, run by the game executable in a staged packaged layout.
#include "QelLoggerTestSupport.h"

#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

namespace
{
// Copies the game executable into a temporary staged tree, runs it through the shell on a graph
// file, and compares its exit status, both output streams and its log file. ShellQuoted builds the
// command, so that a path with spaces or quotes reaches the program as one argument. The results
// are read into memory and the tree is deleted before the first check, so a failed check leaves no
// files behind.
std::string ShellQuoted(const std::string& Text)
{
	std::string Result = "'";
	for (char Char : Text)
	{
		// A single quote cannot stand inside single quotes, so it closes the string, adds an
		// escaped quote and reopens it: a'b becomes 'a'\''b'.
		Result += Char == '\'' ? std::string("'\\''") : std::string(1, Char);
	}
	return Result + "'";
}

TEST(LogAllExecutable, ExitsZero_PrintsALinePerNode_LogHoldsTheEngineLinesOnly)
{
	// The process id keeps test processes that run at the same time out of each other's tree.
	const fs::path Root = fs::temp_directory_path() / ("QelLoggerExeTest-" + std::to_string(::getpid()));
	const fs::path ExeDir = Root / "Stage/Quillmere/Binaries/Linux";
	fs::create_directories(ExeDir);
	fs::create_directories(Root / "Stage/Engine/Binaries");
	fs::copy_file(QUILL_GAME_EXECUTABLE, ExeDir / "Quillmere");

	const fs::path Out = Root / "stdout.txt";
	const fs::path Err = Root / "stderr.txt";
	const std::string Command = ShellQuoted((ExeDir / "Quillmere").string()) + " " +
								ShellQuoted("-graph=" QUILL_LOGGER_GRAPHS_DIR "/log_all.json") + " >" +
								ShellQuoted(Out.string()) + " 2>" + ShellQuoted(Err.string()) + " </dev/null";
	const int Status = std::system(Command.c_str());
	const std::string StdOut = ReadWholeFile(Out);
	const std::string StdErr = ReadWholeFile(Err);
	const std::string Log = ReadWholeFile(Root / "Stage/Quillmere/Saved/Logs/Quillmere.log");
	fs::remove_all(Root);

	// std::system returns a wait status, not an exit code; the code may be extracted only once
	// WIFEXITED holds.
	ASSERT_TRUE(WIFEXITED(Status));
	EXPECT_EQ(WEXITSTATUS(Status), 0) << StdErr;
	EXPECT_EQ(StdOut, "{\"node\": 0, \"call\": \"LoggerFunctionLibrary.LogInfo\"}\n"
					  "{\"node\": 1, \"call\": \"LoggerFunctionLibrary.LogDisplay\"}\n"
					  "{\"node\": 2, \"call\": \"LoggerFunctionLibrary.LogWarning\"}\n"
					  "{\"node\": 3, \"call\": \"LoggerFunctionLibrary.LogError\"}\n"
					  "{\"node\": 4, \"call\": \"LoggerFunctionLibrary.LogCritical\"}\n"
					  "{\"node\": 5, \"call\": \"LoggerFunctionLibrary.LogFatal\"}\n");
	// Every message of the graph names its node ("log_all LogInfo message"); none may reach the log.
	EXPECT_THAT(Log, HasSubstr("Project name: Quillmere\n"));
	for (const char* Call : {"LogInfo", "LogDisplay", "LogWarning", "LogError", "LogCritical", "LogFatal"})
	{
		EXPECT_THAT(Log, Not(HasSubstr(std::string("log_all ") + Call + " message")));
	}
	EXPECT_EQ(StdErr, Log) << "standard error holds the engine's log lines and nothing else";
}
} // namespace
