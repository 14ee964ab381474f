// What the engine sees of the RapidFuzz module: its module object, its package, the library class with its ten
// functions and the structure MatchResult.
#include "FuzzTestSupport.h"
#include "FuzzThunkCall.h"
#include "Modules/ModuleManagerInternals.h"
#include "Misc/CompiledInHandOverLog.h"

#include "Kismet/BlueprintFunctionLibrary.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "UObject/UObjectBase.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <string>
#include <vector>

namespace
{
// Turns an FName into UTF-8 text, so that it can be compared with plain literals byte by byte,
// case included.
std::string Name(FName Value)
{
	return ToUtf8(Value.ToString());
}

// The flags that a declaration gives a property; the engine adds the others from the value's type.
constexpr EPropertyFlags DeclarationFlags = CPF_Parm | CPF_OutParm | CPF_ReferenceParm | CPF_ConstParm |
											CPF_ReturnParm | CPF_AdvancedDisplay | CPF_BlueprintVisible |
											CPF_BlueprintReadOnly;

// A const reference input has no CPF_OutParm in these expectations. That flag, and the missing
// CPF_ConstParm, tell an Output parameter apart from it.
constexpr EPropertyFlags ConstRefInput = CPF_Parm | CPF_ConstParm | CPF_ReferenceParm;
constexpr EPropertyFlags ValueInput = CPF_Parm;
constexpr EPropertyFlags Output = CPF_Parm | CPF_OutParm | CPF_ReferenceParm;
// The return value is an output parameter as well, marked by CPF_ReturnParm, and unlike Output it
// is no reference.
constexpr EPropertyFlags Result = CPF_Parm | CPF_OutParm | CPF_ReturnParm;

struct FParamRow
{
	// A borrowed pointer: the text must outlive the row. Rows in the table point to string
	// literals.
	const char* Name;
	// The property kind, and for an array the kind of its element ("ArrayProperty/StrProperty"); a structure adds
	// its structure ("StructProperty MatchResult").
	std::string Kind;
	EPropertyFlags Flags;

