// Quillmere stand-in engine: fields, the reflected members that are not objects (properties).
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UStruct;

// One bit per kind of field; a kind's cast flags are its own bit and those of the kinds it derives from.
enum EClassCastFlags : uint64
{
	CASTCLASS_None = 0,
	CASTCLASS_FField = 1ull << 0,
	CASTCLASS_FProperty = 1ull << 1,
	CASTCLASS_FBoolProperty = 1ull << 2,
	CASTCLASS_FByteProperty = 1ull << 3,
	CASTCLASS_FIntProperty = 1ull << 4,
	CASTCLASS_FInt64Property = 1ull << 5,
	CASTCLASS_FFloatProperty = 1ull << 6,
	CASTCLASS_FEnumProperty = 1ull << 7,
	CASTCLASS_FStrProperty = 1ull << 8,
	CASTCLASS_FNameProperty = 1ull << 9,
	CASTCLASS_FObjectProperty = 1ull << 10,
	CASTCLASS_FStructProperty = 1ull << 11,
	CASTCLASS_FArrayProperty = 1ull << 12,
};

// The kind of a field ("IntProperty", "StrProperty", ...).
class FFieldClass
{
public:
	FFieldClass(const TCHAR* InName, uint64 InId, uint64 InCastFlags, FFieldClass* InSuperClass);
	FFieldClass(const FFieldClass&) = delete;
	FFieldClass& operator=(const FFieldClass&) = delete;

	FName GetFName() const { return Name; }
	FString GetName() const { return Name.ToString(); }
	uint64 GetId() const { return Id; }
	uint64 GetCastFlags() const { return CastFlags; }
	FFieldClass* GetSuperClass() const { return SuperClass; }
	bool IsChildOf(const FFieldClass* InClass) const { return (CastFlags & InClass->GetId()) != 0; }

private:
	FName Name;
	uint64 Id;
	uint64 CastFlags;
	FFieldClass* SuperClass;
};

#define DECLARE_FIELD_MEMBERS(TClass, TCastFlag)                                                                       \
public:                                                                                                                \
	using ThisClass = TClass;                                                                                          \
	static FFieldClass* StaticClass();                                                                                 \
	static constexpr uint64 StaticClassCastFlagsPrivate()                                                              \
	{                                                                                                                  \
		return TCastFlag;                                                                                              \
	}

// Declares a kind of field derived from TSuperClass; pair it with IMPLEMENT_FIELD in one source.
#define DECLARE_FIELD(TClass, TSuperClass, TCastFlag)                                                                  \
	DECLARE_FIELD_MEMBERS(TClass, TCastFlag)                                                                           \
	using Super = TSuperClass;                                                                                         \
	static constexpr uint64 StaticClassCastFlags()                                                                     \
	{                                                                                                                  \
		return TCastFlag | Super::StaticClassCastFlags();                                                              \
	}                                                                                                                  \
	FFieldClass* GetClass() const override                                                                             \
	{                                                                                                                  \
		return StaticClass();                                                                                          \
	}

#define IMPLEMENT_FIELD(TClass)                                                                                        \
	FFieldClass* TClass::StaticClass()                                                                                 \
	{                                                                                                                  \
		static FFieldClass Class(&TEXT(#TClass)[1], TClass::StaticClassCastFlagsPrivate(),                             \
								 TClass::StaticClassCastFlags(), TClass::Super::StaticClass());                        \
		return &Class;                                                                                                 \
	}

// A reflected member that is not an object. Its owner is the struct (or function) that declares it, or, for the
// element of an array or the underlying value of an enumeration, the property that holds it.
class FField
{
	DECLARE_FIELD_MEMBERS(FField, CASTCLASS_FField)
	static constexpr uint64 StaticClassCastFlags() { return CASTCLASS_FField; }

	FField(UStruct* InOwnerStruct, FField* InOwnerField, FName InName);
	FField(const FField&) = delete;
	FField& operator=(const FField&) = delete;
	virtual ~FField() = default;

	virtual FFieldClass* GetClass() const { return StaticClass(); }
	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	// The struct this field belongs to, through the property that holds it if need be.
	UStruct* GetOwnerStruct() const;
	// The property that holds this one, if any.
	FField* GetOwnerProperty() const { return OwnerField; }

	bool IsA(const FFieldClass* FieldClass) const { return GetClass()->IsChildOf(FieldClass); }
	template <class T>
	bool IsA() const
	{
		return (GetClass()->GetCastFlags() & T::StaticClassCastFlagsPrivate()) != 0;
	}

	// The next field of the same owner, in declaration order.
	FField* Next = nullptr;

private:
	UStruct* OwnerStruct;
	FField* OwnerField;
	FName NamePrivate;
};

// The field as a FieldType when it is one, else null.
template <class FieldType>
FieldType* CastField(FField* Src)
{
	return Src && Src->IsA<FieldType>() ? static_cast<FieldType*>(Src) : nullptr;
}
template <class FieldType>
const FieldType* CastField(const FField* Src)
{
	return Src && Src->IsA<FieldType>() ? static_cast<const FieldType*>(Src) : nullptr;
}
