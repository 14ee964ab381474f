// Quillmere stand-in engine: graph values, the JSON form of a parameter's value.
#include "GraphValues.h"

#include "GraphText.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace UE::Graph::Private
{
namespace
{
using json = nlohmann::ordered_json;

// The smallest double that rounds to infinity as a float: FLT_MAX plus half of its last step.
constexpr double FloatOverflowBound = 0x1.ffffffp+127;

// A value in a message: a number or bool as it stands, any other value by its kind.
std::string DescribeJson(const json& Json)
{
	if (Json.is_number())
	{
		return "the number " + Json.dump();
	}
	if (Json.is_boolean())
	{
		return Json.get<bool>() ? "true" : "false";
	}
	return DescribeJsonKind(Json);
}

// The last return stands for arrays without a test, because the readers that ask for this text
// each handle one graph type and an unsupported type is refused in ReadGraphValue.
std::string Expected(const FProperty& Property)
{
	const std::string Type = ToUtf8(Property.GetCPPType());
	if (Property.IsA<FBoolProperty>())
	{
		return "true or false (bool)";
	}
	if (Property.IsA<FIntProperty>() || Property.IsA<FInt64Property>() || Property.IsA<FByteProperty>())
	{
		return "an integer (" + Type + ")";
	}
	if (Property.IsA<FFloatProperty>())
	{
		return "a number, \"nan\", \"inf\" or \"-inf\" (float)";
	}
	if (Property.IsA<FStrProperty>() || Property.IsA<FNameProperty>())
	{
		return "a string (" + Type + ")";
	}
	if (Property.IsA<FEnumProperty>())
	{
		return "the name of an enumerator of " + Type;
	}
	if (Property.IsA<FObjectProperty>())
	{
		return "null or \"self\" (" + Type + ")";
	}
	if (Property.IsA<FStructProperty>())
	{
		return "an object keyed by field name (" + Type + ")";
	}
	return "an array (" + Type + ")";
}

// Returns false so that a reader can record the message and leave in one statement. Where is left
// alone, since ReadStruct and ReadArray set it before they call this.
bool Fail(FGraphValueFault& OutFault, std::string Message)
{
	OutFault.Message = std::move(Message);
	return false;
}

// For a value of the wrong JSON kind: a bool pin given 1 yields "expects true or false (bool), got
// the number 1".
bool FailKind(const FProperty& Property, const json& Json, FGraphValueFault& OutFault)
{
	return Fail(OutFault, "expects " + Expected(Property) + ", got " + DescribeJson(Json));
}

// Accepts JSON integers that fit T and converts nothing else, so 3.0 and "3" are both refused. A
// null Dest runs every check and stores nothing.
template <class T>
bool ReadInteger(const FProperty& Property, const json& Json, void* Dest, FGraphValueFault& OutFault)
{
	using FLimits = std::numeric_limits<T>;
	const auto OutOfRange = [&]()
	{
		return Fail(OutFault, Json.dump() + " is out of range for " + ToUtf8(Property.GetCPPType()) + " (" +
								  std::to_string(FLimits::min()) + " to " + std::to_string(FLimits::max()) + ")");
	};
	T Value = 0;
	switch (Json.type())
	{
		case json::value_t::number_integer:
		{
			const int64 Number = Json.get<int64>();
			// in_range compares by value across signedness, so -1 for a uint8 is refused instead
			// of wrapping to 255.
			if (!std::in_range<T>(Number))
			{
				return OutOfRange();
			}
			Value = static_cast<T>(Number);
			break;
		}
		// The JSON library parses non-negative integers into this unsigned kind and negative ones
		// into the signed kind, so both cases are needed even for a signed T.
		case json::value_t::number_unsigned:
		{
			const uint64 Number = Json.get<uint64>();
			if (!std::in_range<T>(Number))
			{
				return OutOfRange();
			}
			Value = static_cast<T>(Number);
			break;
		}
		case json::value_t::number_float:
		{
			// The reader keeps an integer beyond 64 bits as a double, which may round to -2^63 itself; a number
			// written with a fraction or exponent is no integer.
			const double Number = Json.get<double>();
			// The first whole number above the range: 256 for uint8. For int64 the maximum already
			// rounds up to 2^63 as a double and adding 1 leaves it there, which is why the test
			// below uses >=.
			const double Upper = static_cast<double>(FLimits::max()) + 1.0;
			// Both outcomes are failures; this only picks the message. For a uint8, 300.0 is whole
			// and at least 256, so it is out of range, while 3.0 and 2.5 are told that an integer
			// is expected. The 2^63 test catches an integer just below the int64 minimum that
			// rounded onto it, which the comparison with the minimum would miss.
			if (std::isfinite(Number) && std::trunc(Number) == Number &&
				(Number < static_cast<double>(FLimits::min()) || Number >= Upper || std::fabs(Number) >= 0x1p63))
			{
				return OutOfRange();
			}
			return Fail(OutFault, "expects an integer (" + ToUtf8(Property.GetCPPType()) + "), got " + Json.dump());
		}
		default:
			return FailKind(Property, Json, OutFault);
	}
	if (Dest)
	{
		*static_cast<T*>(Dest) = Value;
	}
	return true;
}

// Takes integers as well as fractions. The three special strings must match exactly, so "NaN" is
// refused. A number too small for a float is not a fault: 1e-60 is stored as 0.
bool ReadFloat(const FProperty& Property, const json& Json, void* Dest, FGraphValueFault& OutFault)
{
	float Value = 0.0f;
	if (Json.is_string())
	{
		const std::string& Text = Json.get_ref<const std::string&>();
		if (Text == "nan")
		{
			Value = std::numeric_limits<float>::quiet_NaN();
		}
		else if (Text == "inf")
		{
			Value = std::numeric_limits<float>::infinity();
		}
		else if (Text == "-inf")
		{
			Value = -std::numeric_limits<float>::infinity();
		}
		else
		{
			return Fail(OutFault, "expects " + Expected(Property) + ", got the string " + Quoted(Text));
		}
	}
	else if (Json.is_number())
	{
		const double Number = Json.get<double>();
		// The bound itself is refused too, because a tie there rounds to infinity.
		if (!std::isfinite(Number) || std::fabs(Number) >= FloatOverflowBound)
		{
			return Fail(OutFault, Json.dump() + " is out of range for float");
		}
		// Between FLT_MAX and the overflow bound the nearest float is FLT_MAX itself.
		Value = Number > FLT_MAX ? FLT_MAX : Number < -FLT_MAX ? -FLT_MAX : static_cast<float>(Number);
	}
	else
	{
		return FailKind(Property, Json, OutFault);
	}
	if (Dest)
	{
		*static_cast<float*>(Dest) = Value;
	}
	return true;
}

// A JSON string as an engine string: UTF-8 to UTF-16, a "\u0000" becoming a zero code unit.
bool ReadText(const FProperty& Property, const json& Json, FString* Dest, FGraphValueFault& OutFault)
{
	if (!Json.is_string())
	{
		return FailKind(Property, Json, OutFault);
	}
	const std::string& Text = Json.get_ref<const std::string&>();
	// The converter takes its length as an int32, so the byte count is checked before it is
	// narrowed. This happens with a null Dest as well, so a checking pass reports it.
	if (!std::in_range<int32>(Text.size()))
	{
		return Fail(OutFault, "the string is too long for " + ToUtf8(Property.GetCPPType()));
	}
	if (Dest)
	{
		const FUTF8ToTCHAR Converted(Text.data(), static_cast<int32>(Text.size()));
		*Dest = FString(Converted.Length(), Converted.Get());
	}
	return true;
}

// Enumerators are given by short name, ASCII letter case aside, and the first match wins. A number
// is refused, although AppendEnum prints one for a value without a name.
bool ReadEnum(const FEnumProperty& Property, const json& Json, void* Dest, FGraphValueFault& OutFault)
{
	if (!Json.is_string())
	{
		return FailKind(Property, Json, OutFault);
	}
	const UEnum* Enum = Property.GetEnum();
	const std::string& Text = Json.get_ref<const std::string&>();
	// The maximum that the engine adds is no enumerator of the type.
	const int32 NumEnumerators = Enum->ContainsExistingMax() ? Enum->NumEnums() : Enum->NumEnums() - 1;
	for (int32 Index = 0; Index < NumEnumerators; ++Index)
	{
		if (!NameMatches(Enum->GetNameStringByIndex(Index), Text))
		{
			continue;
		}
		const int64 Value = Enum->GetValueByIndex(Index);
		// The slot is one byte wide, so a larger value is refused before the cast could cut it
		// down.
		if (!std::in_range<uint8>(Value))
		{
			return Fail(OutFault, "the enumerator " + Quoted(Text) + " does not fit in one byte");
		}
		if (Dest)
		{
			*static_cast<uint8*>(Dest) = static_cast<uint8>(Value);
		}
		return true;
	}
	return Fail(OutFault, ToUtf8(Property.GetCPPType()) + " has no enumerator " + Quoted(Text));
}

// Accepts null and the exact string "self"; any other string, "Self" included, ends in FailKind.
bool ReadObject(const FObjectProperty& Property, const json& Json, UObject* Self, void* Dest,
				FGraphValueFault& OutFault)
{
	UObject* Object = nullptr;
	if (Json.is_string() && Json.get_ref<const std::string&>() == "self")
	{
		// Must come before the class test, which calls through Self.
		if (!Self)
		{
			return Fail(OutFault, "\"self\" stands for nothing: no object runs this graph");
		}
		if (!Self->IsA(Property.PropertyClass))
		{
			return Fail(OutFault, "\"self\" is " + ToUtf8(Self->GetClass()->GetName()) + ", which is no " +
									  ToUtf8(Property.PropertyClass->GetName()));
		}
		Object = Self;
	}
	else if (!Json.is_null())
	{
		return FailKind(Property, Json, OutFault);
	}
	if (Dest)
	{
		*static_cast<UObject**>(Dest) = Object;
	}
	return true;
}

// Walks the keys of the JSON object, not the fields of the structure, so keys may come in any
// order and a field that is not given keeps what Dest already holds.
bool ReadStruct(const FStructProperty& Property, const json& Json, UObject* Self, void* Dest,
				FGraphValueFault& OutFault)
{
	if (!Json.is_object())
	{
		return FailKind(Property, Json, OutFault);
	}
	const UScriptStruct* Struct = Property.Struct;
	std::vector<const FProperty*> Given;
	for (auto It = Json.begin(); It != Json.end(); ++It)
	{
		const std::string& Key = It.key();
		const FProperty* Field = nullptr;
		for (TFieldIterator<FProperty> FieldIt(Struct); FieldIt; ++FieldIt)
		{
			if (FieldIt->HasAnyPropertyFlags(CPF_BlueprintVisible) && NameMatches(FieldIt->GetName(), Key))
			{
				Field = *FieldIt;
				break;
			}
		}
		const std::string StructName = ToUtf8(Struct->GetName());
		if (!Field)
		{
			return Fail(OutFault, StructName + " has no field " + Quoted(Key) + " that graphs see");
		}
		// Set before the remaining checks so that their messages point at this field.
		OutFault.Where = "." + ToUtf8(Field->GetName());
		if (Field->HasAnyPropertyFlags(CPF_BlueprintReadOnly))
		{
			return Fail(OutFault, "graphs can read this field of " + StructName + " but not set it");
		}
		// Compares the fields found, not the keys, because names match regardless of ASCII case:
		// "Speed" and "speed" would set the same field twice.
		for (const FProperty* Other : Given)
		{
			if (Other == Field)
			{
				return Fail(OutFault, "the field is given more than once");
			}
		}
		Given.push_back(Field);
		// ReadGraphValue resets the fault it is handed, so passing OutFault itself would erase the
		// path built so far.
		FGraphValueFault Inner;
		// A null Dest is passed on as null; adding the field's offset to it would give a pointer
		// that looks like a real destination.
		if (!ReadGraphValue(*Field, It.value(), Self, Dest ? Field->ContainerPtrToValuePtr(Dest) : nullptr, Inner))
		{
			// The path grows outwards as the calls return: for a field Points, an inner "[2].X"
			// becomes ".Points[2].X".
			OutFault.Where += Inner.Where;
			return Fail(OutFault, std::move(Inner.Message));
		}
		// Cleared once the field has passed, or an unknown key after it would be reported under
		// this field's name.
		OutFault.Where.clear();
	}
	return true;
}

// Replaces whatever the destination array held. On a bad element the ones before it are already
// stored, so a caller that wants all or nothing must first run with a null Dest.
bool ReadArray(const FArrayProperty& Property, const json& Json, UObject* Self, void* Dest, FGraphValueFault& OutFault)
{
	if (!Json.is_array())
	{
		return FailKind(Property, Json, OutFault);
	}
	if (!std::in_range<int32>(Json.size()))
	{
		return Fail(OutFault, "the array has too many elements for " + ToUtf8(Property.GetCPPType()));
	}
	const int32 Num = static_cast<int32>(Json.size());
	std::optional<FScriptArrayHelper> Helper;
	if (Dest)
	{
		Helper.emplace(&Property, Dest);
		// The old elements go first, then all new ones are added at once, so each index has a
		// constructed element before its value is read into it.
		Helper->EmptyValues(Num);
		if (Num > 0)
		{
			Helper->AddValues(Num);
		}
	}
	for (int32 Index = 0; Index < Num; ++Index)
	{
		FGraphValueFault Inner;
		// Without a helper there is no destination, and the elements are still checked one by one.
		void* Element = Helper ? Helper->GetRawPtr(Index) : nullptr;
		if (!ReadGraphValue(*Property.Inner, Json[static_cast<size_t>(Index)], Self, Element, Inner))
		{
			OutFault.Where = "[" + std::to_string(Index) + "]" + Inner.Where;
			return Fail(OutFault, std::move(Inner.Message));
		}
	}
	return true;
}
} // namespace

// The library's three ways of storing a number count as one kind here. The default covers its own
// extras, binary and discarded values.
const char* DescribeJsonKind(const json& Json)
{
	switch (Json.type())
	{
		case json::value_t::null:
			return "null";
		case json::value_t::boolean:
			return "a bool";
		case json::value_t::number_integer:
		case json::value_t::number_unsigned:
		case json::value_t::number_float:
			return "a number";
		case json::value_t::string:
			return "a string";
		case json::value_t::array:
			return "an array";
		case json::value_t::object:
			return "an object";
		default:
			return "a value of no JSON kind";
	}
}

// Says whether values of this type can be read and printed here, looking through array elements
// and visible structure fields. ReadGraphValue, AppendGraphValue and this function must cover the
// same types, so a new type needs a change in all three.
bool IsGraphType(const FProperty& Property)
{
	if (Property.IsA<FBoolProperty>() || Property.IsA<FIntProperty>() || Property.IsA<FInt64Property>() ||
		Property.IsA<FByteProperty>() || Property.IsA<FFloatProperty>() || Property.IsA<FStrProperty>() ||
		Property.IsA<FNameProperty>() || Property.IsA<FObjectProperty>())
	{
		return true;
	}
	if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(&Property))
	{
		const FProperty* Underlying = EnumProperty->GetUnderlyingProperty();
		// ReadEnum and AppendEnum both access the value as one byte, so a wider enum must be
		// refused here.
		return EnumProperty->GetEnum() && Underlying && Underlying->IsA<FByteProperty>();
	}
	if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(&Property))
	{
		return ArrayProperty->Inner && IsGraphType(*ArrayProperty->Inner);
	}
	if (const FStructProperty* StructProperty = CastField<FStructProperty>(&Property))
	{
		if (!StructProperty->Struct)
		{
			return false;
		}
		for (TFieldIterator<FProperty> It(StructProperty->Struct); It; ++It)
		{
			// Hidden fields may be of any type, since ReadStruct and AppendStruct skip them too. A
			// structure with no visible field therefore passes.
			if (It->HasAnyPropertyFlags(CPF_BlueprintVisible) && !IsGraphType(**It))
			{
				return false;
			}
		}
		return true;
	}
	return false;
}

