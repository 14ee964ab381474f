/*
 * Tests FString by its text and its storage together: the length without the terminator, the
 * element count of the array underneath, the address of the buffer and the live heap blocks that
 * the fixture reports through BlocksSince. Each test builds its own strings, so none relies on
 * another having run. Substring extraction is driven by a table of FMidCase rows fed to one
 * parameterized test, and character search by a triple loop over length, position and wanted unit.
 */
#include "CoreTestSupport.h"

#include <climits>
#include <string>

namespace
{
using FStringTest = FEngineHeapTest;

TEST_F(FStringTest, StoredCount_IncludesTerminator_EmptyStoresNothing)
{
	const FString Empty;
	const FString FromEmptyLiteral(TEXT(""));
	const FString FromNull(static_cast<const TCHAR*>(nullptr));
	for (const FString* Str : {&Empty, &FromEmptyLiteral, &FromNull})
	{
		EXPECT_EQ(Str->GetCharArray().Num(), 0);
		EXPECT_EQ(Str->Len(), 0);
		EXPECT_TRUE(Str->IsEmpty());
		EXPECT_EQ((**Str)[0], TEXT('\0')) << "operator* is never null";
	}
	// All three strings are still alive here, so zero blocks means that none of them holds heap
	// memory.
	EXPECT_EQ(BlocksSince(), 0);

	const FString Text(TEXT("abc"));
	EXPECT_EQ(Text.Len(), 3);
	EXPECT_EQ(Text.GetCharArray().Num(), 4);
	EXPECT_EQ(Text[3], TEXT('\0'));
}

TEST_F(FStringTest, ConstructFromCount_KeepsZeroCodeUnits)
{
	const TCHAR Units[] = {TEXT('a'), TEXT('\0'), TEXT('b')};
	const FString Str(3, Units);
	EXPECT_EQ(Str.Len(), 3);
	EXPECT_EQ(Str[1], TEXT('\0'));
	// Both texts read "a" up to their first zero; only a comparison over the whole length of three
	// tells them apart.
	EXPECT_NE(Str, FString(TEXT("a")));
	EXPECT_EQ(FString(0, Units).GetCharArray().Num(), 0);
	EXPECT_EQ(FString(-5, Units).GetCharArray().Num(), 0);
}

TEST_F(FStringTest, Copy_SharesNothing_AndMoveEmptiesSource)
{
	FString Source(TEXT("shared?"));
	FString Copy(Source);
	EXPECT_EQ(Copy, Source);
	EXPECT_NE(*Copy, *Source);
	Copy[0] = TEXT('S');
	EXPECT_EQ(Source, TEXT("shared?"));

	FString Assigned(TEXT("a much longer previous value"));
	Assigned = Source;
	EXPECT_EQ(Assigned, Source);
	EXPECT_NE(*Assigned, *Source);

	FString Moved(std::move(Copy));
	EXPECT_EQ(Moved, TEXT("Shared?"));
	EXPECT_EQ(Copy.GetCharArray().Num(), 0);
	// Source, Assigned and Moved hold one block each; Copy holds none after the move.
	EXPECT_EQ(BlocksSince(), 3);
}

TEST_F(FStringTest, SelfAssignment_LeavesStringUnchanged)
{
	FString Str(TEXT("self"));
	const TCHAR* Storage = *Str;
	FString& Alias = Str;
	Str = Alias;
	EXPECT_EQ(Str, TEXT("self"));
	EXPECT_EQ(*Str, Storage);
	// The argument points into the string's own buffer, so the text would be lost if that buffer
	// were emptied or freed before it was read.
	Str = *Str;
	EXPECT_EQ(Str, TEXT("self"));
	Str = static_cast<FString&&>(Alias);
	EXPECT_EQ(Str, TEXT("self"));
}

TEST_F(FStringTest, Reserve_MakesRoomWithoutChangingText)
{
	FString Str;
	Str.Reserve(0);
	EXPECT_EQ(BlocksSince(), 0) << "no reservation for zero code units";
	Str.Reserve(10);
	// Ten code units need an eleventh element for the terminator.
	EXPECT_GE(Str.GetCharArray().Max(), 11);
	EXPECT_EQ(Str.Len(), 0);
	const TCHAR* Storage = Str.GetCharArray().GetData();
	// The loop runs over the literal's own terminating zero too, so it makes eleven calls; the
	// last one must add nothing for the text to match.
	for (TCHAR Char : u"0123456789")
	{
		Str.AppendChar(Char);
	}
	EXPECT_EQ(Str, TEXT("0123456789"));
	EXPECT_EQ(Str.GetCharArray().GetData(), Storage) << "appends within the reservation never grow the string";
}

TEST_F(FStringTest, AppendChar_IgnoresZeroCodeUnit)
{
	FString Empty;
	Empty.AppendChar(TEXT('\0'));
	EXPECT_EQ(Empty.GetCharArray().Num(), 0) << "an empty string stays without storage";

	FString Str(TEXT("ab"));
	Str.AppendChar(TEXT('\0'));
	EXPECT_EQ(Str.Len(), 2);
	EXPECT_EQ(Str.GetCharArray().Num(), 3);
	Str.AppendChar(TEXT('c'));
	Str += TEXT('\0');
	Str += TEXT('d');
	EXPECT_EQ(Str, TEXT("abcd"));
	EXPECT_EQ(Str.GetCharArray().Last(), TEXT('\0'));
}

TEST_F(FStringTest, Append_FromItself_CopiesOriginalText)
{
	FString Str(TEXT("abc"));
	// Source and destination are one buffer, which may move as it grows, and the count to copy
	// must be the one from before the append.
	Str += Str;
	EXPECT_EQ(Str, TEXT("abcabc"));
	// Takes two units from index 1 of "abcabc", which are "bc", out of the very buffer being
	// extended.
	Str.Append(*Str + 1, 2);
	EXPECT_EQ(Str, TEXT("abcabcbc"));
	Str += TEXT("!");
	EXPECT_EQ(Str, TEXT("abcabcbc!"));
}

struct FMidCase
{
	const char* Name;
	int32 Start;
	int32 Count;
	const TCHAR* Expected;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it a failure would show the struct's raw bytes.
void PrintTo(const FMidCase& Case, std::ostream* Os)
{
	*Os << Case.Name;
}

class FMidTest : public FEngineHeapTest, public testing::WithParamInterface<FMidCase>
{
};

TEST_P(FMidTest, ClampsRangeToString)
{
	const FString Source(TEXT("abcdef"));
	const FMidCase& Case = GetParam();
	// In NegativeStartShortensEnd, start -2 plus count 5 ends at 3, and the start is then raised
	// to 0, leaving "abc". Clamping the start before computing the end would give "abcde" instead.
	EXPECT_EQ(Source.Mid(Case.Start, Case.Count), FString(Case.Expected));
}

// Source "abcdef" (Len 6). The end is Start + Count in 64 bits, clamped to start..Len.
INSTANTIATE_TEST_SUITE_P(
	Cases, FMidTest,
	testing::Values(FMidCase{"Whole", 0, 6, TEXT("abcdef")}, FMidCase{"Inner", 1, 3, TEXT("bcd")},
					FMidCase{"CountPastEnd", 4, 100, TEXT("ef")}, FMidCase{"StartAtLen", 6, 1, TEXT("")},
					FMidCase{"StartPastLen", 7, 1, TEXT("")}, FMidCase{"ZeroCount", 2, 0, TEXT("")},
					FMidCase{"NegativeCount", 2, -1, TEXT("")},
					FMidCase{"NegativeStartShortensEnd", -2, 5, TEXT("abc")},
					FMidCase{"NegativeStartBeforeText", -5, 3, TEXT("")},
					FMidCase{"DefaultCountToEnd", 3, INT32_MAX, TEXT("def")},
					FMidCase{"StartMax_CountMax", INT32_MAX, INT32_MAX, TEXT("")},
					FMidCase{"StartMax_CountMin", INT32_MAX, INT32_MIN, TEXT("")},
					FMidCase{"StartMin_CountMax", INT32_MIN, INT32_MAX, TEXT("")},
					FMidCase{"StartMin_CountMin", INT32_MIN, INT32_MIN, TEXT("")},
					FMidCase{"StartZero_CountMax", 0, INT32_MAX, TEXT("abcdef")},
					FMidCase{"StartOne_CountMax", 1, INT32_MAX, TEXT("bcdef")},
					FMidCase{"StartZero_CountMin", 0, INT32_MIN, TEXT("")},
					FMidCase{"StartMinPlusCountMaxReachesText", INT32_MIN + 3, INT32_MAX, TEXT("ab")}),
	[](const testing::TestParamInfo<FMidCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FStringTest, Mid_OfEmptyString_IsEmptyWithoutStorage)
{
	const FString Empty;
	EXPECT_EQ(Empty.Mid(0, 5).GetCharArray().Num(), 0);
	EXPECT_EQ(Empty.Mid(INT32_MIN, INT32_MAX).GetCharArray().Num(), 0);
	EXPECT_EQ(FString(TEXT("abc")).Mid(1, 0).GetCharArray().Num(), 0);
}

TEST_F(FStringTest, FindChar_GivesTheFirstMatchAndReachesTheTerminator)
{
	// Starts at a value other than INDEX_NONE, so the checks below show that a failed search
	// writes the index.
	int32 Index = 0;
	EXPECT_FALSE(FString().FindChar(TEXT('\0'), Index)) << "an empty string stores nothing, not even a terminator";
	EXPECT_EQ(Index, INDEX_NONE);
	EXPECT_FALSE(FString(TEXT("abc")).FindChar(TEXT('x'), Index));
	EXPECT_EQ(Index, INDEX_NONE);
	ASSERT_TRUE(FString(TEXT("abcb")).FindChar(TEXT('b'), Index));
	EXPECT_EQ(Index, 1);
	ASSERT_TRUE(FString(TEXT("abc")).FindChar(TEXT('\0'), Index));
	EXPECT_EQ(Index, 3);
	const TCHAR High[] = {'a', 0xD83D, 0};
	ASSERT_TRUE(FString(High).FindChar(0xD83D, Index)) << "code units compare as unsigned 16-bit values";
	EXPECT_EQ(Index, 1);
}

// Short strings are searched in overlapping blocks of eight code units, longer ones sixteen units a step, the last
// step overlapping: every length and position around both, with a later match at the end that must not be the one
// found.
TEST_F(FStringTest, FindChar_AtEveryPositionOfShortAndLongStrings)
{
	for (int32 Length = 1; Length <= 70; ++Length)
	{
		for (int32 Position = 0; Position < Length; ++Position)
		{
			for (const TCHAR Wanted : {TEXT('x'), TEXT('\0')})
			{
				std::u16string Units(static_cast<size_t>(Length), u'a');
				Units[static_cast<size_t>(Position)] = Wanted;
				// Adds the later match at the end; a search that looked at its overlapping last
				// step too early would report Length - 1. For the last position both writes hit
				// the same unit.
				Units.back() = Wanted;
				const FString Text(Length, Units.data());
				int32 Index = 0;
				ASSERT_TRUE(Text.FindChar(Wanted, Index));
				EXPECT_EQ(Index, Position) << "length " << Length << ", zero " << (Wanted == 0);
			}
		}
	}
}

TEST_F(FStringTest, Comparison_IsExactUnlessAskedToIgnoreCase)
{
	const FString Lower(TEXT("quill"));
	const FString Upper(TEXT("QUILL"));
	EXPECT_NE(Lower, Upper);
	EXPECT_TRUE(Lower.Equals(Upper, ESearchCase::IgnoreCase));
	EXPECT_FALSE(Lower.Equals(FString(TEXT("quil")), ESearchCase::IgnoreCase));
	EXPECT_FALSE(FString(TEXT("\u00e9")).Equals(FString(TEXT("\u00c9")), ESearchCase::IgnoreCase))
		<< "only ASCII letters fold";
	EXPECT_EQ(Lower, TEXT("quill"));
	EXPECT_TRUE(FString() == static_cast<const TCHAR*>(nullptr));

	EXPECT_LT(FString(TEXT("ab")), FString(TEXT("abc")));
	// 'B' is 0x42 and 'a' is 0x61, so this order holds by code unit; ignoring case would reverse
	// it.
	EXPECT_LT(FString(TEXT("B")), FString(TEXT("a")));
	EXPECT_LT(FString(TEXT("z")), FString(TEXT("\u00e9"))) << "code units order as unsigned values";
	EXPECT_FALSE(Lower < Lower);
}
} // namespace
