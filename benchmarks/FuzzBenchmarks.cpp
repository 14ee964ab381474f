// Benchmarks: the fuzzy-matching library's searches and scores against rapidfuzz-cpp on pre-converted bytes.
//
// Searches run one query against the same 100,000 generated choices. Each iteration runs the floor (rapidfuzz-cpp's
// cached Indel scorer over the choices already held as UTF-8 byte strings, unsigned and signed, with the search's
// cutoffs) and then the search, so the ratios compare runs made moments apart on a machine whose load may drift.
// The conversion floor scores the same way but converts each choice from the engine string with FTCHARToUTF8 just
// before scoring its bytes, as a search must: the least that a module on this engine can do.
// Reported: ns_per_choice of the search, x_floor (over the unsigned floor), x_signed_floor and x_conv_floor. Extract
// with cutoff 0 copies every choice into a hit, which costs more than the scoring; its x_floor_with_hits and
// x_conv_floor_with_hits compare it with the unsigned and conversion floors that also write those hits.
//
// Scores alternate batches of 256 calls of the bare rapidfuzz-cpp scorer on pre-converted signed bytes with batches
// of 256 calls of the library function; their Time is per batch, and they report ns per call and x_bare.
//
// Each search and score is measured called directly and through its native thunk; the targets concern the direct
// calls, the thunk adds the stand-in engine's own cost.
#include "FuzzBenchmarkData.h"
#include "FuzzBlueprintLibrary.h"
#include "FuzzThunkCall.h"

#include <benchmark/benchmark.h>
#include <rapidfuzz/fuzz.hpp>

#include <chrono>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

using namespace FuzzBenchmarkData;