// Serves two passes: with a null Dest it checks the value, and with a Dest it also stores it. Dest
// must then point to a constructed value of Property's type, because strings and arrays are
// assigned over what is there. After a failure a structure or array may be partly written, while a
// single value is left as it was.
bool ReadGraphValue(const FProperty& Property, const json& Json, UObject* Self, void* Dest, FGraphValueFault& OutFault)
{
	// Starts from an empty fault, so a reused one cannot carry an old path into a new message.
	OutFault = FGraphValueFault();
	if (Property.IsA<FBoolProperty>())
	{
		// Numbers are not converted, so 0 and 1 are refused.
		if (!Json.is_boolean())
		{
			return FailKind(Property, Json, OutFault);
		}
		if (Dest)
		{
			*static_cast<bool*>(Dest) = Json.get<bool>();
		}
		return true;
	}
	if (Property.IsA<FIntProperty>())
	{
		return ReadInteger<int32>(Property, Json, Dest, OutFault);
	}
	if (Property.IsA<FInt64Property>())
	{
		return ReadInteger<int64>(Property, Json, Dest, OutFault);
	}
	if (Property.IsA<FByteProperty>())
	{
		return ReadInteger<uint8>(Property, Json, Dest, OutFault);
	}
	if (Property.IsA<FFloatProperty>())
	{
		return ReadFloat(Property, Json, Dest, OutFault);
	}
	if (Property.IsA<FStrProperty>())
	{
		return ReadText(Property, Json, static_cast<FString*>(Dest), OutFault);
	}
	if (Property.IsA<FNameProperty>())
	{
		// The name is built only when it will be stored, so a checking pass adds nothing to the
		// engine's name table. The text still goes through ReadText for its kind and length
		// checks.
		FString Text;
		if (!ReadText(Property, Json, Dest ? &Text : nullptr, OutFault))
		{
			return false;
		}
		if (Dest)
		{
			*static_cast<FName*>(Dest) = FName(Text);
		}
		return true;
	}
	if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(&Property))
	{
		return ReadEnum(*EnumProperty, Json, Dest, OutFault);
	}
	if (const FObjectProperty* ObjectProperty = CastField<FObjectProperty>(&Property))
	{
		return ReadObject(*ObjectProperty, Json, Self, Dest, OutFault);
	}
	if (const FStructProperty* StructProperty = CastField<FStructProperty>(&Property))
	{
		return ReadStruct(*StructProperty, Json, Self, Dest, OutFault);
	}
	if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(&Property))
	{
		return ReadArray(*ArrayProperty, Json, Self, Dest, OutFault);
	}
	return Fail(OutFault, "graphs cannot pass a value of type " + ToUtf8(Property.GetCPPType()));
}
} // namespace UE::Graph::Private
