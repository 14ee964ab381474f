// The graph runner end to end over the test-only module ReflectionTest: graph files in, one JSON line per node or
// one message per fault out.
#include "CoreMinimal.h"
#include "Engine/GameWorld.h"
#include "GameFramework/Actor.h"
#include "Graph/GraphRunner.h"
#include "HAL/MemoryCounters.h"
#include "ReflectionTestLibrary.h"
#include "Utf8Text.h"

#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// What one run gave, whether it ran in this process or as a separate one. The tests expect status
// 0 for a graph that ran and 2 for one with faults.
struct FGraphRun
{
	// Stays outside the statuses the tests expect; RunRunner also gives -1 when the command did
	// not exit normally.
	int32 Status = -1;
	std::string Out;
	std::string Err;
};

// The runner repeats the path it was given at the start of its messages, so tests must build their
// expected text from this same string.
std::string GraphPath(const std::string& Name)
{
	return std::string(QUILL_GRAPH_DIR) + "/" + Name;
}

// The actor that runs the graphs, in a standalone world, as the game executable's.
AActor* GetSelf()
{
	// Created on the first call and then shared by every test in the process, so whatever a graph
	// changes on this actor is still there for later tests.
	static AActor* Self = CreateActorInNewWorld(NM_Standalone);
	return Self;
}

// The default argument is evaluated at each call that leaves Self out; passing nullptr skips
// GetSelf and runs the graph without an object.
FGraphRun RunGraph(const std::string& Path, UObject* Self = GetSelf())
{
	std::ostringstream Out;
	std::ostringstream Err;
	FGraphRun Run;
	Run.Status = RunGraphFile(FromUtf8(Path), Self, Out, Err);
	Run.Out = Out.str();
	Run.Err = Err.str();
	return Run;
}

// The name under which graphs given as text appear in messages.
const std::string TextGraphName = "text-graph.json";

// Takes the same route as RunGraph but without a file: the name only labels the messages, and the
// text is handed over directly.
FGraphRun RunText(const std::string& Text)
{
	std::ostringstream Out;
	std::ostringstream Err;
	FGraphRun Run;
	Run.Status = RunGraphText(FromUtf8(TextGraphName), Text, GetSelf(), Out, Err);
	Run.Out = Out.str();
	Run.Err = Err.str();
	return Run;
}

std::vector<std::string> Lines(const std::string& Text)
{
	std::vector<std::string> Result;
	std::istringstream Stream(Text);
	// getline drops the newline and gives no extra line after a final one: "a\nb\n" and "a\nb"
	// both become two lines, and an empty text becomes none. A test that cares about the last
	// newline has to look at the text itself.
	for (std::string Line; std::getline(Stream, Line);)
	{
		Result.push_back(Line);
	}
	return Result;
}

// A graph file written for one test and removed after it.
class FTemporaryGraph
{
public:
	explicit FTemporaryGraph(const std::string& Text)
	{
		// The counter keeps graphs of one process apart, and the process id below keeps test
		// processes that run at the same time apart.
		static int32 Counter = 0;
		Path = (fs::temp_directory_path() /
				("quill-graph-" + std::to_string(::getpid()) + "-" + std::to_string(Counter++) + ".json"))
				   .string();
		// The unnamed stream is destroyed at the end of this statement, which flushes and closes
		// the file before the runner opens it. Binary mode writes the text byte for byte.
		std::ofstream(Path, std::ios::binary) << Text;
	}
	~FTemporaryGraph()
	{
		// With an error code, remove reports failure instead of throwing; an exception leaving a
		// destructor would end the process.
		std::error_code Ignored;
		fs::remove(Path, Ignored);
	}
	// A copy would hold the same path, and whichever object died first would delete the file under
	// the other.
	FTemporaryGraph(const FTemporaryGraph&) = delete;
	FTemporaryGraph& operator=(const FTemporaryGraph&) = delete;

	std::string Path;
};

// Node goes in as raw JSON, so it must be a complete value. An empty string gives a graph whose
// "nodes" array is empty, which the EmptyNodes case uses.
std::string OneNode(const std::string& Node)
{
	return "{\"nodes\": [" + Node + "]}";
}

