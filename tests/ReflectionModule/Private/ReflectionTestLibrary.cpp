// Reflection test module: the function library.
#include "ReflectionTestLibrary.h"

#include "GameFramework/Actor.h"

namespace
{
// Supplies small functions with predictable answers, so that a caller can tell from the result or
// the outputs which arguments arrived. They depend only on their parameters, except Note, which
// raises this counter for GetNoteCalls to read. The counter lives as long as the process and
// nothing here resets it, so callers should compare differences.
int32 NoteCalls = 0;
}

FString UReflectionTestLibrary::Concat(const FString& A, const FString& B)
{
	FString Result = A;
	Result += B;
	return Result;
}

int64 UReflectionTestLibrary::Combine(const int32 Small, const int64 Large, const FName Name, float Scale, bool bNegate)
{
	// Large makes the sum 64-bit. The cast applies to Scale alone and truncates toward zero, so
	// 3.75 adds 3 and -3.75 adds -3.
	const int64 Sum = Small + Large + static_cast<int64>(Scale);
	// The 1000 is added after the negation, so it stays positive whatever bNegate says.
	return (bNegate ? -Sum : Sum) + (Name == FName(TEXT("Bonus")) ? 1000 : 0);
}

int32 UReflectionTestLibrary::AppendRecords(const TArray<FString>& Items, float Score,
											TArray<FReflectionTestRecord>& Records)
{
	// Read before the loop, since the additions below change the count; Records may arrive already
	// filled.
	const int32 OnEntry = Records.Num();
	for (int32 Index = 0; Index < Items.Num(); ++Index)
	{
		FReflectionTestRecord Record;
		Record.Score = Score;
		Record.Label = Items[Index];
		Record.Index = Index;
		Records.Add(Record);
	}
	return OnEntry;
}

bool UReflectionTestLibrary::FillRecord(const FString& Label, FReflectionTestRecord& Record)
{
	// Must be taken before the assignments, which would make the record non-default every time.
	const bool bWasDefault = Record.IsDefault();
	Record.Label = Label;
	Record.Score = 1.0f;
	Record.Index = 7;
	return bWasDefault;
}

float UReflectionTestLibrary::SumRecord(const FReflectionTestRecord& Record)
{
	return Record.Score + static_cast<float>(Record.Index);
}

void UReflectionTestLibrary::Bump(int32& Counter, FString& Trail)
{
	++Counter;
	Trail += TEXT('+');
}

TArray<FString> UReflectionTestLibrary::Split(const FString& Text, const int32 Length)
{
	TArray<FString> Pieces;
	// A Length of zero would never advance the loop below, and a negative one would keep Start
	// under the text's length, so both return no pieces.
	if (Length <= 0)
	{
		return Pieces;
	}
	for (int32 Start = 0; Start < Text.Len(); Start += Length)
	{
		// Mid stops at the end of the text, so the last piece may be shorter: "abcdefg" by 3 ends
		// with "g".
		Pieces.Add(Text.Mid(Start, Length));
	}
	return Pieces;
}

EReflectionTestMode UReflectionTestLibrary::PickMode(const int32 Which)
{
	return Which > 0   ? EReflectionTestMode::Second
		   : Which < 0 ? EReflectionTestMode::Third
					   : EReflectionTestMode::First;
}

EReflectionTestColour UReflectionTestLibrary::NextColour(EReflectionTestColour Colour)
{
	switch (Colour)
	{
		case EReflectionTestColour::Red:
			return EReflectionTestColour::Green;
		case EReflectionTestColour::Green:
			return EReflectionTestColour::Blue;
		// Takes Blue back to Red, and also catches values that name no colour, such as 0 or 3.
		default:
			return EReflectionTestColour::Red;
	}
}

FString UReflectionTestLibrary::DescribeActor(const AActor* InActor)
{
	return InActor ? InActor->GetName() : FString(TEXT("none"));
}

EReflectionTestMode UReflectionTestLibrary::GetMode(AActor* InActor)
{
	return InActor ? EReflectionTestMode::Second : EReflectionTestMode::First;
}

// The parameters are unnamed because their values are ignored; a call is observable only through
// the counter.
void UReflectionTestLibrary::Note(const UObject*, const FString&, bool, const FName)
{
	++NoteCalls;
}

int32 UReflectionTestLibrary::GetNoteCalls()
{
	return NoteCalls;
}
