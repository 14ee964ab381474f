// Quillmere stand-in engine: text helpers of the graph runner.
#include "GraphText.h"

namespace UE::Graph::Private
{
namespace
{
// Bytes outside A to Z pass unchanged, including those of multi-byte UTF-8 sequences, and the
// locale plays no part.
char AsciiLower(char Char)
{
	return Char >= 'A' && Char <= 'Z' ? static_cast<char>(Char - 'A' + 'a') : Char;
}

void AppendHexEscape(uint32 CodeUnit, std::string& Out)
{
	static constexpr char Digits[] = "0123456789abcdef";
	Out += "\\u";
	for (int32 Shift = 12; Shift >= 0; Shift -= 4)
	{
		Out += Digits[(CodeUnit >> Shift) & 0xF];
	}
}

// Escapes what JSON requires; every other character stands as it is.
bool AppendEscaped(uint32 Char, std::string& Out)
{
	// Returns true when the character has been written; false means that nothing was appended and
	// the caller must write it.
	switch (Char)
	{
		case '"':
			Out += "\\\"";
			return true;
		case '\\':
			Out += "\\\\";
			return true;
		case '\b':
			Out += "\\b";
			return true;
		case '\f':
			Out += "\\f";
			return true;
		case '\n':
			Out += "\\n";
			return true;
		case '\r':
			Out += "\\r";
			return true;
		case '\t':
			Out += "\\t";
			return true;
		default:
			break;
	}
	if (Char < 0x20)
	{
		AppendHexEscape(Char, Out);
		return true;
	}
	return false;
}

// Expects a code point, not half of a surrogate pair; AppendJsonString sorts those out first. For
// example, 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(uint32 CodePoint, std::string& Out)
{
	if (CodePoint < 0x80)
	{
		Out += static_cast<char>(CodePoint);
	}
	else if (CodePoint < 0x800)
	{
		Out += static_cast<char>(0xC0 | (CodePoint >> 6));
		Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
	}
	else if (CodePoint < 0x10000)
	{
		Out += static_cast<char>(0xE0 | (CodePoint >> 12));
		Out += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
		Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
	}
	else
	{
		Out += static_cast<char>(0xF0 | (CodePoint >> 18));
		Out += static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F));
		Out += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
		Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
	}
}

bool IsHighSurrogate(uint32 CodeUnit)
{
	return CodeUnit >= 0xD800 && CodeUnit <= 0xDBFF;
}

bool IsLowSurrogate(uint32 CodeUnit)
{
	return CodeUnit >= 0xDC00 && CodeUnit <= 0xDFFF;
}
} // namespace

std::string ToUtf8(const FString& Text)
{
	const FTCHARToUTF8 Converted(*Text, Text.Len());
	return std::string(reinterpret_cast<const char*>(Converted.Get()), static_cast<size_t>(Converted.Length()));
}

bool NameMatches(const FString& Name, std::string_view Text)
{
	const std::string NameText = ToUtf8(Name);
	// Lowering ASCII letters keeps the byte count, so different sizes cannot match. Equal sizes
	// also let the loop index both texts.
	if (NameText.size() != Text.size())
	{
		return false;
	}
	for (size_t Index = 0; Index < Text.size(); ++Index)
	{
		if (AsciiLower(NameText[Index]) != AsciiLower(Text[Index]))
		{
			return false;
		}
	}
	return true;
}

std::string Quoted(std::string_view Text)
{
	std::string Result = "\"";
	for (const char Char : Text)
	{
		// Works byte by byte: bytes from 0x80 up match no escape and are copied, which keeps UTF-8
		// sequences whole.
		if (!AppendEscaped(static_cast<uint8>(Char), Result))
		{
			Result += Char;
		}
	}
	Result += '"';
	return Result;
}

void AppendJsonString(const TCHAR* Chars, int32 Len, std::string& Out)
{
	Out += '"';
	for (int32 Index = 0; Index < Len; ++Index)
	{
		const uint32 CodeUnit = Chars[Index];
		if (AppendEscaped(CodeUnit, Out))
		{
			continue;
		}
		// The bound is tested before the next unit is read, so a high surrogate in last place
		// counts as unpaired.
		if (IsHighSurrogate(CodeUnit) && Index + 1 < Len && IsLowSurrogate(Chars[Index + 1]))
		{
			const uint32 Low = Chars[++Index];
			// Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
			// increment above consumed the low half, so the loop does not visit it again.
			AppendUtf8(0x10000 + ((CodeUnit - 0xD800) << 10) + (Low - 0xDC00), Out);
		}
		else if (IsHighSurrogate(CodeUnit) || IsLowSurrogate(CodeUnit))
		{
			// A lone surrogate has no valid UTF-8 form; the escape keeps its value and leaves the
			// output valid UTF-8.
			AppendHexEscape(CodeUnit, Out);
		}
		else
		{
			AppendUtf8(CodeUnit, Out);
		}
	}
	Out += '"';
}
} // namespace UE::Graph::Private
