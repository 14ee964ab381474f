// Reflection tests: calling functions through their native thunks, as the script VM does.
#include "ReflectionTestHelpers.h"

#include "GameFramework/Actor.h"
#include "HAL/MemoryCounters.h"
#include "ReflectionTestLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Checks that arguments, outputs and results survive a call made by function name on
// UReflectionTestLibrary. A test fills parameters by name in the call's own block, or designates
// one of its local variables to stand in for a parameter, then invokes and looks at the result,
// the block and the variables. Arguments and designations have to be in place before the invoke,
// and a designated variable has to live until it returns. Expected values follow from the library
// functions' bodies, so changing one of those means revisiting the numbers here.
FReflectedCall MakeCall(const TCHAR* Function)
{
	return FReflectedCall(UReflectionTestLibrary::StaticClass(), Function);
}

TArray<FString> Strings(std::initializer_list<const TCHAR*> Items)
{
	TArray<FString> Array;
	for (const TCHAR* Item : Items)
	{
		Array.Add(FString(Item));
	}
	return Array;
}
} // namespace

TEST(ReflectionThunk, ValueParametersReachTheFunctionInOrder)
{
	FReflectedCall Call = MakeCall(TEXT("Combine"));
	Call.Param<int32>(TEXT("Small")) = 2;
	Call.Param<int64>(TEXT("Large")) = int64(1) << 40;
	Call.Param<FName>(TEXT("Name")) = FName(TEXT("bonus"));
	Call.Param<float>(TEXT("Scale")) = 3.75f;
	Call.Param<bool>(TEXT("bNegate")) = true;
	Call.Invoke();
	// Scale loses its fraction before the sum, so 2 + 2^40 + 3 gives 2^40 + 5, which is then
	// negated. The 1000 is added although the test passes "bonus" and the library compares with
	// "Bonus", because FName equality ignores case. Large exceeds 32 bits, so a narrowed or
	// misplaced argument changes the answer.
	EXPECT_EQ(Call.Result<int64>(), -((int64(1) << 40) + 5) + 1000);
}

TEST(ReflectionThunk, StringInputsAreCopiedAndTheResultMovedIn)
{
	FReflectedCall Call = MakeCall(TEXT("Concat"));
	Call.Param<FString>(TEXT("A")) = TEXT("left ");
	Call.Param<FString>(TEXT("B")) = TEXT("right");
	Call.Invoke();
	EXPECT_EQ(Call.Result<FString>(), FString(TEXT("left right")));
	// The block must keep its text after the call: a thunk that moved the string out of the
	// parameter would still produce the right result but leave A empty.
	EXPECT_EQ(Call.Param<FString>(TEXT("A")), FString(TEXT("left ")));
}

TEST(ReflectionThunk, CallOnTheClassDefaultObjectOrOnNoneGivesTheSameResult)
{
	UObject* Default = UReflectionTestLibrary::StaticClass()->GetDefaultObject();
	FString Results[2];
	UObject* Contexts[2] = {Default, nullptr};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		FReflectedCall Call = MakeCall(TEXT("Concat"));
		Call.Param<FString>(TEXT("A")) = TEXT("same");
		Call.Param<FString>(TEXT("B")) = TEXT(" answer");
		Call.Invoke(Contexts[Index]);
		// The result is copied out because Call, and the storage it owns, ends with this
		// iteration.
		Results[Index] = Call.Result<FString>();
	}
	EXPECT_EQ(Results[0], FString(TEXT("same answer")));
	EXPECT_EQ(Results[0], Results[1]);
}

TEST(ReflectionThunk, UndesignatedArrayInputHoldsTheArgumentAndOutputStartsEmpty)
{
	FReflectedCall Call = MakeCall(TEXT("AppendRecords"));
	Call.Param<TArray<FString>>(TEXT("Items")) = Strings({TEXT("a"), TEXT("b")});
	Call.Param<float>(TEXT("Score")) = 50.0f;
	// What the block holds for an undesignated output does not reach the function: its temporary starts empty.
	Call.Param<TArray<FReflectionTestRecord>>(TEXT("Records")).AddDefaulted();
	Call.Invoke();
	// AppendRecords returns the count it found on entry, so 0 shows it did not see the record
	// placed in the block above.
	EXPECT_EQ(Call.Result<int32>(), 0);
	// The records went into the thunk's temporary, which is gone: nothing reached the block.
	EXPECT_EQ(Call.Param<TArray<FReflectionTestRecord>>(TEXT("Records")).Num(), 1);
}

