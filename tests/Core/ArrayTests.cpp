/*
 * Checks the lifetime and storage rules of TArray, and that FScriptArray can work on the same
 * memory. The tests watch two things: the ids that FTracked elements log when destroyed, and the
 * change in live engine heap blocks, read with BlocksSince. Together they show whether an element
 * was destroyed twice or out of order, and whether storage was kept, handed over or freed. The
 * last two tests view a typed array as an untyped one, so they construct and destroy elements by
 * hand.
 */
#include "CoreTestSupport.h"

#include <vector>

namespace
{
// Records its id in a log when destroyed; built in place with Emplace so that no temporaries muddy the log.
struct FTracked
{
	FTracked(std::vector<int32>* InLog, int32 InId) : Log(InLog), Id(InId) {}
	FTracked(const FTracked&) = default;
	// A copy holds the same log pointer and id, so destroying it would add a second entry for that
	// id.
	~FTracked() { Log->push_back(Id); }
	std::vector<int32>* Log;
	int32 Id;
};

class FArrayTest : public FEngineHeapTest
{
protected:
	void Fill(TArray<FTracked>& Array, int32 Count)
	{
		for (int32 Id = 0; Id < Count; ++Id)
		{
			Array.Emplace(&Destroyed, Id);
		}
	}
	// Lives in the fixture so that it outlasts the arrays local to a test, whose elements write to
	// it as they die. Its own memory is not part of the BlocksSince count.
	std::vector<int32> Destroyed;
};

TEST_F(FArrayTest, Reset_DestroysEachElementOnceInOrderAndKeepsAllocation)
{
	TArray<FTracked> Array;
	Fill(Array, 5);
	const FTracked* Storage = Array.GetData();
	const int32 Max = Array.Max();
	Array.Reset();
	EXPECT_EQ(Destroyed, (std::vector<int32>{0, 1, 2, 3, 4}));
	EXPECT_EQ(Array.Num(), 0);
	EXPECT_EQ(Array.Max(), Max);
	// The one block left is the array's storage.
	EXPECT_EQ(BlocksSince(), 1);
	Array.Emplace(&Destroyed, 9);
	EXPECT_EQ(Array.GetData(), Storage) << "appending after Reset reuses the kept allocation";
}

TEST_F(FArrayTest, ResetOfStrings_FreesEveryStringExactlyOnce)
{
	TArray<FString> Array;
	// Room for all three strings up front, so the count below is plain: one block for the array
	// and one for each string, 1 + 3 = 4.
	Array.Reserve(4);
	for (const TCHAR* Text : {TEXT("one"), TEXT("two"), TEXT("three")})
	{
		Array.Emplace(Text);
	}
	EXPECT_EQ(BlocksSince(), 4);
	Array.Reset();
	EXPECT_EQ(BlocksSince(), 1) << "only the array's own storage remains";
	Array.Empty();
	EXPECT_EQ(BlocksSince(), 0);
	EXPECT_EQ(Array.Max(), 0);
}

TEST_F(FArrayTest, Destruction_DestroysFirstToLastThenFreesStorage)
{
	{
		// The inner scope ends the array's life before the checks that follow it.
		TArray<FTracked> Array;
		Fill(Array, 4);
	}
	EXPECT_EQ(Destroyed, (std::vector<int32>{0, 1, 2, 3}));
	EXPECT_EQ(BlocksSince(), 0);
}

TEST_F(FArrayTest, Growth_MovesElementsWithoutDestroyingOrCopyingThem)
{
	TArray<FTracked> Array;
	Fill(Array, 100);
	// Elements must be relocated without running destructors; a move that destroyed the old slots
	// would have logged their ids here.
	EXPECT_TRUE(Destroyed.empty());
	EXPECT_GE(Array.Max(), 100);
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		ASSERT_EQ(Array[Index].Id, Index);
	}
}

TEST_F(FArrayTest, Copy_SharesNothingWithSource)
{
	TArray<FString> Source{TEXT("alpha"), TEXT("beta")};
	TArray<FString> Copy(Source);
	EXPECT_EQ(Copy, Source);
	EXPECT_NE(Copy.GetData(), Source.GetData());
	// Compares character addresses, not text: equal pointers would mean both strings share one
	// buffer.
	EXPECT_NE(*Copy[0], *Source[0]);
	Copy[0].AppendChar(TEXT('!'));
	EXPECT_EQ(Source[0], TEXT("alpha"));

	// Starts longer than the source, so the assignment also has to drop a surplus element.
	TArray<FString> Assigned{TEXT("x"), TEXT("y"), TEXT("z")};
	Assigned = Source;
	EXPECT_EQ(Assigned, Source);
	// An assignment that cleared the target before reading the source would lose the strings here.
	Assigned = Assigned;
	EXPECT_EQ(Assigned, Source);
}

