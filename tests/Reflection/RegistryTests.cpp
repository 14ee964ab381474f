// Reflection tests: what the registry builds from the test module's compiled-in descriptions.
#include "ReflectionTestHelpers.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "HAL/MemoryCounters.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "ReflectionTestLibrary.h"
#include "ReflectionTestTypes.h"
#include "Misc/CompiledInHandOverLog.h"
#include "UObject/Package.h"
#include "UObject/UObjectBase.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>

namespace
{
// These tests look types up in the registry and compare them with tables written out by hand. They
// go from the package and its hand-over log to the class, its functions and their parameter
// blocks, and then to the structures, the enumerations and live objects. Nearly all of them start
// from LibraryClass or a StaticStruct or StaticEnum call, and they compare types by address, so
// each type must exist exactly once. A change to the test module's declarations, even to their
// order, has to be carried over into the tables here.
constexpr const TCHAR* PackageName = TEXT("/Script/ReflectionTest");

// Lookups by path or name are compared with this pointer, so they must lead to the same object and
// not to an equal copy.
UClass* LibraryClass()
{
	return UReflectionTestLibrary::StaticClass();
}

// Keeps the iterator's order, which lets a caller check the order of the fields as well as their
// names.
std::vector<std::string> FieldNames(const UStruct* Struct)
{
	std::vector<std::string> Names;
	for (TFieldIterator<FProperty> It(Struct); It; ++It)
	{
		Names.push_back(ToUtf8(It->GetFName()));
	}
	return Names;
}

// The flags that say how a parameter or field is declared, without those the engine derives from its type.
constexpr EPropertyFlags DeclarationFlags = CPF_Parm | CPF_OutParm | CPF_ReferenceParm | CPF_ConstParm |
											CPF_ReturnParm | CPF_AdvancedDisplay | CPF_BlueprintVisible |
											CPF_BlueprintReadOnly;
} // namespace

TEST(ReflectionPackage, HoldsExactlyTheDeclaredTypes)
{
	// With no outer given, the name must be the full package path.
	UPackage* Package = FindObject<UPackage>(nullptr, PackageName);
	ASSERT_NE(Package, nullptr);
	// Exact equality: any further flag on the package fails here.
	EXPECT_EQ(Package->GetPackageFlags(), PKG_CompiledIn);
	EXPECT_FALSE(Package->HasAnyPackageFlags(PKG_EditorOnly | PKG_Developer));

	TArray<UObject*> Contents;
	GetObjectsWithOuter(Package, Contents);
	// A multiset ignores the order of the objects but still shows a type that was registered
	// twice.
	std::multiset<std::string> Types;
	for (UObject* Object : Contents)
	{
		// The package can hold objects that are not types, such as the class default object that a
		// later test asks for; skipping them keeps the result independent of test order. A
		// UFunction is a UField too, yet none is expected, because the outer of a function is its
		// class and not the package.
		if (Object->IsA<UField>())
		{
			// Gives entries such as "Class ReflectionTestLibrary", which tell a type's kind as
			// well as its name.
			Types.insert(ToUtf8(Object->GetClass()->GetFName()) + " " + ToUtf8(Object->GetFName()));
		}
	}
	const std::multiset<std::string> Expected = {"Class ReflectionTestLibrary", "ScriptStruct ReflectionTestRecord",
												 "ScriptStruct ReflectionTestPod", "Enum EReflectionTestMode",
												 "Enum EReflectionTestColour"};
	EXPECT_EQ(Types, Expected);
}

TEST(ReflectionPackage, HandOversFollowTheOrderOfTheGeneratedFiles)
{
	// The package hook's file sorts first; each header hands over its classes, then structures, then enumerations.
	std::vector<std::string> Order;
	for (const FCompiledInHandOver& HandOver : GetCompiledInHandOverLog())
	{
		// The log covers other packages as well, so only the entries of this module are kept.
		if (FString(HandOver.PackageName.c_str()) == PackageName)
		{
			// The log keeps the class name with its U prefix, whereas the class object in the
			// registry is named ReflectionTestLibrary.
			Order.push_back(ToUtf8(FString(LexToString(HandOver.Kind))) + " " + ToUtf8(FString(HandOver.Name.c_str())));
		}
	}
	const std::vector<std::string> Expected = {"Package /Script/ReflectionTest", "Class UReflectionTestLibrary",
											   "Struct ReflectionTestRecord",	 "Struct ReflectionTestPod",
											   "Enum EReflectionTestMode",		 "Enum EReflectionTestColour"};
	EXPECT_EQ(Order, Expected);
}

