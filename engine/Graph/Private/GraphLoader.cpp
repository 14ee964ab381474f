// Quillmere stand-in engine: loading a graph file and resolving its nodes against the reflection registry.
#include "GraphLoader.h"

#include "GraphText.h"
#include "GraphValues.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string_view>
#include <vector>

namespace UE::Graph::Private
{
namespace
{
using json = nlohmann::ordered_json;

// Checks the text before a document is built from it: its syntax, that no value nests deeper than MaxDepth, and
// that no object gives a key twice (the document would silently keep only the last value). The reader copies a
// nested value recursively whenever the object that holds it grows by a key, so a deeply nested value followed by
// another key would exhaust the stack.
class FSyntaxChecker final : public nlohmann::json_sax<json>
{
public:
	// The outermost value counts as level 1: the 512th open object or array is accepted and the
	// 513th is refused.
	static constexpr size_t MaxDepth = 512;

	size_t Position = 0;
	std::string Message;
	bool bTooDeep = false;
	std::string DuplicateKey;
	bool bDuplicateKey = false;

	// Plain values need no check. Returning true lets the reader go on; false from a handler makes
	// sax_parse stop and return false.
	bool null() override { return true; }
	bool boolean(bool) override { return true; }
	bool number_integer(number_integer_t) override { return true; }
	bool number_unsigned(number_unsigned_t) override { return true; }
	bool number_float(number_float_t, const string_t&) override { return true; }
	bool string(string_t&) override { return true; }
	bool binary(binary_t&) override { return true; }
	bool start_object(std::size_t) override { return Enter(); }
	bool key(string_t& Key) override
	{
		// The last set belongs to the object being read, and insert reports false for a key
		// already in it. {"a":1,"a":2} stops at the second "a", while {"a":{"a":1}} passes because
		// the inner object has its own set.
		bDuplicateKey = !Keys.back().insert(Key).second;
		DuplicateKey = bDuplicateKey ? Key : std::string();
		return !bDuplicateKey;
	}
	bool end_object() override { return Leave(); }
	bool start_array(std::size_t) override { return Enter(); }
	bool end_array() override { return Leave(); }
	bool parse_error(std::size_t InPosition, const std::string&, const nlohmann::detail::exception& Error) override
	{
		Position = InPosition;
		Message = Error.what();
		return false;
	}

private:
	// The keys seen so far in each open object or array (an array's set stays empty), innermost last.
	std::vector<std::set<std::string>> Keys;

