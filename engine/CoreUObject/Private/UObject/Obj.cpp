// Quillmere stand-in engine: objects, the object table, lookups and the compiled-in hand-over.
#include "UObject/Object.h"

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectBase.h"
#include "UObject/UObjectCodeGen.h"
#include "UObject/UObjectGlobals.h"
#include "Misc/CompiledInHandOverLog.h"
#include "UObjectRegistry.h"

#include <new>
#include <string>

namespace UE::CoreUObject::Private
{
// Keeps one table of objects, creates new ones, answers lookups by path, short name or outer, and
// queues compiled-in descriptions until they are needed. RegisterCompiledInInfo records hand-overs
// without building types; ProcessPending later runs the queued functions, and the lookups call it
// before they scan the table, so a type handed over late is still found. StaticConstructObject
// adds to the same table through AddObject. An outer and a name together identify an object, and
// scans run in the order of insertion, so the oldest match wins. A broken precondition ends in
// FatalError, which does not return.
void FatalError(const char* Message)
{
	UE::Core::Private::OnFatalError(Message);
}
} // namespace UE::CoreUObject::Private

using UE::CoreUObject::Private::FatalError;

namespace
{
std::u16string ToStdString(const FString& String)
{
	return std::u16string(*String, static_cast<size_t>(String.Len()));
}

bool IsPathSeparator(TCHAR Char)
{
	return Char == TEXT('.') || Char == TEXT(':');
}
} // namespace

FUObjectRegistry& FUObjectRegistry::Get()
{
	static FUObjectRegistry* Registry = new FUObjectRegistry();
	return *Registry;
}

