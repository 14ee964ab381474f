// Quillmere stand-in engine: the untyped dynamic array used by reflection.
#include "Containers/ScriptArray.h"

namespace
{
// Frees the block and returns null for a capacity of zero or less. The old pointer may be stale
// afterwards, so callers store the result.
void* ResizeStorage(void* Data, int32 NewMax, int32 NumBytesPerElement, uint32 AlignmentOfElement)
{
	if (NewMax <= 0)
	{
		FMemory::Free(Data);
		return nullptr;
	}
	return FMemory::Realloc(Data, static_cast<SIZE_T>(NewMax) * static_cast<SIZE_T>(NumBytesPerElement),
							AlignmentOfElement);
}
} // namespace

// Releases storage only; no element destructors run here, so callers must destroy the elements
// first.
FScriptArray::~FScriptArray()
{
	FMemory::Free(Data);
}

// Returns the index of the first new element. The new slots are left unconstructed, and growth may
// move the storage, invalidating pointers into it.
int32 FScriptArray::Add(int32 Count, int32 NumBytesPerElement, uint32 AlignmentOfElement)
{
	if (Count < 0 || NumBytesPerElement <= 0)
	{
		UE::Core::Private::OnFatalError("FScriptArray::Add: invalid count or element size");
	}
	const int32 Index = ArrayNum;
	const int64 NewNum = static_cast<int64>(ArrayNum) + Count;
	if (NewNum > INT32_MAX)
	{
		UE::Core::Private::OnFatalError("FScriptArray element count exceeds int32");
	}
	if (NewNum > ArrayMax)
	{
		// Grows by half, to at least 4 and at least NewNum: a full array of 8 gets 12 for one more
		// element, but 20 for twelve more.
		int64 NewMax = static_cast<int64>(ArrayMax) + ArrayMax / 2;
		NewMax = NewMax < 4 ? 4 : NewMax;
		NewMax = NewMax < NewNum ? NewNum : NewMax;
		NewMax = NewMax > INT32_MAX ? INT32_MAX : NewMax;
		Data = ResizeStorage(Data, static_cast<int32>(NewMax), NumBytesPerElement, AlignmentOfElement);
		ArrayMax = static_cast<int32>(NewMax);
	}
	ArrayNum = static_cast<int32>(NewNum);
	return Index;
}

void FScriptArray::Remove(int32 Index, int32 Count, int32 NumBytesPerElement, uint32 /*AlignmentOfElement*/)
{
	if (Count == 0)
	{
		return;
	}
	if (Index < 0 || Count < 0 || static_cast<int64>(Index) + Count > ArrayNum)
	{
		UE::Core::Private::OnFatalError("FScriptArray::Remove: range out of bounds");
	}
	uint8* Bytes = static_cast<uint8*>(Data);
	const SIZE_T ElementBytes = static_cast<SIZE_T>(NumBytesPerElement);
	// Source and destination can overlap. With 5 elements, removing 2 at index 1 moves elements 3
	// and 4 down to 1; capacity stays.
	FMemory::Memmove(Bytes + static_cast<SIZE_T>(Index) * ElementBytes,
					 Bytes + static_cast<SIZE_T>(Index + Count) * ElementBytes,
					 static_cast<SIZE_T>(ArrayNum - Index - Count) * ElementBytes);
	ArrayNum -= Count;
}

void FScriptArray::Empty(int32 Slack, int32 NumBytesPerElement, uint32 AlignmentOfElement)
{
	ArrayNum = 0;
	Slack = Slack < 0 ? 0 : Slack;
	// A Slack equal to the current capacity keeps the block for reuse.
	if (Slack != ArrayMax)
	{
		Data = ResizeStorage(Data, Slack, NumBytesPerElement, AlignmentOfElement);
		ArrayMax = Slack;
	}
}