	// Wraps one name in std::string so that the text is compared; == on two const char pointers
	// would compare addresses.
	bool operator==(const FParamRow& Other) const
	{
		return std::string(Name) == Other.Name && Kind == Other.Kind && Flags == Other.Flags;
	}
};

// Flags are printed in hexadecimal to match the bit masks. The stream is set back to decimal
// because the caller goes on using it.
void PrintTo(const FParamRow& Row, std::ostream* Os)
{
	*Os << Row.Name << ": " << Row.Kind << " flags 0x" << std::hex << static_cast<uint64>(Row.Flags) << std::dec;
}

// Builds the kind text recursively: an array adds "/" and the kind of its element, a structure
// adds its name. For the Matches parameter this gives "ArrayProperty", then "/", then
// "StructProperty MatchResult". The const_cast only serves the CastField call; the property is not
// changed.
std::string KindOf(const FProperty* Property)
{
	std::string Kind = ToUtf8(Property->GetClass()->GetName());
	if (const FArrayProperty* Array = CastField<FArrayProperty>(const_cast<FProperty*>(Property)))
	{
		Kind += "/" + KindOf(Array->Inner);
	}
	if (const FStructProperty* Struct = CastField<FStructProperty>(const_cast<FProperty*>(Property)))
	{
		Kind += " " + ToUtf8(Struct->Struct->GetName());
	}
	return Kind;
}

struct FFunctionRow
{
	const char* Name;
	std::vector<FParamRow> Params;
};

void PrintTo(const FFunctionRow& Row, std::ostream* Os)
{
	*Os << Row.Name;
}

// The eight scores share one signature, so one list serves them all. A score with other parameters
// would need a list of its own.
std::vector<FParamRow> ScoreParams()
{
	return {{"Source", "StrProperty", ConstRefInput},
			{"Target", "StrProperty", ConstRefInput},
			{"ReturnValue", "FloatProperty", Result}};
}

// The ten functions in declaration order, with their parameters in declaration order, the result last.
const std::vector<FFunctionRow> Functions = {
	{"StringSimilarity", ScoreParams()},
	{"QuickStringSimilarity", ScoreParams()},
	{"SubstringSimilarity", ScoreParams()},
	{"WeightedStringSimilarity", ScoreParams()},
	{"TokenSortSimilarity", ScoreParams()},
	{"TokenSetSimilarity", ScoreParams()},
	{"PartialTokenSortSimilarity", ScoreParams()},
	{"PartialTokenSetSimilarity", ScoreParams()},
	{"Extract",
	 {{"Query", "StrProperty", ConstRefInput},
	  {"Choices", "ArrayProperty/StrProperty", ConstRefInput},
	  {"ScoreCutoff", "FloatProperty", ValueInput},
	  {"Matches", "ArrayProperty/StructProperty MatchResult", Output},
	  {"ReturnValue", "BoolProperty", Result}}},
	{"ExtractOne",
	 {{"Query", "StrProperty", ConstRefInput},
	  {"Choices", "ArrayProperty/StrProperty", ConstRefInput},
	  {"ScoreCutoff", "FloatProperty", ValueInput},
	  {"Match", "StructProperty MatchResult", Output},
	  {"ReturnValue", "BoolProperty", Result}}},
};

// Looks the package up by its full path among the objects that exist already, without loading
// anything. The result is null when the package is not registered, so a caller must check it
// before use.
UPackage* RapidFuzzPackage()
{
	return FindObject<UPackage>(nullptr, TEXT("/Script/RapidFuzz"));
}

TEST(FuzzReflection, Package_IsARuntimeCompiledInPackageHoldingExactlyTheClassAndTheStructure)
{
	UPackage* Package = RapidFuzzPackage();
	ASSERT_NE(Package, nullptr);
	// Compares the whole flag word instead of testing one bit, so any further package flag fails
	// as well.
	EXPECT_EQ(Package->GetPackageFlags(), PKG_CompiledIn);

	TArray<UObject*> Objects;
	GetObjectsWithOuter(Package, Objects);
	std::vector<std::string> Types;
	for (UObject* Object : Objects)
	{
		// The class default object lives in the package too, but it is no type.
		if (Object->IsA<UStruct>() || Object->IsA<UEnum>())
		{
			Types.push_back(ToUtf8(Object->GetClass()->GetName()) + " " + ToUtf8(Object->GetName()));
		}
	}
	// The search by outer promises no order, so the list is sorted before it is compared with an
	// alphabetical one.
	std::sort(Types.begin(), Types.end());
	EXPECT_EQ(Types, (std::vector<std::string>{"Class FuzzBlueprintLibrary", "ScriptStruct MatchResult"}));
}

TEST(FuzzReflection, HandOver_IsTheRegistrantThenTheClassAndTheStructureThenThePackageHook)
{
	std::vector<std::string> HandOvers;
	for (const FCompiledInHandOver& HandOver : GetCompiledInHandOverLog())
	{
		// The log covers every module in the program. The module's entry is picked out by kind and
		// name, the others by the package they belong to.
		const bool bModule = HandOver.Kind == ECompiledInKind::Module && HandOver.Name == u"RapidFuzz";
		if (bModule || HandOver.PackageName == u"/Script/RapidFuzz")
		{
			HandOvers.push_back(ToUtf8(FString(LexToString(HandOver.Kind))) + " " +
								ToUtf8(FString(HandOver.Name.c_str())));
		}
	}
	// The entries stay in log order, since that order is what is being checked. The class is
	// logged with its C++ prefix as UFuzzBlueprintLibrary, while the reflected object is named
	// FuzzBlueprintLibrary.
	EXPECT_EQ(HandOvers, (std::vector<std::string>{"Module RapidFuzz", "Class UFuzzBlueprintLibrary",
												   "Struct MatchResult", "Package /Script/RapidFuzz"}));
}

TEST(FuzzReflection, Class_DerivesFromTheFunctionLibraryWithNoPropertiesOfItsOwn)
{
	UClass* Class = FindObject<UClass>(nullptr, TEXT("/Script/RapidFuzz.FuzzBlueprintLibrary"));
	ASSERT_NE(Class, nullptr);
	EXPECT_EQ(Class, UFuzzBlueprintLibrary::StaticClass());
	EXPECT_EQ(Class->GetOuter(), RapidFuzzPackage());
	EXPECT_EQ(Class->GetSuperClass(), UBlueprintFunctionLibrary::StaticClass());
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Native));
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_RequiredAPI)) << "declared with RAPIDFUZZ_API";
	EXPECT_EQ(Name(Class->ClassConfigName), "Engine");
	// The iterator converts to false when it has nothing to visit. ExcludeSuper keeps inherited
	// properties out, so only one declared by this class could make it true.
	EXPECT_FALSE(TFieldIterator<FProperty>(Class, EFieldIteratorFlags::ExcludeSuper));
}

