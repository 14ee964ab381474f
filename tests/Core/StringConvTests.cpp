/*
 * Checks the conversions between UTF-16 and UTF-8, both the low-level StringConv functions and the
 * converter objects that own their result. ReferenceUtf8 is a slow, plain encoder whose output the
 * block conversion must match, and ConvertsIntoEitherBound also checks that no byte lands beyond
 * the promised buffer size. Hand-written tables fix the expected results for known cases; the
 * sweeps over offsets, block edges and random texts then lean on the reference. Heap counters show
 * when a converter leaves its inline buffer and that it frees what it took.
 */
#include "CoreTestSupport.h"
#include "Containers/Utf8Conversion.h"
#include "HAL/MemoryCounters.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace std::literals;

// Passes the length explicitly, so zero code units inside the text are converted instead of ending
// it.
std::string Utf8Of(const std::u16string& Source)
{
	const FTCHARToUTF8 Conv(Source.data(), static_cast<int32>(Source.size()));
	return std::string(reinterpret_cast<const char*>(Conv.Get()), static_cast<size_t>(Conv.Length()));
}

// The reverse of Utf8Of, also by explicit length, so embedded zero bytes survive.
std::u16string Utf16Of(const std::string& Source)
{
	const FUTF8ToTCHAR Conv(Source.data(), static_cast<int32>(Source.size()));
	return std::u16string(Conv.Get(), static_cast<size_t>(Conv.Length()));
}

// Makes mismatches readable for text that may hold zeros or invalid sequences: the bytes of U+00E9
// come out as "C3 A9 ". The loop variable is unsigned so that bytes from 0x80 up do not give a
// negative index.
std::string Hex(const std::string& Bytes)
{
	std::string Out;
	for (unsigned char Byte : Bytes)
	{
		static const char Digits[] = "0123456789ABCDEF";
		Out += Digits[Byte >> 4];
		Out += Digits[Byte & 15];
		Out += ' ';
	}
	return Out;
}

std::string Hex(const std::u16string& Units)
{
	std::string Out;
	for (char16_t Unit : Units)
	{
		static const char Digits[] = "0123456789ABCDEF";
		// Takes the four hex digits from the highest down, so 0xD83D prints as "D83D ".
		for (int32 Shift = 12; Shift >= 0; Shift -= 4)
		{
			Out += Digits[(Unit >> Shift) & 15];
		}
		Out += ' ';
	}
	return Out;
}

std::u16string Repeat(const std::u16string& Piece, size_t Count)
{
	std::u16string Out;
	for (size_t Index = 0; Index < Count; ++Index)
	{
		Out += Piece;
	}
	return Out;
}

// The conversion written out one code point at a time: the reference for the block conversion.
std::string ReferenceUtf8(const std::u16string& Source)
{
	std::string Out;
	for (size_t Index = 0; Index < Source.size(); ++Index)
	{
		uint32 Point = Source[Index];
		const bool bHigh = Point >= 0xD800 && Point <= 0xDBFF;
		// The bound is tested before the next unit is read, so a high surrogate at the end of the
		// text falls through to the replacement branch.
		if (bHigh && Index + 1 < Source.size() && Source[Index + 1] >= 0xDC00 && Source[Index + 1] <= 0xDFFF)
		{
			// Joins the pair and steps past its low half. For D83D DE00 this is 0x10000 + (0x3D <<
			// 10) + 0x200 = 0x1F600.
			Point = 0x10000 + ((Point - 0xD800) << 10) + (Source[++Index] - 0xDC00u);
		}
		else if ((Point >= 0xD800 && Point <= 0xDFFF) || Point >= 0xFFFE)
		{
			// An unpaired surrogate, U+FFFE or U+FFFF becomes one question mark. Code points built
			// from a pair never reach this branch, so those above U+FFFF are always encoded.
			Out += '?';
			continue;
		}
		if (Point < 0x80)
		{
			Out += static_cast<char>(Point);
		}
		else if (Point < 0x800)
		{
			// Five bits, then six: U+00E9 gives 0xC0 | 0x03 = C3 and 0x80 | 0x29 = A9.
			Out += static_cast<char>(0xC0 | (Point >> 6));
			Out += static_cast<char>(0x80 | (Point & 0x3F));
		}
		else if (Point < 0x10000)
		{
			// Four bits, then six and six: U+20AC gives E2 82 AC.
			Out += static_cast<char>(0xE0 | (Point >> 12));
			Out += static_cast<char>(0x80 | ((Point >> 6) & 0x3F));
			Out += static_cast<char>(0x80 | (Point & 0x3F));
		}
		else
		{
			// Three bits, then three groups of six: U+1F600 gives F0 9F 98 80.
			Out += static_cast<char>(0xF0 | (Point >> 18));
			Out += static_cast<char>(0x80 | ((Point >> 12) & 0x3F));
			Out += static_cast<char>(0x80 | ((Point >> 6) & 0x3F));
			Out += static_cast<char>(0x80 | (Point & 0x3F));
		}
	}
	return Out;
}

