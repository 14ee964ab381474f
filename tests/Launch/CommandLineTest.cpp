// The game executable's command line.
#include "Launch/LaunchCommandLine.h"

#include "LaunchTestSupport.h"

#include <gmock/gmock.h>

#include <vector>

namespace
{
// Feeds argument lists to ParseLaunchCommandLine and checks either the settings it fills or the
// error text it returns. Two parameterised suites, one of accepted and one of rejected lines,
// share this helper, which puts a program name in front of the case's arguments so that the tables
// hold only what a user would type. A case's Name also becomes the end of its test's name, so
// within a table it must be unique and consist of letters, digits and underscores.
bool Parse(std::vector<const char*> Args, FLaunchCommandLine& OutCommandLine, FString& OutError)
{
	// Args is a by-value copy, so the insertion leaves the case's own list alone. The parser has
	// to skip this element: "Quillmere" as a real first argument is rejected for its missing
	// extension.
	Args.insert(Args.begin(), "Quillmere");
	return ParseLaunchCommandLine(static_cast<int32>(Args.size()), Args.data(), OutCommandLine, OutError);
}

struct FAcceptedCase
{
	const char* Name;
	std::vector<const char*> Args;
	const char* ProjectFile;
	const char* BaseDir;
	ENetMode NetMode;
	const char* GraphFile;
};

// GoogleTest finds this overload through the namespace of the argument's type and prints the name
// instead of the struct's raw bytes.
void PrintTo(const FAcceptedCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

class AcceptedCommandLineTest : public testing::TestWithParam<FAcceptedCase>
{
};

TEST_P(AcceptedCommandLineTest, Parse_FillsEachSetting)
{
	const FAcceptedCase& Case = GetParam();
	FLaunchCommandLine CommandLine;
	FString Error;

	// A failed parse ends the test here and shows the parser's message, as the settings below
	// would then say nothing.
	ASSERT_TRUE(Parse(Case.Args, CommandLine, Error)) << ToUtf8(Error);

	EXPECT_EQ(CommandLine.ProjectFile, FromUtf8(Case.ProjectFile));
	EXPECT_EQ(CommandLine.BaseDir, FromUtf8(Case.BaseDir));
	EXPECT_EQ(CommandLine.NetMode, Case.NetMode);
	EXPECT_EQ(CommandLine.GraphFile, FromUtf8(Case.GraphFile));
}

// Option names and net modes match in any letter case, while a project file keeps the spelling it
// was given. A value starts after the first equals sign: "-graph=a=b.json" gives the graph file
// "a=b.json".
INSTANTIATE_TEST_SUITE_P(
	CommandLine, AcceptedCommandLineTest,
	testing::Values(
		FAcceptedCase{"Empty_GivesDefaults", {}, "", "", NM_Standalone, ""},
		FAcceptedCase{
			"FirstArgument_IsTheProjectFile", {"Quillmere.uproject"}, "Quillmere.uproject", "", NM_Standalone, ""},
		FAcceptedCase{"ProjectOption_IsTheProjectFile",
					  {"-project=Dir/quillmere.uproject"},
					  "Dir/quillmere.uproject",
					  "",
					  NM_Standalone,
					  ""},
		FAcceptedCase{
			"ExtensionInOtherCase_IsAProjectFile", {"Quillmere.UPROJECT"}, "Quillmere.UPROJECT", "", NM_Standalone, ""},
		FAcceptedCase{"EveryOption",
					  {"Quillmere.uproject", "-basedir=/opt/game", "-netmode=ListenServer", "-graph=Graphs/A.json"},
					  "Quillmere.uproject",
					  "/opt/game",
					  NM_ListenServer,
					  "Graphs/A.json"},
		FAcceptedCase{"OptionNamesAndNetModes_IgnoreLetterCase",
					  {"-NetMode=dedicatedserver", "-GRAPH=g.json"},
					  "",
					  "",
					  NM_DedicatedServer,
					  "g.json"},
		FAcceptedCase{"NetModeStandalone", {"-netmode=Standalone"}, "", "", NM_Standalone, ""},
		FAcceptedCase{"NetModeClient", {"-netmode=Client"}, "", "", NM_Client, ""},
		FAcceptedCase{"ValueWithEqualsSign_KeepsItWhole", {"-graph=a=b.json"}, "", "", NM_Standalone, "a=b.json"}),
	[](const testing::TestParamInfo<FAcceptedCase>& Info) { return std::string(Info.param.Name); });

struct FRejectedCase
{
	const char* Name;
	std::vector<const char*> Args;
	// The complete message, compared for equality, so rewording an error in the parser means
	// changing its case here.
	const char* Error;
};

void PrintTo(const FRejectedCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

class RejectedCommandLineTest : public testing::TestWithParam<FRejectedCase>
{
};

TEST_P(RejectedCommandLineTest, Parse_FailsWithAMessageNamingTheArgument)
{
	const FRejectedCase& Case = GetParam();
	FLaunchCommandLine CommandLine;
	FString Error;

	EXPECT_FALSE(Parse(Case.Args, CommandLine, Error));

	EXPECT_EQ(ToUtf8(Error), Case.Error);
}

// A repeated option is refused even when both values agree. The first argument and -project fill
// the same setting, so using both names the project file twice. An unknown option is quoted whole,
// value included, whereas a known one without a value is quoted by its name and followed by the
// expected form.
INSTANTIATE_TEST_SUITE_P(
	CommandLine, RejectedCommandLineTest,
	testing::Values(
		FRejectedCase{"UnknownOption", {"-frobnicate"}, "Unknown option '-frobnicate'."},
		FRejectedCase{"UnknownOptionWithValue", {"-map=Arena"}, "Unknown option '-map=Arena'."},
		FRejectedCase{"DoubleDash", {"--graph=a.json"}, "Unknown option '--graph=a.json'."},
		FRejectedCase{"LoneDash", {"-"}, "Unknown option '-'."},
		FRejectedCase{"OptionWithoutValue", {"-graph"}, "Option '-graph' needs a value: -graph=FILE."},
		FRejectedCase{"OptionWithEmptyValue", {"-basedir="}, "Option '-basedir' needs a value: -basedir=DIR."},
		FRejectedCase{
			"ProjectOptionWithoutValue", {"-project"}, "Option '-project' needs a value: -project=PROJECTFILE."},
		FRejectedCase{"UnknownNetMode",
					  {"-netmode=Server"},
					  "Option '-netmode' has an unknown value 'Server': expected Standalone, DedicatedServer, "
					  "ListenServer or Client."},
		FRejectedCase{"OptionGivenTwice", {"-netmode=Client", "-netmode=Client"}, "Option '-netmode' is given twice."},
		FRejectedCase{"ProjectFileNamedTwice",
					  {"Quillmere.uproject", "-project=Other.uproject"},
					  "The project file is named twice: 'Quillmere.uproject' and 'Other.uproject'."},
		FRejectedCase{"ProjectFileWithoutExtension",
					  {"Quillmere"},
					  "'Quillmere' is not a project file: its name must end in .uproject."},
		FRejectedCase{"ProjectOptionWithOtherExtension",
					  {"-project=Quillmere.json"},
					  "'Quillmere.json' is not a project file: its name must end in .uproject."},
		FRejectedCase{"ProjectFileAfterAnOption",
					  {"-netmode=Client", "Quillmere.uproject"},
					  "Unexpected argument 'Quillmere.uproject': only the first argument may name a project file; "
					  "the others are options."}),
	[](const testing::TestParamInfo<FRejectedCase>& Info) { return std::string(Info.param.Name); });
} // namespace