TEST(ReflectionThunk, DesignatedVariablesAreReadAndWrittenInPlace)
{
	FReflectedCall Call = MakeCall(TEXT("AppendRecords"));
	TArray<FString> Items = Strings({TEXT("x"), TEXT("y"), TEXT("z")});
	TArray<FReflectionTestRecord> Records;
	Records.AddDefaulted();
	Records.AddDefaulted();
	// A decoy: Items is also designated below, and the variable must win. If the block were read
	// instead, one record would be appended and the total would be 3, not 5.
	Call.Param<TArray<FString>>(TEXT("Items")) = Strings({TEXT("ignored")});
	Call.Designate(TEXT("Items"), &Items);
	Call.Designate(TEXT("Records"), &Records);
	Call.Param<float>(TEXT("Score")) = 12.5f;
	Call.Invoke();
	// The two default records were visible on entry; three items then bring the array to five.
	EXPECT_EQ(Call.Result<int32>(), 2);
	ASSERT_EQ(Records.Num(), 5);
	EXPECT_EQ(Records[4].Label, FString(TEXT("z")));
	// Index is the position within Items, not within Records: "z" is item 2 but lands in slot 4.
	EXPECT_EQ(Records[4].Index, 2);
	EXPECT_EQ(Records[4].Score, 12.5f);
}

TEST(ReflectionThunk, UndesignatedOutputStructureStartsInItsDefaultState)
{
	FReflectedCall Unconnected = MakeCall(TEXT("FillRecord"));
	Unconnected.Param<FString>(TEXT("Label")) = TEXT("first");
	// Makes the block's record differ from the default, so a true result can only mean the
	// function was handed a fresh record instead of this one.
	Unconnected.Param<FReflectionTestRecord>(TEXT("Record")).Index = 99;
	Unconnected.Invoke();
	EXPECT_TRUE(Unconnected.Result<bool>());
	// FillRecord writes 7 into the record it receives; 99 surviving shows that the write stayed
	// out of the block.
	EXPECT_EQ(Unconnected.Param<FReflectionTestRecord>(TEXT("Record")).Index, 99);

	FReflectedCall Connected = MakeCall(TEXT("FillRecord"));
	FReflectionTestRecord Record;
	Record.Score = 42.0f;
	Record.Label = TEXT("old");
	Connected.Param<FString>(TEXT("Label")) = TEXT("second");
	Connected.Designate(TEXT("Record"), &Record);
	Connected.Invoke();
	// Score 42 and the label "old" make IsDefault false on entry, so false proves the variable's
	// earlier contents were seen.
	EXPECT_FALSE(Connected.Result<bool>());
	EXPECT_EQ(Record.Label, FString(TEXT("second")));
	EXPECT_EQ(Record.Index, 7);
}

TEST(ReflectionThunk, ConstantStructureInputComesFromTheBlockOrItsVariable)
{
	FReflectedCall FromBlock = MakeCall(TEXT("SumRecord"));
	FromBlock.Param<FReflectionTestRecord>(TEXT("Record")).Score = 1.5f;
	FromBlock.Param<FReflectionTestRecord>(TEXT("Record")).Index = 2;
	FromBlock.Invoke();
	// 1.5 + 2 is exactly representable as a float, so exact comparison is fine here.
	EXPECT_EQ(FromBlock.Result<float>(), 3.5f);

	FReflectedCall FromVariable = MakeCall(TEXT("SumRecord"));
	FReflectionTestRecord Record;
	Record.Index = 10;
	FromVariable.Designate(TEXT("Record"), &Record);
	FromVariable.Invoke();
	// Score was left at its default of 0, so the sum is Index alone.
	EXPECT_EQ(FromVariable.Result<float>(), 10.0f);
}

TEST(ReflectionThunk, SimpleOutputsWriteTheVariableOrAreDiscarded)
{
	FReflectedCall Connected = MakeCall(TEXT("Bump"));
	int32 Counter = 41;
	FString Trail(TEXT("ab"));
	Connected.Designate(TEXT("Counter"), &Counter);
	Connected.Designate(TEXT("Trail"), &Trail);
	Connected.Invoke();
	EXPECT_EQ(Counter, 42);
	EXPECT_EQ(Trail, FString(TEXT("ab+")));

	FReflectedCall Unconnected = MakeCall(TEXT("Bump"));
	Unconnected.Param<int32>(TEXT("Counter")) = 5;
	Unconnected.Invoke();
	// The increment to a discarded output must not leak back: 5 stays 5, and Trail below stays
	// empty instead of gaining a '+'.
	EXPECT_EQ(Unconnected.Param<int32>(TEXT("Counter")), 5);
	EXPECT_TRUE(Unconnected.Param<FString>(TEXT("Trail")).IsEmpty());
}

