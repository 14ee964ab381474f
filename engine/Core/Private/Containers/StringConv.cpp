// Quillmere stand-in engine: conversions between UTF-16 engine text and UTF-8 bytes.
#include "Containers/StringConv.h"

#include "HAL/UnrealMemory.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
constexpr uint32 ReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(uint32 Unit)
{
	return Unit >= 0xD800 && Unit <= 0xDBFF;
}

bool IsLowSurrogate(uint32 Unit)
{
	return Unit >= 0xDC00 && Unit <= 0xDFFF;
}

// One pass serves both measuring (bWrite false) and converting, so the two can never disagree. Writes exactly the
// bytes it counts, never beyond, so Dest may also be sized exactly by a measuring pass.
template <bool bWrite>
int32 EncodeUTF8(uint8* Out, const TCHAR* In, int32 SrcLen)
{
	if (!In || SrcLen <= 0)
	{
		return 0;
	}
	const TCHAR* const End = In + SrcLen;
	int32 Count = 0;
	while (In < End)
	{
#if defined(__SSE2__)
		// Eight code units at a time while all are ASCII (1..0x7F): one compare, one pack.
		while (End - In >= 8)
		{
			const __m128i Units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(In));
			const __m128i Ascii = _mm_and_si128(_mm_cmpgt_epi16(Units, _mm_setzero_si128()),
												_mm_cmplt_epi16(Units, _mm_set1_epi16(0x80)));
			const uint32 Mask = static_cast<uint32>(_mm_movemask_epi8(Ascii));
			if (Mask != 0xFFFFu)
			{
				const int32 AsciiCount = __builtin_ctz(~Mask) / 2;
				if constexpr (bWrite)
				{
					for (int32 Index = 0; Index < AsciiCount; ++Index)
					{
						Out[Index] = static_cast<uint8>(In[Index]);
					}
					Out += AsciiCount;
				}
				Count += AsciiCount;
				In += AsciiCount;
				break;
			}
			if constexpr (bWrite)
			{
				_mm_storel_epi64(reinterpret_cast<__m128i*>(Out), _mm_packus_epi16(Units, Units));
				Out += 8;
			}
			Count += 8;
			In += 8;
		}
		if (In == End)
		{
			break;
		}
#endif
		const uint32 Unit = *In;
		if (Unit < 0x80)
		{
			if (Unit == 0)
			{
				break;
			}
			if constexpr (bWrite)
			{
				*Out++ = static_cast<uint8>(Unit);
			}
			Count += 1;
			++In;
		}
		else if (Unit < 0x800)
		{
			if constexpr (bWrite)
			{
				Out[0] = static_cast<uint8>(0xC0 | (Unit >> 6));
				Out[1] = static_cast<uint8>(0x80 | (Unit & 0x3F));
				Out += 2;
			}
			Count += 2;
			++In;
		}
		else if (IsHighSurrogate(Unit) && In + 1 < End && IsLowSurrogate(In[1]))
		{
			const uint32 CodePoint = 0x10000 + ((Unit - 0xD800) << 10) + (static_cast<uint32>(In[1]) - 0xDC00);
			if constexpr (bWrite)
			{
				Out[0] = static_cast<uint8>(0xF0 | (CodePoint >> 18));
				Out[1] = static_cast<uint8>(0x80 | ((CodePoint >> 12) & 0x3F));
				Out[2] = static_cast<uint8>(0x80 | ((CodePoint >> 6) & 0x3F));
				Out[3] = static_cast<uint8>(0x80 | (CodePoint & 0x3F));
				Out += 4;
			}
			Count += 4;
			In += 2;
		}
		else if (IsHighSurrogate(Unit) || IsLowSurrogate(Unit) || Unit >= 0xFFFE)
		{
			// An unpaired surrogate or a noncharacter has no UTF-8 form here.
			if constexpr (bWrite)
			{
				*Out++ = '?';
			}
			Count += 1;
			++In;
		}
		else
		{
			if constexpr (bWrite)
			{
				Out[0] = static_cast<uint8>(0xE0 | (Unit >> 12));
				Out[1] = static_cast<uint8>(0x80 | ((Unit >> 6) & 0x3F));
				Out[2] = static_cast<uint8>(0x80 | (Unit & 0x3F));
				Out += 3;
			}
			Count += 3;
			++In;
		}
	}
	return Count;
}