TEST(GraphRunTest, EveryKind_RunsNodesInOrder_PrintingResultAndConnectedOutputs)
{
	const FGraphRun Run = RunGraph(GraphPath("every_kind.json"));

	EXPECT_EQ(Run.Status, 0);
	EXPECT_EQ(Run.Err, "");
	const std::vector<std::string> Expected = {
		// Strings: a zero code unit, UTF-8 text and a surrogate pair come through; quotes and controls are escaped.
		R"({"node": 0, "call": "ReflectionTestLibrary.Concat", "ReturnValue": "Quill\u0000mére 😀\t\"\\\u001f"})",
		// int32 and int64 at their limits, a name (compared as a name, letter case aside), float and bool.
		R"({"node": 1, "call": "ReflectionTestLibrary.Combine", "ReturnValue": 9223372034707293161})",
		R"({"node": 2, "call": "ReflectionTestLibrary.Combine", "ReturnValue": -9223372036854775808})",
		// An array input and a connected array-of-structures output; the field graphs do not see is not printed.
		R"({"node": 3, "call": "ReflectionTestLibrary.AppendRecords", "ReturnValue": 0, "Records": )"
		R"([{"Score": 0.1, "Label": "a", "Index": 0}, {"Score": 0.1, "Label": "b", "Index": 1}]})",
		R"({"node": 4, "call": "ReflectionTestLibrary.AppendRecords", "ReturnValue": 0})",
		// A connected structure output starts in its default state, as does the thunk's temporary without one.
		R"({"node": 5, "call": "ReflectionTestLibrary.FillRecord", "ReturnValue": true, )"
		R"("Record": {"Score": 1, "Label": "filled", "Index": 7}})",
		R"({"node": 6, "call": "ReflectionTestLibrary.FillRecord", "ReturnValue": true})",
		R"({"node": 7, "call": "ReflectionTestLibrary.SumRecord", "ReturnValue": 0})",
		// Outputs given values hold them on entry; a node without result or connected output prints only itself.
		R"({"node": 8, "call": "ReflectionTestLibrary.Bump", "Counter": 2147483647, "Trail": "x+"})",
		R"({"node": 9, "call": "ReflectionTestLibrary.Bump"})",
		// An array result; the halves of a split surrogate pair print as escapes.
		R"({"node": 10, "call": "ReflectionTestLibrary.Split", "ReturnValue": ["a", "b", "\ud83d", "\ude00"]})",
		R"({"node": 11, "call": "ReflectionTestLibrary.Split", "ReturnValue": []})",
		// Enumerators by their short names, in results and inputs.
		R"({"node": 12, "call": "ReflectionTestLibrary.PickMode", "ReturnValue": "Second"})",
		R"({"node": 13, "call": "ReflectionTestLibrary.PickMode", "ReturnValue": "Third"})",
		R"({"node": 14, "call": "ReflectionTestLibrary.PickMode", "ReturnValue": "First"})",
		R"({"node": 15, "call": "ReflectionTestLibrary.NextColour", "ReturnValue": "Red"})",
		R"({"node": 16, "call": "ReflectionTestLibrary.NextColour", "ReturnValue": "Blue"})",
		// Object references: null, "self", and left out (null).
		R"({"node": 17, "call": "ReflectionTestLibrary.DescribeActor", "ReturnValue": "none"})",
		R"({"node": 18, "call": "ReflectionTestLibrary.GetMode", "ReturnValue": "Second"})",
		R"({"node": 19, "call": "ReflectionTestLibrary.GetMode", "ReturnValue": "First"})",
		R"({"node": 20, "call": "ReflectionTestLibrary.Note"})",
	};
	EXPECT_EQ(Lines(Run.Out), Expected);
	// Lines cannot tell whether the last line was ended, so that is checked on the whole text.
	EXPECT_TRUE(Run.Out.ends_with("}\n"));
}

TEST(GraphRunTest, Self_IsTheActorThatRunsTheGraph)
{
	FTemporaryGraph Graph(OneNode(R"({"call": "ReflectionTestLibrary.DescribeActor", "args": {"InActor": "self"}})"));

	const FGraphRun Run = RunGraph(Graph.Path);

	EXPECT_EQ(Run.Status, 0);
	// The expected name is read from the actor, so the test does not depend on how actors are
	// named or on how many exist.
	EXPECT_EQ(Run.Out, R"({"node": 0, "call": "ReflectionTestLibrary.DescribeActor", "ReturnValue": ")" +
						   ToUtf8(GetSelf()->GetName()) + "\"}\n");
}

TEST(GraphRunTest, SelfWithoutAnObjectThatRunsTheGraph_IsAFault)
{
	FTemporaryGraph Graph(OneNode(R"({"call": "ReflectionTestLibrary.GetMode", "args": {"InActor": "self"}})"));

	// An explicit null replaces the default actor. The empty output below shows that "self" is
	// refused before the node prints anything.
	const FGraphRun Run = RunGraph(Graph.Path, nullptr);

	EXPECT_EQ(Run.Status, 2);
	EXPECT_EQ(Run.Out, "");
	EXPECT_EQ(Run.Err, Graph.Path + ": node 0 (ReflectionTestLibrary.GetMode), pin \"InActor\": \"self\" stands for "
									"nothing: no object runs this graph\n");
}

