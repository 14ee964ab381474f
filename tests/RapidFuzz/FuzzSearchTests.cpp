// Extract and ExtractOne, called directly and through their native thunks.
#include "FuzzTestSupport.h"
#include "FuzzThunkCall.h"

#include <rapidfuzz/fuzz.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using namespace std::string_view_literals;

// Most checks here are driven by a table. Each row is turned into engine strings, searched by a
// direct call and again through FFuzzThunkCall, and both runs must give the row's expected hits
// bit for bit. Outputs start with stale content, which shows what a search clears and what it
// leaves alone. Two heap tests then watch the storage of Matches and run the thunks with no output
// variable designated. The last test scores random texts with rapidfuzz itself and replays the
// running-best loop to predict which choice ExtractOne picks.
struct FSearchRow
{
	// Becomes the suffix of the test's name through PrintTo, so it must be unique and hold only
	// letters, digits and underscores.
	const char* Name;
	std::string_view Query;
	// Views own nothing: the rows point into literals or into LongChoice, which both outlive the
	// tests.
	std::vector<std::string_view> Choices;
	// On the 0 to 100 scale of the scores, and inclusive: a score equal to it may qualify, subject
	// to rounding.
	float Cutoff;
	// What Extract returns in Matches; it returns true exactly when this is not empty.
	std::vector<FMatchResult> Matches;
	// What ExtractOne returns in Match; none when nothing qualifies.
	std::optional<FMatchResult> Best;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FSearchRow.
void PrintTo(const FSearchRow& Row, std::ostream* Os)
{
	*Os << Row.Name;
}

constexpr float Inf = std::numeric_limits<float>::infinity();

// A choice of 903 bytes, beyond what the conversion holds in place.
const std::string LongChoice = []
{
	// 300 characters of three bytes give 900, and the ASCII tail brings the total to 903.
	std::string Out;
	for (int32 Index = 0; Index < 300; ++Index)
	{
		Out += "\xE4\xB8\xAD";
	}
	return Out + "abc";
}();

// A score is 100 times twice the length of the longest common subsequence over the total byte
// count. "abc" against "abd" shares 2 bytes of 6, so 100 * 4 / 6 = 200/3. LongChoice against "abc"
// shares 3 of 906, which gives 600/906.
std::vector<FSearchRow> SearchRows()
{
	// Ties depend on rounding, because the best score so far is kept as a float and becomes the
	// cutoff for the next choice. 200/3 rounds down to 66.666664, so an equal later score still
	// reaches it and wins. 600/7 rounds up to 85.71429, so an equal later score falls short and
	// the earlier hit stays. 100 and 75 are exact and the later choice wins, while 70 fails when
	// scaled by 0.01.
	return {
		{"EmptyQuery_EmptyChoiceScores100",
		 "",
		 {"a", "", "b"},
		 0,
		 {Hit(0, "a", 0), Hit(100, "", 1), Hit(0, "b", 2)},
		 Hit(100, "", 1)},
		// The hit holds the choice as it stood, zero character included.
		{"EmptyQuery_ChoiceStartingWithZeroScores100",
		 "",
		 {"a", "\0x"sv, "b"},
		 0,
		 {Hit(0, "a", 0), Hit(100, "\0x"sv, 1), Hit(0, "b", 2)},
		 Hit(100, "\0x"sv, 1)},
		{"NothingAlike_Cutoff0_EveryChoiceAndTheLastWins",
		 "abc",
		 {"xyz", "q"},
		 0,
		 {Hit(0, "xyz", 0), Hit(0, "q", 1)},
		 Hit(0, "q", 1)},
		{"NothingAlike_Cutoff1_NothingQualifies", "abc", {"xyz", "q"}, 1, {}, std::nullopt},
		{"Repeated_Cutoff0",
		 "abc",
		 {"abc", "x", "abc"},
		 0,
		 {Hit(100, "abc", 0), Hit(0, "x", 1), Hit(100, "abc", 2)},
		 Hit(100, "abc", 2)},
		{"Repeated_Cutoff100",
		 "abc",
		 {"abc", "x", "abc"},
		 100,
		 {Hit(100, "abc", 0), Hit(100, "abc", 2)},
		 Hit(100, "abc", 2)},
		{"Repeated_CutoffAbove100", "abc", {"abc", "x", "abc"}, 100.5f, {}, std::nullopt},
		{"EqualScores_FloatAboveTheDouble_EarlierStays",
		 "abcd",
		 {"abc", "bcd"},
		 0,
		 {Hit(600.0 / 7.0, "abc", 0), Hit(600.0 / 7.0, "bcd", 1)},
		 Hit(600.0 / 7.0, "abc", 0)},
		{"EqualScores_FloatBelowTheDouble_LaterWins",
		 "ab",
		 {"a", "b"},
		 0,
		 {Hit(200.0 / 3.0, "a", 0), Hit(200.0 / 3.0, "b", 1)},
		 Hit(200.0 / 3.0, "b", 1)},
		// 70 * 0.01 lies above the similarity 0.7.
		{"Exactly70_Cutoff70_Misses", "abcdefghij", {"abcdefgxyz"}, 70, {}, std::nullopt},
		{"Exactly70_Cutoff69_99_Hits",
		 "abcdefghij",
		 {"abcdefgxyz"},
		 69.99f,
		 {Hit(70, "abcdefgxyz", 0)},
		 Hit(70, "abcdefgxyz", 0)},
		{"Exactly70Twice_EarlierStays",
		 "abcdefghij",
		 {"abcdefgxyz", "abcdefgxyz"},
		 0,
		 {Hit(70, "abcdefgxyz", 0), Hit(70, "abcdefgxyz", 1)},
		 Hit(70, "abcdefgxyz", 0)},
		// 75 * 0.01 is exactly 0.75.
		{"Exactly75_Cutoff75_Hits", "abcdefgh", {"abcdefxy"}, 75, {Hit(75, "abcdefxy", 0)}, Hit(75, "abcdefxy", 0)},
		{"Exactly75Twice_LaterWins",
		 "abcdefgh",
		 {"abcdefxy", "abcdefxy"},
		 0,
		 {Hit(75, "abcdefxy", 0), Hit(75, "abcdefxy", 1)},
		 Hit(75, "abcdefxy", 1)},
		{"RisingBest_LaterLowerScoreDoesNotReplace",
		 "abc",
		 {"abd", "abc", "abd"},
		 50,
		 {Hit(200.0 / 3.0, "abd", 0), Hit(100, "abc", 1), Hit(200.0 / 3.0, "abd", 2)},
		 Hit(100, "abc", 1)},
		{"ScoresCountUtf8Bytes",
		 "caf\xC3\xA9",
		 {"cafe"},
		 0,
		 {Hit(200.0 / 3.0, "cafe", 0)},
		 Hit(200.0 / 3.0, "cafe", 0)},
		{"TwoByteCharacterAgainstAscii", "\xC3\xA9", {"e"}, 0, {Hit(0, "e", 0)}, Hit(0, "e", 0)},
		{"LongChoiceBetweenShortOnes",
		 "abc",
		 {"abd", LongChoice, "abc"},
		 0,
		 {Hit(200.0 / 3.0, "abd", 0), Hit(600.0 / 906.0, LongChoice, 1), Hit(100, "abc", 2)},
		 Hit(100, "abc", 2)},
		// Long texts too: a scorer cutoff above 1 would overflow the library's integer distance cutoff.
		{"LongTexts_CutoffAbove100", LongChoice, {LongChoice, "abc"}, 100.5f, {}, std::nullopt},
		{"EmptyChoices", "abc", {}, 0, {}, std::nullopt},
		{"CutoffNaN_NothingQualifies", "abc", {"abc", "abd"}, std::nanf(""), {}, std::nullopt},
		{"CutoffPlusInfinity_NothingQualifies", "abc", {"abc", "abd"}, Inf, {}, std::nullopt},
		{"CutoffMinusInfinity_EveryChoiceWithItsScore",
		 "abc",
		 {"abd", "abc", "x"},
		 -Inf,
		 {Hit(200.0 / 3.0, "abd", 0), Hit(100, "abc", 1), Hit(0, "x", 2)},
		 Hit(100, "abc", 1)},
		{"NegativeCutoff_EveryChoiceWithItsScore",
		 "abc",
		 {"abd", "abc", "x"},
		 -5,
		 {Hit(200.0 / 3.0, "abd", 0), Hit(100, "abc", 1), Hit(0, "x", 2)},
		 Hit(100, "abc", 1)},
		// A cutoff equal to a stored score qualifies exactly the candidates that reach that float.
		// 66.666664 lies below 200/3, so both candidates reach it and the later one wins.
		{"StoredTwoThirds_BothReachIt",
		 "ab",
		 {"a", "b"},
		 static_cast<float>(200.0 / 3.0),
		 {Hit(200.0 / 3.0, "a", 0), Hit(200.0 / 3.0, "b", 1)},
		 Hit(200.0 / 3.0, "b", 1)},
		// 85.71429 lies above 600/7: the stored score of the best candidate is out of its own reach.
		{"StoredSixSevenths_NeitherReachesIt",
		 "abcd",
		 {"abc", "bcd"},
		 static_cast<float>(600.0 / 7.0),
		 {},
		 std::nullopt},
		// 70 * 0.01 lies above the similarity 0.7.
		{"StoredSeventy_NeitherReachesIt", "abcdefghij", {"abcdefgxyz", "abcdefgxyz"}, 70, {}, std::nullopt},
		// 75 * 0.01 is exactly 0.75.
		{"StoredSeventyFive_BothReachIt",
		 "abcdefgh",
		 {"abcdefxy", "abcdefxy"},
		 75,
		 {Hit(75, "abcdefxy", 0), Hit(75, "abcdefxy", 1)},
		 Hit(75, "abcdefxy", 1)},
	};
}

// Keeps the row's order, since the expected Index values are positions in this array.
TArray<FString> ChoicesOf(const FSearchRow& Row)
{
	TArray<FString> Choices;
	for (std::string_view Choice : Row.Choices)
	{
		Choices.Add(Text(Choice));
	}
	return Choices;
}

// A std::vector lets EXPECT_EQ compare and print the hits one by one with the helpers from
// FuzzTestSupport.h.
std::vector<FMatchResult> ToVector(const TArray<FMatchResult>& Matches)
{
	return std::vector<FMatchResult>(Matches.begin(), Matches.end());
}

// Outputs start out holding something, so the tests see what the searches reset and what they keep.
TArray<FMatchResult> StaleMatches()
{
	TArray<FMatchResult> Matches;
	// No row expects these entries, so any that survive a search make the comparison fail.
	Matches.Add(Hit(42, "old", 7));
	Matches.Add(Hit(1, "older", 8));
	return Matches;
}
// ExtractOne must leave this untouched, in all three fields, when nothing qualifies.
const FMatchResult StaleMatch = Hit(42, "old", 7);

class FuzzSearch : public testing::TestWithParam<FSearchRow>
{
};

TEST_P(FuzzSearch, Extract_GivesEveryQualifyingChoiceInOrder_DirectlyAndThroughTheThunk)
{
	const FSearchRow& Row = GetParam();
	const FString Query = Text(Row.Query);
	const TArray<FString> Choices = ChoicesOf(Row);

	// Extract must drop the stale entries even when it finds nothing and returns false.
	TArray<FMatchResult> Matches = StaleMatches();
	EXPECT_EQ(UFuzzBlueprintLibrary::Extract(Query, Choices, Row.Cutoff, Matches), !Row.Matches.empty());
	EXPECT_EQ(ToVector(Matches), Row.Matches);

	TArray<FMatchResult> ThunkMatches = StaleMatches();
	FFuzzThunkCall Call("Extract");
	// Query and ScoreCutoff are written into the parameter block, while Choices and Matches are
	// designated as variables, so this call covers both ways of passing a parameter.
	Call.Value<FString>("Query") = Query;
	// Designate takes a plain void*, so the const has to be cast away even for an input.
	Call.Designate("Choices", const_cast<TArray<FString>*>(&Choices));
	Call.Value<float>("ScoreCutoff") = Row.Cutoff;
	Call.Designate("Matches", &ThunkMatches);
	Call.Invoke();
	EXPECT_EQ(Call.ReturnValue<bool>(), !Row.Matches.empty());
	EXPECT_EQ(ToVector(ThunkMatches), Row.Matches);
}

TEST_P(FuzzSearch, ExtractOne_GivesTheBestChoiceOrKeepsMatch_DirectlyAndThroughTheThunk)
{
	const FSearchRow& Row = GetParam();
	const FString Query = Text(Row.Query);
	const TArray<FString> Choices = ChoicesOf(Row);
	// Folds both outcomes into one comparison: the row's best hit, or the stale value when Best is
	// empty.
	const FMatchResult Expected = Row.Best.value_or(StaleMatch);

	FMatchResult Match = StaleMatch;
	EXPECT_EQ(UFuzzBlueprintLibrary::ExtractOne(Query, Choices, Row.Cutoff, Match), Row.Best.has_value());
	EXPECT_EQ(Match, Expected);

	FMatchResult ThunkMatch = StaleMatch;
	FFuzzThunkCall Call("ExtractOne");
	Call.Value<FString>("Query") = Query;
	Call.Designate("Choices", const_cast<TArray<FString>*>(&Choices));
	Call.Value<float>("ScoreCutoff") = Row.Cutoff;
	Call.Designate("Match", &ThunkMatch);
	Call.Invoke();
	EXPECT_EQ(Call.ReturnValue<bool>(), Row.Best.has_value());
	EXPECT_EQ(ThunkMatch, Expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, FuzzSearch, testing::ValuesIn(SearchRows()), testing::PrintToStringParamName());

class FuzzSearchHeap : public FEngineHeapTest
{
};

TEST_F(FuzzSearchHeap, Extract_EmptiesMatchesButKeepsItsAllocation)
{
	TArray<FMatchResult> Matches;
	// Ten entries leave more room than the two hits of the second search need, so that search has
	// no reason to reallocate.
	for (int32 Index = 0; Index < 10; ++Index)
	{
		Matches.Add(Hit(Index, "stale", Index));
	}
	// Capacity and address are both recorded, because either could stay the same while the other
	// changed.
	const int32 MaxBefore = Matches.Max();
	const FMatchResult* StorageBefore = Matches.GetData();

	EXPECT_FALSE(UFuzzBlueprintLibrary::Extract(Text("abc"), TArray<FString>(), 0, Matches));
	EXPECT_EQ(Matches.Num(), 0);
	EXPECT_EQ(Matches.Max(), MaxBefore);
	EXPECT_EQ(Matches.GetData(), StorageBefore);

	// With a cutoff of 0 both choices qualify, and the hits must land in the storage that the
	// empty search left behind.
	const TArray<FString> Choices{Text("abc"), Text("abd")};
	EXPECT_TRUE(UFuzzBlueprintLibrary::Extract(Text("abc"), Choices, 0, Matches));
	EXPECT_EQ(Matches.GetData(), StorageBefore);
}

TEST_F(FuzzSearchHeap, OutputsNotConnected_ThunkWritesItsTemporariesAndFreesThem)
{
	// At cutoff 50 "abd" (200/3) and "abc" (100) qualify and LongChoice (600/906) does not, so
	// both functions return true.
	const TArray<FString> Choices{Text("abd"), Text("abc"), Text(LongChoice)};
	for (const char* Function : {"Extract", "ExtractOne"})
	{
		SCOPED_TRACE(Function);
		FFuzzThunkCall Call(Function);
		Call.Value<FString>("Query") = Text("abc");
		// Choices comes from the parameter block alone: the thunk's temporary takes its value.
		Call.Value<TArray<FString>>("Choices") = Choices;
		Call.Value<float>("ScoreCutoff") = 50;
		Call.Invoke();
		EXPECT_TRUE(Call.ReturnValue<bool>());
	}
}

// Indel compares bytes only for equality, so the searches may score unsigned bytes; the results must be exactly
// those of the signed bytes that the other scores use, also past the 64 bytes of the library's single-word path.
TEST(FuzzSearchBytes, Scores_EqualRatioOfSignedBytesOnNonAsciiText)
{
	// The characters take one to four bytes, and some share leading bytes, as \xC3\xA9 and
	// \xC3\xA8 do, so different characters can still match in part.
	const std::vector<std::string> Alphabet{
		"a", "b", " ", "\xC3\xA9", "\xC3\xA8", "\xE4\xB8\xAD", "\xE6\x96\x87", "\xF0\x9F\x98\x80"};
	// The fixed seed and the plain remainders below, in place of a standard distribution, give the
	// same texts with every standard library.
	std::mt19937 Random(20240611);
	auto RandomText = [&](int32 MaxCharacters)
	{
		std::string Out;
		// The + 1 makes MaxCharacters itself possible; 0 is possible too, so empty texts occur.
		const int32 Characters = static_cast<int32>(Random() % static_cast<uint32>(MaxCharacters + 1));
		for (int32 Index = 0; Index < Characters; ++Index)
		{
			Out += Alphabet[Random() % Alphabet.size()];
		}
		return Out;
	};
	// Bytes from 0x80 up become negative here, which is the difference under test.
	auto SignedBytes = [](const std::string& Utf8) { return std::vector<int8>(Utf8.begin(), Utf8.end()); };

	TArray<FString> Choices;
	std::vector<std::string> ChoiceTexts;
	for (int32 Index = 0; Index < 300; ++Index)
	{
		// Every third choice may reach 60 characters, up to 240 bytes, so some can pass the
		// 64-byte mark while the rest stay at 48 or below.
		ChoiceTexts.push_back(RandomText(Index % 3 == 0 ? 60 : 12));
		Choices.Add(Text(ChoiceTexts.back()));
	}
	for (int32 Round = 0; Round < 8; ++Round)
	{
		const std::string Query = RandomText(Round % 2 ? 40 : 10);
		SCOPED_TRACE(Query);
		const std::vector<int8> QueryBytes = SignedBytes(Query);
		const rapidfuzz::CachedIndel<int8> SignedScorer(QueryBytes.begin(), QueryBytes.end());

		TArray<FMatchResult> Matches;
		ASSERT_TRUE(UFuzzBlueprintLibrary::Extract(Text(Query), Choices, 0, Matches));
		// The loop below indexes Matches by choice, which is valid only if cutoff 0 returned one
		// hit per choice.
		ASSERT_EQ(Matches.Num(), Choices.Num());
		TArray<FMatchResult> Above50;
		UFuzzBlueprintLibrary::Extract(Text(Query), Choices, 50, Above50);
		std::vector<int32> ExpectedAbove50;
		// With Best at 0 the first choice always qualifies, so BestIndex is -1 only before the
		// loop.
		float Best = 0;
		int32 BestIndex = -1;
		for (int32 Index = 0; Index < Choices.Num(); ++Index)
		{
			const std::vector<int8> ChoiceBytes = SignedBytes(ChoiceTexts[Index]);
			const double Ratio = rapidfuzz::fuzz::ratio(QueryBytes, ChoiceBytes, 0.0);
			ASSERT_EQ(Matches[Index].Score, static_cast<float>(Ratio)) << "choice " << Index;
			// The scorer returns 0 for a similarity under its cutoff, so the second comparison, on
			// the 100 scale, rejects those choices as well.
			if (SignedScorer.normalized_similarity(ChoiceBytes, 50 * 0.01, 0.0) * 100.0 >= 50)
			{
				ExpectedAbove50.push_back(Index);
			}
			// Widening the rounded float, not the exact score, is what reproduces the tie
			// behaviour of the rows above.
			const double BestScore = Best;
			const double Score = SignedScorer.normalized_similarity(ChoiceBytes, BestScore * 0.01, 0.0) * 100.0;
			// The >= lets a later choice replace an equal earlier one whenever its score reaches
			// the rounded best.
			if (Score >= BestScore)
			{
				Best = static_cast<float>(Score);
				BestIndex = Index;
			}
		}
		std::vector<int32> Above50Indices;
		for (const FMatchResult& Match : Above50)
		{
			Above50Indices.push_back(Match.Index);
		}
		EXPECT_EQ(Above50Indices, ExpectedAbove50);

		FMatchResult Match;
		ASSERT_TRUE(UFuzzBlueprintLibrary::ExtractOne(Text(Query), Choices, 0, Match));
		EXPECT_EQ(Match.Index, BestIndex);
		EXPECT_EQ(Match.Score, Best);
	}
}
} // namespace
