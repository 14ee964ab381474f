// The UTF-8 byte strings that the scorers read: the engine's conversion, both sign views, reused storage.
#include "FuzzByteString.h"
#include "FuzzTestSupport.h"

#include <string>
#include <vector>

namespace
{
std::string EngineConversion(const FString& Str)
{
	const FTCHARToUTF8 Conv(*Str, Str.Len());
	return std::string(Conv.Get(), static_cast<size_t>(Conv.Length()));
}

std::string Bytes(const FFuzzByteString& Str)
{
	return std::string(reinterpret_cast<const char*>(Str.UnsignedBegin()), static_cast<size_t>(Str.Num()));
}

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

void PrintTo(const FConversionRow& Row, std::ostream* Os)
{
	*Os << Row.Name;
}

class FuzzByteStringConversion : public testing::TestWithParam<FConversionRow>
{
};

TEST_P(FuzzByteStringConversion, Assign_GivesTheEngineConversionUpToTheFirstZero)
{
	const FConversionRow& Row = GetParam();
	const FFuzzByteString Fresh(Row.Source);
	EXPECT_EQ(Bytes(Fresh), Row.Expected);
	EXPECT_EQ(Bytes(Fresh), EngineConversion(Row.Source));

	// Reassigned after a longer text, the bytes are exactly the new text's.
	FFuzzByteString Reused(Repeat(TEXT("\u4E2D"), 400));
	Reused.Assign(Row.Source);
	EXPECT_EQ(Bytes(Reused), Row.Expected);
}

const TCHAR UnpairedHigh[] = {0xD83D, 'x', 0};
const TCHAR UnpairedLow[] = {'x', 0xDE00, 0};
const TCHAR Nonchars[] = {0xFFFE, 0xFFFF, 0};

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
										 // Text after a zero character takes no part
										 FConversionRow{"ZeroInside", Text(std::string_view("ab\0cd", 5)), "ab"},
										 FConversionRow{"ZeroFirst", Text(std::string_view("\0cd", 3)), ""},
										 FConversionRow{"LongAsciiBeyondTheWorstCaseBound", Repeat(TEXT("abcd"), 80),
														RepeatBytes("abcd", 80)}),
						 testing::PrintToStringParamName());

TEST(FuzzByteString, SignedView_HoldsTheSameBytesWithHighBytesNegative)
{
	const FFuzzByteString Str(Text("a\xC3\xA9"));
	ASSERT_EQ(Str.Num(), 3);
	const std::vector<int8> Signed(Str.SignedBegin(), Str.SignedEnd());
	const std::vector<uint8> Unsigned(Str.UnsignedBegin(), Str.UnsignedEnd());
	EXPECT_EQ(Signed, (std::vector<int8>{'a', -61, -87}));
	EXPECT_EQ(Unsigned, (std::vector<uint8>{'a', 0xC3, 0xA9}));
}

class FuzzByteStringHeap : public FEngineHeapTest
{
};

TEST_F(FuzzByteStringHeap, TextsThatFitInPlace_TakeNoHeap)
{
	// 240 ASCII code units could take 720 bytes at worst; the exact 240 still fit in place.
	const FString Long = Repeat(TEXT("abc"), 80);
	const FString Short = Text("Kalin Martenvos \xC3\xA9\xE4\xB8\xAD");
	const int64 BlocksOfTheTexts = BlocksSince();

	FFuzzByteString Str;
	for (int32 Round = 0; Round < 3; ++Round)
	{
		Str.Assign(Long);
		Str.Assign(Short);
	}
	EXPECT_EQ(BlocksSince(), BlocksOfTheTexts);
	EXPECT_EQ(Str.Num(), 21);
}

TEST_F(FuzzByteStringHeap, LongerText_TakesOneBlockThatServesShorterTextsAndGoesWithTheObject)
{
	const FString Longer = Repeat(TEXT("\u4E2D"), 300);
	const FString Long = Repeat(TEXT("\u4E2D"), 200);
	const int64 BlocksOfTheTexts = BlocksSince();
	{
		FFuzzByteString Str;
		Str.Assign(Longer);
		EXPECT_EQ(BlocksSince(), BlocksOfTheTexts + 1);
		EXPECT_EQ(Str.Num(), 900);
		Str.Assign(Long);
		Str.Assign(Text("abc"));
		Str.Assign(Long);
		EXPECT_EQ(BlocksSince(), BlocksOfTheTexts + 1);
		EXPECT_EQ(Bytes(Str), EngineConversion(Long));
	}
	EXPECT_EQ(BlocksSince(), BlocksOfTheTexts);
}

TEST_F(FuzzByteStringHeap, EverLongerTexts_GrowTheStorageGeometrically)
{
	// A search whose candidates each run a byte longer than the last must not reallocate for every one of them.
	FFuzzByteString Str;
	Str.Assign(Repeat(TEXT("a"), 600));
	Str.Assign(Repeat(TEXT("a"), 601));
	const int64 BytesAfterGrowing = FMemory::GetLiveBytes();
	for (int32 Length = 602; Length <= 1200; ++Length)
	{
		const FString Candidate = Repeat(TEXT("a"), Length);
		const int64 BytesOfCandidate = FMemory::GetLiveBytes() - BytesAfterGrowing;
		Str.Assign(Candidate);
		ASSERT_EQ(FMemory::GetLiveBytes() - BytesOfCandidate, BytesAfterGrowing) << "grew again at " << Length;
	}
}
} // namespace