TEST(GraphRunTest, SoundGraph_RunsEveryNode_FaultyGraph_RunsNone)
{
	// The counter belongs to the whole process and other tests run the same graph, so only
	// differences from this value mean anything.
	const int32 CallsBefore = UReflectionTestLibrary::GetNoteCalls();
	RunGraph(GraphPath("every_kind.json"));
	// Node 20 is the one call of Note in this graph, hence exactly one more.
	EXPECT_EQ(UReflectionTestLibrary::GetNoteCalls(), CallsBefore + 1);

	// Its first node is a sound call of Note; the faults come after it.
	const FGraphRun Run = RunGraph(GraphPath("bad/several_faults.json"));
	EXPECT_EQ(Run.Status, 2);
	// Still one more than at the start: had the sound first node of the faulty graph run, this
	// would be two. The whole graph is therefore checked before any node is called.
	EXPECT_EQ(UReflectionTestLibrary::GetNoteCalls(), CallsBefore + 1);
}

TEST(GraphRunTest, Run_LeavesNothingOnTheEngineHeap)
{
	// The first run builds what lives for the whole process (class default objects).
	RunGraph(GraphPath("every_kind.json"));
	// Taken after the first run, because GetSelf may also have created the world and its actor
	// there; a baseline from before it would count them as left behind.
	const int64 BlocksBefore = FMemoryCounters::GetLiveBlocks();
	const int64 BytesBefore = FMemoryCounters::GetLiveBytes();

	RunGraph(GraphPath("every_kind.json"));
	// The faulty graph takes the other path, on which messages are built and nothing is called; it
	// has to give its memory back as well.
	RunGraph(GraphPath("bad/several_faults.json"));

	EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), BlocksBefore);
	// Bytes are compared besides blocks, since a block that was kept but grew would leave the
	// block count unchanged.
	EXPECT_EQ(FMemoryCounters::GetLiveBytes(), BytesBefore);
}

// A bad graph file: every fault in it, one message each, in file order.
struct FBadGraphCase
{
	const char* Name;
	// Relative to the graph directory; the test turns it into the full path.
	std::string File;
	// Written without the leading path, which the test puts in front of each message.
	std::vector<std::string> Messages;
};

