// Quillmere stand-in engine: the engine string.
#include "Containers/UnrealString.h"

#include "Containers/Utf8Conversion.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
#if defined(__SSE2__)
// One bit per unit of two blocks of eight at Units + First and Units + Second: whether it equals Wanted.
uint32 MatchBits(const TCHAR* Units, int32 First, int32 Second, __m128i Wanted)
{
	const __m128i A = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Units + First)), Wanted);
	const __m128i B = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Units + Second)), Wanted);
	return static_cast<uint32>(_mm_movemask_epi8(_mm_packs_epi16(A, B)));
}
#endif

// The index of the first of Units[0, Count) equal to Char, or INDEX_NONE. Nothing past Count is read.
int32 FindUnit(const TCHAR* Units, int32 Count, TCHAR Char)
{
#if defined(__SSE2__)
	const __m128i Wanted = _mm_set1_epi16(static_cast<int16>(Char));
	if (Count >= 8 && Count <= 48)
	{
		// Short strings, such as names: six blocks of eight at offsets 0, 8, ... 40, each clamped to the last eight
		// units, searched at once, so no branch depends on the length. Offsets only grow, so the first set bit is
		// the first match.
		const int32 Last = Count - 8;
		const auto Clamp = [Last](int32 Offset) { return Offset < Last ? Offset : Last; };
		const uint64 Bits = static_cast<uint64>(MatchBits(Units, 0, Clamp(8), Wanted)) |
							static_cast<uint64>(MatchBits(Units, Clamp(16), Clamp(24), Wanted)) << 16 |
							static_cast<uint64>(MatchBits(Units, Clamp(32), Last, Wanted)) << 32;
		if (!Bits)
		{
			return INDEX_NONE;
		}
		const int32 Bit = __builtin_ctzll(Bits);
		return Clamp(Bit & ~7) + (Bit & 7);
	}
	if (Count > 48)
	{
		// Sixteen units a step, the last step overlapping the one before it.
		for (int32 Index = 0;; Index += 16)
		{
			const int32 Start = Index + 16 <= Count ? Index : Count - 16;
			if (const uint32 Bits = MatchBits(Units, Start, Start + 8, Wanted))
			{
				return Start + __builtin_ctz(Bits);
			}
			if (Start + 16 == Count)
			{
				return INDEX_NONE;
			}
		}
	}
#endif
	for (int32 Index = 0; Index < Count; ++Index)
	{
		if (Units[Index] == Char)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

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

int32 FString::FindCharIndex(TCHAR Char) const
{
	return FindUnit(Data.GetData(), Data.Num(), Char);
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
