// Quillmere stand-in engine: the base of every reflected object.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UClass;
class UPackage;
namespace UECodeGen_Private
{
struct FBuilder;
}

// For classes that the engine describes by hand (UObject, the reflection types, the engine's own classes): the
// members that GENERATED_BODY() gives a class of a module. Pair it with IMPLEMENT_INTRINSIC_CLASS in one source.
#define DECLARE_CLASS_INTRINSIC(TClass, TSuperClass)                                                                   \
public:                                                                                                                \
	using Super = TSuperClass;                                                                                         \
	using ThisClass = TClass;                                                                                          \
	static UClass* StaticClass();

// An object has a name, an outer (the object it lives in; none for a package) and a class, all set by the engine
// right after the object's constructor has run. Objects are never copied.
class UObject
{
	DECLARE_CLASS_INTRINSIC(UObject, UObject)

public:
	UObject() = default;
	UObject(const UObject&) = delete;
	UObject& operator=(const UObject&) = delete;
	virtual ~UObject();

	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	UObject* GetOuter() const { return OuterPrivate; }
	UClass* GetClass() const { return ClassPrivate; }
	EObjectFlags GetFlags() const { return ObjectFlags; }
	bool HasAnyFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) != RF_NoFlags; }

	// The package that holds the object (the object itself for a package).
	UPackage* GetPackage() const;
	// "/Script/RapidFuzz" for a package, "/Script/RapidFuzz.FuzzBlueprintLibrary" for an object in one, and
	// "/Script/RapidFuzz.FuzzBlueprintLibrary:ExtractOne" one level further in.
	FString GetPathName() const;

	bool IsA(const UClass* SomeBase) const;
	template <class T>
	bool IsA() const
	{
		return IsA(T::StaticClass());
	}

private:
	friend struct UECodeGen_Private::FBuilder;
	friend class FUObjectRegistry;

	FName NamePrivate;
	UObject* OuterPrivate = nullptr;
	UClass* ClassPrivate = nullptr;
	EObjectFlags ObjectFlags = RF_NoFlags;
};

// The object as a T when it is one (its class is T's class or derives from it), else null.
template <class T>
T* Cast(UObject* Object)
{
	return Object && Object->IsA<T>() ? static_cast<T*>(Object) : nullptr;
}
template <class T>
const T* Cast(const UObject* Object)
{
	return Object && Object->IsA<T>() ? static_cast<const T*>(Object) : nullptr;
}
