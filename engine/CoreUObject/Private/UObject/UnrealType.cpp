// Quillmere stand-in engine: fields and properties.
#include "UObject/UnrealType.h"

#include "UObjectRegistry.h"

#include <new>

using UE::CoreUObject::Private::FatalError;

namespace
{
// Describes values at run time: a concrete property knows its size, alignment, flags and C++
// spelling, and can initialise, destroy and copy a value at a given address. The simple kinds take
// their value operations from TProperty and add flags here. Enums forward to an underlying byte
// property and structures to their UScriptStruct, while arrays use FScriptArrayHelper to apply the
// Inner property to each element. A structure must have its size and operations before a property
// of it is made, and an array property must have its Inner before its values are touched.
constexpr EPropertyFlags PlainValueFlags = CPF_ZeroConstructor | CPF_NoDestructor | CPF_IsPlainOldData;

// A class's C++ name: actors carry 'A', other objects 'U'.
FString ClassCppName(const UClass* Class)
{
	// The walk starts at Class itself, so the class named Actor counts too. A class Door derived
	// from it becomes "ADoor"; without such an ancestor it is "UDoor".
	bool bIsActor = false;
	for (const UClass* Super = Class; Super; Super = Super->GetSuperClass())
	{
		bIsActor = bIsActor || Super->GetFName() == FName(TEXT("Actor"));
	}
	FString Name(bIsActor ? TEXT("A") : TEXT("U"));
	Name += Class->GetName();
	return Name;
}

// Translates what the C++ type reports into property flags; note that the destructor test is
// inverted. The operations object must exist, which BuildStruct ensures before it publishes a
// structure.
EPropertyFlags StructValueFlags(const UScriptStruct* Struct)
{
	const UScriptStruct::ICppStructOps* Ops = Struct->GetCppStructOps();
	EPropertyFlags Flags = CPF_None;
	if (Ops->HasZeroConstructor())
	{
		Flags |= CPF_ZeroConstructor;
	}
	if (!Ops->HasDestructor())
	{
		Flags |= CPF_NoDestructor;
	}
	if (Ops->IsPlainOldData())
	{
		Flags |= CPF_IsPlainOldData;
	}
	return Flags;
}
} // namespace

FFieldClass::FFieldClass(const TCHAR* InName, uint64 InId, uint64 InCastFlags, FFieldClass* InSuperClass)
	: Name(InName), Id(InId), CastFlags(InCastFlags), SuperClass(InSuperClass)
{
}

FFieldClass* FField::StaticClass()
{
	static FFieldClass Class(TEXT("Field"), CASTCLASS_FField, CASTCLASS_FField, nullptr);
	return &Class;
}

FField::FField(UStruct* InOwnerStruct, FField* InOwnerField, FName InName)
	: OwnerStruct(InOwnerStruct), OwnerField(InOwnerField), NamePrivate(InName)
{
}

// Inner fields have no structure of their own, so this climbs the owning fields until one has. For
// an array of arrays it goes from the innermost property through both arrays. The result is null
// if the chain ends without a structure.
UStruct* FField::GetOwnerStruct() const
{
	const FField* Field = this;
	while (!Field->OwnerStruct && Field->OwnerField)
	{
		Field = Field->OwnerField;
	}
	return Field->OwnerStruct;
}

IMPLEMENT_FIELD(FProperty)
IMPLEMENT_FIELD(FBoolProperty)
IMPLEMENT_FIELD(FByteProperty)
IMPLEMENT_FIELD(FIntProperty)
IMPLEMENT_FIELD(FInt64Property)
IMPLEMENT_FIELD(FFloatProperty)
IMPLEMENT_FIELD(FStrProperty)
IMPLEMENT_FIELD(FNameProperty)
IMPLEMENT_FIELD(FObjectProperty)
IMPLEMENT_FIELD(FEnumProperty)
IMPLEMENT_FIELD(FStructProperty)
IMPLEMENT_FIELD(FArrayProperty)

FProperty::FProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags,
					 int32 InElementSize, int32 InAlignment)
	: FField(InOwnerStruct, InOwnerField, InName), ElementSize(InElementSize), PropertyFlags(InFlags),
	  Alignment(InAlignment)
{
}

FBoolProperty::FBoolProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags)
	: TProperty(InOwnerStruct, InOwnerField, InName, InFlags | PlainValueFlags)
{
}
FString FBoolProperty::GetCPPType() const
{
	return FString(TEXT("bool"));
}