TEST_F(FArrayTest, Move_TransfersStorageAndEmptiesSource)
{
	TArray<FString> Source{TEXT("alpha"), TEXT("beta")};
	const FString* Storage = Source.GetData();
	TArray<FString> Moved(std::move(Source));
	EXPECT_EQ(Moved.GetData(), Storage);
	EXPECT_EQ(Source.Num(), 0);
	EXPECT_EQ(Source.Max(), 0);
	TArray<FString> Target{TEXT("old")};
	Target = std::move(Moved);
	EXPECT_EQ(Target.GetData(), Storage);
	EXPECT_EQ(Target.Num(), 2);
}

TEST_F(FArrayTest, AddOwnElement_WhileGrowing_CopiesIntactValue)
{
	TArray<FString> Array{TEXT("first")};
	// Guards the premise of the test: with spare capacity, the reference passed to Add would never
	// point into storage being replaced.
	ASSERT_EQ(Array.Num(), Array.Max()) << "the next Add must grow the storage";
	Array.Add(Array[0]);
	EXPECT_EQ(Array[1], TEXT("first"));
	TArray<int32> Numbers{1, 2, 3};
	Numbers.Append(Numbers.GetData(), Numbers.Num());
	EXPECT_EQ(Numbers, (TArray<int32>{1, 2, 3, 1, 2, 3}));
}

TEST_F(FArrayTest, AccessAndIteration)
{
	TArray<int32> Array;
	EXPECT_TRUE(Array.IsEmpty());
	EXPECT_EQ(Array.Add(7), 0);
	EXPECT_EQ(Array.Emplace(8), 1);
	EXPECT_EQ(Array.AddDefaulted(), 2);
	EXPECT_EQ(Array[2], 0) << "AddDefaulted value-initialises";
	EXPECT_EQ(Array.Last(), 0);
	// Last counts back from the end: with three elements, Last(2) is index 3 - 1 - 2 = 0, which
	// holds 7.
	EXPECT_EQ(Array.Last(2), 7);
	EXPECT_TRUE(Array.IsValidIndex(2));
	EXPECT_FALSE(Array.IsValidIndex(3));
	EXPECT_FALSE(Array.IsValidIndex(-1));
	int32 Sum = 0;
	for (int32 Value : Array)
	{
		Sum += Value;
	}
	EXPECT_EQ(Sum, 15);
}

TEST(FArrayDeathTest, IndexOutOfBounds_IsFatal)
{
	// This style runs the death test in a freshly started copy of the test program instead of a
	// bare fork, which matters when other threads exist.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	TArray<int32> Array{1};
	EXPECT_DEATH((void)Array[1], "index out of bounds");
}

// Reflection handles any TArray through FScriptArray; the two must agree on layout and allocator.
TEST_F(FArrayTest, ScriptArray_GrowsAndShrinksTypedArrayInPlace)
{
	TArray<FString> Array{TEXT("a")};
	FScriptArray& Script = reinterpret_cast<FScriptArray&>(Array);
	EXPECT_EQ(Script.Num(), 1);
	EXPECT_EQ(Script.GetData(), Array.GetData());

	// Adds three raw slots and returns the index of the first. No FString exists in them yet, so
	// the loop below must construct one in each before the typed array reads them.
	const int32 First = Script.Add(3, sizeof(FString), alignof(FString));
	EXPECT_EQ(First, 1);
	for (int32 Index = First; Index < Script.Num(); ++Index)
	{
		::new (static_cast<FString*>(Script.GetData()) + Index) FString(TEXT("added"));
	}
	EXPECT_EQ(Array.Num(), 4);
	EXPECT_EQ(Array[0], TEXT("a"));
	EXPECT_EQ(Array[3], TEXT("added"));

	// Remove knows only sizes, not types, so the string must be destroyed first or its buffer
	// would leak. The later elements then slide down, and the old index 2 becomes index 1.
	Array[1].~FString();
	Script.Remove(1, 1, sizeof(FString), alignof(FString));
	EXPECT_EQ(Array.Num(), 3);
	EXPECT_EQ(Array[1], TEXT("added"));

	// Empty releases the storage without destroying elements, so the strings go first. It also
	// sets the count to zero, which keeps the array's own destructor from destroying them again.
	for (FString& Str : Array)
	{
		Str.~FString();
	}
	Script.Empty(0, sizeof(FString), alignof(FString));
	EXPECT_EQ(Array.Num(), 0);
	EXPECT_EQ(Array.Max(), 0);
	EXPECT_EQ(BlocksSince(), 0);
}

TEST_F(FArrayTest, ScriptArray_HonoursElementAlignment)
{
	struct alignas(64) FWide
	{
		uint8 Bytes[64];
	};
	TArray<FWide> Array;
	FScriptArray& Script = reinterpret_cast<FScriptArray&>(Array);
	Script.Add(5, sizeof(FWide), alignof(FWide));
	EXPECT_EQ(reinterpret_cast<UPTRINT>(Array.GetData()) % 64, 0u);
	// The typed array now grows or fills storage that the untyped one allocated, and must keep the
	// 64-byte alignment while doing so.
	Array.Add(FWide{});
	EXPECT_EQ(reinterpret_cast<UPTRINT>(Array.GetData()) % 64, 0u);
	EXPECT_EQ(Array.Num(), 6);
}
} // namespace
