// Fuzzes EscapeToString and Slice of QelUtils on arbitrary code units and lengths.
//
// Input: the first four bytes are Slice's Length (little-endian int32, missing bytes read as zero); the rest is the
// string, as little-endian code units. EscapeToString is checked against a reference scan written from the escape
// table, and for the properties that hold whatever the input: never longer than the input, no zero code unit,
// unchanged but for dropped zero code units when there is no backslash. Slice is checked for: no pieces for a
// non-positive Length or an empty string, otherwise ceil(Len / Length) non-empty pieces, all but the last of exactly
// Length code units, which joined give the input back.
#include "FuzzSupport.h"

#include "Qel_StringBlueprintLibrary.h"

#include <algorithm>

namespace
{
uint32 HexDigit(char16_t Unit)
{
	if (Unit >= u'0' && Unit <= u'9')
	{
		return Unit - u'0';
	}
	if (Unit >= u'a' && Unit <= u'f')
	{
		return Unit - u'a' + 10;
	}
	if (Unit >= u'A' && Unit <= u'F')
	{
		return Unit - u'A' + 10;
	}
	return 0;
}

char16_t SimpleEscape(char16_t Letter)
{
	switch (Letter)
	{
		case u'"':
		case u'\'':
		case u'\\':
			return Letter;
		case u'a':
			return u'\a';
		case u'b':
			return u'\b';
		case u'f':
			return u'\f';
		case u'n':
			return u'\n';
		case u'r':
			return u'\r';
		case u's':
			return u' ';
		case u't':
			return u'\t';
		case u'v':
			return u'\v';
		default:
			return 0;
	}
}

std::u16string ReferenceEscapeToString(const std::u16string& In)
{
	const size_t Len = In.size();
	std::u16string Out;
	const auto Append = [&Out](uint32 Unit)
	{
		if (Unit != 0)
		{
			Out += static_cast<char16_t>(Unit);
		}
	};
	size_t Index = 0;
	while (Index < Len)
	{
		if (In[Index] != u'\\' || Index + 1 >= Len)
		{
			Append(In[Index++]);
			continue;
		}
		const char16_t Letter = In[Index + 1];
		const size_t Digits = Letter == u'x' ? 2 : Letter == u'u' ? 4 : Letter == u'U' ? 8 : 0;
		if (Letter == u'0')
		{
			Index += 2;
			continue;
		}
		if (Digits == 0 && SimpleEscape(Letter) != 0)
		{
			Append(SimpleEscape(Letter));
			Index += 2;
			continue;
		}
		uint32 Value = 0;
		if (Digits != 0 && Index + 1 + Digits < Len)
		{
			for (size_t Digit = 0; Digit < Digits && In[Index + 2 + Digit] != 0; ++Digit)
			{
				Value = Value * 16 + HexDigit(In[Index + 2 + Digit]);
			}
		}
		if (Value == 0)
		{
			// Not an escape, cut short, or worth zero: both code units pass through and the scan goes on after them.
			Append(u'\\');
			Append(Letter);
			Index += 2;
			continue;
		}
		if (Value <= 0xFFFF)
		{
			Append(Value);
		}
		Index += 2 + Digits;
	}
	return Out;
}

void CheckEscapeToString(const std::u16string& Input)
{
	const FHeapBalance Heap;
	const std::u16string Result = ToUnits(UQel_StringBlueprintLibrary::EscapeToString(ToFString(Input)));
	FUZZ_CHECK(Result.size() <= Input.size(), "result longer than the input");
	FUZZ_CHECK(Result.find(u'\0') == std::u16string::npos, "zero code unit in the result");
	if (Input.find(u'\\') == std::u16string::npos)
	{
		std::u16string WithoutZeros = Input;
		WithoutZeros.erase(std::remove(WithoutZeros.begin(), WithoutZeros.end(), u'\0'), WithoutZeros.end());
		FUZZ_CHECK(Result == WithoutZeros, "input without a backslash comes back unchanged");
	}
	FUZZ_CHECK(Result == ReferenceEscapeToString(Input), "differs from the reference scan");
}

void CheckSlice(const std::u16string& Input, int32 Length)
{
	const FHeapBalance Heap;
	const TArray<FString> Pieces = UQel_StringBlueprintLibrary::Slice(ToFString(Input), Length);
	const int64 Len = static_cast<int64>(Input.size());
	if (Length <= 0 || Len == 0)
	{
		FUZZ_CHECK(Pieces.IsEmpty(), "pieces for a non-positive Length or an empty string");
		return;
	}
	FUZZ_CHECK(Pieces.Num() == (Len + Length - 1) / Length, "piece count is not ceil(Len / Length)");
	std::u16string Joined;
	for (int32 Index = 0; Index < Pieces.Num(); ++Index)
	{
		const int32 PieceLen = Pieces[Index].Len();
		FUZZ_CHECK(PieceLen > 0, "empty piece");
		FUZZ_CHECK(Index + 1 == Pieces.Num() ? PieceLen <= Length : PieceLen == Length, "piece length");
		Joined += ToUnits(Pieces[Index]);
	}
	FUZZ_CHECK(Joined == Input, "pieces do not join to the input");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
	uint32 LengthBits = 0;
	for (size_t Index = 0; Index < 4; ++Index)
	{
		LengthBits |= static_cast<uint32>(Index < Size ? Data[Index] : 0) << (8 * Index);
	}
	const size_t Skipped = std::min<size_t>(Size, 4);
	const std::u16string Input = CodeUnitsOf(Data + Skipped, Size - Skipped);

	CheckEscapeToString(Input);
	CheckSlice(Input, static_cast<int32>(LengthBits));
	return 0;
}
