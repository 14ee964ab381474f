// Quillmere stand-in engine: the dynamic array.
#pragma once

#include "CoreTypes.h"
#include "HAL/UnrealMemory.h"
#include "Misc/AssertionMacros.h"

#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

// A dynamic array on the engine heap. Its layout is exactly { Data, ArrayNum, ArrayMax }, the same as
// FScriptArray's, so reflection can grow and shrink any TArray without knowing its element type.
// As in the real engine, elements must be bitwise relocatable: growing moves them with a plain memory copy
// (engine types such as FString, FName and TArray are; std::string and other self-referencing types are not).
template <typename InElementType>
class TArray
{
public:
	using ElementType = InElementType;
	using SizeType = int32;

	TArray() = default;

	TArray(std::initializer_list<ElementType> InitList)
	{
		CopyToEmpty(InitList.begin(), static_cast<int32>(InitList.size()));
	}

	TArray(const ElementType* Ptr, int32 Count) { CopyToEmpty(Ptr, Count); }

	// The copy gets storage of its own, sized to the source's element count.
	TArray(const TArray& Other) { CopyToEmpty(Other.Data, Other.ArrayNum); }

	TArray(TArray&& Other) noexcept : Data(Other.Data), ArrayNum(Other.ArrayNum), ArrayMax(Other.ArrayMax)
	{
		Other.Data = nullptr;
		Other.ArrayNum = 0;
		Other.ArrayMax = 0;
	}

	~TArray()
	{
		DestructItems(Data, ArrayNum);
		FMemory::Free(Data);
	}

	// Reuses this array's allocation when it is large enough.
	TArray& operator=(const TArray& Other)
	{
		if (this == &Other)
		{
			return *this;
		}
		if (HoldsAddress(&Other))
		{
			// Other lives inside one of our elements: copy it before our elements go.
			TArray Copy(Other);
			return *this = std::move(Copy);
		}
		DestructItems(Data, ArrayNum);
		ArrayNum = 0;
		if (ArrayMax < Other.ArrayNum)
		{
			// Nothing to keep: a fresh block avoids copying the old bytes.
			ResizeAllocation(0);
			ResizeAllocation(Other.ArrayNum);
		}
		CopyConstructItems(Data, Other.Data, Other.ArrayNum);
		ArrayNum = Other.ArrayNum;
		return *this;
	}

	TArray& operator=(TArray&& Other) noexcept
	{
		if (this != &Other)
		{
			// Take Other's storage before releasing ours, in case Other lives inside one of our elements.
			ElementType* OldData = Data;
			const int32 OldNum = ArrayNum;
			Data = Other.Data;
			ArrayNum = Other.ArrayNum;
			ArrayMax = Other.ArrayMax;
			Other.Data = nullptr;
			Other.ArrayNum = 0;
			Other.ArrayMax = 0;
			DestructItems(OldData, OldNum);
			FMemory::Free(OldData);
		}
		return *this;
	}

	int32 Num() const { return ArrayNum; }
	int32 Max() const { return ArrayMax; }
	bool IsEmpty() const { return ArrayNum == 0; }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < ArrayNum; }

	ElementType* GetData() { return Data; }
	const ElementType* GetData() const { return Data; }

	ElementType& operator[](int32 Index)
	{
		RangeCheck(Index);
		return Data[Index];
	}
	const ElementType& operator[](int32 Index) const
	{
		RangeCheck(Index);
		return Data[Index];
	}

	ElementType& Last(int32 IndexFromTheEnd = 0)
	{
		RangeCheck(ArrayNum - IndexFromTheEnd - 1);
		return Data[ArrayNum - IndexFromTheEnd - 1];
	}
	const ElementType& Last(int32 IndexFromTheEnd = 0) const
	{
		RangeCheck(ArrayNum - IndexFromTheEnd - 1);
		return Data[ArrayNum - IndexFromTheEnd - 1];
	}

	ElementType* begin() { return Data; }
	ElementType* end() { return Data + ArrayNum; }
	const ElementType* begin() const { return Data; }
	const ElementType* end() const { return Data + ArrayNum; }

	// Constructs a new last element from Args; Args may refer to an element of this array. Returns its index.
	template <typename... ArgsType>
	int32 Emplace(ArgsType&&... Args)
	{
		const int32 Index = ArrayNum;
		AppendConstructed(1, [&](ElementType* Dest)
						  { ::new (static_cast<void*>(Dest)) ElementType(std::forward<ArgsType>(Args)...); });
		return Index;
	}

	int32 Add(const ElementType& Item) { return Emplace(Item); }
	int32 Add(ElementType&& Item) { return Emplace(std::move(Item)); }

	// Adds one value-initialised element.
	int32 AddDefaulted() { return Emplace(); }

	// Adds Count elements whose memory is left as it is; the caller constructs them. Returns the first new index.
	int32 AddUninitialized(int32 Count = 1)
	{
		const int32 Index = ArrayNum;
		AppendConstructed(Count, [](ElementType*) {});
		return Index;
	}

	// Copies Count elements to the end; Ptr may point into this array.
	void Append(const ElementType* Ptr, int32 Count)
	{
		AppendConstructed(Count, [&](ElementType* Dest) { CopyConstructItems(Dest, Ptr, Count); });
	}
	void Append(const TArray& Other) { Append(Other.Data, Other.ArrayNum); }

	// Grows the allocation to hold at least Number elements; never shrinks it.
	void Reserve(int32 Number)
	{
		if (Number > ArrayMax)
		{
			ResizeAllocation(Number);
		}
	}

	// Destroys the elements, first to last, and keeps the allocation (growing it to NewSize if smaller).
	void Reset(int32 NewSize = 0)
	{
		DestructItems(Data, ArrayNum);
		ArrayNum = 0;
		if (NewSize > ArrayMax)
		{
			ResizeAllocation(NewSize);
		}
	}

	// Destroys the elements, first to last, and resizes the allocation to Slack elements (none by default).
	void Empty(int32 Slack = 0)
	{
		DestructItems(Data, ArrayNum);
		ArrayNum = 0;
		if (Slack < 0)
		{
			Slack = 0;
		}
		if (ArrayMax != Slack)
		{
			ResizeAllocation(Slack);
		}
	}

	bool operator==(const TArray& Other) const
	{
		if (ArrayNum != Other.ArrayNum)
		{
			return false;
		}
		for (int32 Index = 0; Index < ArrayNum; ++Index)
		{
			if (!(Data[Index] == Other.Data[Index]))
			{
				return false;
			}
		}
		return true;
	}

