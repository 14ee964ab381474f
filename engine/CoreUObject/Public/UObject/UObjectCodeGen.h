// Quillmere stand-in engine: the tables that generated code describes reflected types with, and their builders.
#pragma once

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/Script.h"
#include "UObject/UObjectBase.h"

namespace UECodeGen_Private
{
enum class EPropertyGenFlags : uint8
{
	Bool,
	Byte,
	Int,
	Int64,
	Float,
	Enum,
	Str,
	Name,
	Object,
	Struct,
	Array,
};

// One property: a structure's field or a function's parameter. A structure's field carries its offset in the
// structure; a function's parameters are laid out by the engine, in declaration order, so their Offset is 0.
// ClassFunc, ScriptStructFunc and EnumFunc give the type of an Object, Struct or Enum property; Inner the element
// of an Array.
struct FPropertyParams
{
	const TCHAR* Name;
	EPropertyGenFlags Kind;
	EPropertyFlags PropertyFlags;
	int32 Offset;
	UClass* (*ClassFunc)();
	UScriptStruct* (*ScriptStructFunc)();
	UEnum* (*EnumFunc)();
	const FPropertyParams* Inner;
};

struct FFunctionParams
{
	UClass* (*OuterFunc)();
	const TCHAR* Name;
	const FPropertyParams* PropertyArray;
	int32 NumProperties;
	EFunctionFlags FunctionFlags;
};

struct FClassFunctionLinkInfo
{
	UFunction* (*CreateFuncPtr)();
	const TCHAR* FuncName;
};

// A class: its registered name, the two things built before it (its super class and its package), its functions
// in declaration order, its native-function table and what the engine needs to make objects of it.
struct FClassParams
{
	const TCHAR* Name;
	UClass* (*SuperClassFunc)();
	UPackage* (*PackageFunc)();
	const FClassFunctionLinkInfo* FunctionLinkArray;
	int32 NumFunctions;
	const FNameNativePtrPair* NativeFunctions;
	int32 NumNativeFunctions;
	EClassFlags ClassFlags;
	int32 PropertiesSize;
	int32 MinAlignment;
	UClass::ClassConstructorType ClassConstructor;
	// Null: the super class's.
	const TCHAR* ConfigName;
};

struct FStructParams
{
	UPackage* (*PackageFunc)();
	const TCHAR* Name;
	const FPropertyParams* PropertyArray;
	int32 NumProperties;
	int32 SizeOf;
	int32 AlignOf;
};

struct FEnumeratorParam
{
	const TCHAR* Name;
	int64 Value;
};

// Enumerators carry their full names ("EVeskNetMode::Client").
struct FEnumParams
{
	UPackage* (*PackageFunc)();
	const TCHAR* Name;
	const TCHAR* CppType;
	const FEnumeratorParam* Enumerators;
	int32 NumEnumerators;
	UEnum::ECppForm CppForm;
};

struct FPackageParams
{
	const TCHAR* Name;
	EPackageFlags PackageFlags;
};

// Each builds its object once: when Out is still null, it builds the object's dependencies, then the object, and
// sets Out. Building a class builds its functions; building a function first builds its class.
void ConstructUClass(UClass*& OutClass, const FClassParams& Params);
void ConstructUFunction(UFunction*& OutFunction, const FFunctionParams& Params);
void ConstructUScriptStruct(UScriptStruct*& OutStruct, const FStructParams& Params);
void ConstructUEnum(UEnum*& OutEnum, const FEnumParams& Params);
void ConstructUPackage(UPackage*& OutPackage, const FPackageParams& Params);

template <class T>
void InternalConstructor(void* Memory)
{
	::new (Memory) T();
}

template <class TClass>
constexpr UClass* (*SuperClassFuncOf())()
{
	if constexpr (std::is_same_v<TClass, typename TClass::Super>)
	{
		return nullptr;
	}
	else
	{
		return &TClass::Super::StaticClass;
	}
}
} // namespace UECodeGen_Private

// The package "/Script/<PackageName>" of hand-described classes: defines Z_Construct_UPackage__Script_<Name>().
#define IMPLEMENT_INTRINSIC_PACKAGE(PackageName)                                                                       \
	UPackage* Z_Construct_UPackage__Script_##PackageName()                                                             \
	{                                                                                                                  \
		static UPackage* Package = nullptr;                                                                            \
		if (!Package)                                                                                                  \
		{                                                                                                              \
			static const UECodeGen_Private::FPackageParams Params = {TEXT("/Script/" #PackageName), PKG_CompiledIn};   \
			UECodeGen_Private::ConstructUPackage(Package, Params);                                                     \
		}                                                                                                              \
		return Package;                                                                                                \
	}

// The class of a hand-described C++ class (see DECLARE_CLASS_INTRINSIC), registered without its prefix in the
// package "/Script/<PackageName>" (declared with IMPLEMENT_INTRINSIC_PACKAGE). ConfigName may be null (inherited).
// Like a module's class, it is handed over during static initialisation and built on first demand.
#define IMPLEMENT_INTRINSIC_CLASS(TClass, PackageName, ConfigName)                                                     \
	UPackage* Z_Construct_UPackage__Script_##PackageName();                                                            \
	UClass* Z_Construct_UClass_##TClass()                                                                              \
	{                                                                                                                  \
		static FClassRegistrationInfo Info;                                                                            \
		if (!Info.Singleton)                                                                                           \
		{                                                                                                              \
			static const UECodeGen_Private::FClassParams Params = {&TEXT(#TClass)[1],                                  \
																   UECodeGen_Private::SuperClassFuncOf<TClass>(),      \
																   &Z_Construct_UPackage__Script_##PackageName,        \
																   nullptr,                                            \
																   0,                                                  \
																   nullptr,                                            \
																   0,                                                  \
																   CLASS_Native | CLASS_Intrinsic,                     \
																   static_cast<int32>(sizeof(TClass)),                 \
																   static_cast<int32>(alignof(TClass)),                \
																   &UECodeGen_Private::InternalConstructor<TClass>,    \
																   ConfigName};                                        \
			UECodeGen_Private::ConstructUClass(Info.Singleton, Params);                                                \
		}                                                                                                              \
		return Info.Singleton;                                                                                         \
	}                                                                                                                  \
	UClass* TClass::StaticClass()                                                                                      \
	{                                                                                                                  \
		return Z_Construct_UClass_##TClass();                                                                          \
	}                                                                                                                  \
	static const FClassRegisterCompiledInInfo Z_CompiledInDefer_ClassInfo_##TClass[] = {                               \
		{&Z_Construct_UClass_##TClass, TEXT(#TClass)}};                                                                \
	static FRegisterCompiledInInfo Z_CompiledInDefer_##TClass(                                                         \
		TEXT("/Script/" #PackageName), Z_CompiledInDefer_ClassInfo_##TClass, 1, nullptr, 0, nullptr, 0);
