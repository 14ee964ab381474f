// Quillmere stand-in engine: the untyped dynamic array used by reflection.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"

// The untyped twin of TArray, with the same layout, for code that only knows an element's size and alignment at
// run time. It moves memory only: constructing and destroying elements is the caller's job, done before Remove
// and Empty and after Add. Code that knows only the element size views a TArray through a reinterpreted pointer, so
// the type is declared may_alias: the optimiser must assume its accesses touch the TArray they view.
class __attribute__((__may_alias__)) FScriptArray
{
public:
	FScriptArray() = default;
	FScriptArray(const FScriptArray&) = delete;
	FScriptArray& operator=(const FScriptArray&) = delete;
	// Frees the storage; the caller must have destroyed the elements.
	~FScriptArray();

	void* GetData() { return Data; }
	const void* GetData() const { return Data; }
	int32 Num() const { return ArrayNum; }
	int32 Max() const { return ArrayMax; }
	bool IsEmpty() const { return ArrayNum == 0; }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < ArrayNum; }

	// Adds Count uninitialised elements at the end and returns the index of the first.
	int32 Add(int32 Count, int32 NumBytesPerElement, uint32 AlignmentOfElement);
	// Removes Count already destroyed elements starting at Index, moving the later ones down; keeps the allocation.
	void Remove(int32 Index, int32 Count, int32 NumBytesPerElement, uint32 AlignmentOfElement);
	// Drops all (already destroyed) elements and resizes the allocation to Slack elements.
	void Empty(int32 Slack, int32 NumBytesPerElement, uint32 AlignmentOfElement);

private:
	void* Data = nullptr;
	int32 ArrayNum = 0;
	int32 ArrayMax = 0;
};

static_assert(sizeof(FScriptArray) == sizeof(TArray<uint8>) && alignof(FScriptArray) == alignof(TArray<uint8>),
			  "FScriptArray must have the layout of TArray");
