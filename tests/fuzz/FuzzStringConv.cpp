// Fuzzes the engine's UTF-16 <-> UTF-8 conversions against plain scalar reference codecs.
//
// Input: the bytes are read twice, as little-endian UTF-16 code units for the conversion to UTF-8, and as UTF-8
// bytes for the conversion back. Checked: the low-level functions and the conversion classes give the reference
// result, write nothing beyond the buffer they are promised, use the heap only beyond their 128-element inline buffer
// and free it; UTF-8 from any text converts back to that text with each '?' replacement in place, so valid text
// (no unpaired surrogate, U+FFFE or U+FFFF) comes back unchanged.
#include "Containers/Utf8Conversion.h"
#include "FuzzSupport.h"

#include <cstring>
#include <vector>

namespace
{
bool IsHighSurrogate(uint32 Unit)
{
	return Unit >= 0xD800 && Unit <= 0xDBFF;
}

bool IsLowSurrogate(uint32 Unit)
{
	return Unit >= 0xDC00 && Unit <= 0xDFFF;
}

// The text with each unit that has no UTF-8 form here (an unpaired surrogate, U+FFFE, U+FFFF) replaced by '?':
// what a conversion to UTF-8 and back must give.
std::u16string ConvertibleText(const std::u16string& Units)
{
	std::u16string Text;
	for (size_t Index = 0; Index < Units.size(); ++Index)
	{
		const char16_t Unit = Units[Index];
		const bool bPairStart = IsHighSurrogate(Unit) && Index + 1 < Units.size() && IsLowSurrogate(Units[Index + 1]);
		if (bPairStart)
		{
			Text += Unit;
			Text += Units[++Index];
		}
		else if (IsHighSurrogate(Unit) || IsLowSurrogate(Unit) || Unit >= 0xFFFE)
		{
			Text += u'?';
		}
		else
		{
			Text += Unit;
		}
	}
	return Text;
}

std::string ReferenceEncode(const std::u16string& Text)
{
	std::string Bytes;
	for (size_t Index = 0; Index < Text.size(); ++Index)
	{
		uint32 CodePoint = Text[Index];
		if (IsHighSurrogate(CodePoint))
		{
			CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Text[++Index] - 0xDC00u);
		}
		if (CodePoint < 0x80)
		{
			Bytes += static_cast<char>(CodePoint);
		}
		else if (CodePoint < 0x800)
		{
			Bytes += static_cast<char>(0xC0 | (CodePoint >> 6));
			Bytes += static_cast<char>(0x80 | (CodePoint & 0x3F));
		}
		else if (CodePoint < 0x10000)
		{
			Bytes += static_cast<char>(0xE0 | (CodePoint >> 12));
			Bytes += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
			Bytes += static_cast<char>(0x80 | (CodePoint & 0x3F));
		}
		else
		{
			Bytes += static_cast<char>(0xF0 | (CodePoint >> 18));
			Bytes += static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F));
			Bytes += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
			Bytes += static_cast<char>(0x80 | (CodePoint & 0x3F));
		}
	}
	return Bytes;
}

// UTF-8 decoding with one U+FFFD per maximal subpart of an ill-formed sequence (the Unicode standard's
// recommended practice), byte by byte from the table of well-formed sequences.
std::u16string ReferenceDecode(const uint8* Bytes, size_t Size)
{
	std::u16string Units;
	size_t Index = 0;
	while (Index < Size)
	{
		const uint8 Lead = Bytes[Index];
		if (Lead < 0x80)
		{
			Units += static_cast<char16_t>(Lead);
			++Index;
			continue;
		}
		int32 Trailing = 0;
		uint8 SecondLow = 0x80;
		uint8 SecondHigh = 0xBF;
		if (Lead >= 0xC2 && Lead <= 0xDF)
		{
			Trailing = 1;
		}
		else if (Lead >= 0xE0 && Lead <= 0xEF)
		{
			Trailing = 2;
			SecondLow = Lead == 0xE0 ? 0xA0 : 0x80;
			SecondHigh = Lead == 0xED ? 0x9F : 0xBF;
		}
		else if (Lead >= 0xF0 && Lead <= 0xF4)
		{
			Trailing = 3;
			SecondLow = Lead == 0xF0 ? 0x90 : 0x80;
			SecondHigh = Lead == 0xF4 ? 0x8F : 0xBF;
		}
		// A subpart ends before the first byte that cannot continue it; a bad lead byte is a subpart alone.
		size_t Next = Index + 1;
		uint32 CodePoint = Lead & (0x7F >> (Trailing + 1));
		bool bComplete = Trailing > 0;
		for (int32 Count = 0; bComplete && Count < Trailing; ++Count)
		{
			const uint8 Low = Count == 0 ? SecondLow : 0x80;
			const uint8 High = Count == 0 ? SecondHigh : 0xBF;
			bComplete = Next < Size && Bytes[Next] >= Low && Bytes[Next] <= High;
			if (bComplete)
			{
				CodePoint = (CodePoint << 6) | (Bytes[Next++] & 0x3Fu);
			}
		}
		if (!bComplete)
		{
			Units += u'\uFFFD';
		}
		else if (CodePoint >= 0x10000)
		{
			Units += static_cast<char16_t>(0xD800 + ((CodePoint - 0x10000) >> 10));
			Units += static_cast<char16_t>(0xDC00 + ((CodePoint - 0x10000) & 0x3FF));
		}
		else
		{
			Units += static_cast<char16_t>(CodePoint);
		}
		Index = Next;
	}
	return Units;
}

