// Quillmere stand-in engine: conversions between UTF-16 engine text and UTF-8 bytes.
#include "Containers/StringConv.h"
#include "Containers/Utf8Conversion.h"

#include "HAL/UnrealMemory.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The block conversion to UTF-8 reads 64-bit lanes out of SSE2 registers, which needs x86-64.
#if defined(__SSE2__) && defined(__x86_64__)
#define QUILL_UTF8_SIMD 1
#else
#define QUILL_UTF8_SIMD 0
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

// Converts the code units from In up to Stop and returns the bytes written; a high surrogate
// just before Stop still pairs with a low one at Stop when that lies before End (In then ends past Stop). Writes
// exactly the bytes it counts. Serves text that needs surrogate handling, and targets without SSE2.
template <bool bWrite>
int32 EncodeUnits(uint8* Out, const TCHAR*& In, const TCHAR* Stop, const TCHAR* End)
{
	int32 Count = 0;
	while (In < Stop)
	{
		const uint32 Unit = *In;
		if (Unit < 0x80)
		{
			if constexpr (bWrite)
			{
				Out[Count] = static_cast<uint8>(Unit);
			}
			Count += 1;
			++In;
		}
		else if (Unit < 0x800)
		{
			if constexpr (bWrite)
			{
				Out[Count] = static_cast<uint8>(0xC0 | (Unit >> 6));
				Out[Count + 1] = static_cast<uint8>(0x80 | (Unit & 0x3F));
			}
			Count += 2;
			++In;
		}
		else if (IsHighSurrogate(Unit) && In + 1 < End && IsLowSurrogate(In[1]))
		{
			const uint32 CodePoint = 0x10000 + ((Unit - 0xD800) << 10) + (static_cast<uint32>(In[1]) - 0xDC00);
			if constexpr (bWrite)
			{
				Out[Count] = static_cast<uint8>(0xF0 | (CodePoint >> 18));
				Out[Count + 1] = static_cast<uint8>(0x80 | ((CodePoint >> 12) & 0x3F));
				Out[Count + 2] = static_cast<uint8>(0x80 | ((CodePoint >> 6) & 0x3F));
				Out[Count + 3] = static_cast<uint8>(0x80 | (CodePoint & 0x3F));
			}
			Count += 4;
			In += 2;
		}
		else if (IsHighSurrogate(Unit) || IsLowSurrogate(Unit) || Unit >= 0xFFFE)
		{
			// An unpaired surrogate or a noncharacter has no UTF-8 form here.
			if constexpr (bWrite)
			{
				Out[Count] = '?';
			}
			Count += 1;
			++In;
		}
		else
		{
			if constexpr (bWrite)
			{
				Out[Count] = static_cast<uint8>(0xE0 | (Unit >> 12));
				Out[Count + 1] = static_cast<uint8>(0x80 | ((Unit >> 6) & 0x3F));
				Out[Count + 2] = static_cast<uint8>(0x80 | (Unit & 0x3F));
			}
			Count += 3;
			++In;
		}
	}
	return Count;
}

#if QUILL_UTF8_SIMD
// Eight code units in the 16-bit lanes of one SSE2 register.
struct FUnitBlock
{
	__m128i Units;