private:
	void RangeCheck(int32 Index) const
	{
		if (!IsValidIndex(Index))
		{
			UE::Core::Private::OnFatalError("TArray index out of bounds");
		}
	}

	bool HoldsAddress(const void* Address) const
	{
		const UPTRINT Begin = reinterpret_cast<UPTRINT>(Data);
		const UPTRINT End = reinterpret_cast<UPTRINT>(Data + ArrayNum);
		const UPTRINT Where = reinterpret_cast<UPTRINT>(Address);
		return Where >= Begin && Where < End;
	}

	static void DestructItems(ElementType* Items, int32 Count)
	{
		if constexpr (!std::is_trivially_destructible_v<ElementType>)
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				Items[Index].~ElementType();
			}
		}
	}

	static void CopyConstructItems(ElementType* Dest, const ElementType* Src, int32 Count)
	{
		if constexpr (std::is_trivially_copy_constructible_v<ElementType>)
		{
			FMemory::Memcpy(Dest, Src, sizeof(ElementType) * static_cast<SIZE_T>(Count));
		}
		else
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				::new (static_cast<void*>(Dest + Index)) ElementType(Src[Index]);
			}
		}
	}

	void CopyToEmpty(const ElementType* Src, int32 Count)
	{
		if (Count > 0)
		{
			ResizeAllocation(Count);
			CopyConstructItems(Data, Src, Count);
			ArrayNum = Count;
		}
	}

	// Resizes the storage to exactly NewMax elements (NewMax >= ArrayNum); elements move bitwise.
	void ResizeAllocation(int32 NewMax)
	{
		if (NewMax <= 0)
		{
			FMemory::Free(Data);
			Data = nullptr;
			ArrayMax = 0;
			return;
		}
		Data = static_cast<ElementType*>(
			FMemory::Realloc(Data, sizeof(ElementType) * static_cast<SIZE_T>(NewMax), alignof(ElementType)));
		ArrayMax = NewMax;
	}

	int32 CalculateGrowth(int64 Needed) const
	{
		if (Needed > INT32_MAX)
		{
			UE::Core::Private::OnFatalError("TArray element count exceeds int32");
		}
		int64 NewMax = static_cast<int64>(ArrayMax) + ArrayMax / 2;
		if (NewMax < 4)
		{
			NewMax = 4;
		}
		if (NewMax < Needed)
		{
			NewMax = Needed;
		}
		return NewMax > INT32_MAX ? INT32_MAX : static_cast<int32>(NewMax);
	}

	// Makes room for Count more elements and lets Construct build them at the end. When the storage must grow,
	// the new elements are built in the new storage while the old one still stands, so that their sources may
	// be elements of this array.
	template <typename FunctorType>
	void AppendConstructed(int32 Count, FunctorType&& Construct)
	{
		if (Count < 0)
		{
			UE::Core::Private::OnFatalError("TArray: negative element count");
		}
		const int64 NewNum = static_cast<int64>(ArrayNum) + Count;
		if (NewNum > ArrayMax)
		{
			const int32 NewMax = CalculateGrowth(NewNum);
			ElementType* NewData = static_cast<ElementType*>(
				FMemory::Malloc(sizeof(ElementType) * static_cast<SIZE_T>(NewMax), alignof(ElementType)));
			Construct(NewData + ArrayNum);
			FMemory::Memcpy(static_cast<void*>(NewData), static_cast<const void*>(Data),
							sizeof(ElementType) * static_cast<SIZE_T>(ArrayNum));
			FMemory::Free(Data);
			Data = NewData;
			ArrayMax = NewMax;
		}
		else
		{
			Construct(Data + ArrayNum);
		}
		ArrayNum = static_cast<int32>(NewNum);
	}

	ElementType* Data = nullptr;
	int32 ArrayNum = 0;
	int32 ArrayMax = 0;
};
