// Quillmere: string helpers for graphs.

#include "Qel_StringBlueprintLibrary.h"

#include "Misc/Parse.h"

FString UQel_StringBlueprintLibrary::CarriageReturn()
{
	return FString(TEXT("\r"));
}

FString UQel_StringBlueprintLibrary::NewLine()
{
	return FString(TEXT("\n"));
}

FString UQel_StringBlueprintLibrary::Space()
{
	return FString(TEXT(" "));
}

FString UQel_StringBlueprintLibrary::Tab()
{
	return FString(TEXT("\t"));
}

FString UQel_StringBlueprintLibrary::EscapeToString(const FString& InputString)
{
	const int32 Len = InputString.Len();

	// Every step appends at most as many code units as it consumes, so this one reservation is never outgrown.
	// AppendChar drops zero code units, which is how "\0" comes to produce nothing.
	FString Result;
	if (Len > 0)
	{
		Result.Reserve(Len);
	}

	int32 Index = 0;
	while (Index < Len)
	{
		const TCHAR Char = InputString[Index];
		if (Char != TEXT('\\') || Index + 1 >= Len)
		{
			Result.AppendChar(Char);
			++Index;
			continue;
		}

		const TCHAR Letter = InputString[Index + 1];
		TCHAR Decoded = 0;
		int32 NumDigits = 0;
		switch (Letter)
		{
			case TEXT('"'):
			case TEXT('\''):
			case TEXT('\\'):
				Decoded = Letter;
				break;
			case TEXT('0'):
				Decoded = 0;
				break;
			case TEXT('a'):
				Decoded = TEXT('\a');
				break;
			case TEXT('b'):
				Decoded = TEXT('\b');
				break;
			case TEXT('f'):
				Decoded = TEXT('\f');
				break;
			case TEXT('n'):
				Decoded = TEXT('\n');
				break;
			case TEXT('r'):
				Decoded = TEXT('\r');
				break;
			case TEXT('s'):
				Decoded = TEXT(' ');
				break;
			case TEXT('t'):
				Decoded = TEXT('\t');
				break;
			case TEXT('v'):
				Decoded = TEXT('\v');
				break;
			case TEXT('x'):
				NumDigits = 2;
				break;
			case TEXT('u'):
				NumDigits = 4;
				break;
			case TEXT('U'):
				NumDigits = 8;
				break;
			default:
				// Not an escape: both code units pass through and scanning resumes after them.
				Result.AppendChar(TEXT('\\'));
				Result.AppendChar(Letter);
				Index += 2;
				continue;
		}

		if (NumDigits == 0)
		{
			Result.AppendChar(Decoded);
			Index += 2;
			continue;
		}

		// A hexadecimal escape needs all its digit positions inside the string and a non-zero value; otherwise
		// the backslash and letter pass through and the digits are scanned again as ordinary input.
		const uint32 Value =
			NumDigits < Len - (Index + 1) ? FParse::HexNumber(*InputString.Mid(Index + 2, NumDigits)) : 0;
		if (Value == 0)
		{
			Result.AppendChar(TEXT('\\'));
			Result.AppendChar(Letter);
			Index += 2;
			continue;
		}

		// Eight digits can exceed one code unit; such a value is consumed without forming a surrogate pair.
		if (Value <= 0xFFFF)
		{
			Result.AppendChar(static_cast<TCHAR>(Value));
		}
		Index += 2 + NumDigits;
	}
	return Result;
}

TArray<FString> UQel_StringBlueprintLibrary::Slice(const FString& InputString, const int32 Length)
{
	TArray<FString> Pieces;
	const int32 Len = InputString.Len();
	if (Length <= 0 || Len == 0)
	{
		return Pieces;
	}

	// The start is stepped in 64 bits: Start + Length may pass the int32 range when Length is large.
	for (int64 Start = 0; Start < Len; Start += Length)
	{
		Pieces.Add(InputString.Mid(static_cast<int32>(Start), Length));
	}
	return Pieces;
}