void PrintTo(const FBadGraphCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

class BadGraphFileTest : public testing::TestWithParam<FBadGraphCase>
{
};

TEST_P(BadGraphFileTest, ExitsWithStatus2_PrintsNothing_NamesFileNodeAndPin)
{
	const FBadGraphCase& Case = GetParam();
	const std::string Path = GraphPath(Case.File);

	const FGraphRun Run = RunGraph(Path);

	EXPECT_EQ(Run.Status, 2);
	EXPECT_EQ(Run.Out, "");
	// The path is only known at run time, so the expected lines are put together here in the form
	// the runner prints, "<path>: <message>".
	std::vector<std::string> Expected;
	for (const std::string& Message : Case.Messages)
	{
		Expected.push_back(Path + ": " + Message);
	}
	// Comparing whole vectors makes a missing, an additional or a reordered message fail alike.
	EXPECT_EQ(Lines(Run.Err), Expected);
}

const std::string Combine = "node 1 (ReflectionTestLibrary.Combine)";

// Most rows hold a single kind of fault. SeveralFaults shows that checking goes on after a fault:
// eight messages from nodes 1 to 5, with two each for nodes 1, 2 and 4. Malformed JSON gives a
// single message, as there is no document to check further. Row names become part of the test
// names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
	GraphRunTest, BadGraphFileTest,
	testing::Values(
		FBadGraphCase{
			"UnreadableFile", "bad/no_such_file.json", {"cannot read the graph file: No such file or directory"}},
		FBadGraphCase{
			"MalformedJson",
			"bad/malformed.json",
			{"malformed JSON at line 3, column 66: syntax error while parsing object key - unexpected '}'; expected "
			 "string literal"}},
		FBadGraphCase{
			"NoNodes", "bad/no_nodes.json", {"unknown key \"node\" (a graph has \"nodes\")", "no \"nodes\" array"}},
		FBadGraphCase{"UnknownClass",
					  "bad/unknown_class.json",
					  {"node 1: unknown class \"NoSuchLibrary\" in call \"NoSuchLibrary.PickMode\""}},
		// GetNoteCalls is a C++ member the header tool does not reflect.
		FBadGraphCase{"UnknownFunction",
					  "bad/unknown_function.json",
					  {"node 1: class ReflectionTestLibrary has no function \"GetNoteCalls\""}},
		FBadGraphCase{"UnknownPin",
					  "bad/unknown_pin.json",
					  {"node 1 (ReflectionTestLibrary.Concat), pin \"C\": no such pin (the node's pins: A, B)"}},
		FBadGraphCase{"WrongType",
					  "bad/wrong_type.json",
					  {"node 1 (ReflectionTestLibrary.Split), pin \"Text\": expects a string (FString), got an array"}},
		FBadGraphCase{"IntegerOutOfRange",
					  "bad/int_out_of_range.json",
					  {Combine +
					   ", pin \"Large\": 9223372036854775808 is out of range for int64 (-9223372036854775808 to "
					   "9223372036854775807)"}},
		FBadGraphCase{
			"SeveralFaults",
			"bad/several_faults.json",
			{Combine + ", pin \"Small\": 2147483648 is out of range for int32 (-2147483648 to 2147483647)",
			 Combine + ", pin \"Scale\": expects a number, \"nan\", \"inf\" or \"-inf\" (float), got the string "
					   "\"fast\"",
			 "node 2 (ReflectionTestLibrary.AppendRecords), pin \"Items\" at [1]: expects a string (FString), got "
			 "the number 7",
			 "node 2 (ReflectionTestLibrary.AppendRecords), pin \"Records\" at [0].Score: graphs can read this "
			 "field of ReflectionTestRecord but not set it",
			 "node 3 (ReflectionTestLibrary.NextColour), pin \"Colour\": EReflectionTestColour has no enumerator "
			 "\"Purple\"",
			 "node 4 (ReflectionTestLibrary.FillRecord), pin \"ReturnValue\": the node's result takes no value",
			 "node 4 (ReflectionTestLibrary.FillRecord), pin \"Label\": given more than once",
			 "node 5: a node is an object {\"call\": \"<Class>.<Function>\", \"args\": {...}}, not a string"}}),
	[](const testing::TestParamInfo<FBadGraphCase>& Info) { return std::string(Info.param.Name); });

// One graph, given as text: either its one output line or its one fault (the message after "<file>: ").
struct FGraphTextCase
{
	const char* Name;
	std::string Text;
	// Without its newline; empty when the graph runs and prints nothing.
	std::string OutLine;
	// Decides what the case expects: empty means the graph runs, anything else means it is refused
	// with this message. OutLine is not looked at in the second case.
	std::string Fault;
};

// Prints the graph as well as the name, because these cases have no file in which a reader could
// look it up.
void PrintTo(const FGraphTextCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name << ": " << Case.Text;
}

class GraphTextTest : public testing::TestWithParam<FGraphTextCase>
{
};

TEST_P(GraphTextTest, RunsOrNamesTheFault)
{
	const FGraphTextCase& Case = GetParam();

	const FGraphRun Run = RunText(Case.Text);

	if (Case.Fault.empty())
	{
		EXPECT_EQ(Run.Status, 0);
		EXPECT_EQ(Run.Err, "");
		// An empty OutLine stands for no output at all, not for one blank line.
		EXPECT_EQ(Run.Out, Case.OutLine.empty() ? "" : Case.OutLine + "\n");
	}
	else
	{
		EXPECT_EQ(Run.Status, 2);
		EXPECT_EQ(Run.Out, "");
		EXPECT_EQ(Run.Err, TextGraphName + ": " + Case.Fault + "\n");
	}
}

// Wraps the node in a graph, so its index in the output line is 0. The empty last field marks the
// case as one that runs.
FGraphTextCase Runs(const char* Name, const std::string& Node, const std::string& OutLine)
{
	return {Name, OneNode(Node), OutLine, ""};
}

// Takes the text of a whole graph, for faults that lie outside a node or in the JSON itself;
// NodeFails wraps a single node first.
FGraphTextCase Fails(const char* Name, const std::string& Text, const std::string& Fault)
{
	return {Name, Text, "", Fault};
}

FGraphTextCase NodeFails(const char* Name, const std::string& Node, const std::string& Fault)
{
	return Fails(Name, OneNode(Node), Fault);
}