// Converts into a buffer of each size the conversion promises to respect (three bytes per code unit, and the
// result plus the scratch bytes when that is less), each followed by guard bytes that must stay untouched.
testing::AssertionResult ConvertsIntoEitherBound(const std::u16string& Source, const std::string& Expected)
{
	const int32 SrcLen = static_cast<int32>(Source.size());
	// Three bytes per unit is the worst case, because a surrogate pair spends two units on only
	// four bytes.
	const size_t PerUnitBound = Source.size() * StringConv::MaxUTF8BytesPerTCHAR;
	const size_t ScratchBound = Expected.size() + StringConv::MaxUTF8ScratchBytes;
	// The second size is the smaller of the two bounds. For short texts that is the per-unit bound
	// again, and the same size is simply tried twice.
	for (const size_t Bound : {PerUnitBound, ScratchBound < PerUnitBound ? ScratchBound : PerUnitBound})
	{
		constexpr size_t GuardBytes = 16;
		std::vector<ANSICHAR> Buffer(Bound + GuardBytes, 'X');
		const int32 Written =
			StringConv::TCHARToUTF8(reinterpret_cast<UTF8CHAR*>(Buffer.data()), Source.data(), SrcLen);
		// A negative count is taken as no output, since casting it to size_t would ask for an
		// enormous string.
		const std::string Got(Buffer.data(), static_cast<size_t>(Written < 0 ? 0 : Written));
		if (Got != Expected)
		{
			return testing::AssertionFailure() << "into " << Bound << " bytes: " << Hex(Got) << "instead of "
											   << Hex(Expected) << "for " << Hex(Source);
		}
		// The guard is compared after the text, so a failure here means the right result was
		// produced but the conversion strayed beyond the size it was given.
		if (std::string(Buffer.data() + Bound, GuardBytes) != std::string(GuardBytes, 'X'))
		{
			return testing::AssertionFailure() << "writes past " << Bound << " bytes for " << Hex(Source);
		}
	}
	return testing::AssertionSuccess();
}

struct FToUtf8Case
{
	const char* Name;
	std::u16string Source;
	std::string Expected;
};

void PrintTo(const FToUtf8Case& Case, std::ostream* Os)
{
	*Os << Case.Name;
}

class FToUtf8Test : public FEngineHeapTest, public testing::WithParamInterface<FToUtf8Case>
{
};

TEST_P(FToUtf8Test, ConvertsLikeTheEngine)
{
	const FToUtf8Case& Case = GetParam();
	const int32 SrcLen = static_cast<int32>(Case.Source.size());
	EXPECT_EQ(Hex(Utf8Of(Case.Source)), Hex(Case.Expected));

	EXPECT_TRUE(ConvertsIntoEitherBound(Case.Source, Case.Expected));
	// Measuring and converting must agree, because a caller may size its buffer from the measured
	// length.
	EXPECT_EQ(StringConv::UTF8Length(Case.Source.data(), SrcLen), static_cast<int32>(Case.Expected.size()));

	// The zero-terminated form reads up to the first zero code unit.
	const FTCHARToUTF8 Terminated(Case.Source.c_str());
	// The expected bytes come from the reference, as the table's own result also covers what
	// follows a zero. Without a zero, find returns npos and substr keeps the whole text.
	EXPECT_EQ(Hex(std::string(reinterpret_cast<const char*>(Terminated.Get()))),
			  Hex(ReferenceUtf8(Case.Source.substr(0, Case.Source.find(u'\0')))));
}

