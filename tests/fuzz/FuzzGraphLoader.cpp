// Fuzzes the graph runner on arbitrary bytes as graph files, over the game's own modules.
//
// Input: the whole graph file, run by RunGraphText (the step of RunGraphFile after reading the file) with "self" an
// actor in a standalone world, as the game runs it. Checked: the status is 0 or 2; after 0 nothing is on the error
// stream and the output is one JSON line per node, numbered in order; after 2 nothing is on the output stream and
// the error stream holds one or more lines, each naming the file; whatever ran frees all its engine-heap memory.
// Hangs and crashes are libFuzzer's to catch (scripts/fuzz runs it with -timeout).
#include "FuzzSupport.h"

#include "Engine/GameWorld.h"
#include "GameFramework/Actor.h"
#include "Graph/GraphRunner.h"
#include "UObject/UObjectGlobals.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string_view>
#include <vector>

namespace
{
// The name that the messages give the graph file, as the runner takes it and as it prints it.
constexpr TCHAR GraphName[] = TEXT("fuzz-input.json");
constexpr char GraphNameUtf8[] = "fuzz-input.json";
AActor* Self = nullptr;

std::vector<std::string> Lines(const std::string& Text)
{
	std::vector<std::string> Result;
	std::istringstream Stream(Text);
	for (std::string Line; std::getline(Stream, Line);)
	{
		Result.push_back(Line);
	}
	return Result;
}

// An output line as a strict JSON reader takes it: the runner writes an unpaired surrogate as its \uXXXX escape,
// which such a reader rejects, so every surrogate escape (the runner writes pairs as UTF-8) becomes '?'.
nlohmann::json ParseOutputLine(std::string Line)
{
	for (size_t At = Line.find("\\u"); At != std::string::npos; At = Line.find("\\u", At + 2))
	{
		// A \u escape starts with an odd run of backslashes; after an even run the backslashes are literal.
		size_t Run = 1;
		while (Run <= At && Line[At - Run] == '\\')
		{
			++Run;
		}
		if (Run % 2 == 1 && At + 6 <= Line.size() && (Line[At + 2] == 'd' || Line[At + 2] == 'D') &&
			std::string("89abcdefABCDEF").find(Line[At + 3]) != std::string::npos)
		{
			Line.replace(At, 6, "\\u003f");
		}
	}
	return nlohmann::json::parse(Line, nullptr, false);
}

// The node count of a graph that the runner accepted, read as the runner reads it.
size_t CountNodes(const uint8* Data, size_t Size)
{
	const nlohmann::ordered_json Document = nlohmann::ordered_json::parse(Data, Data + Size, nullptr, false);
	FUZZ_CHECK(!Document.is_discarded() && Document.is_object() && Document.contains("nodes") &&
				   Document["nodes"].is_array(),
			   "a graph that ran is a JSON object with an array of nodes");
	return Document["nodes"].size();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	// Everything registered is built now, so the engine heap holds only what each run itself allocates.
	ProcessNewlyLoadedUObjects();
	Self = CreateActorInNewWorld(NM_Standalone);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
	std::ostringstream Out;
	std::ostringstream Err;
	int32 Status = -1;
	{
		const FHeapBalance Heap;
		const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
		Status = RunGraphText(FString(GraphName), Text, Self, Out, Err);
	}

	FUZZ_CHECK(Status == 0 || Status == 2, "status other than 0 or 2");
	if (Status == 0)
	{
		FUZZ_CHECK(Err.str().empty(), "messages on the error stream after a run");
		const std::vector<std::string> OutLines = Lines(Out.str());
		FUZZ_CHECK(OutLines.size() == CountNodes(Data, Size), "not one output line per node");
		for (size_t Index = 0; Index < OutLines.size(); ++Index)
		{
			const nlohmann::json Line = ParseOutputLine(OutLines[Index]);
			FUZZ_CHECK(!Line.is_discarded() && Line.is_object(), "an output line is not a JSON object");
			FUZZ_CHECK(Line.contains("node") && Line["node"] == Index, "output lines not numbered by node");
			FUZZ_CHECK(Line.contains("call") && Line["call"].is_string(), "an output line without its call");
		}
		return 0;
	}
	FUZZ_CHECK(Out.str().empty(), "output after a fault");
	const std::string Messages = Err.str();
	FUZZ_CHECK(!Messages.empty() && Messages.back() == '\n', "a fault without a message");
	for (const std::string& Message : Lines(Messages))
	{
		FUZZ_CHECK(Message.rfind(std::string(GraphNameUtf8) + ": ", 0) == 0, "a message that does not name the file");
	}
	return 0;
}