// Decodes with U+FFFD for each maximal subpart of an ill-formed sequence: a lead byte that cannot start a sequence
// is one subpart; otherwise the subpart runs from the lead byte up to (not including) the first byte that cannot
// continue it.
template <bool bWrite>
int32 DecodeUTF8(TCHAR* Out, const uint8* In, int32 SrcLen)
{
	if (!In || SrcLen <= 0)
	{
		return 0;
	}
	const uint8* const End = In + SrcLen;
	int32 Count = 0;
	auto Emit = [&](uint32 Unit)
	{
		if constexpr (bWrite)
		{
			*Out++ = static_cast<TCHAR>(Unit);
		}
		++Count;
	};
	while (In < End)
	{
#if defined(__SSE2__)
		// Sixteen bytes at a time while all are ASCII: widen them with two unpacks.
		while (End - In >= 16)
		{
			const __m128i Bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(In));
			if (_mm_movemask_epi8(Bytes) != 0)
			{
				break;
			}
			if constexpr (bWrite)
			{
				_mm_storeu_si128(reinterpret_cast<__m128i*>(Out), _mm_unpacklo_epi8(Bytes, _mm_setzero_si128()));
				_mm_storeu_si128(reinterpret_cast<__m128i*>(Out + 8), _mm_unpackhi_epi8(Bytes, _mm_setzero_si128()));
				Out += 16;
			}
			Count += 16;
			In += 16;
		}
		if (In == End)
		{
			break;
		}
#endif
		const uint32 Lead = *In;
		if (Lead < 0x80)
		{
			Emit(Lead);
			++In;
			continue;
		}
		int32 Trailing;
		uint32 CodePoint;
		// The first continuation byte's range excludes overlong forms, surrogates and values above U+10FFFF.
		uint32 Low = 0x80;
		uint32 High = 0xBF;
		if (Lead >= 0xC2 && Lead <= 0xDF)
		{
			Trailing = 1;
			CodePoint = Lead & 0x1F;
		}
		else if (Lead >= 0xE0 && Lead <= 0xEF)
		{
			Trailing = 2;
			CodePoint = Lead & 0x0F;
			Low = Lead == 0xE0 ? 0xA0 : Low;
			High = Lead == 0xED ? 0x9F : High;
		}
		else if (Lead >= 0xF0 && Lead <= 0xF4)
		{
			Trailing = 3;
			CodePoint = Lead & 0x07;
			Low = Lead == 0xF0 ? 0x90 : Low;
			High = Lead == 0xF4 ? 0x8F : High;
		}
		else
		{
			Emit(ReplacementCharacter);
			++In;
			continue;
		}
		const uint8* Next = In + 1;
		bool bComplete = true;
		for (int32 Index = 0; Index < Trailing; ++Index)
		{
			if (Next == End || *Next < Low || *Next > High)
			{
				bComplete = false;
				break;
			}
			CodePoint = (CodePoint << 6) | (*Next & 0x3Fu);
			++Next;
			Low = 0x80;
			High = 0xBF;
		}
		In = Next;
		if (!bComplete)
		{
			Emit(ReplacementCharacter);
		}
		else if (CodePoint >= 0x10000)
		{
			Emit(0xD800 + ((CodePoint - 0x10000) >> 10));
			Emit(0xDC00 + ((CodePoint - 0x10000) & 0x3FF));
		}
		else
		{
			Emit(CodePoint);
		}
	}
	return Count;
}
} // namespace

int32 StringConv::TCHARToUTF8(ANSICHAR* Dest, const TCHAR* Src, int32 SrcLen)
{
	return EncodeUTF8<true>(reinterpret_cast<uint8*>(Dest), Src, SrcLen);
}

int32 StringConv::UTF8Length(const TCHAR* Src, int32 SrcLen)
{
	return EncodeUTF8<false>(nullptr, Src, SrcLen);
}

int32 StringConv::UTF8ToTCHAR(TCHAR* Dest, const ANSICHAR* Src, int32 SrcLen)
{
	return DecodeUTF8<true>(Dest, reinterpret_cast<const uint8*>(Src), SrcLen);
}

int32 StringConv::TCHARLength(const ANSICHAR* Src, int32 SrcLen)
{
	return DecodeUTF8<false>(nullptr, reinterpret_cast<const uint8*>(Src), SrcLen);
}

int32 StringConv::Strlen(const TCHAR* Str)
{
	if (!Str)
	{
		return 0;
	}
	const TCHAR* End = Str;
	while (*End)
	{
		++End;
	}
	return static_cast<int32>(End - Str);
}

FTCHARToUTF8::FTCHARToUTF8(const TCHAR* Src)
{
	Init(Src, StringConv::Strlen(Src));
}

FTCHARToUTF8::FTCHARToUTF8(const TCHAR* Src, int32 SrcLen)
{
	Init(Src, SrcLen);
}

FTCHARToUTF8::~FTCHARToUTF8()
{
	if (Ptr != InlineBuffer)
	{
		FMemory::Free(Ptr);
	}
}

void FTCHARToUTF8::Init(const TCHAR* Src, int32 SrcLen)
{
	Ptr = InlineBuffer;
	// Short sources fit in place whatever they hold; longer ones are measured first so the heap is used only when
	// the result really needs more than the inline buffer.
	const bool bSurelyFits = static_cast<int64>(SrcLen) * StringConv::MaxUTF8BytesPerTCHAR < InlineBytes;
	const int32 Needed = bSurelyFits ? 0 : StringConv::UTF8Length(Src, SrcLen);
	if (Needed >= InlineBytes)
	{
		Ptr = static_cast<ANSICHAR*>(FMemory::Malloc(static_cast<SIZE_T>(Needed) + 1));
	}
	Len = StringConv::TCHARToUTF8(Ptr, Src, SrcLen);
	Ptr[Len] = '\0';
}

FUTF8ToTCHAR::FUTF8ToTCHAR(const ANSICHAR* Src)
{
	Init(Src, Src ? static_cast<int32>(std::strlen(Src)) : 0);
}

FUTF8ToTCHAR::FUTF8ToTCHAR(const ANSICHAR* Src, int32 SrcLen)
{
	Init(Src, SrcLen);
}

FUTF8ToTCHAR::~FUTF8ToTCHAR()
{
	if (Ptr != InlineBuffer)
	{
		FMemory::Free(Ptr);
	}
}

void FUTF8ToTCHAR::Init(const ANSICHAR* Src, int32 SrcLen)
{
	Ptr = InlineBuffer;
	const bool bSurelyFits = SrcLen < InlineUnits;
	const int32 Needed = bSurelyFits ? 0 : StringConv::TCHARLength(Src, SrcLen);
	if (Needed >= InlineUnits)
	{
		Ptr = static_cast<TCHAR*>(FMemory::Malloc(sizeof(TCHAR) * (static_cast<SIZE_T>(Needed) + 1), alignof(TCHAR)));
	}
	Len = StringConv::UTF8ToTCHAR(Ptr, Src, SrcLen);
	Ptr[Len] = TEXT('\0');
}
