// Quillmere tests: what the engine knows of QelUtils: module, package, classes, functions and the enumeration.

#include "QelUtilsTestCalls.h"

#include "HAL/MemoryCounters.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Modules/ModuleManager.h"
#include "Modules/ModuleManagerInternals.h"
#include "Misc/CompiledInHandOverLog.h"
#include "UObject/Package.h"
#include "UObject/UObjectBase.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

namespace
{

using QelTest::ToU16;

// Checks how the QelUtils package is registered, by reading reflection data instead of calling the
// library functions. Expected names, kinds and flags are set against the package's objects, each
// class's field chain and each function's parameters; DescribeParm turns both sides of a parameter
// into text, so a mismatch can be read directly. The last two tests check the order in which
// compiled-in items were handed over, and that loading and unloading the module leaves the memory
// counters unchanged. The module test needs the module not to be loaded when it starts.
UPackage* FindQelUtilsPackage()
{
	return FindObject<UPackage>(nullptr, TEXT("/Script/QelUtils"));
}

TEST(QelUtilsRegistry, Package_IsCompiledInRuntimePackage)
{
	UPackage* Package = FindQelUtilsPackage();
	ASSERT_NE(Package, nullptr);
	EXPECT_EQ(ToU16(Package->GetPathName()), u"/Script/QelUtils");
	EXPECT_TRUE(Package->HasAnyPackageFlags(PKG_CompiledIn));
	// False only if neither flag is set, so this one call rules out both.
	EXPECT_FALSE(Package->HasAnyPackageFlags(PKG_EditorOnly | PKG_Developer));
}

// Looks up each expected object by path, then compares the whole set of objects in the package, so
// a missing object and an extra one both fail.
TEST(QelUtilsRegistry, Package_HoldsTheThreeLibrariesAndTheEnumeration)
{
	UPackage* Package = FindQelUtilsPackage();
	ASSERT_NE(Package, nullptr);
	struct FExpected
	{
		const TCHAR* Path;
		UObject* Object;
	};
	const FExpected Expected[] = {
		{TEXT("/Script/QelUtils.Qel_MathBlueprintLibrary"), UQel_MathBlueprintLibrary::StaticClass()},
		{TEXT("/Script/QelUtils.Qel_NetBlueprintLibrary"), UQel_NetBlueprintLibrary::StaticClass()},
		{TEXT("/Script/QelUtils.Qel_StringBlueprintLibrary"), UQel_StringBlueprintLibrary::StaticClass()},
		{TEXT("/Script/QelUtils.EVeskNetMode"), StaticEnum<EVeskNetMode>()},
	};
	std::vector<UObject*> ExpectedObjects;
	for (const FExpected& Entry : Expected)
	{
		// Asserted because the object is dereferenced below. The path goes through PrintToString
		// since a narrow stream does not write UTF-16 strings as text.
		ASSERT_NE(Entry.Object, nullptr) << testing::PrintToString(std::u16string(Entry.Path));
		// Compares identity, not just presence: the path must lead to the very object that the
		// static accessor returned.
		EXPECT_EQ(StaticFindObject(UObject::StaticClass(), nullptr, Entry.Path), Entry.Object)
			<< testing::PrintToString(std::u16string(Entry.Path));
		EXPECT_EQ(ToU16(Entry.Object->GetPathName()), std::u16string(Entry.Path));
		EXPECT_EQ(Entry.Object->GetOuter(), Package);
		ExpectedObjects.push_back(Entry.Object);
	}

	// Nothing else of its own: the only other objects in it are the libraries' class default objects.
	TArray<UObject*> Objects;
	GetObjectsWithOuter(Package, Objects);
	std::vector<UObject*> Types;
	for (UObject* Object : Objects)
	{
		if (!Object->HasAnyFlags(RF_ClassDefaultObject))
		{
			Types.push_back(Object);
		}
	}
	// No order of the objects found is assumed. Sorting both lists by address makes the comparison
	// one of sets, in which a duplicate would still show.
	std::sort(Types.begin(), Types.end());
	std::sort(ExpectedObjects.begin(), ExpectedObjects.end());
	EXPECT_EQ(Types, ExpectedObjects);
}

// Kind is the name of the property's class. Of Flags, only those that DescribeParm knows are
// compared; a parameter may carry others without failing.
struct FExpectedParm
{
	const char16_t* Name;
	const char16_t* Kind;
	EPropertyFlags Flags;
};

// Parms ends with the return value, which is itself a property of the function and is included in
// the parameter count.
struct FExpectedFunction
{
	const char16_t* Name;
	bool bPure;
	std::vector<FExpectedParm> Parms;
};

// Functions must be listed in declaration order, since the names are compared as a sequence.
struct FExpectedClass
{
	UClass* Class;
	std::vector<FExpectedFunction> Functions;
};

constexpr EPropertyFlags ConstValue = CPF_Parm | CPF_ConstParm;
// Has no CPF_OutParm, so a reference parameter that is also marked as an output would be described
// with "Out" and fail.
constexpr EPropertyFlags ConstRef = CPF_Parm | CPF_ConstParm | CPF_ReferenceParm;
constexpr EPropertyFlags Result = CPF_Parm | CPF_OutParm | CPF_ReturnParm;

// "a IntProperty Parm Const": the name, the kind and the flags that say how the parameter is declared.
std::u16string DescribeParm(const std::u16string& Name, const std::u16string& Kind, EPropertyFlags Flags)
{
	std::u16string Description = Name + u" " + Kind;
	// The order of this table sets the order of the words. ConstRef on InputString gives
	// "InputString StrProperty Parm Ref Const", and Result gives "ReturnValue StrProperty Parm Out
	// Return" for a string.
	const std::pair<EPropertyFlags, const char16_t*> FlagNames[] = {{CPF_Parm, u" Parm"},
																	{CPF_OutParm, u" Out"},
																	{CPF_ReferenceParm, u" Ref"},
																	{CPF_ConstParm, u" Const"},
																	{CPF_ReturnParm, u" Return"}};
	for (const auto& [Flag, FlagName] : FlagNames)
	{
		if ((Flags & Flag) != CPF_None)
		{
			Description += FlagName;
		}
	}
	return Description;
}

// Being a function, it calls StaticClass() while the test runs and not during static
// initialisation. GetNetMode is the one row that is not pure, and its InActor has no const flag,
// unlike that of HasClientNetMode.
std::vector<FExpectedClass> ExpectedLibraries()
{
	const FExpectedParm StringResult = {u"ReturnValue", u"StrProperty", Result};
	// The four shifts share one shape: both operands and the result have the same kind, so a
	// 64-bit shift with a 32-bit count would not match.
	const auto Shift = [](const char16_t* Name, const char16_t* Kind)
	{
		return FExpectedFunction{
			Name, true, {{u"a", Kind, ConstValue}, {u"b", Kind, ConstValue}, {u"ReturnValue", Kind, Result}}};
	};
	return {
		{UQel_MathBlueprintLibrary::StaticClass(),
		 {
			 Shift(u"LeftShift_Int32", u"IntProperty"),
			 Shift(u"LeftShift_Int64", u"Int64Property"),
			 Shift(u"RightShift_Int32", u"IntProperty"),
			 Shift(u"RightShift_Int64", u"Int64Property"),
		 }},
		{UQel_NetBlueprintLibrary::StaticClass(),
		 {
			 {u"GetNetMode",
			  false,
			  {{u"InActor", u"ObjectProperty", CPF_Parm}, {u"ReturnValue", u"EnumProperty", Result}}},
			 {u"HasClientNetMode",
			  true,
			  {{u"InActor", u"ObjectProperty", ConstValue}, {u"ReturnValue", u"BoolProperty", Result}}},
		 }},
		{UQel_StringBlueprintLibrary::StaticClass(),
		 {
			 {u"CarriageReturn", true, {StringResult}},
			 {u"EscapeToString", true, {{u"InputString", u"StrProperty", ConstRef}, StringResult}},
			 {u"NewLine", true, {StringResult}},
			 {u"Slice",
			  true,
			  {{u"InputString", u"StrProperty", ConstRef},
			   {u"Length", u"IntProperty", ConstValue},
			   {u"ReturnValue", u"ArrayProperty", Result}}},
			 {u"Space", true, {StringResult}},
			 {u"Tab", true, {StringResult}},
		 }},
	};
}

TEST(QelUtilsRegistry, Libraries_DeclareTheirFunctionsWithParametersAndFlags)
{
	for (const FExpectedClass& ExpectedClass : ExpectedLibraries())
	{
		UClass* Class = ExpectedClass.Class;
		ASSERT_NE(Class, nullptr);
		// Adds the class name to any failure reported in the rest of this pass.
		SCOPED_TRACE(testing::PrintToString(ToU16(Class->GetName())));
		EXPECT_EQ(Class->GetSuperClass(), UBlueprintFunctionLibrary::StaticClass());

		// Exactly these functions, in declaration order, each bound to its thunk in the native-function table.
		std::vector<std::u16string> Names;
		// Walks the raw field chain because the order matters. Any other kind of field in the
		// chain would appear as an extra name and fail.
		for (UField* Field = Class->Children; Field; Field = Field->Next)
		{
			Names.push_back(ToU16(Field->GetName()));
		}
		std::vector<std::u16string> ExpectedNames;
		for (const FExpectedFunction& ExpectedFunction : ExpectedClass.Functions)
		{
			ExpectedNames.push_back(ExpectedFunction.Name);
		}
		EXPECT_EQ(Names, ExpectedNames);
		// Catches surplus table entries, which the lookups by name further down would not notice.
		EXPECT_EQ(Class->GetNativeFunctionLookupTable().size(), ExpectedClass.Functions.size());

		for (const FExpectedFunction& ExpectedFunction : ExpectedClass.Functions)
		{
			SCOPED_TRACE(testing::PrintToString(std::u16string(ExpectedFunction.Name)));
			UFunction* Function = Class->FindFunctionByName(FName(ExpectedFunction.Name));
			ASSERT_NE(Function, nullptr);
			EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Static | FUNC_Public | FUNC_Final | FUNC_Native |
													  FUNC_BlueprintCallable));
			// Compared in both directions: a function listed as not pure must lack the flag.
			EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintPure), ExpectedFunction.bPure);
			// Must come before the next check, where two null pointers would compare equal.
			ASSERT_NE(Function->GetNativeFunc(), nullptr);
			EXPECT_EQ(Class->FindNativeFunction(FName(ExpectedFunction.Name)), Function->GetNativeFunc());

			std::vector<std::u16string> Parms;
			// Goes over the function's properties with the return value among them, so the order
			// and the place of the result are checked too.
			for (TFieldIterator<FProperty> It(Function); It; ++It)
			{
				Parms.push_back(DescribeParm(ToU16(It->GetFName().ToString()), ToU16(It->GetClass()->GetName()),
											 It->PropertyFlags));
			}
			std::vector<std::u16string> ExpectedParms;
			for (const FExpectedParm& Parm : ExpectedFunction.Parms)
			{
				ExpectedParms.push_back(DescribeParm(Parm.Name, Parm.Kind, Parm.Flags));
			}
			EXPECT_EQ(Parms, ExpectedParms);
			EXPECT_EQ(Function->NumParms, static_cast<int32>(ExpectedFunction.Parms.size()));
		}
	}
}