// Compares two independent lists with the Functions table: the fields linked under the class, and
// the native lookup table that binds names to thunks. A function that was declared but not bound,
// or bound but not declared, makes one of them differ.
TEST(FuzzReflection, Class_HasExactlyTheTenPureStaticFunctionsInOrder_EachBoundToItsThunk)
{
	UClass* Class = UFuzzBlueprintLibrary::StaticClass();
	std::vector<std::string> Declared;
	// Walks every field and not just functions, so an unexpected field of another kind would also
	// appear in the list.
	for (UField* Field = Class->Children; Field; Field = Field->Next)
	{
		Declared.push_back(ToUtf8(Field->GetName()));
	}
	std::vector<std::string> Bound;
	for (const FNativeFunctionLookup& Entry : Class->GetNativeFunctionLookupTable())
	{
		Bound.push_back(Name(Entry.Name));
		UFunction* Function = Class->FindFunctionByName(Entry.Name);
		// Stops the test before the next line can dereference a null function.
		ASSERT_NE(Function, nullptr) << Name(Entry.Name);
		EXPECT_EQ(Function->GetNativeFunc(), Entry.Pointer) << Name(Entry.Name);
	}
	std::vector<std::string> Expected;
	for (const FFunctionRow& Row : Functions)
	{
		Expected.push_back(Row.Name);
	}
	// Neither list is sorted, so a change in declaration order or binding order fails too.
	EXPECT_EQ(Declared, Expected);
	EXPECT_EQ(Bound, Expected);
}

class FuzzReflectionFunction : public testing::TestWithParam<FFunctionRow>
{
};

// Runs once per row of Functions. Each reflected parameter is turned into an FParamRow, and the
// whole list is then compared with the row, which checks names, kinds, flags and order together.
TEST_P(FuzzReflectionFunction, IsPureStaticNative_WithItsParametersKindsAndFlags)
{
	const FFunctionRow& Row = GetParam();
	UFunction* Function = UFuzzBlueprintLibrary::StaticClass()->FindFunctionByName(FName(Text(Row.Name)));
	ASSERT_NE(Function, nullptr);
	EXPECT_EQ(Function->GetOuter(), UFuzzBlueprintLibrary::StaticClass());
	// Every function has a result, which counts as an output parameter.
	EXPECT_EQ(Function->FunctionFlags, FUNC_Final | FUNC_Native | FUNC_Static | FUNC_Public | FUNC_BlueprintCallable |
										   FUNC_BlueprintPure | FUNC_HasOutParms);

	std::vector<FParamRow> Params;
	for (TFieldIterator<FProperty> It(Function); It; ++It)
	{
		// Names are kept as the interface spells them; FName comparison alone would not show a change of case.
		const std::string ParamName = Name(It->GetFName());
		const FParamRow* Expected = nullptr;
		for (const FParamRow& Candidate : Row.Params)
		{
			if (ParamName == Candidate.Name)
			{
				Expected = &Candidate;
			}
		}
		// Takes the name pointer from the matching table row, because ParamName is destroyed at
		// the end of each pass and a pointer into it would dangle. A parameter without a match is
		// stored as "?", and the loop goes on so that the final comparison shows the full list.
		// The mask removes flags that the engine derives from the value's type.
		Params.push_back({Expected ? Expected->Name : "?", KindOf(*It), It->PropertyFlags & DeclarationFlags});
		EXPECT_NE(Expected, nullptr) << "unexpected parameter " << ParamName;
	}
	EXPECT_EQ(Params, Row.Params);
	// The count includes the result: 3 for a score, 5 for Extract and ExtractOne.
	EXPECT_EQ(Function->NumParms, static_cast<int32>(Row.Params.size()));
	EXPECT_EQ(Function->GetReturnProperty()->GetFName(), FName(TEXT("ReturnValue")));
}