// Args is the inside of the "args" object, without braces, such as "Small": 5. Pins not named
// there are left out of the graph; as the cases get back exactly the one number they give, the
// omitted pins add nothing to the result.
std::string CombineNode(const std::string& Args)
{
	return R"({"call": "ReflectionTestLibrary.Combine", "args": {)" + Args + "}}";
}

// Result is inserted unquoted, as integers print as JSON numbers.
std::string CombineLine(const std::string& Result)
{
	return R"({"node": 0, "call": "ReflectionTestLibrary.Combine", "ReturnValue": )" + Result + "}";
}

// The Score of one record, which AppendRecords copies from its float input.
std::string ScoreNode(const std::string& Score)
{
	// Score is raw JSON, so "nan" has to come with its own quotes. Giving "Records" an empty array
	// does two things: it connects that output, so that it is printed, and it makes the appended
	// record the only one in it.
	return R"({"call": "ReflectionTestLibrary.AppendRecords", "args": {"Items": ["x"], "Score": )" + Score +
		   R"(, "Records": []}})";
}

// The record's Label is the item "x" from ScoreNode and its Index is 0, so the two helpers have to
// change together.
std::string ScoreLine(const std::string& Score)
{
	return R"({"node": 0, "call": "ReflectionTestLibrary.AppendRecords", "ReturnValue": 0, "Records": [{"Score": )" +
		   Score + R"(, "Label": "x", "Index": 0}]})";
}

// A Concat node whose args are Args.
std::string ConcatNode(const std::string& Args)
{
	return R"({"call": "ReflectionTestLibrary.Concat", "args": {)" + Args + "}}";
}

// Depth arrays, one inside the other.
std::string Nested(size_t Depth)
{
	return std::string(Depth, '[') + std::string(Depth, ']');
}

// Depth 2 gives {"a": {"a": 1}}: one opening piece per level, the innermost value, then as many
// closing braces.
std::string NestedObjects(size_t Depth)
{
	std::string Text;
	for (size_t Level = 0; Level < Depth; ++Level)
	{
		Text += "{\"a\": ";
	}
	Text += "1";
	return Text + std::string(Depth, '}');
}

// Unlike the syntax errors, this message carries no line or column.
const std::string TooDeep = "malformed JSON: values nest deeper than 512 levels";
const std::string CombinePin = "node 0 (ReflectionTestLibrary.Combine), pin ";
// Begins with a space because the refused number is written directly in front of it.
const std::string Int32Range = " is out of range for int32 (-2147483648 to 2147483647)";
const std::string Int64Range = " is out of range for int64 (-9223372036854775808 to 9223372036854775807)";
const std::string ScorePin = "node 0 (ReflectionTestLibrary.AppendRecords), pin \"Score\": ";
const std::string FloatForms = "expects a number, \"nan\", \"inf\" or \"-inf\" (float), got ";

// Covers both limits of each width and the first value beyond them. How a refused number is
// printed depends on its size: 2147483648 keeps its digits, while -9223372036854775809 and
// 18446744073709551616 (2 to the 64th) fit no 64-bit integer and so appear as the nearest double,
// such as 1.8446744073709552e+19. The spelling decides the type, so 1.0 is refused for an integer
// pin although its value is whole.
INSTANTIATE_TEST_SUITE_P(
	Integers, GraphTextTest,
	testing::Values(Runs("Int32Max", CombineNode(R"("Small": 2147483647)"), CombineLine("2147483647")),
					Runs("Int32Min", CombineNode(R"("Small": -2147483648)"), CombineLine("-2147483648")),
					Runs("Int64Max", CombineNode(R"("Large": 9223372036854775807)"),
						 CombineLine("9223372036854775807")),
					Runs("NegativeZero", CombineNode(R"("Small": -0)"), CombineLine("0")),
					NodeFails("Int32AboveMax", CombineNode(R"("Small": 2147483648)"),
							  CombinePin + "\"Small\": 2147483648" + Int32Range),
					NodeFails("Int32BelowMin", CombineNode(R"("Small": -2147483649)"),
							  CombinePin + "\"Small\": -2147483649" + Int32Range),
					NodeFails("Int64BelowMin", CombineNode(R"("Large": -9223372036854775809)"),
							  CombinePin + "\"Large\": -9.223372036854776e+18" + Int64Range),
					NodeFails("BeyondUnsigned64", CombineNode(R"("Large": 18446744073709551616)"),
							  CombinePin + "\"Large\": 1.8446744073709552e+19" + Int64Range),
					NodeFails("Fraction", CombineNode(R"("Small": 1.5)"),
							  CombinePin + "\"Small\": expects an integer (int32), got 1.5"),
					NodeFails("IntegralFloat", CombineNode(R"("Large": 1.0)"),
							  CombinePin + "\"Large\": expects an integer (int64), got 1.0"),
					NodeFails("String", CombineNode(R"("Small": "1")"),
							  CombinePin + "\"Small\": expects an integer (int32), got a string")),
	[](const testing::TestParamInfo<FGraphTextCase>& Info) { return std::string(Info.param.Name); });

