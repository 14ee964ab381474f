// Quillmere stand-in engine: finding and making objects.
#pragma once

#include "UObject/Class.h"

// Builds every type whose compiled-in description has been handed over and is not built yet: packages, classes
// (with their functions), structures and enumerations, each once, in the order of hand-over, dependencies first.
// Lookups call it themselves, so calling it is only needed to build everything up front.
void ProcessNewlyLoadedUObjects();

// With a null outer, Name is a path: "/Script/RapidFuzz", "/Script/RapidFuzz.FuzzBlueprintLibrary" or
// "/Script/RapidFuzz.FuzzBlueprintLibrary:ExtractOne" ('.' and ':' both separate levels). With an outer, Name is
// a path below it. Names compare as FNames (letter case aside). Null unless the object exists and is a Class.
UObject* StaticFindObject(const UClass* Class, const UObject* Outer, const TCHAR* Name);
template <class T>
T* FindObject(const UObject* Outer, const TCHAR* Name)
{
	return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name));
}

// The first object made of that class (or a class derived from it) with that name, wherever it lives:
// FindFirstObject<UClass>(TEXT("FuzzBlueprintLibrary")).
UObject* StaticFindFirstObject(const UClass* Class, const TCHAR* Name);
template <class T>
T* FindFirstObject(const TCHAR* Name)
{
	return static_cast<T*>(StaticFindFirstObject(T::StaticClass(), Name));
}

// The objects whose outer is Outer, in the order they were made, appended to Results.
void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results);

// Makes an object of Class on the engine heap (FMemory) with Class's constructor. A null outer means the transient
// package; NAME_None gives a fresh name "<ClassName>_<N>". A name already taken under the outer is fatal. The
// object lives until the process ends.
UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags);

template <class T>
T* NewObject(UObject* Outer = nullptr, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags)
{
	return static_cast<T*>(StaticConstructObject(T::StaticClass(), Outer, Name, Flags));
}
// Class must be T's class or derive from it; anything else is fatal.
template <class T>
T* NewObject(UObject* Outer, UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags)
{
	if (!Class || !Class->IsChildOf(T::StaticClass()))
	{
		UE::Core::Private::OnFatalError("NewObject: the class does not derive from the requested type");
	}
	return static_cast<T*>(StaticConstructObject(Class, Outer, Name, Flags));
}