// The function's own name becomes the case name, so each name may appear only once in the table.
INSTANTIATE_TEST_SUITE_P(Functions, FuzzReflectionFunction, testing::ValuesIn(Functions),
						 [](const testing::TestParamInfo<FFunctionRow>& Info) { return std::string(Info.param.Name); });

TEST(FuzzReflection, MatchResult_HasItsThreeReadOnlyFieldsInOrder)
{
	UScriptStruct* Struct = FindObject<UScriptStruct>(nullptr, TEXT("/Script/RapidFuzz.MatchResult"));
	ASSERT_NE(Struct, nullptr);
	EXPECT_EQ(Struct, FMatchResult::StaticStruct());
	EXPECT_EQ(Struct->GetOuter(), RapidFuzzPackage());
	EXPECT_EQ(Struct->GetSuperStruct(), nullptr);
	// The engine allocates and steps through values by the reflected size and alignment, so both
	// must agree with the C++ type.
	EXPECT_EQ(Struct->GetPropertiesSize(), static_cast<int32>(sizeof(FMatchResult)));
	EXPECT_EQ(Struct->GetMinAlignment(), static_cast<int32>(alignof(FMatchResult)));

	// Holds one reflected field for comparison. The strings are owned copies, and the defaulted
	// operator compares all four members, including the offset.
	struct FField
	{
		std::string Name;
		std::string Kind;
		EPropertyFlags Flags;
		int32 Offset;
		bool operator==(const FField&) const = default;
	};
	std::vector<FField> Fields;
	for (TFieldIterator<FProperty> It(Struct); It; ++It)
	{
		Fields.push_back(
			{Name(It->GetFName()), KindOf(*It), It->PropertyFlags & DeclarationFlags, It->GetOffset_ForInternal()});
	}
	constexpr EPropertyFlags ReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	const std::vector<FField> Expected = {
		{"Score", "FloatProperty", ReadOnly, static_cast<int32>(offsetof(FMatchResult, Score))},
		{"Match", "StrProperty", ReadOnly, static_cast<int32>(offsetof(FMatchResult, Match))},
		{"Index", "IntProperty", ReadOnly, static_cast<int32>(offsetof(FMatchResult, Index))},
	};
	// Compares order, kinds, flags and offsets in one step, but a failure here says only that
	// something differs.
	EXPECT_TRUE(Fields == Expected);
	for (const FField& Field : Fields)
	{
		// Adds the field's name to any failure in this pass, so that a wrong flag can be traced to
		// its field.
		SCOPED_TRACE(Field.Name);
		EXPECT_EQ(Field.Flags, ReadOnly);
	}
}