TEST(ReflectionClass, IsFoundByPathAndByNameWithItsSuperAndConfig)
{
	UClass* Class = FindObject<UClass>(nullptr, TEXT("/Script/ReflectionTest.ReflectionTestLibrary"));
	// An assertion, because the checks that follow dereference Class.
	ASSERT_EQ(Class, LibraryClass());
	EXPECT_EQ(FindFirstObject<UClass>(TEXT("ReflectionTestLibrary")), Class);
	// A path that exists but names an object of another type must give null, just like a path that
	// does not exist.
	EXPECT_EQ(FindObject<UScriptStruct>(nullptr, TEXT("/Script/ReflectionTest.ReflectionTestLibrary")), nullptr);
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/ReflectionTest.NoSuchClass")), nullptr);
	EXPECT_EQ(ToUtf8(Class->GetPathName()), "/Script/ReflectionTest.ReflectionTestLibrary");

	EXPECT_EQ(Class->GetSuperClass(), UBlueprintFunctionLibrary::StaticClass());
	EXPECT_EQ(UBlueprintFunctionLibrary::StaticClass()->GetSuperClass(), UObject::StaticClass());
	EXPECT_EQ(ToUtf8(UBlueprintFunctionLibrary::StaticClass()->GetPathName()),
			  "/Script/Engine.BlueprintFunctionLibrary");
	EXPECT_EQ(ToUtf8(Class->ClassConfigName), "Engine");
	EXPECT_EQ(ToUtf8(UObject::StaticClass()->ClassConfigName), "Engine");
	// Compared whole, so a flag added by the registry or by the declaration shows up here.
	EXPECT_EQ(Class->ClassFlags, CLASS_Native | CLASS_RequiredAPI);
	EXPECT_EQ(Class->GetClass(), UClass::StaticClass());
	// UClass describes itself, which ends the chain of GetClass calls.
	EXPECT_EQ(UClass::StaticClass()->GetClass(), UClass::StaticClass());
	EXPECT_EQ(ToUtf8(UObject::StaticClass()->GetPackage()->GetName()), "/Script/CoreUObject");
}

TEST(ReflectionClass, ListsItsFunctionsAndNativeTableInDeclarationOrder)
{
	const std::vector<std::string> Expected = {"Concat",	 "Combine",		  "AppendRecords", "FillRecord",
											   "SumRecord",	 "Bump",		  "Split",		   "PickMode",
											   "NextColour", "DescribeActor", "GetMode",	   "Note"};
	std::vector<std::string> Functions;
	// Children is a linked list through Next, and its order is the order that this test fixes.
	for (UField* Field = LibraryClass()->Children; Field; Field = Field->Next)
	{
		// Stops the test before a field of another kind is treated as a function.
		ASSERT_TRUE(Field->IsA<UFunction>());
		EXPECT_EQ(Field->GetOuter(), LibraryClass());
		Functions.push_back(ToUtf8(Field->GetFName()));
	}
	EXPECT_EQ(Functions, Expected);

	std::vector<std::string> Table;
	for (const FNativeFunctionLookup& Entry : LibraryClass()->GetNativeFunctionLookupTable())
	{
		Table.push_back(ToUtf8(Entry.Name));
		// Ties the two lists together: each table entry must name a function that can be found,
		// and that function must hold the same native pointer.
		UFunction* Function = LibraryClass()->FindFunctionByName(Entry.Name);
		ASSERT_NE(Function, nullptr);
		EXPECT_EQ(Function->GetNativeFunc(), Entry.Pointer);
	}
	EXPECT_EQ(Table, Expected);
	// A name that appears in neither list must not be found.
	EXPECT_EQ(LibraryClass()->FindFunctionByName(FName(TEXT("GetNoteCalls"))), nullptr);
	// In a path the colon separates an object inside a type, here a function, from the type
	// itself.
	EXPECT_EQ(FindObject<UFunction>(nullptr, TEXT("/Script/ReflectionTest.ReflectionTestLibrary:Concat")),
			  LibraryClass()->FindFunctionByName(FName(TEXT("Concat"))));
}

