// Quillmere stand-in engine: the compiled-in descriptions that modules hand over during static initialisation.
#pragma once

#include "UObject/Class.h"

#include <utility>

class UPackage;

// Where the generated construction function keeps the object once built. Constant-initialised, so it is in place
// before any static initialiser runs.
struct FClassRegistrationInfo
{
	UClass* Singleton = nullptr;
};
struct FStructRegistrationInfo
{
	UScriptStruct* Singleton = nullptr;
};
struct FEnumRegistrationInfo
{
	UEnum* Singleton = nullptr;
};
struct FPackageRegistrationInfo
{
	UPackage* Singleton = nullptr;
};

// One compiled-in type: the function that builds it (once, on first demand) and the name it is registered under,
// the C++ name for a class ("UFuzzBlueprintLibrary"), the reflected name for a structure or enumeration.
struct FClassRegisterCompiledInInfo
{
	UClass* (*OuterRegister)();
	const TCHAR* Name;
};
struct FStructRegisterCompiledInInfo
{
	UScriptStruct* (*OuterRegister)();
	// Called at hand-over: the structure's operations object is made then and lodged with the engine under the
	// package and structure names, for the structure to pick up when it is built.
	UScriptStruct::ICppStructOps* (*CreateCppStructOps)();
	const TCHAR* Name;
};
struct FEnumRegisterCompiledInInfo
{
	UEnum* (*OuterRegister)();
	const TCHAR* Name;
};

// The hand-over of one header's types: classes, then structures, then enumerations, in that order. Records only;
// nothing is built here.
void RegisterCompiledInInfo(const TCHAR* PackageName, const FClassRegisterCompiledInInfo* ClassInfo,
							size_t NumClassInfo, const FStructRegisterCompiledInInfo* StructInfo, size_t NumStructInfo,
							const FEnumRegisterCompiledInInfo* EnumInfo, size_t NumEnumInfo);
// The package-registration hook. It records nothing in this build: the engine makes a package on first demand
// from the types it holds. Only the hand-over log notes the call.
void RegisterCompiledInInfo(UPackage* (*OuterRegister)(), const TCHAR* PackageName, FPackageRegistrationInfo& Info);

// A static object of this type in a generated source performs one hand-over during static initialisation.
struct FRegisterCompiledInInfo
{
	template <typename... ArgsType>
	explicit FRegisterCompiledInInfo(ArgsType&&... Args)
	{
		RegisterCompiledInInfo(std::forward<ArgsType>(Args)...);
	}
};