FByteProperty::FByteProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags)
	: TProperty(InOwnerStruct, InOwnerField, InName, InFlags | PlainValueFlags)
{
}
FString FByteProperty::GetCPPType() const
{
	return FString(TEXT("uint8"));
}

FIntProperty::FIntProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags)
	: TProperty(InOwnerStruct, InOwnerField, InName, InFlags | PlainValueFlags)
{
}
FString FIntProperty::GetCPPType() const
{
	return FString(TEXT("int32"));
}

FInt64Property::FInt64Property(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags)
	: TProperty(InOwnerStruct, InOwnerField, InName, InFlags | PlainValueFlags)
{
}
FString FInt64Property::GetCPPType() const
{
	return FString(TEXT("int64"));
}

FFloatProperty::FFloatProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags)
	: TProperty(InOwnerStruct, InOwnerField, InName, InFlags | PlainValueFlags)
{
}
FString FFloatProperty::GetCPPType() const
{
	return FString(TEXT("float"));
}

// Zeroed memory is a valid empty string, but the string owns heap memory, so the no-destructor and
// plain-data flags are left out.
FStrProperty::FStrProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags)
	: TProperty(InOwnerStruct, InOwnerField, InName, InFlags | CPF_ZeroConstructor)
{
}
FString FStrProperty::GetCPPType() const
{
	return FString(TEXT("FString"));
}

FNameProperty::FNameProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags)
	: TProperty(InOwnerStruct, InOwnerField, InName, InFlags | PlainValueFlags)
{
}
FString FNameProperty::GetCPPType() const
{
	return FString(TEXT("FName"));
}

// The plain-value flags describe the pointer, not the object: copying the value copies the
// address, and destroying it leaves the object alone.
FObjectProperty::FObjectProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags,
								 UClass* InPropertyClass)
	: TProperty(InOwnerStruct, InOwnerField, InName, InFlags | PlainValueFlags), PropertyClass(InPropertyClass)
{
}
FString FObjectProperty::GetCPPType() const
{
	FString Type = ClassCppName(PropertyClass);
	Type += TEXT('*');
	return Type;
}

// Size and alignment are 1 because the value is stored as a single byte. The underlying property
// has this one as its owner, so GetOwnerStruct on it still reaches the structure.
FEnumProperty::FEnumProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags,
							 UEnum* InEnum)
	: FProperty(InOwnerStruct, InOwnerField, InName, InFlags | PlainValueFlags, 1, 1), Enum(InEnum),
	  UnderlyingProp(new FByteProperty(nullptr, this, FName(TEXT("UnderlyingType")), CPF_None))
{
}
void FEnumProperty::InitializeValue(void* Dest) const
{
	UnderlyingProp->InitializeValue(Dest);
}
void FEnumProperty::DestroyValue(void* Dest) const
{
	UnderlyingProp->DestroyValue(Dest);
}
void FEnumProperty::CopyCompleteValue(void* Dest, const void* Src) const
{
	UnderlyingProp->CopyCompleteValue(Dest, Src);
}
FString FEnumProperty::GetCPPType() const
{
	return FString(Enum->GetCppType());
}

// Copies size and alignment from the structure at this moment; later changes to the structure
// would not reach the property.
FStructProperty::FStructProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags,
								 UScriptStruct* InStruct)
	: FProperty(InOwnerStruct, InOwnerField, InName, InFlags | StructValueFlags(InStruct),
				InStruct->GetPropertiesSize(), InStruct->GetMinAlignment()),
	  Struct(InStruct)
{
}
void FStructProperty::InitializeValue(void* Dest) const
{
	Struct->InitializeStruct(Dest);
}
void FStructProperty::DestroyValue(void* Dest) const
{
	Struct->DestroyStruct(Dest);
}
void FStructProperty::CopyCompleteValue(void* Dest, const void* Src) const
{
	Struct->CopyScriptStruct(Dest, Src);
}
FString FStructProperty::GetCPPType() const
{
	FString Type(TEXT("F"));
	Type += Struct->GetName();
	return Type;
}

