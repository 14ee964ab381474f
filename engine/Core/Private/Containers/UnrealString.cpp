// Quillmere stand-in engine: the engine string.
#include "Containers/UnrealString.h"

#include "Containers/Utf8Conversion.h"

#include <cstring>

namespace
{
TCHAR FoldAsciiCase(TCHAR Char)
{
	return (Char >= TEXT('A') && Char <= TEXT('Z')) ? static_cast<TCHAR>(Char + (TEXT('a') - TEXT('A'))) : Char;
}

bool EqualUnits(const TCHAR* A, const TCHAR* B, int32 Count, ESearchCase::Type SearchCase)
{
	if (SearchCase == ESearchCase::CaseSensitive)
	{
		return Count == 0 || std::memcmp(A, B, sizeof(TCHAR) * static_cast<SIZE_T>(Count)) == 0;
	}
	for (int32 Index = 0; Index < Count; ++Index)
	{
		if (FoldAsciiCase(A[Index]) != FoldAsciiCase(B[Index]))
		{
			return false;
		}
	}
	return true;
}
} // namespace

FString::FString(const TCHAR* Str) : FString(StringConv::Strlen(Str), Str) {}

FString::FString(int32 Count, const TCHAR* Chars)
{
	if (Count > 0 && Chars)
	{
		Data.Reserve(Count + 1);
		Data.Append(Chars, Count);
		Data.Add(TEXT('\0'));
	}
}

FString& FString::operator=(const TCHAR* Str)
{
	// Str may point into this string: build the new text before the old one goes.
	FString Copy(Str);
	return *this = static_cast<FString&&>(Copy);
}

void FString::Reserve(int32 CharacterCount)
{
	if (CharacterCount > 0)
	{
		Data.Reserve(CharacterCount + 1);
	}
}

FString& FString::AppendChar(TCHAR Char)
{
	if (Char != TEXT('\0'))
	{
		if (Data.Num() == 0)
		{
			Data.Add(Char);
		}
		else
		{
			Data[Data.Num() - 1] = Char;
		}
		Data.Add(TEXT('\0'));
	}
	return *this;
}

FString& FString::Append(const TCHAR* Str, int32 Count)
{
	if (Count <= 0 || !Str)
	{
		return *this;
	}
	const int32 OldLen = Len();
	const UPTRINT Storage = reinterpret_cast<UPTRINT>(Data.GetData());
	const UPTRINT Source = reinterpret_cast<UPTRINT>(Str);
	const bool bSourceInside = Storage && Source >= Storage && Source < Storage + sizeof(TCHAR) * Data.Max();
	const SIZE_T SourceOffset = bSourceInside ? (Source - Storage) / sizeof(TCHAR) : 0;

	// After this nothing moves, so a source inside this string can be read from its new place.
	Data.Reserve(OldLen + Count + 1);
	if (bSourceInside)
	{
		Str = Data.GetData() + SourceOffset;
	}
	Data.AddUninitialized(Data.Num() == 0 ? Count + 1 : Count);
	TCHAR* Units = Data.GetData();
	FMemory::Memmove(Units + OldLen, Str, sizeof(TCHAR) * static_cast<SIZE_T>(Count));
	Units[OldLen + Count] = TEXT('\0');
	return *this;
}

FString& FString::operator+=(const TCHAR* Str)
{
	return Append(Str, StringConv::Strlen(Str));
}

FString FString::Mid(int32 Start, int32 Count) const
{
	const int64 Length = Len();
	const int64 End = static_cast<int64>(Start) + static_cast<int64>(Count);
	const int64 First = Start < 0 ? 0 : (Start > Length ? Length : Start);
	const int64 Last = End < First ? First : (End > Length ? Length : End);
	if (Last == First)
	{
		return FString();
	}
	return FString(static_cast<int32>(Last - First), Data.GetData() + First);
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	return Len() == Other.Len() && EqualUnits(**this, *Other, Len(), SearchCase);
}

bool FString::operator==(const TCHAR* Other) const
{
	const int32 OtherLen = StringConv::Strlen(Other);
	return Len() == OtherLen && EqualUnits(**this, Other, OtherLen, ESearchCase::CaseSensitive);
}

bool FString::operator<(const FString& Other) const
{
	const int32 CommonLen = Len() < Other.Len() ? Len() : Other.Len();
	const TCHAR* A = **this;
	const TCHAR* B = *Other;
	for (int32 Index = 0; Index < CommonLen; ++Index)
	{
		if (A[Index] != B[Index])
		{
			return A[Index] < B[Index];
		}
	}
	return Len() < Other.Len();
}