// Covers what DescribeParm leaves out: the element type of an array, the class of an object
// parameter and the enumeration behind an enum result.
TEST(QelUtilsRegistry, ParameterTypes_AreTheDeclaredOnes)
{
	UFunction* Slice = UQel_StringBlueprintLibrary::StaticClass()->FindFunctionByName(FName(TEXT("Slice")));
	ASSERT_NE(Slice, nullptr);
	// CastField gives null for a property of another kind, so the assertion below checks the kind
	// as well as the presence.
	const FArrayProperty* Pieces = CastField<FArrayProperty>(Slice->GetReturnProperty());
	ASSERT_NE(Pieces, nullptr);
	EXPECT_NE(CastField<FStrProperty>(Pieces->Inner), nullptr);

	for (const TCHAR* Name : {TEXT("GetNetMode"), TEXT("HasClientNetMode")})
	{
		UFunction* Function = UQel_NetBlueprintLibrary::StaticClass()->FindFunctionByName(FName(Name));
		ASSERT_NE(Function, nullptr);
		const FObjectProperty* Actor = CastField<FObjectProperty>(Function->FindPropertyByName(FName(TEXT("InActor"))));
		ASSERT_NE(Actor, nullptr);
		// The class must match exactly; a parameter declared with a base class of AActor would
		// fail.
		EXPECT_EQ(Actor->PropertyClass, AActor::StaticClass());
	}

	// The enumeration itself, stored as one byte.
	UFunction* GetNetMode = UQel_NetBlueprintLibrary::StaticClass()->FindFunctionByName(FName(TEXT("GetNetMode")));
	ASSERT_NE(GetNetMode, nullptr);
	const FEnumProperty* Mode = CastField<FEnumProperty>(GetNetMode->GetReturnProperty());
	ASSERT_NE(Mode, nullptr);
	EXPECT_EQ(Mode->GetEnum(), StaticEnum<EVeskNetMode>());
	EXPECT_NE(CastField<FByteProperty>(Mode->GetUnderlyingProperty()), nullptr);
	// The call helper reads this result as a uint8 and reports a failure for a result of any other
	// size.
	EXPECT_EQ(Mode->GetSize(), 1);
}

