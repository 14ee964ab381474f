// The game executable end to end, staged in a temporary packaged layout.
#include "LaunchTestSupport.h"

#include <gmock/gmock.h>

#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

namespace
{
// Runs the built game as a separate process and checks its exit status, its two output streams and
// its log file. The fixture stages a fresh packaged layout for each test, Run starts the staged
// copy through the shell and collects an FRunResult, and ReadLog then fetches the log the game
// left under Saved/Logs. Tests that need another layout change the folders before they call Run.
// Exit status 0 stands for a completed run, 1 for a fatal project name error and 2 for a bad
// command line or a missing graph.
struct FRunResult
{
	int ExitCode = -1;
	std::string StdOut;
	std::string StdErr;
};

// A file that cannot be opened reads as empty text and raises no error, so a log that was not
// written shows up as a failed text match in the test.
std::string ReadFile(const fs::path& Path)
{
	std::ifstream Stream(Path, std::ios::binary);
	std::stringstream Text;
	Text << Stream.rdbuf();
	return Text.str();
}

// Within single quotes a POSIX shell takes every character literally except the single quote
// itself.
std::string ShellQuoted(const std::string& Text)
{
	std::string Result = "'";
	for (char Char : Text)
	{
		// A quote in the text closes the quoted part, adds an escaped quote and opens a new part:
		// a'b becomes 'a'\''b'.
		Result += Char == '\'' ? std::string("'\\''") : std::string(1, Char);
	}
	return Result + "'";
}

// Follows the build's module definitions, so the tests ask only for modules that this build is set
// up to contain.
const char* const ExpectedModuleNames[] = {
	"Quillmere",
#ifdef QUILL_WITH_MODULE_RapidFuzz
	"RapidFuzz",
#endif
#ifdef QUILL_WITH_MODULE_QelUtils
	"QelUtils",
#endif
#ifdef QUILL_WITH_MODULE_QelLogger
	"QelLogger",
#endif
};

// <Root>/Stage/Quillmere/Binaries/Linux/Quillmere, a copy of the built executable, with the project's content in
// <Root>/Stage/Quillmere/Content and <Root>/Stage/Engine/Binaries beside it, as scripts/build stages them.
class GameExecutableTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// Three levels above this folder is <Root>/Stage, which is why the tests expect
		// "../../../Engine/" and "../../../Quillmere/" in the output.
		ExeDir = Root.Path / "Stage/Quillmere/Binaries/Linux";
		fs::create_directories(ExeDir);
		// copy_file does not create missing folders, so the executable's folder has to exist by
		// now.
		fs::copy_file(QUILL_GAME_EXECUTABLE, ExeDir / "Quillmere");
		fs::create_directories(Root.Path / "Stage/Engine/Binaries");
		fs::copy(QUILL_CONTENT_DIR, Root.Path / "Stage/Quillmere/Content", fs::copy_options::recursive);
	}

	// A graph in the temporary root that asks for the net mode of the actor that runs it.
	std::string WriteNetModeGraph()
	{
		// The temporary stream is closed at the end of this statement, so the graph is completely
		// on disk before its path is returned.
		std::ofstream(Root.Path / "NetMode.json")
			<< R"({"nodes": [{"call": "Qel_NetBlueprintLibrary.GetNetMode", "args": {"InActor": "self"}}]})";
		return (Root.Path / "NetMode.json").string();
	}

	// Runs the staged executable from the temporary root, so relative paths of the command line start there.
	FRunResult Run(const std::vector<std::string>& Args)
	{
		// The change of directory happens in the shell that std::system starts, so the test
		// process keeps its own working directory.
		std::string Command =
			"cd " + ShellQuoted(Root.Path.string()) + " && " + ShellQuoted((ExeDir / "Quillmere").string());
		for (const std::string& Arg : Args)
		{
			Command += " " + ShellQuoted(Arg);
		}
		const fs::path Out = Root.Path / "stdout.txt";
		const fs::path Err = Root.Path / "stderr.txt";
		// The redirections belong to the game's command alone. Reading from /dev/null keeps the
		// game from waiting on the terminal of whoever runs the tests.
		Command += " >" + ShellQuoted(Out.string()) + " 2>" + ShellQuoted(Err.string()) + " </dev/null";
		const int Status = std::system(Command.c_str());
		FRunResult Result;
		// std::system returns a wait status, not an exit code. If the shell could not be started
		// or did not exit normally the result is -1, so such a run cannot pass for one of the
		// expected statuses 0, 1 and 2.
		Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
		Result.StdOut = ReadFile(Out);
		Result.StdErr = ReadFile(Err);
		return Result;
	}

	// The log's file name follows the spelling of the project name, so a run under another
	// spelling has to pass its own file name. Meaningful only after Run.
	std::string ReadLog(const char* FileName = "Quillmere.log")
	{
		return ReadFile(Root.Path / "Stage/Quillmere/Saved/Logs" / FileName);
	}

	// Each test gets a new fixture object and with it a new root; destroying the fixture removes
	// the stage, the captured output and the logs.
	FTempDir Root;
	fs::path ExeDir;
};

