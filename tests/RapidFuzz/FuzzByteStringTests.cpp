// The UTF-8 byte strings that the scorers read: the engine's conversion cut at the first zero, both sign views.
#include "FuzzByteString.h"
#include "FuzzTestSupport.h"

#include <string>
#include <vector>

namespace
{
// Copies Num() bytes by length instead of stopping at a terminator, so a zero byte left inside the
// result would show up as a difference from the expected string.
std::string Bytes(const FFuzzByteString& Str)
{
	return std::string(reinterpret_cast<const char*>(Str.UnsignedBegin()), static_cast<size_t>(Str.Num()));
}

// Gives Unit Count times over, and an empty string when Count is zero or less. RepeatBytes does
// the same for the expected bytes, so "abcd" 80 times gives 320 characters here and 320 bytes
// there.
FString Repeat(const TCHAR* Unit, int32 Count)
{
	FString Out;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Out += Unit;
	}
	return Out;
}

std::string RepeatBytes(const char* Unit, int32 Count)
{
	std::string Out;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Out += Unit;
	}
	return Out;
}

struct FConversionRow
{
	const char* Name;
	FString Source;
	std::string Expected;
};

// GoogleTest prints a row through this overload, and PrintToStringParamName takes the case name
// from it. Row names must therefore be unique and hold only letters, digits and underscores.
void PrintTo(const FConversionRow& Row, std::ostream* Os)
{
	*Os << Row.Name;
}

class FuzzByteStringConversion : public testing::TestWithParam<FConversionRow>
{
};

TEST_P(FuzzByteStringConversion, Bytes_AreTheEngineConversionUpToTheFirstZero)
{
	const FConversionRow& Row = GetParam();
	// The temporary lives until the end of the full expression, and Bytes returns its own copy, so
	// nothing points into the object once it is gone.
	EXPECT_EQ(Bytes(FFuzzByteString(Row.Source)), Row.Expected);
}

// A high surrogate forms a pair only with a low one right after it, and 'x' is none. The closing 0
// ends the string that FString reads from the array.
const TCHAR UnpairedHigh[] = {0xD83D, 'x', 0};
const TCHAR UnpairedLow[] = {'x', 0xDE00, 0};
const TCHAR Nonchars[] = {0xFFFE, 0xFFFF, 0};

// The heap row has 150 bytes before its zero and the long ASCII row 320, both above the 127 that
// fit without a heap block, so both kinds of storage are covered.
INSTANTIATE_TEST_SUITE_P(Rows, FuzzByteStringConversion,
						 testing::Values(FConversionRow{"Empty", FString(), ""},
										 // One byte
										 FConversionRow{"Ascii", Text("Hello"), "Hello"},
										 // Two bytes
										 FConversionRow{"LatinSmallEWithAcute", Text("\xC3\xA9"), "\xC3\xA9"},
										 // Three bytes
										 FConversionRow{"CjkIdeograph", Text("\xE4\xB8\xAD"), "\xE4\xB8\xAD"},
										 FConversionRow{"NoBreakSpaceBetweenLetters",
														Text("a\xC2\xA0"
															 "b"),
														"a\xC2\xA0"
														"b"},
										 // Four bytes, from a surrogate pair
										 FConversionRow{"GrinningFace", Text("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80"},
										 // No UTF-8 form: one question mark each
										 FConversionRow{"UnpairedHighSurrogate", FString(UnpairedHigh), "?x"},
										 FConversionRow{"UnpairedLowSurrogate", FString(UnpairedLow), "x?"},
										 FConversionRow{"NoncharactersFFFEAndFFFF", FString(Nonchars), "??"},
										 // Text after a zero character takes no part, though the engine converts it
										 FConversionRow{"ZeroInside", Text(std::string_view("ab\0cd", 5)), "ab"},
										 FConversionRow{"ZeroFirst", Text(std::string_view("\0cd", 3)), ""},
										 FConversionRow{"ZeroLast", Text(std::string_view("ab\0", 3)), "ab"},
										 FConversionRow{"ZeroAfterTextOnTheHeap",
														Text(RepeatBytes("\xE4\xB8\xAD", 50) + std::string("\0cd", 3)),
														RepeatBytes("\xE4\xB8\xAD", 50)},
										 FConversionRow{"LongAsciiBeyondTheWorstCaseBound", Repeat(TEXT("abcd"), 80),
														RepeatBytes("abcd", 80)}),
						 testing::PrintToStringParamName());

TEST(FuzzByteString, SignedView_HoldsTheSameBytesWithHighBytesNegative)
{
	const FFuzzByteString Str(Text("a\xC3\xA9"));
	ASSERT_EQ(Str.Num(), 3);
	const std::vector<int8> Signed(Str.SignedBegin(), Str.SignedEnd());
	const std::vector<uint8> Unsigned(Str.UnsignedBegin(), Str.UnsignedEnd());
	// The same bytes read as int8 lose 256 when the top bit is set: 0xC3 is 195 and gives -61,
	// 0xA9 is 169 and gives -87.
	EXPECT_EQ(Signed, (std::vector<int8>{'a', -61, -87}));
	EXPECT_EQ(Unsigned, (std::vector<uint8>{'a', 0xC3, 0xA9}));
}

class FuzzByteStringHeap : public FEngineHeapTest
{
};

TEST_F(FuzzByteStringHeap, TextUpTo127Bytes_TakesNoHeap_LongerTakesOneBlockThatGoesWithTheObject)
{
	const FString Fits = Repeat(TEXT("a"), 127);
	const FString Longer = Repeat(TEXT("a"), 128);
	// The two source strings hold blocks of their own, so the baseline is taken after they are
	// built. Later counts then show only what the byte strings add.
	const int64 BlocksOfTheTexts = BlocksSince();
	{
		const FFuzzByteString Str(Fits);
		EXPECT_EQ(BlocksSince(), BlocksOfTheTexts);
		EXPECT_EQ(Str.Num(), 127);
	}
	{
		const FFuzzByteString Str(Longer);
		EXPECT_EQ(BlocksSince(), BlocksOfTheTexts + 1);
		EXPECT_EQ(Str.Num(), 128);
	}
	// The inner scope has ended the longer object, so a count still above the baseline here would
	// mean that its block was not freed.
	EXPECT_EQ(BlocksSince(), BlocksOfTheTexts);
}
} // namespace
