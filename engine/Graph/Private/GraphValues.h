// Quillmere stand-in engine: graph values, the JSON form of a parameter's value.
#pragma once

#include "CoreMinimal.h"

#include <nlohmann/json.hpp>

#include <string>

class FProperty;
class UObject;

namespace UE::Graph::Private
{
// A value that does not fit its type: where inside the value ("[2].Score"; empty for the value itself) and why.
struct FGraphValueFault
{
	std::string Where;
	std::string Message;
};

// The kind of a JSON value for messages: "null", "a bool", "a number", "a string", "an array", "an object".
const char* DescribeJsonKind(const nlohmann::ordered_json& Json);

// Whether graphs can pass and read values of the property's type: bool, int32, int64, uint8, float, an enumeration,
// engine string, name, object reference, and arrays and structures of those (a structure's fields that graphs do
// not see do not count).
bool IsGraphType(const FProperty& Property);

// Checks Json against the type of Property and, when Dest is not null, stores it in Dest, a constructed value of that
// type. By type: a string or name from a JSON string; a float from a number or "nan", "inf", "-inf"; an integer from
// a JSON integer within the type's range; a bool from true or false; an enumerator from its short name; an object
// reference from null or "self" (Self); an array from a JSON array; a structure from an object keyed by field name,
// naming only fields that graphs may set. False, with the first fault, when the value does not fit; Dest then holds
// part of it. Property must be of a graph type.
bool ReadGraphValue(const FProperty& Property, const nlohmann::ordered_json& Json, UObject* Self, void* Dest,
					FGraphValueFault& OutFault);
} // namespace UE::Graph::Private
