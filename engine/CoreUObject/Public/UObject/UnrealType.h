// Quillmere stand-in engine: properties, the reflected description of a value in a struct or parameter block.
#pragma once

#include "UObject/Class.h"
#include "UObject/Field.h"

class UEnum;
class UScriptStruct;

// A value at a fixed offset in its owner's memory (a structure's fields, a function's parameter block). Its
// flags say how it is declared (ObjectMacros.h); its kind (GetClass()) says what it holds.
class FProperty : public FField
{
	DECLARE_FIELD(FProperty, FField, CASTCLASS_FProperty)

	FProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags, int32 InElementSize,
			  int32 InAlignment);

	// Bytes of the value.
	int32 ElementSize;
	EPropertyFlags PropertyFlags;

	bool HasAnyPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) != CPF_None; }
	bool HasAllPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) == Flags; }
	int32 GetSize() const { return ElementSize; }
	int32 GetMinAlignment() const { return Alignment; }
	// The value's offset in its container (structure or parameter block).
	int32 GetOffset_ForInternal() const { return Offset_Internal; }

	template <class ValueType = void>
	ValueType* ContainerPtrToValuePtr(void* Container) const
	{
		return reinterpret_cast<ValueType*>(static_cast<uint8*>(Container) + Offset_Internal);
	}
	template <class ValueType = void>
	const ValueType* ContainerPtrToValuePtr(const void* Container) const
	{
		return reinterpret_cast<const ValueType*>(static_cast<const uint8*>(Container) + Offset_Internal);
	}

	// On the value itself: construct its default in uninitialised memory, destroy it, copy-assign it between two
	// constructed values.
	virtual void InitializeValue(void* Dest) const = 0;
	virtual void DestroyValue(void* Dest) const = 0;
	virtual void CopyCompleteValue(void* Dest, const void* Src) const = 0;
	// The C++ type as declared without const or reference ("FString", "TArray<FMatchResult>", "AActor*").
	virtual FString GetCPPType() const = 0;

	void InitializeValue_InContainer(void* Container) const { InitializeValue(ContainerPtrToValuePtr(Container)); }
	void DestroyValue_InContainer(void* Container) const { DestroyValue(ContainerPtrToValuePtr(Container)); }
	void CopyCompleteValue_InContainer(void* DestContainer, const void* SrcContainer) const
	{
		CopyCompleteValue(ContainerPtrToValuePtr(DestContainer), ContainerPtrToValuePtr(SrcContainer));
	}

private:
	friend struct UECodeGen_Private::FBuilder;

	int32 Alignment;
	int32 Offset_Internal = 0;
};

// The value operations of a property whose C++ type is known.
template <class InTCppType>
class TProperty : public FProperty
{
public:
	using TCppType = InTCppType;

	TProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags)
		: FProperty(InOwnerStruct, InOwnerField, InName, InFlags, sizeof(TCppType), alignof(TCppType))
	{
	}

	static TCppType GetDefaultPropertyValue() { return TCppType(); }
	static const TCppType& GetPropertyValue(const void* Address) { return *static_cast<const TCppType*>(Address); }
	static void SetPropertyValue(void* Address, const TCppType& Value) { *static_cast<TCppType*>(Address) = Value; }
	const TCppType& GetPropertyValue_InContainer(const void* Container) const
	{
		return *ContainerPtrToValuePtr<TCppType>(Container);
	}
	void SetPropertyValue_InContainer(void* Container, const TCppType& Value) const
	{
		*ContainerPtrToValuePtr<TCppType>(Container) = Value;
	}

	void InitializeValue(void* Dest) const override { ::new (Dest) TCppType(); }
	void DestroyValue(void* Dest) const override { static_cast<TCppType*>(Dest)->~TCppType(); }
	void CopyCompleteValue(void* Dest, const void* Src) const override
	{
		*static_cast<TCppType*>(Dest) = *static_cast<const TCppType*>(Src);
	}
};

// A native bool, one byte.
class FBoolProperty : public TProperty<bool>
{
	DECLARE_FIELD(FBoolProperty, FProperty, CASTCLASS_FBoolProperty)
	FBoolProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags);
	FString GetCPPType() const override;
};

// A uint8; the underlying value of an enumeration property.
class FByteProperty : public TProperty<uint8>
{
	DECLARE_FIELD(FByteProperty, FProperty, CASTCLASS_FByteProperty)
	FByteProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags);
	FString GetCPPType() const override;
};

class FIntProperty : public TProperty<int32>
{
	DECLARE_FIELD(FIntProperty, FProperty, CASTCLASS_FIntProperty)
	FIntProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags);
	FString GetCPPType() const override;
};

class FInt64Property : public TProperty<int64>
{
	DECLARE_FIELD(FInt64Property, FProperty, CASTCLASS_FInt64Property)
	FInt64Property(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags);
	FString GetCPPType() const override;
};

// A 32-bit float.
class FFloatProperty : public TProperty<float>
{
	DECLARE_FIELD(FFloatProperty, FProperty, CASTCLASS_FFloatProperty)
	FFloatProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags);
	FString GetCPPType() const override;
};