// The upper edge lies halfway between FLT_MAX and 2 to the 128th, at 3.4028235677973366e38. That
// value itself is refused, and the double just below it, ending in 62, still rounds down to
// FLT_MAX. 16777217 is 2 to the 24th plus 1, which a float cannot hold, so it becomes 16777216.
// Output uses the fewest digits that read back as the same float, hence 0.3 and 1e-45. Numbers too
// small become 0 without a fault, and "nan" must be spelled in lower case.
INSTANTIATE_TEST_SUITE_P(
	Floats, GraphTextTest,
	testing::Values(Runs("NotANumber", ScoreNode(R"("nan")"), ScoreLine(R"("nan")")),
					Runs("Infinity", ScoreNode(R"("inf")"), ScoreLine(R"("inf")")),
					Runs("NegativeInfinity", ScoreNode(R"("-inf")"), ScoreLine(R"("-inf")")),
					Runs("FloatMax", ScoreNode("3.4028234663852886e38"), ScoreLine("3.4028235e+38")),
					// The largest double below the halfway point to the next power of two still rounds to FLT_MAX.
					Runs("JustBelowOverflow", ScoreNode("3.4028235677973362e38"), ScoreLine("3.4028235e+38")),
					Runs("SmallestDenormal", ScoreNode("1e-45"), ScoreLine("1e-45")),
					Runs("UnderflowsToZero", ScoreNode("1e-50"), ScoreLine("0")),
					Runs("NegativeZero", ScoreNode("-0.0"), ScoreLine("-0")),
					Runs("IntegerRoundsToNearestFloat", ScoreNode("16777217"), ScoreLine("16777216")),
					Runs("ShortestRoundTrip", ScoreNode("0.3"), ScoreLine("0.3")),
					NodeFails("Overflow", ScoreNode("3.4028235677973366e38"),
							  ScorePin + "3.4028235677973366e+38 is out of range for float"),
					NodeFails("SpelledDifferently", ScoreNode(R"("NaN")"),
							  ScorePin + FloatForms + "the string \"NaN\""),
					NodeFails("Bool", ScoreNode("true"), ScorePin + FloatForms + "true")),
	[](const testing::TestParamInfo<FGraphTextCase>& Info) { return std::string(Info.param.Name); });

