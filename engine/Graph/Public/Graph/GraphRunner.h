// Quillmere stand-in engine: running a graph file.
#pragma once

#include "CoreMinimal.h"

#include <iosfwd>
#include <string_view>

class UObject;

// Loads the graph file at Path and checks all of it against the reflection registry before anything runs. A sound
// graph runs node by node, in order, each node's result and connected outputs printed to Out as one JSON line;
// the result is 0. Any fault (unreadable file, malformed JSON, unknown class, function or pin, a value of the wrong
// type or out of range) runs no node and prints nothing to Out but one message per fault to Err, naming the file,
// the node and the pin; the result is 2. Self is the object that "self" stands for in the graph (the actor that
// runs it); with none, a graph that names "self" is at fault.
int32 RunGraphFile(const FString& Path, UObject* Self, std::ostream& Out, std::ostream& Err);
// As RunGraphFile, for the graph whose file content is Text (bytes, UTF-8); Path only names the file in messages.
int32 RunGraphText(const FString& Path, std::string_view Text, UObject* Self, std::ostream& Out, std::ostream& Err);