// Expects an object whose constructor has already run, since it writes straight into its fields.
// It does not look for an object with the same outer and name: StaticConstructObject tests that
// first, and the builders add each type once.
void FUObjectRegistry::AddObject(UObject* Object, UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
{
	Object->NamePrivate = Name;
	Object->OuterPrivate = Outer;
	Object->ClassPrivate = Class;
	Object->ObjectFlags = Flags;
	Objects.push_back(Object);
}

// A null Outer matches the objects that have no outer, which is how the first segment of a full
// path finds its package.
UObject* FUObjectRegistry::FindChild(const UObject* Outer, FName Name) const
{
	for (UObject* Object : Objects)
	{
		if (Object->GetOuter() == Outer && Object->GetFName() == Name)
		{
			return Object;
		}
	}
	return nullptr;
}

// The counter belongs to the base name and is shared by all outers: "Door" gives Door_0 first and
// Door_1 next, even under another outer. A number that an explicitly named object already uses is
// skipped, because the counter advances on every try.
FName FUObjectRegistry::MakeUniqueName(const UObject* Outer, const FString& Base)
{
	int32& Counter = NameCounters[ToStdString(Base)];
	for (;;)
	{
		FString Candidate = Base;
		Candidate += TEXT('_');
		// The digits are plain ASCII, so widening them one char at a time gives valid UTF-16.
		const std::u16string Digits = [](int32 Value)
		{
			const std::string Narrow = std::to_string(Value);
			return std::u16string(Narrow.begin(), Narrow.end());
		}(Counter++);
		Candidate += Digits.c_str();
		const FName Name(Candidate);
		if (!FindChild(Outer, Name))
		{
			return Name;
		}
	}
}

// Stores the two string pointers, not copies, so the strings must stay valid for as long as
// FindStructOps may read them.
void FUObjectRegistry::AddStructOps(const TCHAR* PackageName, const TCHAR* StructName,
									UScriptStruct::ICppStructOps* Ops)
{
	StructOps.push_back({PackageName, StructName, Ops});
}

// Returns null when no hand-over recorded the pair; BuildStruct treats that as fatal.
UScriptStruct::ICppStructOps* FUObjectRegistry::FindStructOps(FName PackageName, FName StructName) const
{
	for (const FStructOpsEntry& Entry : StructOps)
	{
		if (FName(Entry.PackageName) == PackageName && FName(Entry.StructName) == StructName)
		{
			return Entry.Ops;
		}
	}
	return nullptr;
}

// Runs the queued functions in hand-over order. A call made during a pass or a build returns at
// once, so entries may still be waiting when it comes back.
void FUObjectRegistry::ProcessPending()
{
	// Building may hand over nothing new, but a lookup made while building must not start another pass.
	if (bProcessingPending || IsConstructing())
	{
		return;
	}
	bProcessingPending = true;
	// The size is read again each round and the entry is copied, so the loop stays valid even if a
	// call appends to Pending and the vector reallocates.
	for (size_t Index = 0; Index < Pending.size(); ++Index)
	{
		const FPendingRegistration Registration = Pending[Index];
		if (Registration.Class)
		{
			Registration.Class();
		}
		else if (Registration.Struct)
		{
			Registration.Struct();
		}
		else if (Registration.Enum)
		{
			Registration.Enum();
		}
	}
	Pending.clear();
	bProcessingPending = false;
}

void FUObjectRegistry::EndConstruction()
{
	if (--ConstructionDepth > 0)
	{
		return;
	}
	// The outermost build is done: give the objects made during it their classes. Building a class here nests
	// inside this pass (the depth stays above zero) and adds its own objects to the list.
	++ConstructionDepth;
	while (!DeferredClasses.empty())
	{
		// Copied and removed before the call, because ClassFunc may build a class and push new
		// entries onto this same vector.
		const FDeferredClass Deferred = DeferredClasses.back();
		DeferredClasses.pop_back();
		Deferred.Object->ClassPrivate = Deferred.ClassFunc();
	}
	--ConstructionDepth;
}

UObject::~UObject() = default;

// The cast relies on the outermost object being a package. That holds because
// StaticConstructObject replaces a null outer and only BuildPackage adds objects without one. A
// package returns itself.
UPackage* UObject::GetPackage() const
{
	const UObject* Top = this;
	while (Top->GetOuter())
	{
		Top = Top->GetOuter();
	}
	return static_cast<UPackage*>(const_cast<UObject*>(Top));
}

// Recurses to the package and appends one segment per level. A function Open of class Door in
// /Script/Demo gives "/Script/Demo.Door:Open"; anything one level deeper is joined with '.' again.
FString UObject::GetPathName() const
{
	if (!OuterPrivate)
	{
		return GetName();
	}
	FString Path = OuterPrivate->GetPathName();
	// A member of a top-level object follows ':', an object directly in a package '.'.
	const bool bOuterIsTopLevel = OuterPrivate->GetOuter() == nullptr;
	const bool bOuterIsInTopLevel = !bOuterIsTopLevel && OuterPrivate->GetOuter()->GetOuter() == nullptr;
	Path += bOuterIsInTopLevel ? TEXT(':') : TEXT('.');
	Path += GetName();
	return Path;
}

// Answers false for a null base, and also for an object made during a build that is still waiting
// for its class.
bool UObject::IsA(const UClass* SomeBase) const
{
	return SomeBase && ClassPrivate && ClassPrivate->IsChildOf(SomeBase);
}

void ProcessNewlyLoadedUObjects()
{
	FUObjectRegistry::Get().ProcessPending();
}

// Walks the path one segment at a time, each found object becoming the outer for the next. With a
// null Outer, "/Script/Demo.Door:Open" finds the package, then Door in it, then Open in Door.
// Slashes are not separators, and '.' and ':' count the same.
UObject* StaticFindObject(const UClass* Class, const UObject* Outer, const TCHAR* Name)
{
	FUObjectRegistry& Registry = FUObjectRegistry::Get();
	Registry.ProcessPending();
	if (!Name)
	{
		return nullptr;
	}
	const UObject* Current = Outer;
	const TCHAR* SegmentStart = Name;
	for (const TCHAR* Cursor = Name;; ++Cursor)
	{
		if (*Cursor != 0 && !IsPathSeparator(*Cursor))
		{
			continue;
		}
		const FString Segment(static_cast<int32>(Cursor - SegmentStart), SegmentStart);
		const FName SegmentName(Segment);
		if (SegmentName.IsNone())
		{
			return nullptr;
		}
		Current = Registry.FindChild(Current, SegmentName);
		if (!Current)
		{
			return nullptr;
		}
		// Tested after the lookup, so that the last segment is resolved before the loop ends.
		if (*Cursor == 0)
		{
			break;
		}
		SegmentStart = Cursor + 1;
	}
	// The class filter applies to the final object only; objects passed on the way may be of any
	// class.
	return Class && !Current->IsA(Class) ? nullptr : const_cast<UObject*>(Current);
}

// Ignores outers, so objects in different packages can share the name; the one added first is
// returned. A null Class accepts any object.
UObject* StaticFindFirstObject(const UClass* Class, const TCHAR* Name)
{
	FUObjectRegistry& Registry = FUObjectRegistry::Get();
	Registry.ProcessPending();
	const FName WantedName(Name);
	if (WantedName.IsNone())
	{
		return nullptr;
	}
	for (UObject* Object : Registry.GetObjects())
	{
		if (Object->GetFName() == WantedName && (!Class || Object->IsA(Class)))
		{
			return Object;
		}
	}
	return nullptr;
}

// Collects direct children only and appends to Results without clearing it.
void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results)
{
	FUObjectRegistry& Registry = FUObjectRegistry::Get();
	Registry.ProcessPending();
	for (UObject* Object : Registry.GetObjects())
	{
		if (Object->GetOuter() == Outer)
		{
			Results.Add(Object);
		}
	}
}

UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
{
	if (!Class)
	{
		FatalError("NewObject: no class");
	}
	FUObjectRegistry& Registry = FUObjectRegistry::Get();
	if (!Outer)
	{
		Outer = GetTransientPackage();
	}
	if (Name.IsNone())
	{
		Name = Registry.MakeUniqueName(Outer, Class->GetName());
	}
	else if (Registry.FindChild(Outer, Name))
	{
		FatalError("NewObject: an object of that name already exists in the outer");
	}
	void* Memory =
		FMemory::Malloc(static_cast<SIZE_T>(Class->GetPropertiesSize()), static_cast<uint32>(Class->GetMinAlignment()));
	// Runs on raw memory before AddObject, so inside the constructor the object is not yet in the
	// table and lookups cannot find it.
	Class->GetClassConstructor()(Memory);
	// Needs the UObject part to sit at the very start of the allocation, since a cast from void*
	// adjusts nothing.
	UObject* Object = static_cast<UObject*>(Memory);
	Registry.AddObject(Object, Class, Outer, Name, Flags);
	return Object;
}

// Builds the package on first use; ConstructUPackage fills the static pointer through its
// reference parameter, and later calls just return it.
UPackage* GetTransientPackage()
{
	static UPackage* Package = nullptr;
	if (!Package)
	{
		static const UECodeGen_Private::FPackageParams Params = {TEXT("/Engine/Transient"), PKG_None};
		UECodeGen_Private::ConstructUPackage(Package, Params);
	}
	return Package;
}

void RegisterCompiledInInfo(const TCHAR* PackageName, const FClassRegisterCompiledInInfo* ClassInfo,
							size_t NumClassInfo, const FStructRegisterCompiledInInfo* StructInfo, size_t NumStructInfo,
							const FEnumRegisterCompiledInInfo* EnumInfo, size_t NumEnumInfo)
{
	FUObjectRegistry& Registry = FUObjectRegistry::Get();
	for (size_t Index = 0; Index < NumClassInfo; ++Index)
	{
		AddCompiledInHandOver(ECompiledInKind::Class, PackageName, ClassInfo[Index].Name);
		Registry.AddPending({ClassInfo[Index].OuterRegister, nullptr, nullptr});
	}
	for (size_t Index = 0; Index < NumStructInfo; ++Index)
	{
		AddCompiledInHandOver(ECompiledInKind::Struct, PackageName, StructInfo[Index].Name);
		// The operations object is made at hand-over, not when the queue runs: the structure may
		// be built earlier than its own entry, as a dependency, and BuildStruct needs it then.
		Registry.AddStructOps(PackageName, StructInfo[Index].Name, StructInfo[Index].CreateCppStructOps());
		Registry.AddPending({nullptr, StructInfo[Index].OuterRegister, nullptr});
	}
	for (size_t Index = 0; Index < NumEnumInfo; ++Index)
	{
		AddCompiledInHandOver(ECompiledInKind::Enum, PackageName, EnumInfo[Index].Name);
		Registry.AddPending({nullptr, nullptr, EnumInfo[Index].OuterRegister});
	}
}

// Only logs the hand-over. Nothing is queued, as a package is built when a type that lives in it
// asks for it.
void RegisterCompiledInInfo(UPackage* (*)(), const TCHAR* PackageName, FPackageRegistrationInfo&)
{
	AddCompiledInHandOver(ECompiledInKind::Package, PackageName, PackageName);
}

// The reflection types themselves, and UObject, live in "/Script/CoreUObject".
IMPLEMENT_INTRINSIC_PACKAGE(CoreUObject)
IMPLEMENT_INTRINSIC_CLASS(UObject, CoreUObject, TEXT("Engine"))
IMPLEMENT_INTRINSIC_CLASS(UPackage, CoreUObject, nullptr)
IMPLEMENT_INTRINSIC_CLASS(UField, CoreUObject, nullptr)
IMPLEMENT_INTRINSIC_CLASS(UStruct, CoreUObject, nullptr)
IMPLEMENT_INTRINSIC_CLASS(UScriptStruct, CoreUObject, nullptr)
IMPLEMENT_INTRINSIC_CLASS(UClass, CoreUObject, nullptr)
IMPLEMENT_INTRINSIC_CLASS(UFunction, CoreUObject, nullptr)
IMPLEMENT_INTRINSIC_CLASS(UEnum, CoreUObject, nullptr)