INSTANTIATE_TEST_SUITE_P(
	Cases, FToUtf8Test,
	testing::Values(
		// One byte.
		FToUtf8Case{"Empty", u""s, ""s}, FToUtf8Case{"Ascii", u"Quillmere 1.0"s, "Quillmere 1.0"s},
		FToUtf8Case{"AsciiMax_U007F", u"\u007f"s, "\x7f"s},
		// Two bytes.
		FToUtf8Case{"TwoByteMin_U0080", u"\u0080"s, "\xC2\x80"s},
		FToUtf8Case{"EAcute_U00E9", u"caf\u00e9"s, "caf\xC3\xA9"s},
		FToUtf8Case{"TwoByteMax_U07FF", u"\u07ff"s, "\xDF\xBF"s},
		// Three bytes.
		FToUtf8Case{"ThreeByteMin_U0800", u"\u0800"s, "\xE0\xA0\x80"s},
		FToUtf8Case{"Euro_U20AC", u"\u20ac"s, "\xE2\x82\xAC"s},
		FToUtf8Case{"BeforeSurrogates_UD7FF", u"\ud7ff"s, "\xED\x9F\xBF"s},
		FToUtf8Case{"AfterSurrogates_UE000", u"\ue000"s, "\xEE\x80\x80"s},
		FToUtf8Case{"Replacement_UFFFD", u"\ufffd"s, "\xEF\xBF\xBD"s},
		// Noncharacters.
		FToUtf8Case{"NonCharacter_UFFFE", u"a\ufffeb"s, "a?b"s},
		FToUtf8Case{"NonCharacter_UFFFF", u"a\uffffb"s, "a?b"s},
		// Four bytes from surrogate pairs.
		FToUtf8Case{"FourByteMin_U10000", u"\xD800\xDC00"s, "\xF0\x90\x80\x80"s},
		FToUtf8Case{"Grinning_U1F600", u"\xD83D\xDE00"s, "\xF0\x9F\x98\x80"s},
		FToUtf8Case{"FourByteMax_U10FFFF", u"\xDBFF\xDFFF"s, "\xF4\x8F\xBF\xBF"s},
		// Unpaired surrogates.
		FToUtf8Case{"LoneHigh",
					u"a\xD83D"
					u"b"s,
					"a?b"s},
		FToUtf8Case{"LoneLow",
					u"a\xDE00"
					u"b"s,
					"a?b"s},
		FToUtf8Case{"HighAtEnd", u"a\xD83D"s, "a?"s},
		FToUtf8Case{"LowAtStart",
					u"\xDE00"
					u"a"s,
					"?a"s},
		FToUtf8Case{"ReversedPair", u"\xDE00\xD83D"s, "??"s},
		FToUtf8Case{"HighHighLow", u"\xD83D\xD83D\xDE00"s, "?\xF0\x9F\x98\x80"s},
		FToUtf8Case{"HighBeforeZeroThenLow", u"\xD83D\0\xDE00"s, "?\0?"s},
		// A zero code unit is one zero byte, and the text after it is converted too.
		FToUtf8Case{"TextAfterZero", u"ab\0cd"s, "ab\0cd"s}, FToUtf8Case{"LeadingZero", u"\0abc"s, "\0abc"s},
		FToUtf8Case{"ZeroAfterLongAscii", u"0123456789abcdefghij\0klmnopqrstuvwxyz"s,
					"0123456789abcdefghij\0klmnopqrstuvwxyz"s},
		FToUtf8Case{"ZeroAfterLongTwoByte", u"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\0\u00e9"s,
					"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\0\xC3\xA9"s},
		FToUtf8Case{"Mixed", u"a\u00e9\u20ac\xD83D\xDE00z"s, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"s},
		// A block of eight, then a tail that is not ASCII: measuring it once offset the null output pointer.
		FToUtf8Case{"AsciiBlockThenTwoByteTail", u"aaaaaaaa\u00e9"s, "aaaaaaaa\xC3\xA9"s}),
	[](const testing::TestParamInfo<FToUtf8Case>& Info) { return std::string(Info.param.Name); });

// The bulk path handles ASCII in blocks; a special code unit at every offset of a long text must come out the same.
TEST(FToUtf8, SpecialUnitAtEveryOffset_MatchesPiecewiseConversion)
{
	// Pairs each special piece with the bytes it must become, so the expected text can be put
	// together without the reference encoder.
	const std::vector<std::pair<std::u16string, std::string>> Specials = {{u"\u00e9"s, "\xC3\xA9"s},
																		  {u"\u20ac"s, "\xE2\x82\xAC"s},
																		  {u"\xD83D\xDE00"s, "\xF0\x9F\x98\x80"s},
																		  {u"\xD83D"s, "?"s},
																		  {u"\xDE00"s, "?"s},
																		  {u"\uffff"s, "?"s},
																		  {u"\u0080"s, "\xC2\x80"s},
																		  {u"\x7f"s, "\x7f"s}};
	const std::string Ascii = "The quick brown fox jumps over the lazy dog";
	// Widening char by char is correct only because the sentence is plain ASCII.
	const std::u16string Ascii16(Ascii.begin(), Ascii.end());
	// The end of the text counts as an offset too, so a special unit is also tried with nothing
	// after it.
	for (size_t Offset = 0; Offset <= Ascii.size(); ++Offset)
	{
		for (const auto& [Units, Bytes] : Specials)
		{
			const std::u16string Source = Ascii16.substr(0, Offset) + Units + Ascii16.substr(Offset);
			EXPECT_EQ(Utf8Of(Source), Ascii.substr(0, Offset) + Bytes + Ascii.substr(Offset))
				<< "special " << Hex(Units) << " at offset " << Offset;
		}
		const std::u16string WithZero = Ascii16.substr(0, Offset) + u'\0' + Ascii16.substr(Offset);
		EXPECT_EQ(Utf8Of(WithZero), Ascii.substr(0, Offset) + '\0' + Ascii.substr(Offset))
			<< "zero at offset " << Offset;
	}
}

// Blocks are eight code units; texts of lengths around one and two blocks and around the 48 units of the short
// ASCII path, each filled with units of one width, with a zero, a surrogate pair, a lone surrogate or a
// noncharacter at offsets next to the block edges.
TEST(FToUtf8, BlockEdges_MatchTheReference)
{
	// One fill of one byte per unit, two of two bytes and two of three, with U+07FF and U+0800 on
	// either side of the step from two to three.
	const std::vector<std::u16string> Fills = {u"a"s, u"\u00e9"s, u"\u4e2d"s, u"\u07ff"s, u"\u0800"s};
	const std::vector<std::u16string> Specials = {u"\0"s,	  u"\xD83D\xDE00"s, u"\xD83D"s, u"\xDE00"s,	  u"\ufffe"s,
												  u"\uffff"s, u"\u00e9"s,		u"\u4e2d"s, u"\0\xDE00"s, u"\xD83D\0"s};
	for (const size_t Length : {1, 2, 3, 7, 8, 9, 15, 16, 17, 23, 24, 25, 33, 40, 47, 48, 49})
	{
		for (const std::u16string& Fill : Fills)
		{
			const std::u16string Plain = Repeat(Fill, Length);
			EXPECT_TRUE(ConvertsIntoEitherBound(Plain, ReferenceUtf8(Plain)));
			EXPECT_EQ(StringConv::UTF8Length(Plain.data(), static_cast<int32>(Length)),
					  static_cast<int32>(ReferenceUtf8(Plain).size()));
			// The last entry puts the special at the very end of the text. It relies on Length
			// being at least 1, as zero would wrap around.
			for (const size_t Offset : {size_t{0}, size_t{1}, size_t{6}, size_t{7}, size_t{8}, size_t{9}, size_t{14},
										size_t{15}, size_t{16}, Length - 1})
			{
				// Short texts do not reach the larger offsets.
				if (Offset >= Length)
				{
					continue;
				}
				for (const std::u16string& Special : Specials)
				{
					// The special units replace the fill from Offset, so a pair can straddle the block edge.
					std::u16string Source = Plain;
					// Only as many units are replaced as remain, but the whole special goes in, so
					// the text can grow by one. With Length 8 and Offset 7, a pair replaces one
					// unit, makes the text nine units long and lies across the edge between the
					// first two blocks.
					Source.replace(Offset, std::min(Special.size(), Length - Offset), Special);
					const std::string Expected = ReferenceUtf8(Source);
					EXPECT_TRUE(ConvertsIntoEitherBound(Source, Expected)) << "offset " << Offset;
					EXPECT_EQ(StringConv::UTF8Length(Source.data(), static_cast<int32>(Source.size())),
							  static_cast<int32>(Expected.size()))
						<< Hex(Source);
				}
			}
		}
	}
}

// Random texts over every kind of code unit, the zero among them, against the reference.
TEST(FToUtf8, RandomTexts_MatchTheReference)
{
	// The fixed seed repeats the same texts on each run with the same standard library, so the
	// round number in a failure message can be used to find the text again.
	std::mt19937 Random(20240611);
	const auto Draw = [&Random](uint32 Low, uint32 High)
	{ return static_cast<char16_t>(std::uniform_int_distribution<uint32>(Low, High)(Random)); };
	for (int32 Round = 0; Round < 20000; ++Round)
	{
		// Mostly one kind per text, as real text is, with every kind mixed in now and then.
		const uint32 MainKind = Random() % 4;
		// Counts draws, not units: a draw that adds a surrogate pair contributes two.
		const size_t Length = Random() % 48;
		std::u16string Source;
		for (size_t Index = 0; Index < Length; ++Index)
		{
			// Six draws in eight use the text's main kind, 0 to 3; the others pick evenly from
			// kinds 4 to 8. Kind 4 shares the pair branch, so pairs turn up in any sort of text.
			const uint32 Kind = Random() % 8 < 6 ? MainKind : 4 + Random() % 5;
			switch (Kind)
			{
				case 0:
					Source += Draw(1, 0x7F);
					break;
				case 1:
					Source += Draw(0x80, 0x7FF);
					break;
				case 2:
					// The range takes in surrogates and the two noncharacters as well, so this
					// kind is not purely three-byte text.
					Source += Draw(0x800, 0xFFFF);
					break;
				case 3:
				case 4:
					Source += Draw(0xD800, 0xDBFF);
					Source += Draw(0xDC00, 0xDFFF);
					break;
				case 5:
					// Usually a lone surrogate, though two neighbours can happen to form a valid
					// pair. The reference reads the finished text, so the expected bytes stay
					// right either way.
					Source += Draw(0xD800, 0xDFFF);
					break;
				case 6:
					Source += Draw(0xFFFE, 0xFFFF);
					break;
				case 7:
					Source += u'\0';
					break;
				default:
					Source += Draw(0, 0xFFFF);
					break;
			}
		}
		const std::string Expected = ReferenceUtf8(Source);
		// ASSERT ends the test at the first bad text, where EXPECT could report thousands.
		ASSERT_TRUE(ConvertsIntoEitherBound(Source, Expected)) << "round " << Round;
		ASSERT_EQ(StringConv::UTF8Length(Source.data(), static_cast<int32>(Source.size())),
				  static_cast<int32>(Expected.size()))
			<< Hex(Source);
		ASSERT_EQ(Hex(Utf8Of(Source)), Hex(Expected));
	}
}

TEST(FToUtf8, OneBufferServesManyStrings)
{
	const std::vector<FString> Strings = {FString(TEXT("first, rather long string of plain text")),
										  FString(TEXT("\u00e9t\u00e9")), FString(TEXT("")), FString(TEXT("x"))};
	// Room for 64 code units at the worst case; the longest string above has 39.
	std::vector<ANSICHAR> Buffer(64 * StringConv::MaxUTF8BytesPerTCHAR);
	// Taken after the strings are built, so that their own heap blocks belong to the baseline.
	const int64 BlocksBefore = FMemoryCounters::GetLiveBlocks();
	std::vector<std::string> Converted;
	for (const FString& Str : Strings)
	{
		// The returned count marks the end of the text, so bytes left over from a longer, earlier
		// string do no harm.
		const int32 Written = StringConv::TCHARToUTF8(reinterpret_cast<UTF8CHAR*>(Buffer.data()), *Str, Str.Len());
		Converted.emplace_back(Buffer.data(), static_cast<size_t>(Written));
	}
	EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), BlocksBefore) << "the low-level conversion allocates nothing";
	EXPECT_EQ(Converted,
			  (std::vector<std::string>{"first, rather long string of plain text", "\xC3\xA9t\xC3\xA9", "", "x"}));
}