TEST(QelUtilsRegistry, NetModeEnum_HasExactlyItsOwnFiveEntries)
{
	UEnum* Enum = StaticEnum<EVeskNetMode>();
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(ToU16(Enum->GetName()), u"EVeskNetMode");
	EXPECT_EQ(Enum->GetCppForm(), UEnum::ECppForm::EnumClass);
	// MAX is an entry declared in the enumeration itself, which is why it counts among the five.
	EXPECT_TRUE(Enum->ContainsExistingMax());

	const char16_t* const Names[] = {u"EVeskNetMode::Standalone", u"EVeskNetMode::DedicatedServer",
									 u"EVeskNetMode::ListenServer", u"EVeskNetMode::Client", u"EVeskNetMode::MAX"};
	// Asserted because the loop below reads indices 0 to 4.
	ASSERT_EQ(Enum->NumEnums(), 5);
	for (int32 Index = 0; Index < 5; ++Index)
	{
		EXPECT_EQ(ToU16(Enum->GetNameByIndex(Index).ToString()), Names[Index]);
		// Values run without gaps from 0, so Standalone is 0, Client is 3 and MAX is 4.
		EXPECT_EQ(Enum->GetValueByIndex(Index), Index);
	}
	// The lookup must accept the qualified name and the short one alike.
	EXPECT_EQ(Enum->GetValueByName(FName(TEXT("EVeskNetMode::Client"))), 3);
	EXPECT_EQ(Enum->GetValueByName(FName(TEXT("Client"))), 3);
}

