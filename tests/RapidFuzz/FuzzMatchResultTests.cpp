// FMatchResult as a value: default state, copies that share nothing, destruction, arrays of it, on the counted heap.
#include "FuzzTestSupport.h"

#include "UObject/Class.h"

#include <new>

namespace
{
class FuzzMatchResult : public FEngineHeapTest
{
};

// Checks the storage count besides the length, since a string of length 0 could still hold an
// allocated buffer.
void ExpectDefaultState(const FMatchResult& Result)
{
	EXPECT_EQ(Result.Score, 0.0f);
	EXPECT_EQ(Result.Match.Len(), 0);
	EXPECT_EQ(Result.Match.GetCharArray().Num(), 0) << "an empty Match holds no storage";
	EXPECT_EQ(Result.Index, 0);
}

TEST_F(FuzzMatchResult, DefaultState_IsZeroScoreEmptyMatchIndexZero)
{
	ExpectDefaultState(FMatchResult());

	// The engine builds the structure with its default constructor, over whatever the memory held.
	alignas(FMatchResult) unsigned char Memory[sizeof(FMatchResult)];
	// Filling the memory with a nonzero pattern exposes any field that construction leaves unset;
	// zeroed memory would hide it.
	std::memset(Memory, 0xA5, sizeof(Memory));
	FMatchResult::StaticStruct()->InitializeStruct(Memory);
	ExpectDefaultState(*std::launder(reinterpret_cast<FMatchResult*>(Memory)));
	// The object lives in a plain byte buffer that runs no destructor for it, so it has to be
	// ended by hand.
	FMatchResult::StaticStruct()->DestroyStruct(Memory);
	EXPECT_EQ(BlocksSince(), 0);
}

TEST_F(FuzzMatchResult, Copy_SharesNothingWithTheSource)
{
	const FMatchResult Source = Hit(75, "abcdefxy", 3);
	FMatchResult Copy = Source;
	EXPECT_EQ(Copy, Source);
	// Equal text alone would also pass if both strings used one buffer, so the addresses are
	// compared too.
	EXPECT_NE(Copy.Match.GetCharArray().GetData(), Source.Match.GetCharArray().GetData());

	Copy.Match.AppendChar(TEXT('!'));
	Copy.Match[0] = TEXT('X');
	EXPECT_EQ(Source, Hit(75, "abcdefxy", 3));

	// Unlike the copy construction above, assignment meets a destination that already holds a
	// string, here a longer one, which has to be replaced completely.
	FMatchResult Assigned = Hit(1, "a much longer string than the source's", 9);
	Assigned = Source;
	EXPECT_EQ(Assigned, Source);
	Assigned.Match[1] = TEXT('Y');
	EXPECT_EQ(Source, Hit(75, "abcdefxy", 3));
}

TEST_F(FuzzMatchResult, SelfAssignment_ChangesNothing)
{
	FMatchResult Result = Hit(66.666664f, "caf\xC3\xA9", 4);
	const FMatchResult& Alias = Result;
	// Source and destination are one object here. An assignment that released its string before
	// reading the source would lose the text.
	Result = Alias;
	EXPECT_EQ(Result, Hit(66.666664f, "caf\xC3\xA9", 4));

	// The engine copies it through its native copy assignment, self included.
	FMatchResult::StaticStruct()->CopyScriptStruct(&Result, &Result);
	EXPECT_EQ(Result, Hit(66.666664f, "caf\xC3\xA9", 4));
}

TEST_F(FuzzMatchResult, EngineCopy_CopiesEveryFieldAndSharesNothing)
{
	const FMatchResult Source = Hit(85.714287f, "abc", 2);
	FMatchResult Dest = Hit(1, "something else entirely", 7);
	FMatchResult::StaticStruct()->CopyScriptStruct(&Dest, &Source);
	EXPECT_EQ(Dest, Source);
	EXPECT_NE(Dest.Match.GetCharArray().GetData(), Source.Match.GetCharArray().GetData());
}

TEST_F(FuzzMatchResult, Destruction_FreesTheMatchString)
{
	{
		const FMatchResult Result = Hit(100, "abc", 0);
		// The structure itself is on the stack, so the single block is the buffer of "abc".
		EXPECT_EQ(BlocksSince(), 1);
	}
	EXPECT_EQ(BlocksSince(), 0);
}

TEST_F(FuzzMatchResult, Array_ResetFreesEveryStringAndKeepsStorage_DestructionFreesTheRest)
{
	{
		TArray<FMatchResult> Matches;
		for (int32 Index = 0; Index < 20; ++Index)
		{
			Matches.Add(Hit(Index, "choice", Index));
		}
		// Twenty strings take a block each and the array's storage takes one more, which makes 21
		// whatever growth happened on the way.
		EXPECT_EQ(BlocksSince(), 21);
		const int32 MaxBefore = Matches.Max();

		Matches.Reset();
		// Reset destroys the elements, which frees their strings, but keeps the array's own block
		// for reuse.
		EXPECT_EQ(BlocksSince(), 1);
		EXPECT_EQ(Matches.Max(), MaxBefore);

		for (int32 Index = 0; Index < 5; ++Index)
		{
			Matches.Add(Hit(Index, "again", Index));
		}
		const TArray<FMatchResult> Copy = Matches;
		// The five new elements fit the kept storage, so Matches holds 1 + 5 blocks. The copy
		// needs its own storage and its own five strings, for 12 in all.
		EXPECT_EQ(BlocksSince(), 1 + 5 + 1 + 5);
	}
	EXPECT_EQ(BlocksSince(), 0);
}
} // namespace