TEST(ReflectionThunk, TemporariesAreReleasedAfterTheCall)
{
	FReflectedCall Call = MakeCall(TEXT("AppendRecords"));
	Call.Param<TArray<FString>>(TEXT("Items")) = Strings({TEXT("one"), TEXT("two"), TEXT("three")});
	// Taken after Items is filled, so the strings owned by the block count on both sides and only
	// allocations that outlast the call show up. Reading it earlier would make the test fail on
	// the argument's own memory.
	const int64 BlocksBefore = FMemoryCounters::GetLiveBlocks();
	Call.Invoke();
	EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), BlocksBefore);
}

TEST(ReflectionThunk, ArrayResultIsMovedIntoTheResultStorage)
{
	FReflectedCall Call = MakeCall(TEXT("Split"));
	Call.Param<FString>(TEXT("Text")) = TEXT("abcdefg");
	Call.Param<int32>(TEXT("Length")) = 3;
	// Puts a live array in the result storage first: the call must replace it, neither appending
	// to it nor leaving "stale" behind.
	Call.Result<TArray<FString>>() = Strings({TEXT("stale")});
	Call.Invoke();
	// Pieces start at 0, 3 and 6; the last holds the single remaining character.
	EXPECT_EQ(Call.Result<TArray<FString>>(), Strings({TEXT("abc"), TEXT("def"), TEXT("g")}));
}

TEST(ReflectionThunk, EnumerationResultIsStoredAsOneByte)
{
	FReflectedCall Call = MakeCall(TEXT("PickMode"));
	Call.Param<int32>(TEXT("Which")) = 1;
	uint8 Storage[8];
	// The fill pattern makes stray writes visible. Second has the value 5 in a uint8 enumeration,
	// so byte 0 becomes 5 and bytes 1 to 7 must keep 0xAB; storing the result as a wider integer
	// would overwrite some of them.
	std::memset(Storage, 0xAB, sizeof(Storage));
	Call.InvokeInto(nullptr, Storage);
	EXPECT_EQ(Storage[0], 5);
	for (int32 Index = 1; Index < 8; ++Index)
	{
		EXPECT_EQ(Storage[Index], 0xAB) << "byte " << Index;
	}
}

TEST(ReflectionThunk, EnumerationAndObjectParametersAreRead)
{
	FReflectedCall Next = MakeCall(TEXT("NextColour"));
	// The enumerators are 1, 2 and 4, so Green to Blue goes from 2 to 4, and passing a position
	// instead of the value would give another answer.
	Next.Param<EReflectionTestColour>(TEXT("Colour")) = EReflectionTestColour::Green;
	Next.Invoke();
	EXPECT_EQ(Next.Result<EReflectionTestColour>(), EReflectionTestColour::Blue);

	AActor* Actor = NewObject<AActor>(nullptr, FName(TEXT("ThunkTestActor")));
	FReflectedCall Describe = MakeCall(TEXT("DescribeActor"));
	Describe.Param<UObject*>(TEXT("InActor")) = Actor;
	Describe.Invoke();
	EXPECT_EQ(Describe.Result<FString>(), FString(TEXT("ThunkTestActor")));

	FReflectedCall DescribeNone = MakeCall(TEXT("DescribeActor"));
	// InActor is deliberately left unset; the expected "none" relies on an untouched object
	// parameter being null.
	DescribeNone.Invoke();
	EXPECT_EQ(DescribeNone.Result<FString>(), FString(TEXT("none")));

	FReflectedCall Mode = MakeCall(TEXT("GetMode"));
	Mode.Param<UObject*>(TEXT("InActor")) = Actor;
	Mode.Invoke();
	EXPECT_EQ(Mode.Result<EReflectionTestMode>(), EReflectionTestMode::Second);
}

TEST(ReflectionThunk, FunctionWithoutResultRunsAndNullResultStorageIsSafe)
{
	// The counter is shared by the whole process and is never reset, so the test compares against
	// a starting value instead of expecting 1.
	const int32 CallsBefore = UReflectionTestLibrary::GetNoteCalls();
	FReflectedCall Note = MakeCall(TEXT("Note"));
	Note.Param<FString>(TEXT("Message")) = TEXT("hello");
	Note.Param<bool>(TEXT("bLoud")) = true;
	Note.Invoke();
	EXPECT_EQ(UReflectionTestLibrary::GetNoteCalls(), CallsBefore + 1);

	// A caller that does not want the result: Invoke stores it in a temporary of its own and frees it.
	FReflectedCall Concat = MakeCall(TEXT("Concat"));
	Concat.Param<FString>(TEXT("A")) = TEXT("dropped");
	const int64 BlocksBefore = FMemoryCounters::GetLiveBlocks();
	Concat.InvokeInto(nullptr, nullptr);
	EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), BlocksBefore);
	// The call's own result storage stays empty: the text "dropped" must not end up there when
	// null was passed as the destination.
	EXPECT_TRUE(Concat.Result<FString>().IsEmpty());
}