struct FBoundaryCase
{
	const char* Name;
	std::u16string Source;
	// Length of the UTF-8 text without its terminator.
	int32 ExpectedBytes;
	// Blocks the converter may hold while alive: 0 when the text fits in place, 1 when it does
	// not.
	int64 ExpectedHeapBlocks;
};

void PrintTo(const FBoundaryCase& Case, std::ostream* Os)
{
	*Os << Case.Name;
}

class FToUtf8BoundaryTest : public FEngineHeapTest, public testing::WithParamInterface<FBoundaryCase>
{
};

// 128 bytes, terminator included, fit in place: 127 bytes of text do, 128 take one heap block.
TEST_P(FToUtf8BoundaryTest, HeapOnlyBeyondInlineBuffer)
{
	const FBoundaryCase& Case = GetParam();
	{
		const FTCHARToUTF8 Conv(Case.Source.data(), static_cast<int32>(Case.Source.size()));
		EXPECT_EQ(Conv.Length(), Case.ExpectedBytes);
		// The terminator lies one past the reported length, both in place and on the heap.
		EXPECT_EQ(Conv.Get()[Conv.Length()], u8'\0');
		EXPECT_EQ(BlocksSince(), Case.ExpectedHeapBlocks);
		EXPECT_EQ(std::string(reinterpret_cast<const char*>(Conv.Get()), static_cast<size_t>(Conv.Length())),
				  ReferenceUtf8(Case.Source));
	}
	EXPECT_EQ(BlocksSince(), 0) << "the heap block is freed exactly once";
}

