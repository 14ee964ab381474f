// Quillmere tests: the string helpers of QelUtils, called through their thunks.

#include "QelUtilsTestCalls.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{

// Checks the decoding of backslash escapes, the cutting of a string into pieces and four
// one-character constants. Tables state exact results for edge cases, while random runs with fixed
// seeds check properties that must hold whatever the input, such as a result no longer than its
// input. Inputs are built with MakeString and results read back with ToU16; both work by length,
// so zero code units survive the trip and can be tested.
struct FEscapeCase
{
	const char* Name;
	std::u16string Input;
	std::u16string Expected;
};

// Without this overload GoogleTest would show the parameter as raw bytes, strings and all.
void PrintTo(const FEscapeCase& Case, std::ostream* Os)
{
	*Os << Case.Name;
}

class EscapeToStringTest : public testing::TestWithParam<FEscapeCase>
{
};

TEST_P(EscapeToStringTest, DecodesAsTheScanDoes)
{
	const FEscapeCase& Case = GetParam();
	const FString Result = QelTest::EscapeToString(QelTest::MakeString(Case.Input));
	// The input is printed in escaped form, so control characters and lone surrogates stay
	// readable in a failure.
	EXPECT_EQ(QelTest::ToU16(Result), Case.Expected) << "input " << testing::PrintToString(Case.Input);
}

