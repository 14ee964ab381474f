// Quillmere stand-in engine: printing graph values as JSON.
#pragma once

#include "CoreMinimal.h"

#include <string>

class FProperty;
class UObject;

namespace UE::Graph::Private
{
// Appends the JSON form of Value, a value of Property's type (a graph type): a float as its shortest round-trip
// decimal ("nan", "inf" and "-inf" as strings, the form a graph gives them in); an engine string or name as a JSON
// string; an enumerator by its short name (its number when it has none); an object reference as null, "self" for
// Self, else its path name; arrays as JSON arrays; structures as objects of the fields that graphs see.
void AppendGraphValue(const FProperty& Property, const void* Value, const UObject* Self, std::string& Out);
} // namespace UE::Graph::Private