// The rows sit on either side of the limit for several widths: 42 three-byte units give 126 bytes,
// so one more letter still fits and two do not; 31 pairs give 124, so three letters fit and four
// do not. The last two rows show that an embedded zero takes up a byte: 63 + 1 + 63 = 127.
INSTANTIATE_TEST_SUITE_P(
	Cases, FToUtf8BoundaryTest,
	testing::Values(FBoundaryCase{"Ascii127", Repeat(u"a", 127), 127, 0},
					FBoundaryCase{"Ascii128", Repeat(u"a", 128), 128, 1},
					FBoundaryCase{"Ascii1000", Repeat(u"a", 1000), 1000, 1},
					FBoundaryCase{"ThreeByte126", Repeat(u"\u20ac", 42), 126, 0},
					FBoundaryCase{"ThreeByte126PlusOne", Repeat(u"\u20ac", 42) + u"a", 127, 0},
					FBoundaryCase{"ThreeByte126PlusTwo", Repeat(u"\u20ac", 42) + u"ab", 128, 1},
					FBoundaryCase{"FourByte124PlusThree", Repeat(u"\xD83D\xDE00", 31) + u"abc", 127, 0},
					FBoundaryCase{"FourByte124PlusFour", Repeat(u"\xD83D\xDE00", 31) + u"abcd", 128, 1},
					FBoundaryCase{"ZeroCountsAsAByte", Repeat(u"a", 63) + u'\0' + Repeat(u"b", 63), 127, 0},
					FBoundaryCase{"ZeroCountsAsAByteOnTheHeap", Repeat(u"a", 64) + u'\0' + Repeat(u"b", 63), 128, 1}),
	[](const testing::TestParamInfo<FBoundaryCase>& Info) { return std::string(Info.param.Name); });