TEST(ReflectionFunction, FlagsAndPurityFollowTheDeclaration)
{
	// The flags that every function of the library shares; the rows add only what differs.
	const EFunctionFlags Always = FUNC_Final | FUNC_Native | FUNC_Static | FUNC_Public | FUNC_BlueprintCallable;
	struct FRow
	{
		const TCHAR* Name;
		bool bPure;
		// A return value counts as an output, so Concat sets this although its parameter A is a
		// const reference. Note has neither a return value nor an output, and is the one row with
		// false.
		bool bHasOutParms;
	};
	const FRow Rows[] = {
		{TEXT("Concat"), true, true},		 {TEXT("Combine"), true, true},	  {TEXT("AppendRecords"), true, true},
		{TEXT("FillRecord"), false, true},	 {TEXT("SumRecord"), true, true}, {TEXT("Bump"), false, true},
		{TEXT("Split"), true, true},		 {TEXT("PickMode"), true, true},  {TEXT("NextColour"), true, true},
		{TEXT("DescribeActor"), true, true}, {TEXT("GetMode"), false, true},  {TEXT("Note"), false, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(ToUtf8(FString(Row.Name)));
		const UFunction* Function = LibraryClass()->FindFunctionByName(FName(Row.Name));
		ASSERT_NE(Function, nullptr);
		// Built up from the shared flags and compared whole, so a missing flag and a surplus one
		// both fail.
		EFunctionFlags Expected = Always;
		Expected |= Row.bPure ? FUNC_BlueprintPure : FUNC_None;
		Expected |= Row.bHasOutParms ? FUNC_HasOutParms : FUNC_None;
		EXPECT_EQ(Function->FunctionFlags, Expected);
	}
}

TEST(ReflectionFunction, ParametersHaveTheirDeclaredKindAndFlags)
{
	// A return value is marked as an output too, but not as a reference.
	const EPropertyFlags Result = CPF_Parm | CPF_OutParm | CPF_ReturnParm;
	// A const reference is an input and carries no CPF_OutParm.
	const EPropertyFlags ConstRef = CPF_Parm | CPF_ConstParm | CPF_ReferenceParm;
	// A non-const reference counts as an output as well as a reference, even where the function
	// also reads it, as the name Counter of Bump may suggest.
	const EPropertyFlags Output = CPF_Parm | CPF_OutParm | CPF_ReferenceParm;
	struct FRow
	{
		const TCHAR* Function;
		const TCHAR* Param;
		// Compared by address with the property's own class, so a property of a derived class
		// would not pass.
		FFieldClass* Kind;
		// Compared after masking with DeclarationFlags, so flags that come from the parameter's
		// type need not be listed.
		EPropertyFlags Flags;
		const char* CppType;
	};
	// The rows sample the parameters and do not list them all. Small, Large and Name show that
	// const is recorded for parameters passed by value too, while Scale and bNegate show the same
	// form without it.
	const FRow Rows[] = {
		{TEXT("Concat"), TEXT("A"), FStrProperty::StaticClass(), ConstRef, "FString"},
		{TEXT("Concat"), TEXT("ReturnValue"), FStrProperty::StaticClass(), Result, "FString"},
		{TEXT("Combine"), TEXT("Small"), FIntProperty::StaticClass(), CPF_Parm | CPF_ConstParm, "int32"},
		{TEXT("Combine"), TEXT("Large"), FInt64Property::StaticClass(), CPF_Parm | CPF_ConstParm, "int64"},
		{TEXT("Combine"), TEXT("Name"), FNameProperty::StaticClass(), CPF_Parm | CPF_ConstParm, "FName"},
		{TEXT("Combine"), TEXT("Scale"), FFloatProperty::StaticClass(), CPF_Parm, "float"},
		{TEXT("Combine"), TEXT("bNegate"), FBoolProperty::StaticClass(), CPF_Parm, "bool"},
		{TEXT("AppendRecords"), TEXT("Items"), FArrayProperty::StaticClass(), ConstRef, "TArray<FString>"},
		{TEXT("AppendRecords"), TEXT("Records"), FArrayProperty::StaticClass(), Output,
		 "TArray<FReflectionTestRecord>"},
		{TEXT("FillRecord"), TEXT("Record"), FStructProperty::StaticClass(), Output, "FReflectionTestRecord"},
		{TEXT("SumRecord"), TEXT("Record"), FStructProperty::StaticClass(), ConstRef, "FReflectionTestRecord"},
		{TEXT("Bump"), TEXT("Counter"), FIntProperty::StaticClass(), Output, "int32"},
		{TEXT("Bump"), TEXT("Trail"), FStrProperty::StaticClass(), Output, "FString"},
		{TEXT("Split"), TEXT("ReturnValue"), FArrayProperty::StaticClass(), Result, "TArray<FString>"},
		{TEXT("PickMode"), TEXT("ReturnValue"), FEnumProperty::StaticClass(), Result, "EReflectionTestMode"},
		{TEXT("NextColour"), TEXT("Colour"), FEnumProperty::StaticClass(), CPF_Parm, "EReflectionTestColour"},
		{TEXT("DescribeActor"), TEXT("InActor"), FObjectProperty::StaticClass(), CPF_Parm | CPF_ConstParm, "AActor*"},
		{TEXT("GetMode"), TEXT("InActor"), FObjectProperty::StaticClass(), CPF_Parm, "AActor*"},
		{TEXT("Note"), TEXT("WorldContextObject"), FObjectProperty::StaticClass(), CPF_Parm | CPF_ConstParm,
		 "UObject*"},
		{TEXT("Note"), TEXT("Message"), FStrProperty::StaticClass(), ConstRef, "FString"},
		{TEXT("Note"), TEXT("bLoud"), FBoolProperty::StaticClass(), CPF_Parm | CPF_AdvancedDisplay, "bool"},
		{TEXT("Note"), TEXT("Key"), FNameProperty::StaticClass(), CPF_Parm | CPF_ConstParm | CPF_AdvancedDisplay,
		 "FName"},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(ToUtf8(FString(Row.Function)) + "." + ToUtf8(FString(Row.Param)));
		const UFunction* Function = LibraryClass()->FindFunctionByName(FName(Row.Function));
		ASSERT_NE(Function, nullptr);
		const FProperty* Property = Function->FindPropertyByName(FName(Row.Param));
		ASSERT_NE(Property, nullptr);
		EXPECT_EQ(Property->GetClass(), Row.Kind);
		// Without the mask, flags such as CPF_ZeroConstructor, which follow from the type, would
		// make the rows fail.
		EXPECT_EQ(Property->PropertyFlags & DeclarationFlags, Row.Flags);
		EXPECT_EQ(ToUtf8(Property->GetCPPType()), Row.CppType);
		EXPECT_EQ(Property->GetOwnerStruct(), Function);
	}
}

TEST(ReflectionFunction, ParameterTypesResolveToTheirReflectedTypes)
{
	const UFunction* Append = LibraryClass()->FindFunctionByName(FName(TEXT("AppendRecords")));
	const FArrayProperty* Records = CastField<FArrayProperty>(Append->FindPropertyByName(FName(TEXT("Records"))));
	ASSERT_NE(Records, nullptr);
	// The element type of an array is a property of its own, held in Inner.
	const FStructProperty* Element = CastField<FStructProperty>(Records->Inner);
	ASSERT_NE(Element, nullptr);
	EXPECT_EQ(Element->Struct, FReflectionTestRecord::StaticStruct());
	// The element belongs to the array property, yet GetOwnerStruct climbs past it to the
	// function.
	EXPECT_EQ(Element->GetOwnerProperty(), Records);
	EXPECT_EQ(Element->GetOwnerStruct(), Append);
	// CastField gives null for a property of another kind, so callers can use it as a test.
	EXPECT_EQ(CastField<FStrProperty>(Records->Inner), nullptr);

	const UFunction* Pick = LibraryClass()->FindFunctionByName(FName(TEXT("PickMode")));
	const FEnumProperty* Mode = CastField<FEnumProperty>(Pick->GetReturnProperty());
	ASSERT_NE(Mode, nullptr);
	EXPECT_EQ(Mode->GetEnum(), StaticEnum<EReflectionTestMode>());
	// An enumeration parameter keeps its number in an underlying byte property, which is why its
	// size is 1.
	EXPECT_NE(CastField<FByteProperty>(Mode->GetUnderlyingProperty()), nullptr);
	EXPECT_EQ(Mode->GetSize(), 1);

	const UFunction* Describe = LibraryClass()->FindFunctionByName(FName(TEXT("DescribeActor")));
	EXPECT_EQ(CastField<FObjectProperty>(Describe->FindPropertyByName(FName(TEXT("InActor"))))->PropertyClass,
			  AActor::StaticClass());
	const UFunction* Note = LibraryClass()->FindFunctionByName(FName(TEXT("Note")));
	EXPECT_EQ(CastField<FObjectProperty>(Note->FindPropertyByName(FName(TEXT("WorldContextObject"))))->PropertyClass,
			  UObject::StaticClass());
	EXPECT_EQ(Note->GetReturnProperty(), nullptr);
	// INDEX_NONE marks the absence of a return value, since 0 is a valid offset. Code that adds
	// ReturnValueOffset to a block has to check for it first, as FReflectedCall::Invoke does.
	EXPECT_EQ(Note->ReturnValueOffset, INDEX_NONE);
}

TEST(ReflectionFunction, ParameterBlockLaysParametersOutInOrderWithoutOverlap)
{
	for (UField* Field = LibraryClass()->Children; Field; Field = Field->Next)
	{
		// The cast relies on Children holding functions only, which the test of the function list
		// asserts.
		const UFunction* Function = static_cast<UFunction*>(Field);
		SCOPED_TRACE(ToUtf8(Function->GetFName()));
		// One past the last byte of the parameter before. An int32 at offset 0 sets it to 4, and
		// an int64 after it at offset 8 then passes both the overlap and the alignment check.
		int32 End = 0;
		int32 Count = 0;
		for (TFieldIterator<FProperty> It(Function); It; ++It, ++Count)
		{
			const int32 Offset = It->GetOffset_ForInternal();
			// Greater is allowed as well as equal, because padding may come before a parameter
			// with a stricter alignment.
			EXPECT_GE(Offset, End);
			EXPECT_EQ(Offset % It->GetMinAlignment(), 0);
			// The block is allocated with the function's alignment, so no parameter may need more
			// than that.
			EXPECT_LE(It->GetMinAlignment(), Function->GetMinAlignment());
			End = Offset + It->GetSize();
		}
		EXPECT_EQ(Count, Function->NumParms);
		// Padding may follow the last parameter, since the next check wants the size to be a
		// multiple of the alignment.
		EXPECT_GE(Function->ParmsSize, End);
		EXPECT_EQ(Function->ParmsSize % Function->GetMinAlignment(), 0);
		// Functions without a return value skip this check.
		if (const FProperty* Result = Function->GetReturnProperty())
		{
			EXPECT_EQ(Result->GetOffset_ForInternal(), Function->ReturnValueOffset);
		}
	}
}

TEST(ReflectionStruct, FieldsAreInDeclarationOrderAtTheirNativeOffsets)
{
	const UScriptStruct* Struct = FReflectionTestRecord::StaticStruct();
	// The path lookup, the StaticStruct template and the type's own static function must all give
	// one object.
	EXPECT_EQ(FindObject<UScriptStruct>(nullptr, TEXT("/Script/ReflectionTest.ReflectionTestRecord")), Struct);
	EXPECT_EQ(StaticStruct<FReflectionTestRecord>(), Struct);
	EXPECT_EQ(Struct->GetSuperStruct(), nullptr);
	// Code that allocates by the reflected size and then treats the memory as the C++ type needs
	// both to agree exactly.
	EXPECT_EQ(Struct->GetPropertiesSize(), static_cast<int32>(sizeof(FReflectionTestRecord)));
	EXPECT_EQ(Struct->GetMinAlignment(), static_cast<int32>(alignof(FReflectionTestRecord)));
	EXPECT_EQ(FieldNames(Struct), (std::vector<std::string>{"Score", "Label", "Index", "Notes"}));
	// The properties read and write through these offsets, so one that differs from the compiler's
	// would touch the wrong bytes.
	EXPECT_EQ(Struct->FindPropertyByName(FName(TEXT("Score")))->GetOffset_ForInternal(),
			  static_cast<int32>(offsetof(FReflectionTestRecord, Score)));
	EXPECT_EQ(Struct->FindPropertyByName(FName(TEXT("Label")))->GetOffset_ForInternal(),
			  static_cast<int32>(offsetof(FReflectionTestRecord, Label)));
	EXPECT_EQ(Struct->FindPropertyByName(FName(TEXT("Index")))->GetOffset_ForInternal(),
			  static_cast<int32>(offsetof(FReflectionTestRecord, Index)));
	EXPECT_EQ(Struct->FindPropertyByName(FName(TEXT("Notes")))->GetOffset_ForInternal(),
			  static_cast<int32>(offsetof(FReflectionTestRecord, Notes)));
}

TEST(ReflectionStruct, BlueprintReadOnlyFieldsAreVisibleButNotSettable)
{
	const UScriptStruct* Struct = FReflectionTestRecord::StaticStruct();
	for (const TCHAR* Name : {TEXT("Score"), TEXT("Label"), TEXT("Index")})
	{
		SCOPED_TRACE(ToUtf8(FString(Name)));
		EXPECT_EQ(Struct->FindPropertyByName(FName(Name))->PropertyFlags & DeclarationFlags,
				  CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	}
	// Notes is reflected, as the list of field names shows, but it carries none of the declaration
	// flags.
	EXPECT_EQ(Struct->FindPropertyByName(FName(TEXT("Notes")))->PropertyFlags & DeclarationFlags, CPF_None);
}

TEST(ReflectionStruct, OperationsTraitsFollowTheCppType)
{
	struct FRow
	{
		const char* Name;
		UScriptStruct* Struct;
		// True when memory filled with zeros is already a valid value, so no constructor has to
		// run.
		bool bZeroConstructor;
		bool bDestructor;
		bool bPlainOldData;
		// False for plain old data, whose bytes can simply be copied; a structure that owns a
		// string needs its real copy assignment.
		bool bCopy;
		// What a property of this type takes over from the traits: nothing for the record, three
		// flags for the plain structure.
		EPropertyFlags ValueFlags;
	};
	const FRow Rows[] = {
		{"owns a string", FReflectionTestRecord::StaticStruct(), false, true, false, true, CPF_None},
		{"plain old data", FReflectionTestPod::StaticStruct(), true, false, true, false,
		 CPF_ZeroConstructor | CPF_NoDestructor | CPF_IsPlainOldData},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		const UScriptStruct::ICppStructOps* Ops = Row.Struct->GetCppStructOps();
		ASSERT_NE(Ops, nullptr);
		EXPECT_EQ(Ops->GetSize(), Row.Struct->GetPropertiesSize());
		EXPECT_EQ(Ops->GetAlignment(), Row.Struct->GetMinAlignment());
		EXPECT_EQ(Ops->HasZeroConstructor(), Row.bZeroConstructor);
		EXPECT_EQ(Ops->HasDestructor(), Row.bDestructor);
		EXPECT_EQ(Ops->IsPlainOldData(), Row.bPlainOldData);
		EXPECT_EQ(Ops->HasCopy(), Row.bCopy);
		// Neither structure provides any of these optional operations, so a single true result
		// fails the row.
		EXPECT_FALSE(Ops->HasSerializer() || Ops->HasStructuredSerializer() || Ops->HasPostSerialize() ||
					 Ops->HasNetSerializer() || Ops->HasNetDeltaSerializer() || Ops->HasSerializeFromMismatchedTag() ||
					 Ops->HasStructuredSerializeFromMismatchedTag() || Ops->HasIdentical() ||
					 Ops->HasExportTextItem() || Ops->HasImportTextItem() || Ops->HasAddStructReferencedObjects() ||
					 Ops->HasPostScriptConstruct() || Ops->HasGetTypeHash());

		// A property of the structure's type carries the same traits.
		const FStructProperty Property(nullptr, nullptr, FName(TEXT("Value")), CPF_None, Row.Struct);
		// Compared without a mask, since the property was made with CPF_None and these flags can
		// come only from the structure.
		EXPECT_EQ(Property.PropertyFlags, Row.ValueFlags);
	}
}

TEST(ReflectionStruct, OperationsConstructCopyDeeplyAndFreeOnDestroy)
{
	const UScriptStruct* Struct = FReflectionTestRecord::StaticStruct();
	// Taken before anything is constructed, so the final count shows whether every string and
	// array block was freed.
	const int64 BlocksBefore = FMemoryCounters::GetLiveBlocks();
	{
		// Raw storage with the right size and alignment: nothing is constructed in it until
		// InitializeStruct runs, and DestroyStruct has to end it by hand.
		alignas(FReflectionTestRecord) uint8 SourceMemory[sizeof(FReflectionTestRecord)];
		alignas(FReflectionTestRecord) uint8 CopyMemory[sizeof(FReflectionTestRecord)];
		Struct->InitializeStruct(SourceMemory);
		Struct->InitializeStruct(CopyMemory);
		FReflectionTestRecord& Source = *reinterpret_cast<FReflectionTestRecord*>(SourceMemory);
		FReflectionTestRecord& Copy = *reinterpret_cast<FReflectionTestRecord*>(CopyMemory);
		EXPECT_TRUE(Source.IsDefault());

		Source.Label = TEXT("kept");
		Source.Notes.Add(FString(TEXT("note")));
		Source.Index = 3;
		Struct->CopyScriptStruct(CopyMemory, SourceMemory);
		// Changing the copy must not show in the source. Label tests a string held directly, and
		// Notes[0] a string inside an array, which a shallow copy of the array would share.
		Copy.Label += TEXT('!');
		Copy.Notes[0] += TEXT('!');
		EXPECT_EQ(Source.Label, FString(TEXT("kept")));
		EXPECT_EQ(Source.Notes[0], FString(TEXT("note")));
		EXPECT_EQ(Copy.Index, 3);

		// Copying a structure onto itself must not free its strings before they are read.
		Struct->CopyScriptStruct(SourceMemory, SourceMemory);
		EXPECT_EQ(Source.Label, FString(TEXT("kept")));

		// Both have to be destroyed before the blocks are counted again, because leaving the scope
		// frees only the raw bytes.
		Struct->DestroyStruct(SourceMemory);
		Struct->DestroyStruct(CopyMemory);
	}
	EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), BlocksBefore);
}