TEST(FuzzReflection, MatchResult_StructOpsHaveTheEngineDefaultsOfItsType)
{
	UScriptStruct::ICppStructOps* Ops = FMatchResult::StaticStruct()->GetCppStructOps();
	ASSERT_NE(Ops, nullptr);
	EXPECT_EQ(Ops->GetSize(), static_cast<int32>(sizeof(FMatchResult)));
	EXPECT_EQ(Ops->GetAlignment(), static_cast<int32>(alignof(FMatchResult)));
	// Without this trait the engine has to run the constructor and may not simply zero the memory.
	EXPECT_FALSE(Ops->HasZeroConstructor());
	// The Match string owns heap memory, so the type needs its destructor and a real copy;
	// treating it as plain data would copy the pointer alone.
	EXPECT_TRUE(Ops->HasDestructor());
	EXPECT_FALSE(Ops->IsPlainOldData());
	EXPECT_TRUE(Ops->HasCopy());
	// None of the optional hooks may be present. Adding one to the structure, such as a serializer
	// or a native identity test, changes how the engine handles it and fails here.
	for (bool bHas : {Ops->HasSerializer(), Ops->HasStructuredSerializer(), Ops->HasPostSerialize(),
					  Ops->HasNetSerializer(), Ops->HasNetDeltaSerializer(), Ops->HasSerializeFromMismatchedTag(),
					  Ops->HasStructuredSerializeFromMismatchedTag(), Ops->HasIdentical(), Ops->HasExportTextItem(),
					  Ops->HasImportTextItem(), Ops->HasAddStructReferencedObjects(), Ops->HasPostScriptConstruct(),
					  Ops->HasGetTypeHash()})
	{
		EXPECT_FALSE(bHas);
	}
}

TEST(FuzzReflection, Calls_OnTheClassDefaultObjectOrOnNone_GiveTheSameResult)
{
	UObject* DefaultObject = UFuzzBlueprintLibrary::StaticClass()->GetDefaultObject();
	ASSERT_NE(DefaultObject, nullptr);
	// The functions are static, so the object they are called on, null or the class default
	// object, must not influence the result.
	for (UObject* Object : {static_cast<UObject*>(nullptr), DefaultObject})
	{
		FFuzzThunkCall Score("StringSimilarity", Object);
		Score.Value<FString>("Source") = Text("Hello");
		Score.Value<FString>("Target") = Text("hello");
		Score.Invoke();
		// Four of the five letters match: 2 * 4 / (5 + 5) gives 80.
		EXPECT_EQ(Score.ReturnValue<float>(), 80.0f);

		const TArray<FString> Choices{Text("abd"), Text("abc")};
		FMatchResult Match;
		FFuzzThunkCall Search("ExtractOne", Object);
		Search.Value<FString>("Query") = Text("abc");
		// Designate takes the address of the caller's variable, which is how Match can be read
		// after the call. Its pointer is not const, hence the const_cast for the choices.
		Search.Designate("Choices", const_cast<TArray<FString>*>(&Choices));
		Search.Designate("Match", &Match);
		Search.Invoke();
		EXPECT_TRUE(Search.ReturnValue<bool>());
		// "abc" equals the query and scores 100, while "abd" reaches only 2 * 2 / 6, so the second
		// choice wins with index 1.
		EXPECT_EQ(Match, Hit(100, "abc", 1));
	}
}

class FuzzModule : public FEngineHeapTest
{
};

TEST_F(FuzzModule, Module_IsRegisteredAndLoadsAndUnloadsLeavingNothingBehind)
{
	const FName ModuleName(TEXT("RapidFuzz"));
	bool bRegistered = false;
	for (const FName& Registered : FModuleManagerInternals::GetStaticallyLinkedModuleNames(FModuleManager::Get()))
	{
		// FName equality ignores case, so the spelling is compared as text too. The |= keeps a
		// match found earlier in the list.
		bRegistered |= Registered == ModuleName && Name(Registered) == "RapidFuzz";
	}
	EXPECT_TRUE(bRegistered);
	// The rest of the test relies on starting unloaded; otherwise the first LoadModule would only
	// return an existing module and show nothing about loading.
	ASSERT_FALSE(FModuleManager::Get().IsModuleLoaded(ModuleName));

	IModuleInterface* Module = FModuleManager::Get().LoadModule(ModuleName);
	ASSERT_NE(Module, nullptr);
	EXPECT_TRUE(Module->SupportsDynamicReloading());
	EXPECT_TRUE(Module->SupportsAutomaticShutdown());
	EXPECT_FALSE(Module->IsGameModule());
	// A second load must give back the same object and not build another one.
	EXPECT_EQ(FModuleManager::Get().LoadModule(ModuleName), Module) << "a loaded module is returned as it is";

	EXPECT_TRUE(FModuleManager::Get().UnloadModule(ModuleName));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(ModuleName));
}
} // namespace
