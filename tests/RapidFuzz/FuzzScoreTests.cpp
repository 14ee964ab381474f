// The eight similarity scores, called directly and through their native thunks.
#include "FuzzTestSupport.h"
#include "FuzzThunkCall.h"

#include <string>
#include <string_view>
#include <vector>

namespace
{
using namespace std::string_view_literals;

using FScoreFunction = float (*)(const FString&, const FString&);

// Pairs a function's reflected name with its C++ address. Both must stand for the same function,
// because the test holds the direct call and the call by name to one expected value.
struct FScorer
{
	const char* Name;
	FScoreFunction Direct;
};

const FScorer String{"StringSimilarity", &UFuzzBlueprintLibrary::StringSimilarity};
const FScorer Quick{"QuickStringSimilarity", &UFuzzBlueprintLibrary::QuickStringSimilarity};
const FScorer Substring{"SubstringSimilarity", &UFuzzBlueprintLibrary::SubstringSimilarity};
const FScorer Weighted{"WeightedStringSimilarity", &UFuzzBlueprintLibrary::WeightedStringSimilarity};
const FScorer TokenSort{"TokenSortSimilarity", &UFuzzBlueprintLibrary::TokenSortSimilarity};
const FScorer TokenSet{"TokenSetSimilarity", &UFuzzBlueprintLibrary::TokenSetSimilarity};
const FScorer PartialTokenSort{"PartialTokenSortSimilarity", &UFuzzBlueprintLibrary::PartialTokenSortSimilarity};
const FScorer PartialTokenSet{"PartialTokenSetSimilarity", &UFuzzBlueprintLibrary::PartialTokenSetSimilarity};

struct FScoreRow
{
	// Serves as the GoogleTest case name, so it must be unique and hold only letters, digits and
	// underscores.
	std::string Name;
	FScorer Scorer;
	// A view carries its own length, so a text can contain a zero character. It does not own the
	// bytes, which here belong to string literals.
	std::string_view Source;
	std::string_view Target;
	// The nearest float to the score in double precision.
	float Expected;
};

void PrintTo(const FScoreRow& Row, std::ostream* Os)
{
	*Os << Row.Name;
}

// One row per scorer, for a pair whose value depends only on the scorer's group.
void AddForEach(std::vector<FScoreRow>& Rows, const char* Case, std::string_view Source, std::string_view Target,
				std::initializer_list<std::pair<FScorer, double>> Expected)
{
	// The list may name just some of the scorers; those left out get no row for this pair.
	for (const auto& [Scorer, Score] : Expected)
	{
		// Prefixing the scorer keeps names unique across scorers, as in
		// "StringSimilarity_BothEmpty". The score is worked out in double and rounded to float
		// once, here: 200.0 / 3.0 becomes 66.666664.
		Rows.push_back({std::string(Scorer.Name) + "_" + Case, Scorer, Source, Target, static_cast<float>(Score)});
	}
}

std::vector<FScoreRow> ScoreRows()
{
	std::vector<FScoreRow> Rows;

	// Texts without bytes, and texts without tokens.
	AddForEach(Rows, "BothEmpty", "", "",
			   {{String, 100},
				{Quick, 0},
				{Substring, 100},
				{Weighted, 0},
				{TokenSort, 100},
				{PartialTokenSort, 100},
				{TokenSet, 0},
				{PartialTokenSet, 0}});
	// Runs the same expectations with the empty text on either side, so a scorer that checks only
	// one argument for emptiness is caught.
	for (const auto& [Case, Source, Target] :
		 {std::tuple{"EmptySource", ""sv, "abc"sv}, {"EmptyTarget", "abc"sv, ""sv}})
	{
		AddForEach(Rows, Case, Source, Target,
				   {{String, 0},
					{Quick, 0},
					{Substring, 0},
					{Weighted, 0},
					{TokenSort, 0},
					{PartialTokenSort, 0},
					{TokenSet, 0},
					{PartialTokenSet, 0}});
	}
	// A text of separators has no tokens. The sorting scorers then see two empty texts and give
	// 100, as for BothEmpty, while the set scorers give 0.
	AddForEach(Rows, "SeparatorsOnlyAgainstEmpty", "\t \n", "",
			   {{TokenSort, 100}, {PartialTokenSort, 100}, {TokenSet, 0}, {PartialTokenSet, 0}});
	AddForEach(Rows, "SeparatorsOnlyAgainstSeparatorsOnly", "\t \n", "\x1C\r ",
			   {{TokenSort, 100}, {PartialTokenSort, 100}, {TokenSet, 0}, {PartialTokenSet, 0}});
	AddForEach(Rows, "Identical", "Kalin Martenvos", "Kalin Martenvos",
			   {{String, 100},
				{Quick, 100},
				{Substring, 100},
				{Weighted, 100},
				{TokenSort, 100},
				{PartialTokenSort, 100},
				{TokenSet, 100},
				{PartialTokenSet, 100}});

	// Only the text before the first zero character counts.
	AddForEach(Rows, "TextAfterZeroIgnored", "ab\0cd"sv, "ab", {{String, 100}, {TokenSort, 100}, {Weighted, 100}});
	// The sv suffix keeps the bytes after the zero in the view. Without it the literal would end
	// at the zero, and the row would test a plain empty text.
	AddForEach(Rows, "LeadingZeroIsEmpty", "\0abc"sv, "", {{String, 100}, {Quick, 0}, {TokenSort, 100}});

	// Bytes are compared exactly: case, white space and multi-byte characters count.
	AddForEach(Rows, "CaseCounts", "Hello", "hello", {{String, 80}, {Quick, 80}});
	// The characters are C3 A9 and C3 A8, which share one byte of two: 2 * 1 / 4 gives 50. A
	// comparison by character would give 0.
	AddForEach(Rows, "TwoByteCharactersSharingTheirLeadByte", "\xC3\xA9", "\xC3\xA8", {{String, 50}});
	// Three bytes match out of 3 + 4, so the score is 200 * 3 / 7.
	AddForEach(Rows, "LeadingSpaceCounts", "abc", " abc", {{String, 600.0 / 7.0}});
	AddForEach(Rows, "ScoreIsTheNearestFloat", "ab", "abcd", {{String, 200.0 / 3.0}});
	// The shorter text is found whole inside the longer one. The next row swaps the arguments,
	// since the order must not matter.
	AddForEach(Rows, "ShorterInsideLonger", "abc", "xxabcxx", {{Substring, 100}});
	AddForEach(Rows, "LongerAroundShorter", "xxabcxx", "abc", {{Substring, 100}});

	// Tokens: only the ten ASCII separators split, in any number.
	AddForEach(Rows, "TwoSpacesSeparate", "new york", "york  new",
			   {{TokenSort, 100}, {PartialTokenSort, 100}, {TokenSet, 100}, {PartialTokenSet, 100}});
	AddForEach(Rows, "TabSeparates", "new york", "york\tnew",
			   {{TokenSort, 100}, {PartialTokenSort, 100}, {TokenSet, 100}, {PartialTokenSet, 100}});
	// The literal is split because b is a hexadecimal digit and would otherwise be read as part of
	// the escape.
	AddForEach(Rows, "InformationSeparator1FSeparates",
			   "a\x1F"
			   "b",
			   "b a", {{TokenSort, 100}, {PartialTokenSort, 100}, {TokenSet, 100}, {PartialTokenSet, 100}});
	AddForEach(Rows, "InformationSeparator1CSeparates",
			   "a\x1C"
			   "b",
			   "b a", {{TokenSort, 100}, {PartialTokenSort, 100}, {TokenSet, 100}, {PartialTokenSet, 100}});
	// The no-break space is the bytes C2 A0, so the source stays one token of 4 bytes. Against the
	// 3 bytes of "a b" only a and b match: 200 * 2 / 7. Splitting there would give 100.
	AddForEach(Rows, "NoBreakSpaceDoesNotSeparate",
			   "a\xC2\xA0"
			   "b",
			   "a b", {{TokenSort, 400.0 / 7.0}});
	AddForEach(Rows, "TokenCaseCounts", "Apple", "apple", {{TokenSort, 80}});
	// Sorting keeps the repeated token: "a a b" and "a b" share 3 bytes of 5 + 3, which gives 75.
	// The set scorers count a token once and see equal sets.
	AddForEach(Rows, "RepeatedTokens", "a a b", "a b", {{TokenSort, 75}, {TokenSet, 100}, {PartialTokenSet, 100}});
	// Every token of the source occurs in the target, which is enough for 100 from the set scorers
	// although "new" is left over.
	AddForEach(Rows, "SubsetOfTokens", "york", "new york", {{TokenSet, 100}, {PartialTokenSet, 100}});
	AddForEach(Rows, "SortedTokensNearestFloat", "ab", "a", {{TokenSort, 200.0 / 3.0}});

	// Tokens sort by signed bytes: 'a é' sorts as 'é a'. Unsigned bytes would give 400/7 for both rows.
	AddForEach(Rows, "SignedTokenOrder", "a \xC3\xA9",
			   "\xC3\xA9"
			   "a",
			   {{TokenSort, 600.0 / 7.0}, {Weighted, 0.95 * 600.0 / 7.0}});
	return Rows;
}

class FuzzScore : public testing::TestWithParam<FScoreRow>
{
};

TEST_P(FuzzScore, GivesTheWorkedValue_DirectlyAndThroughTheThunk)
{
	const FScoreRow& Row = GetParam();
	const FString Source = Text(Row.Source);
	const FString Target = Text(Row.Target);

	// The comparison is exact, without a tolerance, so a score that is one float step away fails.
	EXPECT_EQ(Row.Scorer.Direct(Source, Target), Row.Expected);

	// Looks the function up by name and passes the arguments through its parameters, so a thunk
	// that swaps, drops or misreads one shows up even when the direct call is right.
	FFuzzThunkCall Call(Row.Scorer.Name);
	Call.Value<FString>("Source") = Source;
	Call.Value<FString>("Target") = Target;
	Call.Invoke();
	EXPECT_EQ(Call.ReturnValue<float>(), Row.Expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, FuzzScore, testing::ValuesIn(ScoreRows()),
						 [](const testing::TestParamInfo<FScoreRow>& Info) { return Info.param.Name; });

} // namespace