TEST(ReflectionEnum, DeclaredMaxMeansNoEngineMaximum)
{
	struct FEntry
	{
		const char* Name;
		int64 Value;
	};
	struct FRow
	{
		UEnum* Enum;
		// True when the enumeration declares a MAX entry of its own, in which case the registry
		// adds none.
		bool bOwnMax;
		std::vector<FEntry> Entries;
	};
	// The first enumeration ends in its declared MAX of 7. The second declares none, so an entry
	// named after the enumeration is added with the highest value plus one: 4 + 1 = 5.
	const FRow Rows[] = {
		{StaticEnum<EReflectionTestMode>(),
		 true,
		 {{"EReflectionTestMode::First", 0},
		  {"EReflectionTestMode::Second", 5},
		  {"EReflectionTestMode::Third", 6},
		  {"EReflectionTestMode::MAX", 7}}},
		{StaticEnum<EReflectionTestColour>(),
		 false,
		 {{"EReflectionTestColour::Red", 1},
		  {"EReflectionTestColour::Green", 2},
		  {"EReflectionTestColour::Blue", 4},
		  {"EReflectionTestColour::EReflectionTestColour_MAX", 5}}},
	};
	for (const FRow& Row : Rows)
	{
		ASSERT_NE(Row.Enum, nullptr);
		SCOPED_TRACE(ToUtf8(Row.Enum->GetFName()));
		EXPECT_EQ(Row.Enum->GetCppForm(), UEnum::ECppForm::EnumClass);
		EXPECT_EQ(Row.Enum->ContainsExistingMax(), Row.bOwnMax);
		// The maximum counts as an entry, declared or added, so both rows have four. An assertion,
		// since the loop uses the same index for both lists.
		ASSERT_EQ(Row.Enum->NumEnums(), static_cast<int32>(Row.Entries.size()));
		for (int32 Index = 0; Index < Row.Enum->NumEnums(); ++Index)
		{
			EXPECT_EQ(ToUtf8(Row.Enum->GetNameByIndex(Index)), Row.Entries[static_cast<size_t>(Index)].Name);
			EXPECT_EQ(Row.Enum->GetValueByIndex(Index), Row.Entries[static_cast<size_t>(Index)].Value);
		}
		// The maximum is the last entry in both rows and also holds the highest value.
		EXPECT_EQ(Row.Enum->GetMaxEnumValue(), Row.Entries.back().Value);
	}
}