// The size is that of the array header, not of its elements. Inner is still unset here and
// NewProperty assigns it right after, because the inner property needs this object as its owner.
FArrayProperty::FArrayProperty(UStruct* InOwnerStruct, FField* InOwnerField, FName InName, EPropertyFlags InFlags)
	: FProperty(InOwnerStruct, InOwnerField, InName, InFlags | CPF_ZeroConstructor,
				static_cast<int32>(sizeof(FScriptArray)), static_cast<int32>(alignof(FScriptArray)))
{
}
// Expects raw memory: placement new starts an empty array and releases nothing that was there
// before.
void FArrayProperty::InitializeValue(void* Dest) const
{
	::new (Dest) FScriptArray();
}
// FScriptArray does not know its element type, so the elements are destroyed through Inner before
// the array itself goes.
void FArrayProperty::DestroyValue(void* Dest) const
{
	FScriptArrayHelper Helper(this, Dest);
	Helper.EmptyValues();
	static_cast<FScriptArray*>(Dest)->~FScriptArray();
}
void FArrayProperty::CopyCompleteValue(void* Dest, const void* Src) const
{
	// Without this test, the Reset below would destroy the source elements before they were
	// copied.
	if (Dest == Src)
	{
		return;
	}
	FScriptArrayHelper DestHelper(this, Dest);
	// The helper takes a mutable pointer, but the source is only read here.
	FScriptArrayHelper SrcHelper(this, const_cast<void*>(Src));
	DestHelper.Reset();
	const int32 Count = SrcHelper.Num();
	// An empty source leaves the destination empty, with its old elements already destroyed.
	if (Count == 0)
	{
		return;
	}
	// AddValues initialises the new elements first, so the copies below go into constructed values
	// and not raw memory.
	const int32 First = DestHelper.AddValues(Count);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Inner->CopyCompleteValue(DestHelper.GetRawPtr(First + Index), SrcHelper.GetRawPtr(Index));
	}
}
// Recurses through Inner, so an array of int32 arrays gives "TArray<TArray<int32>>".
FString FArrayProperty::GetCPPType() const
{
	FString Type(TEXT("TArray<"));
	Type += Inner->GetCPPType();
	Type += TEXT('>');
	return Type;
}

// Reads size and alignment through the Inner member, so Inner has to be set on the property and
// initialised before the other two members.
FScriptArrayHelper::FScriptArrayHelper(const FArrayProperty* InProperty, void* InArray)
	: Inner(InProperty->Inner), Array(static_cast<FScriptArray*>(InArray)), ElementSize(Inner->GetSize()),
	  ElementAlignment(static_cast<uint32>(Inner->GetMinAlignment()))
{
}

// Index 0 is also accepted on an empty array, so a caller can ask for the start of the data
// without testing Num first. Any other index outside the array is fatal. Growing the array may
// move the data and invalidate the pointer.
uint8* FScriptArrayHelper::GetRawPtr(int32 Index)
{
	if (!Array->IsValidIndex(Index) && !(Index == 0 && Array->Num() == 0))
	{
		FatalError("FScriptArrayHelper: index out of range");
	}
	// Both factors are widened before multiplying, so the byte offset of a large array does not
	// overflow int32.
	return static_cast<uint8*>(Array->GetData()) + static_cast<SIZE_T>(Index) * static_cast<SIZE_T>(ElementSize);
}

// Add only makes room; the loop turns the new slots into valid values. With 3 elements and a Count
// of 2 it initialises indices 3 and 4 and returns 3.
int32 FScriptArrayHelper::AddValues(int32 Count)
{
	const int32 First = Array->Add(Count, ElementSize, ElementAlignment);
	for (int32 Index = First; Index < First + Count; ++Index)
	{
		Inner->InitializeValue(GetRawPtr(Index));
	}
	return First;
}

// The elements are destroyed while the array still counts them, since Empty knows only their size
// and alignment. Slack is the number of elements to keep room for.
void FScriptArrayHelper::EmptyValues(int32 Slack)
{
	for (int32 Index = 0; Index < Array->Num(); ++Index)
	{
		Inner->DestroyValue(GetRawPtr(Index));
	}
	Array->Empty(Slack, ElementSize, ElementAlignment);
}

// Works like EmptyValues but passes the present capacity as slack, so refilling up to that many
// elements need not grow the array.
void FScriptArrayHelper::Reset()
{
	for (int32 Index = 0; Index < Array->Num(); ++Index)
	{
		Inner->DestroyValue(GetRawPtr(Index));
	}
	Array->Empty(Array->Max(), ElementSize, ElementAlignment);
}