	// Opens a level only when it is accepted, so Keys.size() is the current depth and never
	// exceeds MaxDepth. Arrays push a set too, which keeps the pops in Leave matched.
	bool Enter()
	{
		bTooDeep = Keys.size() >= MaxDepth;
		if (!bTooDeep)
		{
			Keys.emplace_back();
		}
		return !bTooDeep;
	}
	bool Leave()
	{
		Keys.pop_back();
		return true;
	}
};

// Appends the file's bytes to OutText, unconverted because of the binary mode. After a failed read
// OutText may hold the part read so far.
bool ReadFile(const std::string& Path, std::string& OutText, std::string& OutError)
{
	std::FILE* File = std::fopen(Path.c_str(), "rb");
	if (!File)
	{
		OutError = std::strerror(errno);
		return false;
	}
	char Buffer[65536];
	size_t Count = 0;
	while ((Count = std::fread(Buffer, 1, sizeof(Buffer), File)) > 0)
	{
		OutText.append(Buffer, Count);
	}
	// fread returns 0 both at the end and on an error, so ferror tells them apart. errno is taken
	// before fclose, which may overwrite it.
	const int Error = std::ferror(File) ? errno : 0;
	std::fclose(File);
	if (Error != 0)
	{
		OutError = std::strerror(Error);
		return false;
	}
	return true;
}

// "at line 3, column 7: <what the reader says>", the position counted as the reader counts it.
std::string DescribeParseError(std::string_view Text, const FSyntaxChecker& Checker)
{
	// The position counts the characters read, the one the reader stopped at (or the end) included; a column
	// counts them from the last line break read.
	const size_t Position = std::min(Checker.Position, Text.size() + 1);
	const size_t Read = std::min(Position, Text.size());
	// With nothing read, Read - 1 would wrap round to the largest size_t and rfind would search
	// the whole text.
	const size_t LineBreak = Read == 0 ? std::string_view::npos : Text.rfind('\n', Read - 1);
	const size_t Line =
		1 + static_cast<size_t>(std::count(Text.begin(), Text.begin() + static_cast<ptrdiff_t>(Read), '\n'));
	const size_t Column = LineBreak == std::string_view::npos ? Position : Position - (LineBreak + 1);

	// The reader's own form is "[json.exception.parse_error.101] parse error at line 1, column 8: what".
	std::string_view What = Checker.Message;
	if (const size_t TagEnd = What.find("] "); TagEnd != std::string_view::npos)
	{
		What.remove_prefix(TagEnd + 2);
	}
	if (What.starts_with("parse error"))
	{
		// Only the text up to the first ": " is cut, so later colons in the reader's message
		// survive.
		if (const size_t Colon = What.find(": "); Colon != std::string_view::npos)
		{
			What.remove_prefix(Colon + 2);
		}
	}
	return "at line " + std::to_string(Line) + ", column " + std::to_string(Column) + ": " + std::string(What);
}

// Empty when Text is sound JSON that a document can be built from; else "malformed JSON ..." saying what is wrong.
std::string CheckSyntax(std::string_view Text)
{
	FSyntaxChecker Checker;
	if (json::sax_parse(Text, &Checker))
	{
		return std::string();
	}
	// When a handler refuses the input, parse_error is not called and Position and Message stay
	// unset. Both flags must therefore be tested before DescribeParseError is used.
	if (Checker.bTooDeep)
	{
		return "malformed JSON: values nest deeper than " + std::to_string(FSyntaxChecker::MaxDepth) + " levels";
	}
	if (Checker.bDuplicateKey)
	{
		return "malformed JSON: the key " + Quoted(Checker.DuplicateKey) + " is given twice in one object";
	}
	return "malformed JSON " + DescribeParseError(Text, Checker);
}

bool IsCallable(const UFunction& Function)
{
	return Function.HasAnyFunctionFlags(FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

// Turns the "nodes" array into FGraphNodes. A fault is recorded and the next node is still tried,
// so one load reports the faults of several nodes. It keeps references to the path and the fault
// list, which must outlive it.
class FGraphResolver
{
public:
	FGraphResolver(const std::string& InPath, UObject* InSelf, std::vector<std::string>& InFaults)
		: Path(InPath), Self(InSelf), Faults(InFaults)
	{
	}

	// Faults may already hold entries from the caller, so success means that none were added here.
	// OutNodes gets only the sound nodes: if node 1 of three is bad, it holds nodes 0 and 2, and
	// its indices no longer match the file.
	bool ResolveNodes(const json& Nodes, std::vector<FGraphNode>& OutNodes)
	{
		const size_t FaultsBefore = Faults.size();
		for (size_t Index = 0; Index < Nodes.size(); ++Index)
		{
			FGraphNode Node;
			if (ResolveNode(Index, Nodes[Index], Node))
			{
				OutNodes.push_back(std::move(Node));
			}
		}
		return Faults.size() == FaultsBefore;
	}

private:
	struct FNamedClass
	{
		std::string Name;
		UClass* Class;
	};

	const std::string& Path;
	UObject* Self;
	std::vector<std::string>& Faults;
	// Every class of every package, gathered on first need.
	std::vector<FNamedClass> Classes;
	bool bClassesGathered = false;

	void AddFault(const std::string& Where, const std::string& Message)
	{
		Faults.push_back(Path + ": " + Where + ": " + Message);
	}

	// Returns each class whose name matches rather than the first, so that the caller can report
	// an ambiguous name. The list is gathered once per resolver; a class made after the first call
	// is not seen.
	std::vector<UClass*> FindClasses(std::string_view Name)
	{
		if (!bClassesGathered)
		{
			bClassesGathered = true;
			TArray<UObject*> Packages;
			GetObjectsWithOuter(nullptr, Packages);
			for (UObject* Package : Packages)
			{
				if (!Package->IsA<UPackage>())
				{
					continue;
				}
				TArray<UObject*> Objects;
				GetObjectsWithOuter(Package, Objects);
				for (UObject* Object : Objects)
				{
					if (UClass* Class = Cast<UClass>(Object))
					{
						Classes.push_back({ToUtf8(Class->GetName()), Class});
					}
				}
			}
		}
		std::vector<UClass*> Found;
		for (const FNamedClass& Entry : Classes)
		{
			if (NameMatches(Entry.Class->GetName(), Name))
			{
				Found.push_back(Entry.Class);
			}
		}
		return Found;
	}

	// Searches the class before its super structs, so a derived class's function hides one of the
	// same name further up.
	static UFunction* FindFunction(const UClass& Class, std::string_view Name)
	{
		for (const UStruct* Struct = &Class; Struct; Struct = Struct->GetSuperStruct())
		{
			for (UField* Field = Struct->Children; Field; Field = Field->Next)
			{
				UFunction* Function = Cast<UFunction>(Field);
				if (Function && NameMatches(Function->GetName(), Name))
				{
					return Function;
				}
			}
		}
		return nullptr;
	}

	// A fault that leaves the rest of the node checkable clears bSound and goes on; one that
	// leaves nothing to check against returns at once. OutNode may be partly filled when the
	// result is false.
	bool ResolveNode(size_t Index, const json& Json, FGraphNode& OutNode)
	{
		const std::string NodeWhere = "node " + std::to_string(Index);
		if (!Json.is_object())
		{
			AddFault(NodeWhere,
					 std::string("a node is an object {\"call\": \"<Class>.<Function>\", \"args\": {...}}, not ") +
						 DescribeJsonKind(Json));
			return false;
		}
		bool bSound = true;
		for (auto It = Json.begin(); It != Json.end(); ++It)
		{
			if (It.key() != "call" && It.key() != "args")
			{
				AddFault(NodeWhere, "unknown key " + Quoted(It.key()) + " (a node has \"call\" and \"args\")");
				bSound = false;
			}
		}
		const auto Call = Json.find("call");
		if (Call == Json.end() || !Call->is_string())
		{
			AddFault(NodeWhere, "no \"call\" naming \"<Class>.<Function>\"");
			return false;
		}
		const std::string& CallText = Call->get_ref<const std::string&>();
		const size_t Dot = CallText.find('.');
		// Requires exactly one dot with text on both sides. "A.B" passes; ".B" has Dot 0, "A." has
		// Dot + 1 equal to the size 2, and "A.B.C" has a second dot.
		if (Dot == std::string::npos || Dot == 0 || Dot + 1 == CallText.size() ||
			CallText.find('.', Dot + 1) != std::string::npos)
		{
			AddFault(NodeWhere, "\"call\" names \"<Class>.<Function>\", not " + Quoted(CallText));
			return false;
		}
		// Both views point into the string held by the document, so nothing is copied.
		const std::string_view ClassName = std::string_view(CallText).substr(0, Dot);
		const std::string_view FunctionName = std::string_view(CallText).substr(Dot + 1);

		const std::vector<UClass*> Found = FindClasses(ClassName);
		if (Found.empty())
		{
			AddFault(NodeWhere, "unknown class " + Quoted(ClassName) + " in call " + Quoted(CallText));
			return false;
		}
		if (Found.size() > 1)
		{
			std::string Paths;
			for (const UClass* Class : Found)
			{
				Paths += (Paths.empty() ? "" : ", ") + ToUtf8(Class->GetPathName());
			}
			AddFault(NodeWhere, "class " + Quoted(ClassName) + " is ambiguous: " + Paths);
			return false;
		}
		UClass* Class = Found.front();
		// From here on, messages use the registered spelling of the names instead of the file's.
		const std::string ClassText = ToUtf8(Class->GetName());
		UFunction* Function = FindFunction(*Class, FunctionName);
		if (!Function)
		{
			AddFault(NodeWhere, "class " + ClassText + " has no function " + Quoted(FunctionName));
			return false;
		}
		const std::string Callee = ClassText + "." + ToUtf8(Function->GetName());
		if (!IsCallable(*Function))
		{
			AddFault(NodeWhere, Callee + " is not callable from graphs");
			return false;
		}
		if (!Function->GetNativeFunc())
		{
			AddFault(NodeWhere, Callee + " has no native thunk");
			return false;
		}

		const std::string Where = NodeWhere + " (" + Callee + ")";
		OutNode.Class = Class;
		OutNode.Function = Function;
		if (const FProperty* Return = Function->GetReturnProperty(); Return && !IsGraphType(*Return))
		{
			AddFault(Where, "returns " + ToUtf8(Return->GetCPPType()) + ", which graphs cannot read");
			bSound = false;
		}
		const auto Args = Json.find("args");
		if (Args != Json.end() && !Args->is_object())
		{
			AddFault(Where, std::string("\"args\" is an object keyed by pin name, not ") + DescribeJsonKind(*Args));
			return false;
		}
		if (Args != Json.end())
		{
			for (auto It = Args->begin(); It != Args->end(); ++It)
			{
				// ResolvePin stands on the left of && so that it runs for each pin even after an
				// earlier one failed; the other way round, later faults would go unreported.
				bSound = ResolvePin(Where, *Function, It.key(), It.value(), OutNode) && bSound;
			}
		}
		// Pins arrive in the order of the file's keys and leave in parameter order. ResolvePin
		// refuses a parameter given twice, so no two indices are equal.
		std::sort(OutNode.Pins.begin(), OutNode.Pins.end(),
				  [](const FGraphPin& A, const FGraphPin& B) { return A.ParmIndex < B.ParmIndex; });
		return bSound;
	}

	// Adds one pin to Node on success, or exactly one fault and no pin on failure.
	bool ResolvePin(const std::string& Where, const UFunction& Function, const std::string& PinName, const json& Value,
					FGraphNode& Node)
	{
		const FProperty* Pin = nullptr;
		int32 ParmIndex = 0;
		std::string PinNames;
		// ParmIndex advances for each property, the return value included, so it is the position
		// among all the function's properties: with A, B and ReturnValue, pin B gets 1.
		for (TFieldIterator<FProperty> It(&Function, EFieldIteratorFlags::ExcludeSuper); It; ++It, ++ParmIndex)
		{
			if (It->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				if (NameMatches(It->GetName(), PinName))
				{
					AddFault(Where + ", pin " + Quoted(PinName), "the node's result takes no value");
					return false;
				}
				continue;
			}
			if (NameMatches(It->GetName(), PinName))
			{
				Pin = *It;
				break;
			}
			PinNames += (PinNames.empty() ? "" : ", ") + ToUtf8(It->GetName());
		}
		// The loop ran to its end only when nothing matched, so PinNames is complete whenever this
		// message uses it.
		if (!Pin)
		{
			AddFault(Where + ", pin " + Quoted(PinName),
					 "no such pin (the node's pins: " + (PinNames.empty() ? "none" : PinNames) + ")");
			return false;
		}
		const std::string PinWhere = Where + ", pin " + Quoted(ToUtf8(Pin->GetName()));
		for (const FGraphPin& Other : Node.Pins)
		{
			// The syntax check refuses only identical keys; this catches two different spellings
			// that NameMatches accepts for the same pin.
			if (Other.Property == Pin)
			{
				AddFault(PinWhere, "given more than once");
				return false;
			}
		}
		if (!IsGraphType(*Pin))
		{
			AddFault(PinWhere, "graphs cannot pass a value of type " + ToUtf8(Pin->GetCPPType()));
			return false;
		}
		FGraphValueFault Fault;
		// Only success or the fault is used from this read; the pin stores the JSON value itself.
		if (!ReadGraphValue(*Pin, Value, Self, nullptr, Fault))
		{
			AddFault(Fault.Where.empty() ? PinWhere : PinWhere + " at " + Fault.Where, Fault.Message);
			return false;
		}
		// The pin points into the graph's document and owns nothing, so the document must outlive
		// the nodes and stay unchanged.
		Node.Pins.push_back({Pin, ParmIndex, &Value});
		return true;
	}
};
} // namespace

// A parameter with CPF_ReferenceParm alone is a reference pin but not an output pin, while
// CPF_OutParm makes it both. The return value is neither, whatever other flags it carries.
bool IsReferencePin(const FProperty& Property)
{
	return Property.HasAnyPropertyFlags(CPF_ReferenceParm | CPF_OutParm) &&
		   !Property.HasAnyPropertyFlags(CPF_ReturnParm);
}

bool IsOutputPin(const FProperty& Property)
{
	return Property.HasAnyPropertyFlags(CPF_OutParm) && !Property.HasAnyPropertyFlags(CPF_ReturnParm);
}

bool ReadGraphFile(const std::string& Path, std::string& OutText, std::vector<std::string>& OutFaults)
{
	std::string ReadError;
	if (!ReadFile(Path, OutText, ReadError))
	{
		OutFaults.push_back(Path + ": cannot read the graph file: " + ReadError);
		return false;
	}
	return true;
}

// Checks the syntax, builds the document, then resolves its nodes. On false, OutFaults has at
// least one new entry and OutGraph may be partly filled.
bool LoadGraph(const std::string& Path, std::string_view Text, UObject* Self, FGraph& OutGraph,
			   std::vector<std::string>& OutFaults)
{
	// This must come before json::parse, which would drop a repeated key silently and has no depth
	// limit of its own here.
	if (const std::string SyntaxFault = CheckSyntax(Text); !SyntaxFault.empty())
	{
		OutFaults.push_back(Path + ": " + SyntaxFault);
		return false;
	}
	// The document is stored in OutGraph before resolving because the pins will point into it. The
	// false argument turns exceptions off, so a failed parse gives a discarded value.
	OutGraph.Document = json::parse(Text, nullptr, false);
	if (OutGraph.Document.is_discarded())
	{
		OutFaults.push_back(Path + ": malformed JSON");
		return false;
	}
	const json& Document = OutGraph.Document;
	if (!Document.is_object())
	{
		OutFaults.push_back(Path + ": a graph is an object {\"nodes\": [...]}, not " + DescribeJsonKind(Document));
		return false;
	}
	bool bSound = true;
	for (auto It = Document.begin(); It != Document.end(); ++It)
	{
		if (It.key() != "nodes")
		{
			OutFaults.push_back(Path + ": unknown key " + Quoted(It.key()) + " (a graph has \"nodes\")");
			bSound = false;
		}
	}
	const auto Nodes = Document.find("nodes");
	if (Nodes == Document.end())
	{
		OutFaults.push_back(Path + ": no \"nodes\" array");
		return false;
	}
	if (!Nodes->is_array())
	{
		OutFaults.push_back(Path + ": \"nodes\" is an array, not " + std::string(DescribeJsonKind(*Nodes)));
		return false;
	}
	FGraphResolver Resolver(Path, Self, OutFaults);
	// ResolveNodes comes first so that it runs even after an unknown key was found. It counts only
	// its own faults, so bSound has to bring in the earlier ones. An empty array succeeds with no
	// nodes.
	return Resolver.ResolveNodes(*Nodes, OutGraph.Nodes) && bSound;
}
} // namespace UE::Graph::Private