	static FUnitBlock Load(const TCHAR* In) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(In))}; }

	// The 8 - Skip units at In in the last lanes, zeros before them. Every lane reads one unit (those before the
	// units read the first one and clear it), so no branch depends on the count.
	static FUnitBlock LoadPadded(const TCHAR* In, int32 Skip)
	{
		__m128i Units = _mm_setzero_si128();
		Units = InsertPaddedLane<0>(Units, In, Skip);
		Units = InsertPaddedLane<1>(Units, In, Skip);
		Units = InsertPaddedLane<2>(Units, In, Skip);
		Units = InsertPaddedLane<3>(Units, In, Skip);
		Units = InsertPaddedLane<4>(Units, In, Skip);
		Units = InsertPaddedLane<5>(Units, In, Skip);
		Units = InsertPaddedLane<6>(Units, In, Skip);
		Units = InsertPaddedLane<7>(Units, In, Skip);
		return {Units};
	}

	template <int32 Lane>
	static __m128i InsertPaddedLane(__m128i Units, const TCHAR* In, int32 Skip)
	{
		const int32 Index = Lane - Skip;
		// Index >> 31 is all ones for the lanes before the units.
		const int32 Unit = static_cast<int32>(In[Index > 0 ? Index : 0]) & ~(Index >> 31);
		return _mm_insert_epi16(Units, Unit, Lane);
	}

	// One bit per lane, from a comparison's all-ones or all-zero lanes.
	static uint32 LaneBits(__m128i Compared)
	{
		return static_cast<uint32>(_mm_movemask_epi8(_mm_packs_epi16(Compared, Compared))) & 0xFFu;
	}

	// All eight lanes below 0x80.
	bool IsAllAscii() const { return AllBelow80(Units); }

	// All sixteen lanes of two blocks below 0x80.
	static bool AreAllAscii(const FUnitBlock& A, const FUnitBlock& B)
	{
		return AllBelow80(_mm_or_si128(A.Units, B.Units));
	}

	// Whether two blocks hold a unit the block conversion cannot take.
	static bool AnySpecial(const FUnitBlock& A, const FUnitBlock& B)
	{
		return (A.SpecialLanes() | B.SpecialLanes()) != 0;
	}

	static bool AllBelow80(__m128i Lanes)
	{
		const __m128i High = _mm_and_si128(Lanes, _mm_set1_epi16(static_cast<int16>(0xFF80)));
		return _mm_movemask_epi8(_mm_cmpeq_epi16(High, _mm_setzero_si128())) == 0xFFFF;
	}

	uint32 NonAsciiLanes() const
	{
		const __m128i High = _mm_and_si128(Units, _mm_set1_epi16(static_cast<int16>(0xFF80)));
		return ~LaneBits(_mm_cmpeq_epi16(High, _mm_setzero_si128())) & 0xFFu;
	}

	// Surrogates (0xD800..0xDFFF share the top five bits) and U+FFFE/U+FFFF (both give 0xFFFF when ORed with 1):
	// the units the block conversion cannot take.
	uint32 SpecialLanes() const
	{
		const __m128i Surrogate = _mm_cmpeq_epi16(_mm_and_si128(Units, _mm_set1_epi16(static_cast<int16>(0xF800))),
												  _mm_set1_epi16(static_cast<int16>(0xD800)));
		const __m128i NonCharacter =
			_mm_cmpeq_epi16(_mm_or_si128(Units, _mm_set1_epi16(1)), _mm_set1_epi16(static_cast<int16>(0xFFFF)));
		return LaneBits(_mm_or_si128(Surrogate, NonCharacter));
	}

	// The lanes' low bytes, lane 0 lowest (meaningful for ASCII lanes only).
	uint64 AsciiBytes() const { return static_cast<uint64>(_mm_cvtsi128_si64(_mm_packus_epi16(Units, Units))); }
};

__m128i Select(__m128i Mask, __m128i IfSet, __m128i IfClear)
{
	return _mm_or_si128(_mm_and_si128(Mask, IfSet), _mm_andnot_si128(Mask, IfClear));
}

