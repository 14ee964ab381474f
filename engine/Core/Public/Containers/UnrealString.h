// Quillmere stand-in engine: the engine string.
#pragma once

#include "CoreTypes.h"
#include "Misc/CoreMiscDefines.h"
#include "Containers/Array.h"

#include <cstdint>

namespace ESearchCase
{
enum Type
{
	CaseSensitive,
	// Folds the ASCII letters A-Z to a-z; other code units compare exactly.
	IgnoreCase,
};
} // namespace ESearchCase

// A string of UTF-16 code units. The array holds the code units followed by a zero terminator; an empty string
// holds nothing at all (Num() == 0, no storage). The string may contain zero code units of its own, and Len()
// counts them.
class FString
{
public:
	FString() = default;
	FString(const FString&) = default;
	FString(FString&&) noexcept = default;
	FString& operator=(const FString&) = default;
	FString& operator=(FString&&) noexcept = default;

	// Copies a zero-terminated string; null gives an empty string.
	FString(const TCHAR* Str);
	// Copies exactly Count code units, zero code units included.
	FString(int32 Count, const TCHAR* Chars);

	FString& operator=(const TCHAR* Str);

	int32 Len() const { return Data.Num() ? Data.Num() - 1 : 0; }
	bool IsEmpty() const { return Data.Num() <= 1; }

	// Never null: an empty string gives TEXT("").
	const TCHAR* operator*() const { return Data.Num() ? Data.GetData() : TEXT(""); }

	TCHAR& operator[](int32 Index) { return Data[Index]; }
	const TCHAR& operator[](int32 Index) const { return Data[Index]; }

	TArray<TCHAR>& GetCharArray() { return Data; }
	const TArray<TCHAR>& GetCharArray() const { return Data; }

	// Makes room for CharacterCount code units plus the terminator; does nothing for 0 or less.
	void Reserve(int32 CharacterCount);
	// Drops the text and frees the storage.
	void Empty() { Data.Empty(); }

	// Appends one code unit; a zero code unit is ignored and leaves the string unchanged.
	FString& AppendChar(TCHAR Char);
	// Appends Count code units as they stand (zero code units included); Str may point into this string.
	FString& Append(const TCHAR* Str, int32 Count);
	FString& Append(const FString& Str) { return Append(Str.Data.GetData(), Str.Len()); }

	FString& operator+=(TCHAR Char) { return AppendChar(Char); }
	FString& operator+=(const TCHAR* Str);
	FString& operator+=(const FString& Str) { return Append(Str); }

	// The Count code units from Start, with the range clamped to the string: the start to 0..Len(), the end
	// (Start + Count, computed in 64 bits) to the start..Len(). Any int32 Start and Count are valid.
	FString Mid(int32 Start, int32 Count = INT32_MAX) const;

	// The index of the first code unit equal to Char, searching the stored array: the text and its terminator, so a
	// zero Char is found at Len() at the latest unless the string is empty. False, with Index INDEX_NONE, when none.
	bool FindChar(TCHAR Char, int32& Index) const
	{
		Index = FindCharIndex(Char);
		return Index != INDEX_NONE;
	}

	// Exact comparison of the code units (zero code units included); case-insensitive only when asked.
	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;

	bool operator==(const FString& Other) const { return Equals(Other); }
	// Compares with a zero-terminated string (null counts as empty).
	bool operator==(const TCHAR* Other) const;
	// Code-unit order (unsigned 16-bit values), a shorter prefix first; consistent with ==.
	bool operator<(const FString& Other) const;

private:
	int32 FindCharIndex(TCHAR Char) const;

	TArray<TCHAR> Data;
};