// Values are not converted between kinds: 1 is no bool and no enumerator, and null is no string.
// Enumerators match in any letter case, so "rED" is Red and gives Green. NestedToTheLimit uses 508
// arrays, which with the graph's own four levels makes exactly 512; it passes the depth check and
// gets as far as the ordinary type fault, which proves that the limit itself is still allowed.
INSTANTIATE_TEST_SUITE_P(
	OtherKinds, GraphTextTest,
	testing::Values(
		Runs("EnumeratorInAnyLetterCase", R"({"call": "ReflectionTestLibrary.NextColour", "args": {"Colour": "rED"}})",
			 R"({"node": 0, "call": "ReflectionTestLibrary.NextColour", "ReturnValue": "Green"})"),
		NodeFails("EngineAddedMaximum",
				  R"({"call": "ReflectionTestLibrary.NextColour", "args": {"Colour": "EReflectionTestColour_MAX"}})",
				  "node 0 (ReflectionTestLibrary.NextColour), pin \"Colour\": EReflectionTestColour has no enumerator "
				  "\"EReflectionTestColour_MAX\""),
		NodeFails("EnumeratorAsNumber", R"({"call": "ReflectionTestLibrary.NextColour", "args": {"Colour": 1}})",
				  "node 0 (ReflectionTestLibrary.NextColour), pin \"Colour\": expects the name of an enumerator of "
				  "EReflectionTestColour, got the number 1"),
		NodeFails("BoolAsNumber", CombineNode(R"("bNegate": 1)"),
				  CombinePin + "\"bNegate\": expects true or false (bool), got the number 1"),
		NodeFails("NameAsNumber", CombineNode(R"("Name": 5)"),
				  CombinePin + "\"Name\": expects a string (FName), got the number 5"),
		NodeFails("StringAsNull", R"({"call": "ReflectionTestLibrary.Concat", "args": {"A": null}})",
				  "node 0 (ReflectionTestLibrary.Concat), pin \"A\": expects a string (FString), got null"),
		NodeFails("ObjectOtherThanSelf", R"({"call": "ReflectionTestLibrary.GetMode", "args": {"InActor": "Actor_0"}})",
				  "node 0 (ReflectionTestLibrary.GetMode), pin \"InActor\": expects null or \"self\" (AActor*), got a "
				  "string"),
		NodeFails(
			"ArrayAsString", R"({"call": "ReflectionTestLibrary.AppendRecords", "args": {"Items": "a"}})",
			"node 0 (ReflectionTestLibrary.AppendRecords), pin \"Items\": expects an array (TArray<FString>), got a "
			"string"),
		NodeFails("StructureAsArray", R"({"call": "ReflectionTestLibrary.SumRecord", "args": {"Record": []}})",
				  "node 0 (ReflectionTestLibrary.SumRecord), pin \"Record\": expects an object keyed by field name "
				  "(FReflectionTestRecord), got an array"),
		NodeFails("ReadOnlyField", R"({"call": "ReflectionTestLibrary.SumRecord", "args": {"Record": {"Index": 3}}})",
				  "node 0 (ReflectionTestLibrary.SumRecord), pin \"Record\" at .Index: graphs can read this field of "
				  "ReflectionTestRecord but not set it"),
		NodeFails(
			"FieldGraphsDoNotSee", R"({"call": "ReflectionTestLibrary.SumRecord", "args": {"Record": {"Notes": []}}})",
			"node 0 (ReflectionTestLibrary.SumRecord), pin \"Record\": ReflectionTestRecord has no field \"Notes\" "
			"that graphs see"),
		// Values may nest 512 levels deep, the graph's own four levels (graph, nodes, node, args) included.
		NodeFails("NestedToTheLimit", ConcatNode(R"("A": )" + Nested(508) + R"(, "B": "b")"),
				  "node 0 (ReflectionTestLibrary.Concat), pin \"A\": expects a string (FString), got an array")),
	[](const testing::TestParamInfo<FGraphTextCase>& Info) { return std::string(Info.param.Name); });

// Goes from faults in the text, through the top-level object, to those of a single node. Columns
// count from 1 and point at the last character read: x is the 15th in TrailingText, and the final
// 0 of 1e400 is the 16th. With 509 arrays the depth is 513, one past the limit. ByteOrderMark
// fills the struct directly because the mark has to come before the whole graph, where Runs cannot
// put it. ControlCharacterInName expects the newline escaped, which keeps the message on one line.
INSTANTIATE_TEST_SUITE_P(
	Structure, GraphTextTest,
	testing::Values(
		Runs("EmptyNodes", "", ""),
		Fails("EmptyFile", "",
			  "malformed JSON at line 1, column 1: syntax error while parsing value - unexpected "
			  "end of input; expected '[', '{', or a literal"),
		Fails("TrailingText", R"({"nodes": []} x)",
			  "malformed JSON at line 1, column 15: syntax error while parsing value - invalid literal; last read: "
			  "'\"nodes\": []} x'; expected end of input"),
		Fails("NumberBeyondDouble", R"({"nodes": [1e400]})",
			  "malformed JSON at line 1, column 16: number overflow parsing '1e400'"),
		// Deeper nesting is refused before the document is built; a deep value followed by another key used to
		// exhaust the stack while the reader copied it.
		Fails("NestedBeyondTheLimit", OneNode(ConcatNode(R"("A": )" + Nested(509) + R"(, "B": "b")")), TooDeep),
		Fails("DeeplyNestedValue", OneNode(ConcatNode(R"("A": )" + Nested(100000))), TooDeep),
		Fails("DeeplyNestedObjectsBeforeAKey", "{\"x\": " + NestedObjects(100000) + R"(, "nodes": []})", TooDeep),
		// The document would keep only the last of two values given under one key; the same key in another
		// object, as in every node, is fine.
		Fails("KeyGivenTwiceInArgs", OneNode(ConcatNode(R"("A": "a", "A": "b")")),
			  "malformed JSON: the key \"A\" is given twice in one object"),
		Fails("KeyGivenTwiceAtTopLevel", R"({"nodes": [], "nodes": []})",
			  "malformed JSON: the key \"nodes\" is given twice in one object"),
		FGraphTextCase{"ByteOrderMark", "\xEF\xBB\xBF" + OneNode(ConcatNode(R"("A": "a", "B": "b")")),
					   R"({"node": 0, "call": "ReflectionTestLibrary.Concat", "ReturnValue": "ab"})", ""},
		Fails("NotAnObject", "[]", "a graph is an object {\"nodes\": [...]}, not an array"),
		Fails("NodesNotAnArray", R"({"nodes": {}})", "\"nodes\" is an array, not an object"),
		NodeFails("NoCall", R"({"args": {}})", "node 0: no \"call\" naming \"<Class>.<Function>\""),
		NodeFails("CallWithoutFunction", R"({"call": "ReflectionTestLibrary"})",
				  "node 0: \"call\" names \"<Class>.<Function>\", not \"ReflectionTestLibrary\""),
		NodeFails("CallWithTwoDots", R"({"call": "ReflectionTestLibrary.Concat.A"})",
				  "node 0: \"call\" names \"<Class>.<Function>\", not \"ReflectionTestLibrary.Concat.A\""),
		NodeFails("UnknownNodeKey", R"({"call": "ReflectionTestLibrary.PickMode", "arg": {}})",
				  "node 0: unknown key \"arg\" (a node has \"call\" and \"args\")"),
		NodeFails("ArgsNotAnObject", R"({"call": "ReflectionTestLibrary.PickMode", "args": [1]})",
				  "node 0 (ReflectionTestLibrary.PickMode): \"args\" is an object keyed by pin name, not an array"),
		NodeFails("FunctionOfAnotherClass", R"({"call": "Actor.PickMode"})",
				  "node 0: class Actor has no function \"PickMode\""),
		NodeFails("ControlCharacterInName", R"({"call": "No\nSuch.Thing"})",
				  "node 0: unknown class \"No\\nSuch\" in call \"No\\nSuch.Thing\"")),
	[](const testing::TestParamInfo<FGraphTextCase>& Info) { return std::string(Info.param.Name); });