TEST(ReflectionEnum, LooksUpEntriesByFullOrShortNameAndByValue)
{
	const UEnum* Enum = StaticEnum<EReflectionTestMode>();
	EXPECT_EQ(FindObject<UEnum>(nullptr, TEXT("/Script/ReflectionTest.EReflectionTestMode")), Enum);
	EXPECT_EQ(Enum->GetValueByName(FName(TEXT("EReflectionTestMode::Third"))), 6);
	// The short name must find the same entry as the full name.
	EXPECT_EQ(Enum->GetValueByName(FName(TEXT("Third"))), 6);
	// INDEX_NONE stands for a name that is not found; it is -1, which no entry of this enumeration
	// uses.
	EXPECT_EQ(Enum->GetValueByName(FName(TEXT("Fourth"))), INDEX_NONE);
	EXPECT_EQ(ToUtf8(Enum->GetNameStringByValue(5)), "Second");
	// The values have gaps: 4 lies between First at 0 and Second at 5, and gives an empty name.
	EXPECT_EQ(ToUtf8(Enum->GetNameStringByValue(4)), "");
	EXPECT_EQ(ToUtf8(Enum->GetNameStringByIndex(0)), "First");
	// Values and positions differ here: 7 is the value of MAX, which stands at position 3.
	EXPECT_EQ(Enum->GetIndexByValue(7), 3);
	// A position past the end gives NAME_None.
	EXPECT_EQ(Enum->GetNameByIndex(9), NAME_None);
	EXPECT_EQ(ToUtf8(FString(Enum->GetCppType())), "EReflectionTestMode");
}