TEST_F(GameExecutableTest, NoArguments_LogsNameEngineDirAndModules_PlaysTheSampleGraph_ExitsZero)
{
	const FRunResult Result = Run({});

	EXPECT_EQ(Result.ExitCode, 0) << Result.StdErr;
	EXPECT_THAT(Result.StdOut, testing::StartsWith("{\"node\": 0, "));
	EXPECT_THAT(Result.StdErr, HasSubstr("Graph file: ../../../Quillmere/Content/Graphs/Sample.json\n"));
	const std::string Log = ReadLog();
	// The startup lines must reach both standard error and the log file, so both texts go through
	// the same checks.
	for (const std::string& Text : {Result.StdErr, Log})
	{
		EXPECT_THAT(Text, HasSubstr("Project name: Quillmere\n"));
		EXPECT_THAT(Text, HasSubstr("Engine directory: ../../../Engine/\n"));
		for (const char* Module : ExpectedModuleNames)
		{
			// The closing line break makes the match cover the whole module name, not just the
			// start of a longer one.
			EXPECT_THAT(Text, HasSubstr(std::string("Loaded module: ") + Module + "\n"));
		}
	}
}

TEST_F(GameExecutableTest, OtherProjectFile_ExitsOneWithTheFatalError)
{
	const FRunResult Result = Run({"Other.uproject"});

	EXPECT_EQ(Result.ExitCode, 1);
	const std::string Message =
		"Non-agnostic games cannot load projects on cooked platforms - expected [Quillmere], found [Other]\n";
	EXPECT_THAT(Result.StdErr, HasSubstr(Message));
	EXPECT_THAT(ReadLog(), HasSubstr(Message));
	// The name is settled before any module is loaded, so a mismatch must leave no trace of
	// loading.
	EXPECT_THAT(Result.StdErr, Not(HasSubstr("Loaded module")));
}

// Only the project name and the log's file name take the spelling from the command line. The
// module keeps its registered name, and the content directory keeps the spelling of the folder on
// disk.
TEST_F(GameExecutableTest, ProjectFileInLowerCase_RunsUnderThatSpelling)
{
	const FRunResult Result = Run({"-project=quillmere.uproject"});

	EXPECT_EQ(Result.ExitCode, 0) << Result.StdErr;
	EXPECT_THAT(Result.StdErr, HasSubstr("Project name: quillmere\n"));
	EXPECT_THAT(Result.StdErr, HasSubstr("Loaded module: Quillmere\n"));
	EXPECT_THAT(Result.StdErr, HasSubstr("Content directory: ../../../Quillmere/Content/\n"));
	EXPECT_THAT(ReadLog("quillmere.log"), HasSubstr("Project name: quillmere\n"));
}

TEST_F(GameExecutableTest, NoEngineBesideTheGame_TakesTheFallbackEngineDir)
{
	// Removes the engine folder made by SetUp, so the default is gone. Four levels above the
	// executable's folder is the temporary root, where the fallback is created next.
	fs::remove_all(Root.Path / "Stage/Engine");
	fs::create_directories(Root.Path / "Games/UE_5.6/Engine/Binaries");

	const FRunResult Result = Run({});

	EXPECT_EQ(Result.ExitCode, 0) << Result.StdErr;
	EXPECT_THAT(Result.StdErr, HasSubstr("Engine directory: ../../../../Games/UE_5.6/Engine/\n"));
}