// Converts a block of units below U+10000 with no surrogate and no U+FFFE/U+FFFF, each of them one, two or three
// bytes, and returns the bytes written. Only the lanes whose byte in LaneMask is 0xFF count. All three possible
// bytes of every lane are computed at once; the lanes are then stored one after the other, each as three bytes at
// the running end, which advances by the lane's length: no branch per unit. A lane that counts for fewer than three
// bytes (or not at all) leaves scratch bytes that the next lane overwrites; the last one leaves up to three scratch
// bytes past the result, never more than three bytes past the output position of its own unit.
// Wide: lanes 0..6 (all eight with bWideLast) are stored as one four-byte word each instead, one more scratch byte
// per lane. Lanes 0..6 may be wide when the last lane counts and at least two lanes do (every stored lane is then
// followed by units with room for its fourth byte); the last one only when more units follow the block.
template <bool bWrite, bool bWide = false, bool bWideLast = bWide>
int32 EncodeBmpBlock(uint8* Out, const FUnitBlock& Block, uint64 LaneMask)
{
	const __m128i Units = Block.Units;
	const __m128i Zero = _mm_setzero_si128();
	const __m128i Ascii = _mm_cmpeq_epi16(_mm_and_si128(Units, _mm_set1_epi16(static_cast<int16>(0xFF80))), Zero);
	const __m128i BelowThreeBytes =
		_mm_cmpeq_epi16(_mm_and_si128(Units, _mm_set1_epi16(static_cast<int16>(0xF800))), Zero);
	// The comparisons give -1 where true: 3 - 1 - 1 for ASCII, 3 - 1 for two bytes, 3 otherwise.
	const __m128i Lengths = _mm_add_epi16(_mm_add_epi16(_mm_set1_epi16(3), Ascii), BelowThreeBytes);
	const uint64 LaneLengths = static_cast<uint64>(_mm_cvtsi128_si64(_mm_packus_epi16(Lengths, Lengths))) & LaneMask;
	if constexpr (!bWrite)
	{
		// Sums the eight length bytes (at most 24, so no byte overflows) into the top byte.
		return static_cast<int32>((LaneLengths * 0x0101010101010101ull) >> 56);
	}
	else
	{
		const __m128i Low6 = _mm_or_si128(_mm_and_si128(Units, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
		const __m128i Mid6 =
			_mm_or_si128(_mm_and_si128(_mm_srli_epi16(Units, 6), _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
		const __m128i Lead2 = _mm_or_si128(_mm_srli_epi16(Units, 6), _mm_set1_epi16(0xC0));
		const __m128i Lead3 = _mm_or_si128(_mm_srli_epi16(Units, 12), _mm_set1_epi16(0xE0));
		const __m128i First = Select(Ascii, Units, Select(BelowThreeBytes, Lead2, Lead3));
		const __m128i Second = Select(BelowThreeBytes, Low6, Mid6);
		const __m128i FirstTwo = _mm_or_si128(First, _mm_slli_epi16(Second, 8));
		int32 Count = 0;
		if constexpr (bWide)
		{
			alignas(16) uint32 Lanes[8];
			_mm_store_si128(reinterpret_cast<__m128i*>(Lanes), _mm_unpacklo_epi16(FirstTwo, Low6));
			_mm_store_si128(reinterpret_cast<__m128i*>(Lanes + 4), _mm_unpackhi_epi16(FirstTwo, Low6));
			for (int32 Lane = 0; Lane < 7; ++Lane)
			{
				std::memcpy(Out + Count, &Lanes[Lane], 4);
				Count += static_cast<int32>((LaneLengths >> (8 * Lane)) & 0xFF);
			}
			std::memcpy(Out + Count, &Lanes[7], bWideLast ? 4 : 3);
			Count += static_cast<int32>(LaneLengths >> 56);
		}
		else
		{
			alignas(16) uint16 Pairs[8];
			_mm_store_si128(reinterpret_cast<__m128i*>(Pairs), FirstTwo);
			const uint64 Thirds = static_cast<uint64>(_mm_cvtsi128_si64(_mm_packus_epi16(Low6, Low6)));
			for (int32 Lane = 0; Lane < 8; ++Lane)
			{
				std::memcpy(Out + Count, &Pairs[Lane], 2);
				Out[Count + 2] = static_cast<uint8>(Thirds >> (8 * Lane));
				Count += static_cast<int32>((LaneLengths >> (8 * Lane)) & 0xFF);
			}
		}
		return Count;
	}
}

// Converts the block of eight units at In, with more than eight units before End, and returns the bytes written;
// In moves past the units converted.
template <bool bWrite>
int32 EncodeBlock(uint8* Out, const FUnitBlock& Block, const TCHAR*& In, const TCHAR* End)
{
	// Plain ASCII first: one compare pair and a pack, eight bytes stored exactly.
	if (Block.IsAllAscii())
	{
		if constexpr (bWrite)
		{
			const uint64 Bytes = Block.AsciiBytes();
			std::memcpy(Out, &Bytes, 8);
		}
		In += 8;
		return 8;
	}
	if (!Block.SpecialLanes())
	{
		In += 8;
		return EncodeBmpBlock<bWrite, true>(Out, Block, ~0ull);
	}
	return EncodeUnits<bWrite>(Out, In, In + 8, End);
}
#endif

#if QUILL_UTF8_SIMD
// Texts of 8 to 48 code units, all of them ASCII, the common case for names: six blocks of eight units at offsets
// 0, 8, ... 40, each clamped to the last eight units, so blocks overlap where the text is shorter and no branch
// depends on its length. Returns the bytes written, or -1 when a unit is not ASCII; writes only within SrcLen bytes.
constexpr int32 ShortAsciiMin = 8;
constexpr int32 ShortAsciiMax = 48;

template <bool bWrite>
int32 EncodeShortAscii(uint8* Dest, const TCHAR* Src, int32 SrcLen)
{
	const int32 Last = SrcLen - 8;
	const auto Clamp = [Last](int32 Offset) { return Offset < Last ? Offset : Last; };
	const int32 Offset1 = Clamp(8);
	const int32 Offset2 = Clamp(16);
	const int32 Offset3 = Clamp(24);
	const int32 Offset4 = Clamp(32);
	const int32 Offset5 = Last;
	const auto Load = [Src](int32 Offset) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(Src + Offset)); };
	const __m128i Units0 = Load(0);
	const __m128i Units1 = Load(Offset1);
	const __m128i Units2 = Load(Offset2);
	const __m128i Units3 = Load(Offset3);
	const __m128i Units4 = Load(Offset4);
	const __m128i Units5 = Load(Offset5);
	const __m128i All = _mm_or_si128(_mm_or_si128(_mm_or_si128(Units0, Units1), _mm_or_si128(Units2, Units3)),
									 _mm_or_si128(Units4, Units5));
	if (!FUnitBlock::AllBelow80(All))
	{
		return -1;
	}
	if constexpr (bWrite)
	{
		const auto Store = [Dest](int32 Offset, __m128i Units)
		{ _mm_storel_epi64(reinterpret_cast<__m128i*>(Dest + Offset), _mm_packus_epi16(Units, Units)); };
		Store(0, Units0);
		Store(Offset1, Units1);
		Store(Offset2, Units2);
		Store(Offset3, Units3);
		Store(Offset4, Units4);
		Store(Offset5, Units5);
	}
	return SrcLen;
}
#endif

// Dest + Offset when converting; null when measuring, where Dest is null and no offset may be applied to it.
template <bool bWrite>
uint8* OutputAt(uint8* Dest, int32 Offset)
{
	return bWrite ? Dest + Offset : nullptr;
}

// One pass serves both measuring (bWrite false) and converting, so the two can never disagree. Every unit's bytes
// start at most three bytes per preceding unit into Dest and span at most three bytes (a pair four for two units),
// so no write reaches past SrcLen * 3 bytes; the block paths may leave scratch bytes past the returned count.
template <bool bWrite>
int32 EncodeUTF8(uint8* Dest, const TCHAR* Src, int32 SrcLen)
{
	if (!Src || SrcLen <= 0)
	{
		return 0;
	}
#if QUILL_UTF8_SIMD
	if (SrcLen >= ShortAsciiMin && SrcLen <= ShortAsciiMax)
	{
		if (const int32 Written = EncodeShortAscii<bWrite>(Dest, Src, SrcLen); Written >= 0)
		{
			return Written;
		}
	}
#endif
	const TCHAR* In = Src;
	const TCHAR* End = Src + SrcLen;
	int32 Count = 0;
#if QUILL_UTF8_SIMD
	// Pairs of blocks while more than sixteen units are left: plain ASCII or plain BMP pairs without a per-block
	// decision; any other pair converts its first block alone as below.
	while (End - In > 16)
	{
		const FUnitBlock First = FUnitBlock::Load(In);
		const FUnitBlock Second = FUnitBlock::Load(In + 8);
		if (FUnitBlock::AreAllAscii(First, Second))
		{
			if constexpr (bWrite)
			{
				_mm_storeu_si128(reinterpret_cast<__m128i*>(Dest + Count), _mm_packus_epi16(First.Units, Second.Units));
			}
			Count += 16;
			In += 16;
			continue;
		}
		if (!FUnitBlock::AnySpecial(First, Second))
		{
			Count += EncodeBmpBlock<bWrite, true>(OutputAt<bWrite>(Dest, Count), First, ~0ull);
			Count += EncodeBmpBlock<bWrite, true>(OutputAt<bWrite>(Dest, Count), Second, ~0ull);
			In += 16;
			continue;
		}
		Count += EncodeBlock<bWrite>(OutputAt<bWrite>(Dest, Count), First, In, End);
	}

	// The last 9..16 units, as two blocks, the second overlapping the first or the units converted before them
	// (those lanes are skipped; when all are ASCII their bytes are the ones just written, so a store rewrites them
	// with the same values). Reading never goes past End. Anything else falls through to single blocks.
	const int32 PairLeft = static_cast<int32>(End - In);
	if (PairLeft > 0 && (End - Src >= 16 || PairLeft > 8))
	{
		const bool bBehind = End - Src >= 16;
		const TCHAR* FirstAt = bBehind ? End - 16 : In;
		const int32 Skip = bBehind ? 16 - PairLeft : 0;
		const int32 SecondSkip = bBehind ? (Skip > 8 ? Skip - 8 : 0) : 16 - PairLeft;
		const FUnitBlock First = FUnitBlock::Load(FirstAt);
		const FUnitBlock Second = FUnitBlock::Load(End - 8);
		if (FUnitBlock::AreAllAscii(First, Second))
		{
			if constexpr (bWrite)
			{
				if (bBehind)
				{
					_mm_storeu_si128(reinterpret_cast<__m128i*>(Dest + Count - Skip),
									 _mm_packus_epi16(First.Units, Second.Units));
				}
				else
				{
					const uint64 FirstBytes = First.AsciiBytes();
					const uint64 SecondBytes = Second.AsciiBytes();
					std::memcpy(Dest + Count, &FirstBytes, 8);
					std::memcpy(Dest + Count + PairLeft - 8, &SecondBytes, 8);
				}
			}
			return Count + PairLeft;
		}
		if (!FUnitBlock::AnySpecial(First, Second))
		{
			// Skipped lanes store their scratch bytes at the current end without advancing it. The first block,
			// when it has units of its own, is followed by eight more: room for its wide stores.
			if (Skip < 8)
			{
				Count += EncodeBmpBlock<bWrite, true>(OutputAt<bWrite>(Dest, Count), First, ~0ull << (8 * Skip));
			}
			const uint64 SecondMask = ~0ull << (8 * SecondSkip);
			if (SecondSkip <= 6)
			{
				return Count + EncodeBmpBlock<bWrite, true, false>(OutputAt<bWrite>(Dest, Count), Second, SecondMask);
			}
			return Count + EncodeBmpBlock<bWrite>(OutputAt<bWrite>(Dest, Count), Second, SecondMask);
		}
	}

	// Whole blocks while more than eight units are left, so that the final block always has some to convert.
	while (End - In > 8)
	{
		Count += EncodeBlock<bWrite>(OutputAt<bWrite>(Dest, Count), FUnitBlock::Load(In), In, End);
	}

	// The last 1..8 units, as one block whose first lanes are skipped. With eight units behind End it re-reads them
	// in place (the skipped lanes were converted already); otherwise the units are copied to the end of a zeroed
	// block. Reading never goes past End.
	const int32 Left = static_cast<int32>(End - In);
	if (Left == 0)
	{
		return Count;
	}
	const int32 Skip = 8 - Left;
	FUnitBlock Block;
	if (End - Src >= 8)
	{
		Block = FUnitBlock::Load(End - 8);
		// All eight ASCII: the skipped units were ASCII too, so their bytes are the Skip bytes just written, and
		// one store rewrites them with the same values and ends exactly at the result.
		if (Block.IsAllAscii())
		{
			if constexpr (bWrite)
			{
				const uint64 Bytes = Block.AsciiBytes();
				std::memcpy(Dest + Count - Skip, &Bytes, 8);
			}
			return Count + Left;
		}
	}
	else
	{
		Block = FUnitBlock::LoadPadded(In, Skip);
	}
	const uint32 Lanes = (0xFFu << Skip) & 0xFFu;
	const int32 LaneCount = Left;
	if (!(Block.NonAsciiLanes() & Lanes))
	{
		if constexpr (bWrite)
		{
			// The lanes' bytes moved down to the output position; one eight-byte store where the bound leaves
			// room for it, byte by byte otherwise.
			const uint64 Bytes = Block.AsciiBytes() >> (8 * Skip);
			if (static_cast<int64>(SrcLen) * 3 - Count >= 8)
			{
				std::memcpy(Dest + Count, &Bytes, 8);
			}
			else
			{
				for (int32 Lane = 0; Lane < LaneCount; ++Lane)
				{
					Dest[Count + Lane] = static_cast<uint8>(Bytes >> (8 * Lane));
				}
			}
		}
		return Count + LaneCount;
	}
	if (!(Block.SpecialLanes() & Lanes))
	{
		// Skipped lanes store their scratch bytes at the current end.
		const uint64 LaneMask = ~0ull << (8 * Skip);
		if (Skip <= 6)
		{
			return Count + EncodeBmpBlock<bWrite, true, false>(OutputAt<bWrite>(Dest, Count), Block, LaneMask);
		}
		return Count + EncodeBmpBlock<bWrite>(OutputAt<bWrite>(Dest, Count), Block, LaneMask);
	}
	return Count + EncodeUnits<bWrite>(OutputAt<bWrite>(Dest, Count), In, End, End);
#else
	return EncodeUnits<bWrite>(Dest, In, End, End);
#endif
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

int32 StringConv::TCHARToUTF8(UTF8CHAR* Dest, const TCHAR* Src, int32 SrcLen)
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

FTCHARToUTF8::FTCHARToUTF8(const TCHAR* Src) : FTCHARToUTF8(Src, StringConv::Strlen(Src)) {}

int32 FTCHARToUTF8::EncodeInPlace(const TCHAR* Src, int32 SrcLen)
{
	const int32 Count = EncodeUTF8<true>(reinterpret_cast<uint8*>(InlineBuffer), Src, SrcLen);
	InlineBuffer[Count] = u8'\0';
	return Count;
}

void FTCHARToUTF8::InitLong(const TCHAR* Src, int32 SrcLen)
{
	static_assert(InlineScratchBytes == StringConv::MaxUTF8ScratchBytes);
	static_assert(StringConv::MaxUTF8BytesPerTCHAR == 3, "the constructor's in-place test counts three bytes a unit");
	Ptr = InlineBuffer;
	// Measured first, so the heap is used only when the result really needs more than the inline buffer.
	const int32 Needed = StringConv::UTF8Length(Src, SrcLen);
	if (Needed >= InlineBytes)
	{
		// Sized by the exact count, so the conversion's scratch bytes past it need room as well.
		Ptr =
			static_cast<UTF8CHAR*>(FMemory::Malloc(static_cast<SIZE_T>(Needed) + 1 + StringConv::MaxUTF8ScratchBytes));
	}
	Len = StringConv::TCHARToUTF8(Ptr, Src, SrcLen);
	Ptr[Len] = u8'\0';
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
