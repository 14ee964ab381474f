// Quillmere stand-in engine: the table of every object and of the compiled-in descriptions not yet built.
#pragma once

#include "UObject/UObjectBase.h"

#include <string>
#include <unordered_map>
#include <vector>

// One process-wide instance, made on first use (static initialisation included) and never destroyed, so that
// everything it holds stays reachable until the process ends. Reflection is built and used from one thread.
class FUObjectRegistry
{
public:
	static FUObjectRegistry& Get();

	// Gives Object its name, outer and flags and adds it to the table; a null class is filled in later by
	// SetClass (the reflection types' own classes are built after the first of them).
	void AddObject(UObject* Object, UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags);
	void SetClass(UObject* Object, UClass* Class) { Object->ClassPrivate = Class; }

	UObject* FindChild(const UObject* Outer, FName Name) const;
	const std::vector<UObject*>& GetObjects() const { return Objects; }
	// A name under Outer that no object has yet: "<Base>_<N>".
	FName MakeUniqueName(const UObject* Outer, const FString& Base);

	// The compiled-in descriptions, in hand-over order.
	struct FPendingRegistration
	{
		UClass* (*Class)() = nullptr;
		UScriptStruct* (*Struct)() = nullptr;
		UEnum* (*Enum)() = nullptr;
	};
	void AddPending(const FPendingRegistration& Registration) { Pending.push_back(Registration); }
	void AddStructOps(const TCHAR* PackageName, const TCHAR* StructName, UScriptStruct::ICppStructOps* Ops);
	UScriptStruct::ICppStructOps* FindStructOps(FName PackageName, FName StructName) const;
	void ProcessPending();

	// Building is reentrant: a type builds its dependencies first. Classes of objects made while building wait
	// until the outermost build is done (see UObjectCodeGen.cpp).
	void BeginConstruction() { ++ConstructionDepth; }
	void EndConstruction();
	bool IsConstructing() const { return ConstructionDepth > 0; }
	void DeferClass(UObject* Object, UClass* (*ClassFunc)()) { DeferredClasses.push_back({Object, ClassFunc}); }

private:
	FUObjectRegistry() = default;

	struct FStructOpsEntry
	{
		const TCHAR* PackageName;
		const TCHAR* StructName;
		UScriptStruct::ICppStructOps* Ops;
	};
	struct FDeferredClass
	{
		UObject* Object;
		UClass* (*ClassFunc)();
	};

	std::vector<UObject*> Objects;
	std::vector<FPendingRegistration> Pending;
	std::vector<FStructOpsEntry> StructOps;
	std::vector<FDeferredClass> DeferredClasses;
	std::unordered_map<std::u16string, int32> NameCounters;
	int32 ConstructionDepth = 0;
	bool bProcessingPending = false;
};

namespace UE::CoreUObject::Private
{
[[noreturn]] void FatalError(const char* Message);
}