TEST_F(GameExecutableTest, BaseDirOption_SettlesEverythingFromThatDir)
{
	// A second layout with no engine folder and no content of its own; only the fallback engine folder, four levels
	// up, is there. Beside the executable the default engine folder exists, so the fallback shows where the engine
	// directory was settled.
	const fs::path OtherBase = Root.Path / "Other/Quillmere/Binaries/Linux";
	fs::create_directories(OtherBase);
	fs::create_directories(Root.Path / "Games/UE_5.6/Engine/Binaries");

	// The option's relative path starts at the temporary root, because Run changes to it first;
	// the game must report it as an absolute path with a closing slash.
	const FRunResult Result = Run({"-basedir=Other/Quillmere/Binaries/Linux"});

	EXPECT_EQ(Result.ExitCode, 2) << "the sample graph is missing there";
	EXPECT_THAT(Result.StdErr, HasSubstr("Base directory: " + OtherBase.string() + "/\n"));
	EXPECT_THAT(Result.StdErr, HasSubstr("Engine directory: ../../../../Games/UE_5.6/Engine/\n"));
	// The log belongs under the other base directory too. The test creates no Saved folder there,
	// so the game has to make it.
	EXPECT_THAT(ReadFile(Root.Path / "Other/Quillmere/Saved/Logs/Quillmere.log"),
				HasSubstr("Project name: Quillmere\n"));
}

TEST_F(GameExecutableTest, MissingGraph_ExitsTwoAfterShuttingDown)
{
	const FRunResult Result = Run({"-graph=NoSuchGraph.json"});

	EXPECT_EQ(Result.ExitCode, 2);
	EXPECT_EQ(Result.StdOut, "");
	EXPECT_THAT(Result.StdErr, HasSubstr("NoSuchGraph.json"));
	// A graph that cannot be read must still go through the normal shutdown, not leave the process
	// early.
	EXPECT_THAT(Result.StdErr, HasSubstr("Modules shut down\n"));
}

#ifdef QUILL_WITH_MODULE_QelUtils
struct FNetModeCase
{
	// Added in front of the graph option; an empty list tests the default net mode.
	std::vector<std::string> Args;
	const char* Expected;
};

TEST_F(GameExecutableTest, NetModeOption_IsTheNetModeOfTheActorThatRunsTheGraph)
{
	const std::string Graph = "-graph=" + WriteNetModeGraph();
	const FNetModeCase Cases[] = {
		{{}, "Standalone"},
		{{"-netmode=DedicatedServer"}, "DedicatedServer"},
		{{"-netmode=ListenServer"}, "ListenServer"},
		{{"-netmode=client"}, "Client"},
	};
	for (const FNetModeCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Expected);
		std::vector<std::string> Args = Case.Args;
		Args.push_back(Graph);

		const FRunResult Result = Run(Args);

		EXPECT_EQ(Result.ExitCode, 0) << Result.StdErr;
		// Compares the whole output, so one line for the single node is all the game may print.
		// The mode comes out in its own spelling, "Client" even for "-netmode=client".
		EXPECT_EQ(Result.StdOut, std::string(R"({"node": 0, "call": "Qel_NetBlueprintLibrary.GetNetMode", )") +
									 R"("ReturnValue": ")" + Case.Expected + "\"}\n");
	}
}
#endif

struct FBadCommandLineCase
{
	const char* Name;
	std::vector<std::string> Args;
	// The quoted piece of the command line that the message must contain.
	const char* Named;
};

void PrintTo(const FBadCommandLineCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

// GameExecutableTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class GameExecutableBadCommandLineTest : public GameExecutableTest,
										 public testing::WithParamInterface<FBadCommandLineCase>
{
};

TEST_P(GameExecutableBadCommandLineTest, Run_ExitsTwoNamingTheArgumentWithTheUsageLine)
{
	const FRunResult Result = Run(GetParam().Args);

	EXPECT_EQ(Result.ExitCode, 2);
	EXPECT_THAT(Result.StdErr, HasSubstr(GetParam().Named));
	EXPECT_THAT(Result.StdErr, HasSubstr("usage: Quillmere"));
	// The command line is refused before startup gets as far as reporting the project name.
	EXPECT_THAT(Result.StdErr, Not(HasSubstr("Project name")));
}

// The missing base directory is well formed as an option and fails only because the folder does
// not exist, yet it must end with the same status and usage line as a syntax error.
INSTANTIATE_TEST_SUITE_P(
	GameExecutable, GameExecutableBadCommandLineTest,
	testing::Values(FBadCommandLineCase{"UnknownOption", {"-frobnicate"}, "'-frobnicate'"},
					FBadCommandLineCase{"MalformedOption", {"-graph"}, "'-graph'"},
					FBadCommandLineCase{"UnknownNetMode", {"-netmode=Host"}, "'Host'"},
					FBadCommandLineCase{"MissingBaseDir", {"-basedir=NoSuchFolder"}, "'NoSuchFolder'"}),
	[](const testing::TestParamInfo<FBadCommandLineCase>& Info) { return std::string(Info.param.Name); });
} // namespace