TEST(ReflectionObjects, NewObjectLivesOnTheEngineHeapWithAFreshName)
{
	const int64 BlocksBefore = FMemoryCounters::GetLiveBlocks();
	AActor* First = NewObject<AActor>();
	AActor* Second = NewObject<AActor>();
	// Exactly one live block for each object: anything else that creation allocated and kept would
	// raise the count.
	EXPECT_EQ(FMemoryCounters::GetLiveBlocks(), BlocksBefore + 2);
	EXPECT_EQ(First->GetClass(), AActor::StaticClass());
	EXPECT_TRUE(First->IsA<UObject>());
	EXPECT_FALSE(First->IsA<UWorld>());
	// An object made without an outer goes into the transient package.
	EXPECT_EQ(First->GetOuter(), GetTransientPackage());
	// Objects made without a name must get different ones, as they share an outer.
	EXPECT_NE(First->GetFName(), Second->GetFName());
	EXPECT_EQ(Cast<UWorld>(First), nullptr);

	UWorld* World = NewObject<UWorld>(nullptr, FName(TEXT("ReflectionTestWorld")));
	AActor* Named = NewObject<AActor>(World, FName(TEXT("Hero")));
	// A dot follows the package and a colon follows the first object inside it, so Hero, whose
	// outer is the world, comes after the colon.
	EXPECT_EQ(ToUtf8(Named->GetPathName()), "/Engine/Transient.ReflectionTestWorld:Hero");
	EXPECT_EQ(FindObject<AActor>(World, TEXT("Hero")), Named);
	// The class passed at run time decides what is made, not the template argument.
	EXPECT_EQ(NewObject<UObject>(World, AActor::StaticClass())->GetClass(), AActor::StaticClass());
}

TEST(ReflectionObjects, ClassDefaultObjectIsMadeOnceInTheClassPackage)
{
	UObject* Default = LibraryClass()->GetDefaultObject();
	ASSERT_NE(Default, nullptr);
	// A second request must return the same object instead of making another.
	EXPECT_EQ(LibraryClass()->GetDefaultObject(), Default);
	EXPECT_EQ(Default->GetClass(), LibraryClass());
	EXPECT_TRUE(Default->HasAnyFlags(RF_ClassDefaultObject));
	// The default object sits directly in the package, beside the class and not inside it, under
	// the class name with Default__ in front.
	EXPECT_EQ(ToUtf8(Default->GetPathName()), "/Script/ReflectionTest.Default__ReflectionTestLibrary");
	EXPECT_NE(LibraryClass()->GetDefaultObject<UReflectionTestLibrary>(), nullptr);
}
