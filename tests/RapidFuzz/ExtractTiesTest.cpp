// A cutoff equal to a stored score, as a graph gets by feeding a hit's Score back into a search: whether the
// candidates that scored it qualify again depends on where the float lies against the double score.
#include "FuzzTestSupport.h"
#include "FuzzThunkCall.h"

#include <optional>
#include <string_view>
#include <vector>

namespace
{
struct FTieRow
{
	const char* Name;
	std::string_view Query;
	std::vector<std::string_view> Choices;
	float Cutoff;
	std::vector<FMatchResult> Matches;
	std::optional<FMatchResult> Best;
};

void PrintTo(const FTieRow& Row, std::ostream* Os)
{
	*Os << Row.Name;
}

std::vector<FTieRow> TieRows()
{
	return {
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

const FMatchResult StaleMatch = Hit(42, "old", 7);

class ExtractTies : public testing::TestWithParam<FTieRow>
{
};

TEST_P(ExtractTies, CutoffEqualToAStoredScore_QualifiesExactlyTheCandidatesThatReachTheFloat)
{
	const FTieRow& Row = GetParam();
	const FString Query = Text(Row.Query);
	TArray<FString> Choices;
	for (std::string_view Choice : Row.Choices)
	{
		Choices.Add(Text(Choice));
	}

	TArray<FMatchResult> Matches;
	Matches.Add(StaleMatch);
	EXPECT_EQ(UFuzzBlueprintLibrary::Extract(Query, Choices, Row.Cutoff, Matches), !Row.Matches.empty());
	EXPECT_EQ(std::vector<FMatchResult>(Matches.begin(), Matches.end()), Row.Matches);

	FMatchResult Match = StaleMatch;
	EXPECT_EQ(UFuzzBlueprintLibrary::ExtractOne(Query, Choices, Row.Cutoff, Match), Row.Best.has_value());
	EXPECT_EQ(Match, Row.Best.value_or(StaleMatch));

	FMatchResult ThunkMatch = StaleMatch;
	FFuzzThunkCall Call("ExtractOne");
	Call.Value<FString>("Query") = Query;
	Call.Value<TArray<FString>>("Choices") = Choices;
	Call.Value<float>("ScoreCutoff") = Row.Cutoff;
	Call.Designate("Match", &ThunkMatch);
	Call.Invoke();
	EXPECT_EQ(Call.ReturnValue<bool>(), Row.Best.has_value());
	EXPECT_EQ(ThunkMatch, Row.Best.value_or(StaleMatch));
}

INSTANTIATE_TEST_SUITE_P(Rows, ExtractTies, testing::ValuesIn(TieRows()), testing::PrintToStringParamName());
} // namespace