namespace
{
using FClock = std::chrono::steady_clock;

double NsSince(FClock::time_point Start)
{
	return std::chrono::duration<double, std::nano>(FClock::now() - Start).count();
}

enum class EPath
{
	Direct,
	Thunk,
};

const char* PathName(EPath Path)
{
	return Path == EPath::Direct ? "Direct" : "Thunk";
}

// What a search asks of the scorer: ExtractOne's rising cutoff, or Extract's fixed one.
enum class ESearch
{
	ExtractOne,
	Extract0,
	Extract80,
};

const char* SetName(EChoiceSet Set)
{
	return Set == EChoiceSet::Ascii ? "Ascii" : "Mixed";
}

const char* SearchName(ESearch Search)
{
	switch (Search)
	{
		case ESearch::ExtractOne:
			return "ExtractOne";
		case ESearch::Extract0:
			return "Extract/Cutoff0";
		case ESearch::Extract80:
			return "Extract/Cutoff80";
	}
	return "";
}

float SearchCutoff(ESearch Search)
{
	return Search == ESearch::Extract80 ? 80.0f : 0.0f;
}

struct FChoiceData
{
	FString Query;
	TArray<FString> Choices;
	std::vector<int8> SignedQuery;
	std::vector<uint8> UnsignedQuery;
	std::vector<std::vector<int8>> SignedChoices;
	std::vector<std::vector<uint8>> UnsignedChoices;
};

const FChoiceData& GetChoiceData(EChoiceSet Set)
{
	static std::map<EChoiceSet, FChoiceData> Cache;
	auto Found = Cache.find(Set);
	if (Found == Cache.end())
	{
		FChoiceData Data;
		Data.Query = MakeQuery(Set);
		Data.SignedQuery = ToBytes<int8>(Data.Query);
		Data.UnsignedQuery = ToBytes<uint8>(Data.Query);
		Data.Choices = MakeChoices(Set);
		for (const FString& Choice : Data.Choices)
		{
			Data.SignedChoices.push_back(ToBytes<int8>(Choice));
			Data.UnsignedChoices.push_back(ToBytes<uint8>(Choice));
		}
		Found = Cache.emplace(Set, std::move(Data)).first;
	}
	return Found->second;
}

// A choice's bytes for the scorer: as converted beforehand, or converted from the engine string by FTCHARToUTF8 just
// before they are scored, the conversion object living only for that one call (the cast accepts whichever 8-bit
// character type Get() returns).
template <typename ByteType, typename ScoreType>
double ScoreChoice(const std::vector<ByteType>& Choice, ScoreType&& Score)
{
	return Score(Choice);
}

template <typename ScoreType>
double ScoreChoice(const FString& Choice, ScoreType&& Score)
{
	const FTCHARToUTF8 Conv(*Choice, Choice.Len());
	return Score(
		std::span<const uint8>(reinterpret_cast<const uint8*>(Conv.Get()), static_cast<size_t>(Conv.Length())));
}

// The floor: exactly the scorer calls and comparisons of the search, on bytes converted beforehand, or, with the
// engine strings as Choices, the conversion floor.
template <typename ByteType, typename ChoicesType>
int32 RunFloor(const std::vector<ByteType>& Query, const ChoicesType& Choices, ESearch Search)
{
	const rapidfuzz::CachedIndel<ByteType> Scorer(Query.begin(), Query.end());
	int32 Hits = 0;
	if (Search == ESearch::ExtractOne)
	{
		float Best = 0.0f;
		for (const auto& Choice : Choices)
		{
			const double BestScore = Best;
			const double Score = ScoreChoice(Choice, [&](const auto& Bytes)
											 { return Scorer.normalized_similarity(Bytes, BestScore * 0.01, 0.0); }) *
								 100.0;
			if (Score >= BestScore)
			{
				Best = static_cast<float>(Score);
				++Hits;
			}
		}
		return Hits;
	}
	const double Threshold = SearchCutoff(Search);
	const double ScorerCutoff = Threshold * 0.01;
	for (const auto& Choice : Choices)
	{
		Hits += ScoreChoice(Choice,
							[&](const auto& Bytes) { return Scorer.normalized_similarity(Bytes, ScorerCutoff, 0.0); }) *
					100.0 >=
				Threshold;
	}
	return Hits;
}

// The unsigned floor of Extract that also writes its hits as Extract must: the output emptied, then a hit copying
// the choice appended for every qualifying one. With cutoff 0 every choice is a hit, and the copies cost more than
// the scoring. With the engine strings as Choices, the conversion floor that writes its hits.
template <typename ChoicesType>
int32 RunFloorWithHits(const FChoiceData& Data, const ChoicesType& Choices, ESearch Search,
					   TArray<FMatchResult>& Matches)
{
	Matches.Reset();
	const rapidfuzz::CachedIndel<uint8> Scorer(Data.UnsignedQuery.begin(), Data.UnsignedQuery.end());
	const double Threshold = SearchCutoff(Search);
	const double ScorerCutoff = Threshold * 0.01;
	int32 Index = 0;
	for (const auto& Choice : Choices)
	{
		const double Score = ScoreChoice(Choice, [&](const auto& Bytes)
										 { return Scorer.normalized_similarity(Bytes, ScorerCutoff, 0.0); }) *
							 100.0;
		if (Score >= Threshold)
		{
			Matches.Emplace(static_cast<float>(Score), Data.Choices[Index], Index);
		}
		++Index;
	}
	return Matches.Num();
}

// The floors: the scorer over bytes converted beforehand, unsigned or signed, or over bytes converted as it goes.
enum class EFloor
{
	Unsigned,
	Signed,
	Converted,
};

int32 RunFloorOf(const FChoiceData& Data, EFloor Floor, ESearch Search)
{
	switch (Floor)
	{
		case EFloor::Unsigned:
			return RunFloor(Data.UnsignedQuery, Data.UnsignedChoices, Search);
		case EFloor::Signed:
			return RunFloor(Data.SignedQuery, Data.SignedChoices, Search);
		case EFloor::Converted:
			return RunFloor(Data.UnsignedQuery, Data.Choices, Search);
	}
	return 0;
}

int32 RunFloorWithHitsOf(const FChoiceData& Data, EFloor Floor, ESearch Search, TArray<FMatchResult>& Matches)
{
	return Floor == EFloor::Converted ? RunFloorWithHits(Data, Data.Choices, Search, Matches)
									  : RunFloorWithHits(Data, Data.UnsignedChoices, Search, Matches);
}

void BM_Floor(benchmark::State& State, EChoiceSet Set, ESearch Search, EFloor Floor)
{
	const FChoiceData& Data = GetChoiceData(Set);
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(RunFloorOf(Data, Floor, Search));
	}
	State.SetItemsProcessed(State.iterations() * ChoiceCount);
}

void BM_FloorWithHits(benchmark::State& State, EChoiceSet Set, ESearch Search, EFloor Floor)
{
	const FChoiceData& Data = GetChoiceData(Set);
	TArray<FMatchResult> Matches;
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(RunFloorWithHitsOf(Data, Floor, Search, Matches));
	}
	State.SetItemsProcessed(State.iterations() * ChoiceCount);
}

