// Quillmere stand-in engine: printing graph values as JSON.
#include "GraphPrinter.h"

#include "GraphText.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <charconv>
#include <cmath>

namespace UE::Graph::Private
{
namespace
{
// Integers come out in plain decimal and a float in the shortest digits that read back to the same
// float, since to_chars is called with neither a base nor a precision.
template <class T>
void AppendNumber(T Number, std::string& Out)
{
	// Room for the longest int64 and the longest shortest-form float ("-1.17549435e-38").
	char Buffer[32];
	const std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Number);
	// to_chars writes no terminator, so Result.ptr is what marks the end of the digits.
	Out.append(Buffer, Result.ptr);
}

// JSON has no number for these three cases, so they become the strings that ReadFloat accepts. The
// sign of a NaN is dropped, while a negative zero keeps its sign and prints as -0.
void AppendFloat(float Number, std::string& Out)
{
	if (std::isnan(Number))
	{
		Out += "\"nan\"";
	}
	else if (std::isinf(Number))
	{
		Out += Number > 0 ? "\"inf\"" : "\"-inf\"";
	}
	else
	{
		AppendNumber(Number, Out);
	}
}

void AppendString(const FString& Text, std::string& Out)
{
	AppendJsonString(*Text, Text.Len(), Out);
}

// The value is read as a single byte, which holds because IsGraphType admits an enum property only
// when its underlying property is a byte.
void AppendEnum(const FEnumProperty& Property, const void* Value, std::string& Out)
{
	const uint8 Number = *static_cast<const uint8*>(Value);
	const FString Name = Property.GetEnum()->GetNameStringByValue(Number);
	if (Name.IsEmpty())
	{
		AppendNumber(static_cast<uint32>(Number), Out);
	}
	else
	{
		AppendString(Name, Out);
	}
}

void AppendObject(const UObject* Object, const UObject* Self, std::string& Out)
{
	// Null is tested before Self, so a null reference prints as null even when Self is null too.
	if (!Object)
	{
		Out += "null";
	}
	else if (Object == Self)
	{
		Out += "\"self\"";
	}
	else
	{
		AppendString(Object->GetPathName(), Out);
	}
}

// Fields print in the iterator's order, each through AppendGraphValue, so nested structures and
// arrays recurse.
void AppendStruct(const FStructProperty& Property, const void* Value, const UObject* Self, std::string& Out)
{
	Out += '{';
	bool bFirst = true;
	for (TFieldIterator<FProperty> It(Property.Struct); It; ++It)
	{
		// This is the filter that IsGraphType applies, so a hidden field of a type that graphs
		// cannot carry does not reach AppendGraphValue.
		if (!It->HasAnyPropertyFlags(CPF_BlueprintVisible))
		{
			continue;
		}
		// The separator follows what has been printed, not the field's position: with fields A, B
		// and C and B hidden, the result holds A, one comma, then C.
		Out += bFirst ? "" : ", ";
		bFirst = false;
		AppendString(It->GetName(), Out);
		Out += ": ";
		AppendGraphValue(**It, It->ContainerPtrToValuePtr(Value), Self, Out);
	}
	Out += '}';
}

// An empty array prints as []. Inner describes every element, so one property serves the whole
// loop.
void AppendArray(const FArrayProperty& Property, const void* Value, const UObject* Self, std::string& Out)
{
	// The helper only reads here.
	FScriptArrayHelper Helper(&Property, const_cast<void*>(Value));
	Out += '[';
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		Out += Index == 0 ? "" : ", ";
		AppendGraphValue(*Property.Inner, Helper.GetRawPtr(Index), Self, Out);
	}
	Out += ']';
}
} // namespace

// Picks the C++ type to read Value as from the property's class, so Value must point to a
// constructed value of exactly that type. Structures and arrays call back into this function for
// their parts; the other branches append one complete JSON value.
void AppendGraphValue(const FProperty& Property, const void* Value, const UObject* Self, std::string& Out)
{
	if (Property.IsA<FBoolProperty>())
	{
		Out += *static_cast<const bool*>(Value) ? "true" : "false";
	}
	else if (Property.IsA<FIntProperty>())
	{
		AppendNumber(*static_cast<const int32*>(Value), Out);
	}
	else if (Property.IsA<FInt64Property>())
	{
		AppendNumber(*static_cast<const int64*>(Value), Out);
	}
	else if (Property.IsA<FByteProperty>())
	{
		AppendNumber(static_cast<uint32>(*static_cast<const uint8*>(Value)), Out);
	}
	else if (Property.IsA<FFloatProperty>())
	{
		AppendFloat(*static_cast<const float*>(Value), Out);
	}
	else if (Property.IsA<FStrProperty>())
	{
		AppendString(*static_cast<const FString*>(Value), Out);
	}
	else if (Property.IsA<FNameProperty>())
	{
		AppendString(static_cast<const FName*>(Value)->ToString(), Out);
	}
	else if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(&Property))
	{
		AppendEnum(*EnumProperty, Value, Out);
	}
	else if (Property.IsA<FObjectProperty>())
	{
		// Value is the address of the slot that holds the pointer, not of the object itself.
		AppendObject(*static_cast<const UObject* const*>(Value), Self, Out);
	}
	else if (const FStructProperty* StructProperty = CastField<FStructProperty>(&Property))
	{
		AppendStruct(*StructProperty, Value, Self, Out);
	}
	else if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(&Property))
	{
		AppendArray(*ArrayProperty, Value, Self, Out);
	}
	else
	{
		// Not a graph type; the loader lets no such value reach the printer.
		Out += "null";
	}
}
} // namespace UE::Graph::Private