class FStrProperty : public TProperty<FString>
{
	DECLARE_FIELD(FStrProperty, FProperty, CASTCLASS_FStrProperty)
	FStrProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags);
	FString GetCPPType() const override;
};

class FNameProperty : public TProperty<FName>
{
	DECLARE_FIELD(FNameProperty, FProperty, CASTCLASS_FNameProperty)
	FNameProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags);
	FString GetCPPType() const override;
};

// A reference to an object of PropertyClass (or of a class derived from it), or null.
class FObjectProperty : public TProperty<UObject*>
{
	DECLARE_FIELD(FObjectProperty, FProperty, CASTCLASS_FObjectProperty)
	FObjectProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags,
					UClass* InPropertyClass);
	FString GetCPPType() const override;

	UClass* PropertyClass;
};

// A value of an enumeration, held in its underlying property (an FByteProperty at the same address: the
// enumerator's value as one byte).
class FEnumProperty : public FProperty
{
	DECLARE_FIELD(FEnumProperty, FProperty, CASTCLASS_FEnumProperty)
	FEnumProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags, UEnum* InEnum);

	UEnum* GetEnum() const { return Enum; }
	FProperty* GetUnderlyingProperty() const { return UnderlyingProp; }

	void InitializeValue(void* Dest) const override;
	void DestroyValue(void* Dest) const override;
	void CopyCompleteValue(void* Dest, const void* Src) const override;
	FString GetCPPType() const override;

private:
	UEnum* Enum;
	FByteProperty* UnderlyingProp;
};

// A structure value, through the structure's native operations.
class FStructProperty : public FProperty
{
	DECLARE_FIELD(FStructProperty, FProperty, CASTCLASS_FStructProperty)
	FStructProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags,
					UScriptStruct* InStruct);

	void InitializeValue(void* Dest) const override;
	void DestroyValue(void* Dest) const override;
	void CopyCompleteValue(void* Dest, const void* Src) const override;
	FString GetCPPType() const override;

	UScriptStruct* Struct;
};

// A TArray of Inner's values (the array is an FScriptArray to code that does not know the element type).
class FArrayProperty : public FProperty
{
	DECLARE_FIELD(FArrayProperty, FProperty, CASTCLASS_FArrayProperty)
	FArrayProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags);

	void InitializeValue(void* Dest) const override;
	// Destroys the elements, first to last, then frees the storage.
	void DestroyValue(void* Dest) const override;
	// Makes Dest an element-by-element copy of Src (Dest keeps its allocation when large enough).
	void CopyCompleteValue(void* Dest, const void* Src) const override;
	FString GetCPPType() const override;

	// The element's property, owned by this one.
	FProperty* Inner = nullptr;
};

// Untyped access to the array that an FArrayProperty describes.
class FScriptArrayHelper
{
public:
	FScriptArrayHelper(const FArrayProperty* InProperty, void* InArray);

	int32 Num() const { return Array->Num(); }
	bool IsValidIndex(int32 Index) const { return Array->IsValidIndex(Index); }
	// The element at Index (fatal when out of range).
	uint8* GetRawPtr(int32 Index = 0);
	// Adds Count default-constructed elements at the end; returns the index of the first.
	int32 AddValues(int32 Count);
	int32 AddValue() { return AddValues(1); }
	// Destroys the elements, first to last, and resizes the storage to Slack elements.
	void EmptyValues(int32 Slack = 0);
	// Destroys the elements, first to last, and keeps the storage.
	void Reset();

private:
	const FProperty* Inner;
	FScriptArray* Array;
	int32 ElementSize;
	uint32 ElementAlignment;
};

namespace EFieldIteratorFlags
{
enum SuperClassFlags
{
	ExcludeSuper,
	IncludeSuper,
};
} // namespace EFieldIteratorFlags

// The properties of a struct that are of kind T: its own in declaration order (for a function: its parameters,
// then ReturnValue), then, unless excluded, those of its super structs.
//     for (TFieldIterator<FProperty> It(Function); It; ++It) { FProperty* Param = *It; ... }
template <class T>
class TFieldIterator
{
public:
	explicit TFieldIterator(const UStruct* InStruct,
							EFieldIteratorFlags::SuperClassFlags InSuperFlags = EFieldIteratorFlags::IncludeSuper)
		: Struct(InStruct), Field(InStruct ? InStruct->ChildProperties : nullptr),
		  bIncludeSuper(InSuperFlags == EFieldIteratorFlags::IncludeSuper)
	{
		SkipOtherKinds();
	}

	explicit operator bool() const { return Field != nullptr; }
	T* operator*() const { return static_cast<T*>(Field); }
	T* operator->() const { return static_cast<T*>(Field); }
	TFieldIterator& operator++()
	{
		Field = Field->Next;
		SkipOtherKinds();
		return *this;
	}

private:
	void SkipOtherKinds()
	{
		for (;;)
		{
			while (Field && !Field->IsA<T>())
			{
				Field = Field->Next;
			}
			if (Field || !bIncludeSuper || !Struct || !Struct->GetSuperStruct())
			{
				return;
			}
			Struct = Struct->GetSuperStruct();
			Field = Struct->ChildProperties;
		}
	}

	const UStruct* Struct;
	FField* Field;
	bool bIncludeSuper;
};