TEST(QelUtilsRegistry, HandOvers_RegistrantThenPackageThenMathThenNetWithEnumThenString)
{
	std::vector<std::u16string> HandOvers;
	for (const FCompiledInHandOver& Entry : GetCompiledInHandOverLog())
	{
		// The module's entry is recognised by its name, all the others by their package.
		const bool bModule = Entry.Kind == ECompiledInKind::Module && Entry.Name == u"QelUtils";
		if (bModule || Entry.PackageName == u"/Script/QelUtils")
		{
			HandOvers.push_back(std::u16string(LexToString(Entry.Kind)) + u" " + Entry.Name);
		}
	}
	// The prefixes come from LexToString, as do the logged lines, so the test does not depend on
	// how a kind is worded.
	const std::u16string Module = std::u16string(LexToString(ECompiledInKind::Module)) + u" ";
	const std::u16string Package = std::u16string(LexToString(ECompiledInKind::Package)) + u" ";
	const std::u16string Class = std::u16string(LexToString(ECompiledInKind::Class)) + u" ";
	const std::u16string Enum = std::u16string(LexToString(ECompiledInKind::Enum)) + u" ";
	const std::vector<std::u16string> Expected = {
		Module + u"QelUtils",
		Package + u"/Script/QelUtils",
		Class + u"UQel_MathBlueprintLibrary",
		Class + u"UQel_NetBlueprintLibrary",
		Enum + u"EVeskNetMode",
		Class + u"UQel_StringBlueprintLibrary",
	};
	// Compares the sequence, not just the set: the enumeration must follow the net class and
	// precede the string class. An item handed over twice would also fail.
	EXPECT_EQ(HandOvers, Expected);
}

TEST(QelUtilsModule, ModuleObject_KeepsTheInterfaceAnswersAndLeavesNothingBehind)
{
	FModuleManager& Manager = FModuleManager::Get();
	const FName ModuleName(TEXT("QelUtils"));
	const TArray<FName> Registered = FModuleManagerInternals::GetStaticallyLinkedModuleNames(Manager);
	ASSERT_NE(std::find(Registered.begin(), Registered.end(), ModuleName), Registered.end());
	// A module loaded earlier would already be counted in the baselines below, and unloading it
	// would then bring the counters under them.
	ASSERT_FALSE(Manager.IsModuleLoaded(ModuleName));

	// Taken after ModuleName and Registered are built, because both stay alive through the loop.
	// Anything allocated between here and the loop and kept would show up as a leak.
	const int64 LiveBlocks = FMemoryCounters::GetLiveBlocks();
	const int64 LiveBytes = FMemoryCounters::GetLiveBytes();
	// The second round shows that the module can be loaded again after an unload. Both rounds are
	// held to the same baseline, so memory kept by either one fails.
	for (int32 Round = 0; Round < 2; ++Round)
	{
		IModuleInterface* Module = Manager.LoadModule(ModuleName);
		ASSERT_NE(Module, nullptr);
		EXPECT_TRUE(Module->SupportsDynamicReloading());
		EXPECT_TRUE(Module->SupportsAutomaticShutdown());
		EXPECT_FALSE(Module->IsGameModule());
		// Module must not be used after this call, and the counters are read only once the module
		// is gone.
		EXPECT_TRUE(Manager.UnloadModule(ModuleName));
		EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), LiveBlocks);
		EXPECT_EQ(FMemoryCounters::GetLiveBytes(), LiveBytes);
	}
}

} // namespace