void BM_Search(benchmark::State& State, EChoiceSet Set, ESearch Search, EPath Path)
{
	const FChoiceData& Data = GetChoiceData(Set);
	const float Cutoff = SearchCutoff(Search);
	const bool bCopiesEverything = Search == ESearch::Extract0;
	TArray<FMatchResult> FloorMatches;

	TArray<FMatchResult> Matches;
	FMatchResult Match;
	// The frame designates the caller's choices and output, as a graph that holds them in variables does.
	FFuzzThunkCall ThunkCall(Search == ESearch::ExtractOne ? "ExtractOne" : "Extract");
	ThunkCall.Value<FString>("Query") = Data.Query;
	ThunkCall.Designate("Choices", const_cast<TArray<FString>*>(&Data.Choices));
	ThunkCall.Value<float>("ScoreCutoff") = Cutoff;
	if (Search == ESearch::ExtractOne)
	{
		ThunkCall.Designate("Match", &Match);
	}
	else
	{
		ThunkCall.Designate("Matches", &Matches);
	}

	double UnsignedFloorNs = 0.0;
	double SignedFloorNs = 0.0;
	double ConvFloorNs = 0.0;
	double FloorWithHitsNs = 0.0;
	double ConvFloorWithHitsNs = 0.0;
	double SearchNs = 0.0;
	for (auto _ : State)
	{
		FClock::time_point Start = FClock::now();
		benchmark::DoNotOptimize(RunFloorOf(Data, EFloor::Unsigned, Search));
		UnsignedFloorNs += NsSince(Start);

		Start = FClock::now();
		benchmark::DoNotOptimize(RunFloorOf(Data, EFloor::Signed, Search));
		SignedFloorNs += NsSince(Start);

		Start = FClock::now();
		benchmark::DoNotOptimize(RunFloorOf(Data, EFloor::Converted, Search));
		ConvFloorNs += NsSince(Start);

		if (bCopiesEverything)
		{
			Start = FClock::now();
			benchmark::DoNotOptimize(RunFloorWithHitsOf(Data, EFloor::Unsigned, Search, FloorMatches));
			FloorWithHitsNs += NsSince(Start);

			Start = FClock::now();
			benchmark::DoNotOptimize(RunFloorWithHitsOf(Data, EFloor::Converted, Search, FloorMatches));
			ConvFloorWithHitsNs += NsSince(Start);
		}

		Start = FClock::now();
		bool bFound;
		if (Path == EPath::Thunk)
		{
			ThunkCall.Invoke();
			bFound = ThunkCall.ReturnValue<bool>();
		}
		else if (Search == ESearch::ExtractOne)
		{
			bFound = UFuzzBlueprintLibrary::ExtractOne(Data.Query, Data.Choices, Cutoff, Match);
		}
		else
		{
			bFound = UFuzzBlueprintLibrary::Extract(Data.Query, Data.Choices, Cutoff, Matches);
		}
		benchmark::DoNotOptimize(bFound);
		const double Ns = NsSince(Start);
		SearchNs += Ns;
		State.SetIterationTime(Ns * 1e-9);
	}

	const double Iterations = static_cast<double>(State.iterations());
	State.counters["ns_per_choice"] = SearchNs / Iterations / ChoiceCount;
	State.counters["x_floor"] = SearchNs / UnsignedFloorNs;
	State.counters["x_signed_floor"] = SearchNs / SignedFloorNs;
	State.counters["x_conv_floor"] = SearchNs / ConvFloorNs;
	if (bCopiesEverything)
	{
		State.counters["x_floor_with_hits"] = SearchNs / FloorWithHitsNs;
		State.counters["x_conv_floor_with_hits"] = SearchNs / ConvFloorWithHitsNs;
	}
	State.counters["hits"] = Search == ESearch::ExtractOne ? 1 : Matches.Num();
	State.SetItemsProcessed(State.iterations() * ChoiceCount);
}

// Two texts of one length, held as engine strings and as pre-converted signed bytes.
struct FPairData
{
	FString Source;
	FString Target;
	std::vector<int8> SourceBytes;
	std::vector<int8> TargetBytes;
};

const FPairData& GetPairData(int32 Bytes)
{
	static std::map<int32, FPairData> Cache;
	auto Found = Cache.find(Bytes);
	if (Found == Cache.end())
	{
		FPairData Data;
		MakeTextPair(Bytes, Data.Source, Data.Target);
		Data.SourceBytes = ToBytes<int8>(Data.Source);
		Data.TargetBytes = ToBytes<int8>(Data.Target);
		Found = Cache.emplace(Bytes, std::move(Data)).first;
	}
	return Found->second;
}

enum class EScore
{
	StringSimilarity,
	TokenSetSimilarity,
};

const char* ScoreName(EScore Score)
{
	return Score == EScore::StringSimilarity ? "StringSimilarity" : "TokenSetSimilarity";
}

double BareScore(EScore Score, const FPairData& Data)
{
	const int8* const Source = Data.SourceBytes.data();
	const int8* const Target = Data.TargetBytes.data();
	const size_t SourceNum = Data.SourceBytes.size();
	const size_t TargetNum = Data.TargetBytes.size();
	return Score == EScore::StringSimilarity
			   ? rapidfuzz::fuzz::ratio(Source, Source + SourceNum, Target, Target + TargetNum, 0.0)
			   : rapidfuzz::fuzz::token_set_ratio(Source, Source + SourceNum, Target, Target + TargetNum, 0.0);
}