// clang-format off
const FEscapeCase EscapeCases[] = {
	// Nothing to decode
	{"Empty", u"", u""},
	{"NoBackslash", u"Quill mere", u"Quill mere"},
	{"TrailingBackslash", u"ab\\", u"ab\\"},
	{"ThreeBackslashesGiveTwo", u"\\\\\\", u"\\\\"},
	{"ZeroCodeUnitInInputIsDropped", std::u16string(u"a\0b", 3), u"ab"},

	// One-letter escapes
	{"EveryLetterEscape", u"\\\"\\'\\\\\\a\\b\\f\\n\\r\\s\\t\\v", u"\"'\\\a\b\f\n\r \t\v"},
	{"BackslashZeroGivesNothing", u"a\\0b", u"ab"},
	{"UnknownLetterPassesThrough", u"\\q", u"\\q"},
	{"LettersAreCaseSensitive", u"\\X\\N\\T", u"\\X\\N\\T"},
	{"BackslashSpacePassesThrough", u"\\ ", u"\\ "},
	{"ScanResumesAfterUnknownLetter", u"\\q\\n", u"\\q\n"},
	{"BackslashBeforeZeroCodeUnitPassesThroughWithoutIt", std::u16string(u"\\\0a", 3), u"\\a"},

	// \x: two digits
	{"HexTwoDigits", u"\\x41", u"A"},
	{"HexUpperCaseDigits", u"\\xFF", u"\u00FF"},
	{"HexNonDigitCountsAsZeroLast", u"\\x4g", u"\u0040"},
	{"HexNonDigitCountsAsZeroFirst", u"\\xg4", u"\u0004"},
	{"HexAllZeroPassesThrough", u"\\x00", u"\\x00"},
	{"HexNoDigitsPassesThrough", u"\\xzz", u"\\xzz"},
	{"HexZeroValueRescansDigits", u"\\x0\\n", u"\\x0\n"},
	{"HexOneDigitAtEndPassesThrough", u"ab\\x4", u"ab\\x4"},
	{"HexTwoDigitsAtEndDecoded", u"ab\\x41", u"abA"},
	{"HexZeroCodeUnitEndsDigits", std::u16string(u"\\x4\0" u"1", 5), u"\u0004" u"1"},
	{"HexLeadingZeroCodeUnitPassesThrough", std::u16string(u"\\x\0" u"1z", 5), u"\\x1z"},
	// A non-zero value consumes all its digit positions, a backslash among them included.
	{"HexNonZeroConsumesBackslashAmongDigits", u"\\x1\\n", u"\u0010n"},

	// \u: four digits
	{"UnicodeFourDigits", u"\\u00e9", u"\u00E9"},
	{"UnicodeSurrogatePair", u"\\uD83D\\uDE00", u"\U0001F600"},
	{"UnicodeThreeDigitsAtEndPassesThrough", u"\\u00e", u"\\u00e"},
	{"UnicodeAllZeroPassesThrough", u"\\u0000", u"\\u0000"},
	{"UnicodeLoneSurrogateAppended", u"\\uD800z", std::u16string{0xD800, u'z'}},

	// \U: eight digits
	{"LongUnicodeInBmp", u"\\U00000041", u"A"},
	{"LongUnicodeLargestCodeUnit", u"\\U0000FFFF", u"\uFFFF"},
	{"LongUnicodeAboveBmpGivesNothingAndConsumesTen", u"\\U0001F600z", u"z"},
	{"LongUnicodeAllOnesGivesNothing", u"\\UFFFFFFFF", u""},
	{"LongUnicodeJustAboveBmpGivesNothing", u"\\U00010000z", u"z"},
	// Zero-valued: only the backslash and letter are passed; the eight digits are scanned again.
	{"LongUnicodeZeroValueRescansDigits", u"\\U0000000\\n", u"\\U0000000\n"},
	// A zero code unit ends the digits early, yet all ten code units are consumed.
	{"LongUnicodeZeroCodeUnitEndsDigitsButTenConsumed", std::u16string(u"\\U0001\0F60z", 11), u"\u0001z"},
	{"LongUnicodeSevenDigitsAtEndPassesThrough", u"\\U0000041", u"\\U0000041"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, EscapeToStringTest, testing::ValuesIn(EscapeCases),
						 [](const testing::TestParamInfo<FEscapeCase>& Info) { return std::string(Info.param.Name); });

// Inputs dense in backslashes, escape letters, hexadecimal digits, zero code units and surrogates.
std::u16string RandomEscapeInput(std::mt19937& Random)
{
	// Repeats act as weights: 3 of the 20 entries are backslashes, so escapes are frequent, and 2
	// are the digit 0, so zero-valued escapes turn up as well.
	static const char16_t Alphabet[] = {u'\\', u'\\', u'\\', u'x', u'u', u'U', u'0', u'0',	 u'1',	 u'9',
										u'a',  u'F',  u'g',	 u'n', u'q', u' ', 0,	 0xD83D, 0xDE00, 0xFFFF};
	std::uniform_int_distribution<int> LengthDist(0, 40);
	// The upper bound is inclusive, hence the minus one.
	std::uniform_int_distribution<size_t> CharDist(0, std::size(Alphabet) - 1);
	std::u16string Input(LengthDist(Random), u' ');
	for (char16_t& Char : Input)
	{
		Char = Alphabet[CharDist(Random)];
	}
	return Input;
}

TEST(EscapeToString, RandomInput_ResultNoLongerAndFreeOfZeroCodeUnits)
{
	std::mt19937 Random(20240611);
	// Only general properties are checked here; the exact decoding is left to the table above.
	for (int32 Round = 0; Round < 20000; ++Round)
	{
		const std::u16string Input = RandomEscapeInput(Random);
		const std::u16string Result = QelTest::ToU16(QelTest::EscapeToString(QelTest::MakeString(Input)));
		// A decoded escape reads at least two code units and gives at most one, and other text is
		// copied or dropped, so the result cannot grow. A single reservation of the input's length
		// is enough because of this.
		ASSERT_LE(Result.size(), Input.size()) << "input " << testing::PrintToString(Input);
		// ToU16 copies by length, so a zero in the middle of the result would be kept and found
		// here.
		ASSERT_EQ(Result.find(u'\0'), std::u16string::npos) << "input " << testing::PrintToString(Input);
	}
}

TEST(EscapeToString, Result_KeepsTheOneReservationForTheInputLength)
{
	// A long input decoding to something much shorter: the result still holds exactly the capacity that one
	// reservation for the input's length gives, so it was neither grown nor reserved again.
	std::u16string Input;
	for (int32 Index = 0; Index < 300; ++Index)
	{
		// Each repeat is 17 code units and decodes to 3: the q, a newline and an A, with the last
		// escape giving nothing. The whole input is thus 5100 code units for a result of 900.
		Input += u"q\\n\\x41\\U0001F600";
	}
	// A string reserved for the same length serves as the yardstick, so any rounding the allocator
	// applies to the capacity affects both sides equally.
	FString Reserved;
	Reserved.Reserve(static_cast<int32>(Input.size()));

	const FString Result = QelTest::EscapeToString(QelTest::MakeString(Input));
	EXPECT_EQ(Result.GetCharArray().Max(), Reserved.GetCharArray().Max());

	// And an input that needs no reservation gets none.
	EXPECT_EQ(QelTest::EscapeToString(FString()).GetCharArray().Max(), 0);
}

// Expected is an empty list, not a list with one empty piece, when the input is empty or Length is
// not positive.
struct FSliceCase
{
	const char* Name;
	std::u16string Input;
	int32 Length;
	std::vector<std::u16string> Expected;
};

void PrintTo(const FSliceCase& Case, std::ostream* Os)
{
	*Os << Case.Name;
}

class SliceTest : public testing::TestWithParam<FSliceCase>
{
};

TEST_P(SliceTest, CutsIntoPiecesOfLength)
{
	const FSliceCase& Case = GetParam();
	const TArray<FString> Pieces = QelTest::Slice(QelTest::MakeString(Case.Input), Case.Length);
	std::vector<std::u16string> Got;
	for (const FString& Piece : Pieces)
	{
		Got.push_back(QelTest::ToU16(Piece));
	}
	// Comparing whole lists checks the number of pieces, their order and their content at once.
	EXPECT_EQ(Got, Case.Expected);
}

// clang-format off
const FSliceCase SliceCases[] = {
	{"ZeroLength_GivesEmptyArray", u"abc", 0, {}},
	{"NegativeLength_GivesEmptyArray", u"abc", -1, {}},
	{"MostNegativeLength_GivesEmptyArray", u"abc", INT32_MIN, {}},
	{"EmptyInput_GivesEmptyArray", u"", 3, {}},
	{"EmptyInputLargestLength_GivesEmptyArray", u"", INT32_MAX, {}},
	{"TenByThree_LastPieceShorter", u"0123456789", 3, {u"012", u"345", u"678", u"9"}},
	{"TenByFive_EvenPieces", u"0123456789", 5, {u"01234", u"56789"}},
	{"TenByOne", u"0123456789", 1, {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"}},
	{"TenByTen_OnePiece", u"0123456789", 10, {u"0123456789"}},
	{"TenByEleven_OnePiece", u"0123456789", 11, {u"0123456789"}},
	{"LargestLength_OnePiece", u"0123456789", INT32_MAX, {u"0123456789"}},
	{"SurrogatePairSplitByCodeUnit", u"a\U0001F600", 2, {u"a\xD83D", u"\xDE00"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, SliceTest, testing::ValuesIn(SliceCases),
						 [](const testing::TestParamInfo<FSliceCase>& Info) { return std::string(Info.param.Name); });

TEST(Slice, RandomInput_PiecesRejoinToInputAndHaveLength)
{
	std::mt19937 Random(611);
	std::uniform_int_distribution<int> InputLengthDist(0, 60);
	// Reaches below 1 and above the longest input of 60, so the empty result and the single piece
	// both occur.
	std::uniform_int_distribution<int> LengthDist(-3, 70);
	// Covers all code unit values, zero and lone surrogates included. It draws int because the
	// standard distribution is not defined for character types.
	std::uniform_int_distribution<int> CharDist(0, 0xFFFF);
	// Lengths so large that adding one to an input's length can pass the int32 limit.
	const int32 LargeLengths[] = {INT32_MAX, INT32_MAX - 1, 1 << 30};
	for (int32 Round = 0; Round < 5000; ++Round)
	{
		std::u16string Input(InputLengthDist(Random), u' ');
		for (char16_t& Char : Input)
		{
			Char = static_cast<char16_t>(CharDist(Random));
		}
		// Every tenth round takes a large length, each of the three in turn: round 0 uses the
		// first, 10 the second, 20 the third and 30 the first again.
		const int32 Length = Round % 10 == 0 ? LargeLengths[Round / 10 % 3] : LengthDist(Random);
		const int32 Len = static_cast<int32>(Input.size());

		const TArray<FString> Pieces = QelTest::Slice(QelTest::MakeString(Input), Length);
		SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(Input) << ", Length " << Length);

		// Has to come before the division below, which a Length of 0 would break.
		if (Length <= 0 || Len == 0)
		{
			ASSERT_EQ(Pieces.Num(), 0);
			continue;
		}
		// Division rounded up: 10 code units by 3 give (10 + 3 - 1) / 3 = 4 pieces. The sum is
		// made in int64 because with INT32_MAX it is 2147483656, beyond int32; the quotient is
		// then 1.
		ASSERT_EQ(Pieces.Num(), (static_cast<int64>(Len) + Length - 1) / Length);
		std::u16string Joined;
		for (int32 Index = 0; Index < Pieces.Num(); ++Index)
		{
			const int32 PieceLen = Pieces[Index].Len();
			ASSERT_GT(PieceLen, 0);
			// Only the last piece may be shorter than Length.
			if (Index + 1 < Pieces.Num())
			{
				ASSERT_EQ(PieceLen, Length);
			}
			else
			{
				ASSERT_LE(PieceLen, Length);
			}
			Joined += QelTest::ToU16(Pieces[Index]);
		}
		// Shows that no code unit was lost, repeated or moved, which the checks on the lengths
		// alone would not.
		ASSERT_EQ(Joined, Input);
	}
}

// Call is a plain function pointer, so one loop can cover the four helpers, which share a
// signature.
struct FConstantCase
{
	const char* Name;
	FString (*Call)();
	char16_t Expected;
};

TEST(StringConstants, EachIsOneCodeUnit)
{
	const FConstantCase Cases[] = {
		{"CarriageReturn", &QelTest::CarriageReturn, u'\r'},
		{"NewLine", &QelTest::NewLine, u'\n'},
		{"Space", &QelTest::Space, u' '},
		{"Tab", &QelTest::Tab, u'\t'},
	};
	for (const FConstantCase& Case : Cases)
	{
		// The expected string is one repeat of the character, so an extra code unit in the result
		// fails as surely as a wrong one.
		EXPECT_EQ(QelTest::ToU16(Case.Call()), std::u16string(1, Case.Expected)) << Case.Name;
	}
}

} // namespace
