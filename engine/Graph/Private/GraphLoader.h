// Quillmere stand-in engine: loading a graph file and resolving its nodes against the reflection registry.
#pragma once

#include "CoreMinimal.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

class FProperty;
class UClass;
class UFunction;
class UObject;

namespace UE::Graph::Private
{
// A pin that the graph gives a value.
struct FGraphPin
{
	const FProperty* Property;
	// The parameter's index in declaration order (its slot in the frame's designations).
	int32 ParmIndex;
	const nlohmann::ordered_json* Value;
};

// A node resolved to the function it calls; every value it gives has been checked against its pin's type.
struct FGraphNode
{
	UClass* Class;
	UFunction* Function;
	// In declaration order.
	std::vector<FGraphPin> Pins;
};

// The graph file's document and its resolved nodes, which point into the document.
struct FGraph
{
	nlohmann::ordered_json Document;
	std::vector<FGraphNode> Nodes;
};

// A reference or output parameter: the frame designates a graph variable for it when the graph connects it.
bool IsReferencePin(const FProperty& Property);
// An output beside the result, printed when connected.
bool IsOutputPin(const FProperty& Property);

// Reads the graph file at Path (UTF-8). False, with one message naming the file, when it cannot be read.
bool ReadGraphFile(const std::string& Path, std::string& OutText, std::vector<std::string>& OutFaults);

// Parses and resolves the whole graph whose file content is Text; Path names the file in messages and Self is what
// "self" stands for. False, with one message per fault (each naming the file and, where there is one, the node and
// pin), when any part of it is unsound.
bool LoadGraph(const std::string& Path, std::string_view Text, UObject* Self, FGraph& OutGraph,
			   std::vector<std::string>& OutFaults);
} // namespace UE::Graph::Private