struct FFromUtf8Case
{
	const char* Name;
	std::string Source;
	std::u16string Expected;
};

void PrintTo(const FFromUtf8Case& Case, std::ostream* Os)
{
	*Os << Case.Name;
}

class FFromUtf8Test : public FEngineHeapTest, public testing::WithParamInterface<FFromUtf8Case>
{
};

TEST_P(FFromUtf8Test, ReplacesEachMaximalInvalidSubsequence)
{
	const FFromUtf8Case& Case = GetParam();
	EXPECT_EQ(Hex(Utf16Of(Case.Source)), Hex(Case.Expected));
	// The measured length must count replacement characters and both halves of a surrogate pair,
	// just as the conversion writes them.
	EXPECT_EQ(StringConv::TCHARLength(Case.Source.data(), static_cast<int32>(Case.Source.size())),
			  static_cast<int32>(Case.Expected.size()));
}

// The number of replacements is what matters here. In F4 90 80 80 the second byte is out of range
// for F4, so the lead stands alone and each of the three continuation bytes is replaced too, four
// in all. In E2 82 C3 A9 the first two bytes are a valid start cut short, so they share one
// replacement, and C3 A9 still decodes.
INSTANTIATE_TEST_SUITE_P(Cases, FFromUtf8Test,
						 testing::Values(
							 // Well-formed.
							 FFromUtf8Case{"Ascii", "Quillmere"s, u"Quillmere"s},
							 FFromUtf8Case{"TwoByte", "\xC3\xA9"s, u"\u00e9"s},
							 FFromUtf8Case{"ThreeByte", "\xE2\x82\xAC"s, u"\u20ac"s},
							 FFromUtf8Case{"FourByte", "\xF0\x9F\x98\x80"s, u"\xD83D\xDE00"s},
							 FFromUtf8Case{"MaxCodePoint", "\xF4\x8F\xBF\xBF"s, u"\xDBFF\xDFFF"s},
							 FFromUtf8Case{"NonCharacterKept", "\xEF\xBF\xBE"s, u"\ufffe"s},
							 FFromUtf8Case{"ZeroByteKept", "a\0b"s, u"a\0b"s},
							 // Bytes that cannot start a sequence.
							 FFromUtf8Case{"LoneContinuation", "\x80"s, u"\ufffd"s},
							 FFromUtf8Case{"TwoContinuations",
										   "a\x80\xBF"
										   "b"s,
										   u"a\ufffd\ufffdb"s},
							 FFromUtf8Case{"OverlongLeadC0", "\xC0\xAF"s, u"\ufffd\ufffd"s},
							 FFromUtf8Case{"OverlongLeadC1", "\xC1\xBF"s, u"\ufffd\ufffd"s},
							 FFromUtf8Case{"LeadF5", "\xF5\x80\x80\x80"s, u"\ufffd\ufffd\ufffd\ufffd"s},
							 FFromUtf8Case{"LeadFF", "\xFF"s, u"\ufffd"s},
							 // A lead byte whose second byte is out of its range stands alone.
							 FFromUtf8Case{"OverlongThreeByte", "\xE0\x80\xAF"s, u"\ufffd\ufffd\ufffd"s},
							 FFromUtf8Case{"EncodedSurrogate", "\xED\xA0\x80"s, u"\ufffd\ufffd\ufffd"s},
							 FFromUtf8Case{"OverlongFourByte", "\xF0\x8F\xBF\xBF"s, u"\ufffd\ufffd\ufffd\ufffd"s},
							 FFromUtf8Case{"AboveMaxCodePoint", "\xF4\x90\x80\x80"s, u"\ufffd\ufffd\ufffd\ufffd"s},
							 // Truncated sequences give one replacement for what they have.
							 FFromUtf8Case{"TruncatedTwoByteAtEnd", "a\xC3"s, u"a\ufffd"s},
							 FFromUtf8Case{"TruncatedThreeByteAtEnd", "\xE2\x82"s, u"\ufffd"s},
							 FFromUtf8Case{"TruncatedFourByteThenAscii",
										   "\xF0\x9F\x98"
										   "a"s,
										   u"\ufffda"s},
							 FFromUtf8Case{"TruncatedThenValid", "\xE2\x82\xC3\xA9"s, u"\ufffd\u00e9"s},
							 // The Unicode standard's example of maximal subparts.
							 FFromUtf8Case{"StandardExample", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64"s,
										   u"a\ufffd\ufffd\ufffdb\ufffdc\ufffd\ufffdd"s},
							 FFromUtf8Case{"InvalidInsideLongAscii", "0123456789abcdefghij\x80klmnopqrstuvwxyz0123"s,
										   u"0123456789abcdefghij\ufffdklmnopqrstuvwxyz0123"s}),
						 [](const testing::TestParamInfo<FFromUtf8Case>& Info)
						 { return std::string(Info.param.Name); });