// The test executable, as a separate process: the exit status and the two streams as a game would give them.
FGraphRun RunRunner(const std::string& GraphFile)
{
	// The name holds only the process id, so each call in a process uses the same two files. That
	// works because calls follow one another and each removes its files before it returns.
	const std::string Base = (fs::temp_directory_path() / ("quill-runner-" + std::to_string(::getpid()))).string();
	const std::string OutPath = Base + ".out";
	const std::string ErrPath = Base + ".err";
	// The quotes keep a path with spaces together as one argument. Each stream goes to its own
	// file, so a message on the wrong one shows up.
	const std::string Command =
		std::string("'") + QUILL_GRAPH_RUNNER + "' '" + GraphFile + "' >'" + OutPath + "' 2>'" + ErrPath + "'";
	// Returns only when the command has ended, so both files are complete when they are read.
	const int Status = std::system(Command.c_str());
	FGraphRun Run;
	// On POSIX, system returns a wait status, not the exit code; the macros take the code out, and
	// -1 marks a command that did not exit normally, for example one ended by a signal.
	Run.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
	// A file that cannot be opened reads as an empty text, so the tests would then see it as no
	// output.
	const auto Read = [](const std::string& Path)
	{
		std::ifstream Stream(Path, std::ios::binary);
		std::stringstream Text;
		Text << Stream.rdbuf();
		return Text.str();
	};
	Run.Out = Read(OutPath);
	Run.Err = Read(ErrPath);
	// Both texts are already copied into Run, so the files can go.
	fs::remove(OutPath);
	fs::remove(ErrPath);
	return Run;
}

TEST(GraphRunnerProcessTest, SoundGraph_ExitsWith0_LinesOnStandardOutputOnly)
{
	const FGraphRun Run = RunRunner(GraphPath("every_kind.json"));

	EXPECT_EQ(Run.Status, 0);
	EXPECT_EQ(Run.Err, "");
	// One line for each of the nodes 0 to 20. Their content is compared in the test that runs this
	// graph in-process; here the count is enough to show that all of them reached standard output.
	EXPECT_EQ(Lines(Run.Out).size(), 21u);
}

TEST(GraphRunnerProcessTest, BadGraph_ExitsWith2_MessagesOnStandardErrorOnly)
{
	const std::string Path = GraphPath("bad/unknown_pin.json");

	const FGraphRun Run = RunRunner(Path);

	EXPECT_EQ(Run.Status, 2);
	EXPECT_EQ(Run.Out, "");
	// The whole text is compared, final newline included, so anything else the process wrote to
	// standard error would fail the test.
	EXPECT_EQ(Run.Err,
			  Path + ": node 1 (ReflectionTestLibrary.Concat), pin \"C\": no such pin (the node's pins: A, B)\n");
}
} // namespace