float DirectScore(EScore Score, const FPairData& Data)
{
	return Score == EScore::StringSimilarity ? UFuzzBlueprintLibrary::StringSimilarity(Data.Source, Data.Target)
											 : UFuzzBlueprintLibrary::TokenSetSimilarity(Data.Source, Data.Target);
}

// Calls per timed batch: long enough that reading the clock costs nothing noticeable.
constexpr int32 ScoreBatch = 256;

void BM_Score(benchmark::State& State, EScore Score, int32 Bytes, EPath Path)
{
	const FPairData& Data = GetPairData(Bytes);
	FFuzzThunkCall ThunkCall(ScoreName(Score));
	ThunkCall.Value<FString>("Source") = Data.Source;
	ThunkCall.Value<FString>("Target") = Data.Target;

	double BareNs = 0.0;
	double ScoreNs = 0.0;
	for (auto _ : State)
	{
		FClock::time_point Start = FClock::now();
		for (int32 Call = 0; Call < ScoreBatch; ++Call)
		{
			benchmark::DoNotOptimize(BareScore(Score, Data));
		}
		BareNs += NsSince(Start);

		Start = FClock::now();
		for (int32 Call = 0; Call < ScoreBatch; ++Call)
		{
			if (Path == EPath::Direct)
			{
				benchmark::DoNotOptimize(DirectScore(Score, Data));
			}
			else
			{
				ThunkCall.Invoke();
				benchmark::DoNotOptimize(ThunkCall.ReturnValue<float>());
			}
		}
		const double Ns = NsSince(Start);
		ScoreNs += Ns;
		State.SetIterationTime(Ns * 1e-9);
	}

	const double Calls = static_cast<double>(State.iterations()) * ScoreBatch;
	State.counters["ns"] = ScoreNs / Calls;
	State.counters["bare_ns"] = BareNs / Calls;
	State.counters["x_bare"] = ScoreNs / BareNs;
	State.SetItemsProcessed(State.iterations() * ScoreBatch);
}

// Each search iteration also runs its floors, so a quarter second of measured search time keeps the whole run to
// about a minute while every figure still rests on dozens of passes over the 100,000 choices.
constexpr double SearchMinTime = 0.25;
constexpr double FloorMinTime = 0.25;

void RegisterBenchmarks()
{
	for (EChoiceSet Set : {EChoiceSet::Ascii, EChoiceSet::Mixed})
	{
		for (ESearch Search : {ESearch::ExtractOne, ESearch::Extract0, ESearch::Extract80})
		{
			const std::string Suffix = std::string(SetName(Set)) + "/" + SearchName(Search);
			for (const auto& [FloorName, Floor] :
				 {std::pair{"Unsigned", EFloor::Unsigned}, std::pair{"Signed", EFloor::Signed},
				  std::pair{"Converted", EFloor::Converted}})
			{
				const std::string FloorSuffix = std::string(FloorName) + "/" + Suffix;
				benchmark::RegisterBenchmark(("Floor/" + FloorSuffix).c_str(), BM_Floor, Set, Search, Floor)
					->Unit(benchmark::kMillisecond)
					->MinTime(FloorMinTime);
				if (Search == ESearch::Extract0 && Floor != EFloor::Signed)
				{
					benchmark::RegisterBenchmark(("FloorWithHits/" + FloorSuffix).c_str(), BM_FloorWithHits, Set,
												 Search, Floor)
						->Unit(benchmark::kMillisecond)
						->MinTime(FloorMinTime);
				}
			}
			for (EPath Path : {EPath::Direct, EPath::Thunk})
			{
				benchmark::RegisterBenchmark((std::string(PathName(Path)) + "/" + Suffix).c_str(), BM_Search, Set,
											 Search, Path)
					->Unit(benchmark::kMillisecond)
					->MinTime(SearchMinTime)
					->UseManualTime();
			}
		}
	}
	for (EScore Score : {EScore::StringSimilarity, EScore::TokenSetSimilarity})
	{
		for (int32 Bytes : {20, 200})
		{
			const std::string Suffix = std::string(ScoreName(Score)) + "/" + std::to_string(Bytes);
			for (EPath Path : {EPath::Direct, EPath::Thunk})
			{
				benchmark::RegisterBenchmark((std::string(PathName(Path)) + "/" + Suffix).c_str(), BM_Score, Score,
											 Bytes, Path)
					->UseManualTime();
			}
		}
	}
}
} // namespace

int main(int ArgC, char** ArgV)
{
	RegisterBenchmarks();
	benchmark::Initialize(&ArgC, ArgV);
	if (benchmark::ReportUnrecognizedArguments(ArgC, ArgV))
	{
		return 1;
	}
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