TEST(FFromUtf8, EveryScalarValue_RoundTrips)
{
	std::u16string All;
	for (uint32 CodePoint = 1; CodePoint <= 0x10FFFF; ++CodePoint)
	{
		// These values turn into question marks on the way to UTF-8 and could not come back.
		if ((CodePoint >= 0xD800 && CodePoint <= 0xDFFF) || CodePoint == 0xFFFE || CodePoint == 0xFFFF)
		{
			continue;
		}
		if (CodePoint < 0x10000)
		{
			All += static_cast<char16_t>(CodePoint);
		}
		else
		{
			// Splits the offset above 0x10000 into two groups of ten bits: U+1F600 leaves 0xF600,
			// which gives D800 + 3D and DC00 + 200.
			All += static_cast<char16_t>(0xD800 + ((CodePoint - 0x10000) >> 10));
			All += static_cast<char16_t>(0xDC00 + ((CodePoint - 0x10000) & 0x3FF));
		}
	}
	// A plain comparison inside EXPECT_TRUE, because EXPECT_EQ would try to print about two
	// million code units on failure.
	EXPECT_TRUE(Utf16Of(Utf8Of(All)) == All);
}

TEST(FFromUtf8, HeapOnlyBeyondInlineBuffer)
{
	const int64 BlocksBefore = FMemoryCounters::GetLiveBlocks();
	{
		// The inline buffer holds 128 code units with the terminator, so 127 letters just fit. The
		// source string is a temporary that is gone by the next line, so the later checks read the
		// converter's own storage.
		const FUTF8ToTCHAR InPlace(std::string(127, 'a').c_str());
		EXPECT_EQ(InPlace.Length(), 127);
		EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), BlocksBefore);
		const FUTF8ToTCHAR OnHeap(std::string(128, 'a').c_str());
		EXPECT_EQ(OnHeap.Length(), 128);
		EXPECT_EQ(OnHeap.Get()[128], TEXT('\0'));
		// Only the second converter adds a block; the first is still alive and holds none.
		EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), BlocksBefore + 1);
	}
	EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), BlocksBefore);
}

TEST(FFromUtf8, ZeroByteSurvivesIntoEngineString)
{
	const std::string Bytes = "a\0b"s;
	const FUTF8ToTCHAR Conv(Bytes.data(), static_cast<int32>(Bytes.size()));
	// Passing the length carries the embedded zero into the engine string, which a constructor
	// reading up to a zero would cut to one character.
	const FString Str(Conv.Length(), Conv.Get());
	EXPECT_EQ(Str.Len(), 3);
	EXPECT_EQ(Str[1], TEXT('\0'));
	EXPECT_EQ(FUTF8ToTCHAR(Bytes.c_str()).Length(), 1) << "the zero-terminated form stops at the zero byte";
}
} // namespace