void CheckToUtf8(const std::u16string& Units)
{
	const FHeapBalance Heap;
	const int32 SrcLen = static_cast<int32>(Units.size());
	const std::u16string Text = ConvertibleText(Units);
	const std::string Expected = ReferenceEncode(Text);
	const int32 ExpectedLen = static_cast<int32>(Expected.size());

	// Exactly the promised size, so AddressSanitizer sees any write beyond it.
	std::vector<ANSICHAR> Buffer(static_cast<size_t>(SrcLen) * StringConv::MaxUTF8BytesPerTCHAR);
	const int32 Written = StringConv::TCHARToUTF8(reinterpret_cast<UTF8CHAR*>(Buffer.data()), Units.data(), SrcLen);
	FUZZ_CHECK(Written == ExpectedLen, "TCHARToUTF8 byte count");
	FUZZ_CHECK(std::string(Buffer.data(), static_cast<size_t>(Written)) == Expected, "TCHARToUTF8 bytes");
	FUZZ_CHECK(StringConv::UTF8Length(Units.data(), SrcLen) == ExpectedLen, "UTF8Length");

	{
		const FTCHARToUTF8 Conv(Units.data(), SrcLen);
		FUZZ_CHECK(Conv.Length() == ExpectedLen, "FTCHARToUTF8 length");
		FUZZ_CHECK(std::memcmp(Conv.Get(), Expected.data(), Expected.size() + 1) == 0, "FTCHARToUTF8 bytes");
		FUZZ_CHECK(Heap.BlocksSince() == (ExpectedLen >= 128 ? 1 : 0), "heap only beyond 128 bytes");

		// The zero-terminated form converts up to the first zero code unit.
		const std::string ExpectedTerminated = ReferenceEncode(ConvertibleText(Units.substr(0, Units.find(u'\0'))));
		const FTCHARToUTF8 Terminated(Units.c_str());
		FUZZ_CHECK(Terminated.Length() == static_cast<int32>(ExpectedTerminated.size()),
				   "zero-terminated FTCHARToUTF8 length");
		FUZZ_CHECK(std::memcmp(Terminated.Get(), ExpectedTerminated.data(), ExpectedTerminated.size() + 1) == 0,
				   "zero-terminated FTCHARToUTF8 bytes");

		const FUTF8ToTCHAR Back(reinterpret_cast<const ANSICHAR*>(Conv.Get()), Conv.Length());
		// For valid text Text is the text itself, so this is the round trip.
		FUZZ_CHECK(std::u16string(Back.Get(), static_cast<size_t>(Back.Length())) == Text,
				   "UTF-8 of a text converts back to it, '?' replacements included");
	}
}

void CheckFromUtf8(const uint8* Data, size_t Size)
{
	const FHeapBalance Heap;
	const ANSICHAR* Bytes = reinterpret_cast<const ANSICHAR*>(Data);
	const int32 SrcLen = static_cast<int32>(Size);
	const std::u16string Expected = ReferenceDecode(Data, Size);
	const int32 ExpectedLen = static_cast<int32>(Expected.size());

	std::vector<TCHAR> Buffer(Size);
	const int32 Written = StringConv::UTF8ToTCHAR(Buffer.data(), Bytes, SrcLen);
	FUZZ_CHECK(Written == ExpectedLen, "UTF8ToTCHAR unit count");
	FUZZ_CHECK(std::u16string(Buffer.data(), static_cast<size_t>(Written)) == Expected, "UTF8ToTCHAR units");
	FUZZ_CHECK(StringConv::TCHARLength(Bytes, SrcLen) == ExpectedLen, "TCHARLength");

	{
		const FUTF8ToTCHAR Conv(Bytes, SrcLen);
		FUZZ_CHECK(Conv.Length() == ExpectedLen, "FUTF8ToTCHAR length");
		FUZZ_CHECK(std::u16string(Conv.Get(), static_cast<size_t>(ExpectedLen) + 1) == Expected + u'\0',
				   "FUTF8ToTCHAR units and terminator");
		FUZZ_CHECK(Heap.BlocksSince() == (ExpectedLen >= 128 ? 1 : 0), "heap only beyond 128 code units");

		const std::string Terminated(Bytes, Size);
		const size_t TerminatedSize = std::strlen(Terminated.c_str());
		const FUTF8ToTCHAR FromTerminated(Terminated.c_str());
		FUZZ_CHECK(std::u16string(FromTerminated.Get(), static_cast<size_t>(FromTerminated.Length())) ==
					   ReferenceDecode(Data, TerminatedSize),
				   "the zero-terminated form stops at the first zero byte");
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
	CheckToUtf8(CodeUnitsOf(Data, Size));
	CheckFromUtf8(Data, Size);
	return 0;
}
