// The six logging nodes: their reflected declarations, and calls through their thunks that change nothing.
#include "QelLoggerTestSupport.h"

#include "CoreUObject.h"
#include "GameFramework/Actor.h"
#include "HAL/MemoryCounters.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "LoggerFunctionLibrary.h"
#include "Logging/EngineLog.h"
#include "Misc/CompiledInHandOverLog.h"
#include "UObject/Stack.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <limits>
#include <tuple>

namespace fs = std::filesystem;
using testing::ElementsAreArray;
using testing::UnorderedElementsAre;

namespace
{
// Checks the six logging nodes from two sides. The declaration tests look up the class, its
// functions and their parameters in the registry and compare them with tables written out here.
// The call tests fill a parameter block through the same reflection data, run the function on it,
// and compare the log, its file, the on-screen list, standard error and the live heap blocks with
// their state just before. This list of names drives both parameterised suites, and the call suite
// shares one log file and one actor among its cases.
const TCHAR* const LoggerFunctionNames[] = {TEXT("LogInfo"),  TEXT("LogDisplay"),  TEXT("LogWarning"),
											TEXT("LogError"), TEXT("LogCritical"), TEXT("LogFatal")};

UClass* LoggerClass()
{
	return FindObject<UClass>(nullptr, TEXT("/Script/QelLogger.LoggerFunctionLibrary"));
}

UFunction* FindLoggerFunction(const TCHAR* Name)
{
	// A missing class or function comes back as null, which the tests assert on before they use
	// the result.
	UClass* Class = LoggerClass();
	return Class ? Class->FindFunctionByName(FName(Name)) : nullptr;
}

// LogFatal is the one function with a seventh parameter, Crush, and the expected parameter count
// depends on this answer.
bool IsFatal(const TCHAR* FunctionName)
{
	return FName(FunctionName) == FName(TEXT("LogFatal"));
}

// ---- Declarations -------------------------------------------------------------------------------------------------

TEST(LoggerFunctionLibraryClass, IsTheOneTypeOfItsCompiledInPackage)
{
	UPackage* Package = FindObject<UPackage>(nullptr, TEXT("/Script/QelLogger"));
	ASSERT_NE(Package, nullptr);
	EXPECT_EQ(Package->GetPackageFlags(), PKG_CompiledIn) << "a runtime package: neither editor-only nor developer";

	UClass* Class = LoggerClass();
	ASSERT_NE(Class, nullptr);
	EXPECT_EQ(Class, ULoggerFunctionLibrary::StaticClass());
	EXPECT_EQ(Class->GetOuter(), Package);

	// Besides the class, the package can only hold the class's default object, once something has asked for it.
	TArray<UObject*> Held;
	GetObjectsWithOuter(Package, Held);
	std::vector<std::string> Names;
	for (UObject* Object : Held)
	{
		// Held was filled before this loop asks for the default object, so the filter works
		// whether or not the object existed by then.
		if (Object != Class->GetDefaultObject())
		{
			Names.push_back(ToUtf8(Object->GetPathName()));
		}
	}
	EXPECT_THAT(Names, ElementsAreArray({"/Script/QelLogger.LoggerFunctionLibrary"}));

	std::vector<std::string> HandOvers;
	for (const FCompiledInHandOver& HandOver : GetCompiledInHandOverLog())
	{
		// Entries of other packages are skipped. The two that remain are compared without regard
		// to order.
		if (FName(HandOver.PackageName.c_str()) == FName(TEXT("/Script/QelLogger")))
		{
			HandOvers.push_back(ToUtf8(FString(LexToString(HandOver.Kind))) + " " +
								ToUtf8(FString(HandOver.Name.c_str())));
		}
	}
	EXPECT_THAT(HandOvers,
				UnorderedElementsAre(ToUtf8(FString(LexToString(ECompiledInKind::Class))) + " ULoggerFunctionLibrary",
									 ToUtf8(FString(LexToString(ECompiledInKind::Package))) + " /Script/QelLogger"));
}

TEST(LoggerFunctionLibraryClass, DerivesFromTheLibraryBase_DeclaresOnlyTheSixFunctions)
{
	UClass* Class = LoggerClass();
	ASSERT_NE(Class, nullptr);
	EXPECT_EQ(Class->GetSuperClass(), UBlueprintFunctionLibrary::StaticClass());
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Native));
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_RequiredAPI)) << "declared with QELLOGGER_API";
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Intrinsic));
	// The iterator converts to false when it has nothing to visit. ExcludeSuper keeps inherited
	// properties from counting.
	EXPECT_FALSE(TFieldIterator<FProperty>(Class, EFieldIteratorFlags::ExcludeSuper)) << "no properties";
	EXPECT_EQ(Class->ClassConfigName, UBlueprintFunctionLibrary::StaticClass()->ClassConfigName)
		<< "no configuration section of its own";

	std::vector<std::string> Functions;
	// Children is a linked list and is walked without a filter on type, so a field that is not a
	// function would appear among the names and fail the comparison.
	for (UField* Field = Class->Children; Field; Field = Field->Next)
	{
		Functions.push_back(ToUtf8(Field->GetName()));
	}
	std::vector<std::string> NativeTable;
	for (const FNativeFunctionLookup& Entry : Class->GetNativeFunctionLookupTable())
	{
		NativeTable.push_back(ToUtf8(Entry.Name.ToString()));
	}
	const std::vector<std::string> Expected = {"LogInfo",  "LogDisplay",  "LogWarning",
											   "LogError", "LogCritical", "LogFatal"};
	EXPECT_EQ(Functions, Expected) << "functions in declaration order";
	EXPECT_EQ(NativeTable, Expected) << "native-function table in declaration order";
}

// A row of the expected parameter table. Flags holds what should remain after masking with
// DeclarationFlags, not the full set on the property.
struct FExpectedParm
{
	const char* Name;
	const char* Kind;
	EPropertyFlags Flags;
};

// How each parameter is declared, as the registry records it.
const FExpectedParm ExpectedParms[] = {
	{"WorldContextObject", "ObjectProperty", CPF_Parm | CPF_ConstParm},
	{"InString", "StrProperty", CPF_Parm | CPF_ConstParm | CPF_ReferenceParm},
	{"bPrintToScreen", "BoolProperty", CPF_Parm | CPF_AdvancedDisplay},
	{"bPrintToLog", "BoolProperty", CPF_Parm | CPF_AdvancedDisplay},
	{"Duration", "FloatProperty", CPF_Parm | CPF_AdvancedDisplay},
	{"Key", "NameProperty", CPF_Parm | CPF_ConstParm | CPF_AdvancedDisplay},
	{"Crush", "BoolProperty", CPF_Parm | CPF_AdvancedDisplay},
};

// The flags that say how a parameter is declared; the engine adds others from the value's type.
constexpr EPropertyFlags DeclarationFlags =
	CPF_Parm | CPF_OutParm | CPF_ReferenceParm | CPF_ConstParm | CPF_ReturnParm | CPF_AdvancedDisplay;

// Joins the three facts into one string, so that a failed comparison of two lists prints them
// readably. The cast makes the flags print as a hexadecimal number.
std::string DescribeParm(const char* Name, const char* Kind, EPropertyFlags Flags)
{
	std::ostringstream Text;
	Text << Name << ": " << Kind << ", flags 0x" << std::hex << static_cast<uint64>(Flags);
	return Text.str();
}

class LoggerFunctionTest : public testing::TestWithParam<const TCHAR*>
{
};

TEST_P(LoggerFunctionTest, Registry_StaticCallableNotPure_ParametersInOrderAndKind_NoResult)
{
	UFunction* Function = FindLoggerFunction(GetParam());
	ASSERT_NE(Function, nullptr);

	// Tested for equality, not by mask, so one flag too many fails as well as one too few.
	EXPECT_EQ(Function->FunctionFlags, FUNC_Final | FUNC_Native | FUNC_Static | FUNC_Public | FUNC_BlueprintCallable)
		<< "callable with execution pins: not pure, no outputs";
	EXPECT_EQ(Function->GetReturnProperty(), nullptr);
	EXPECT_EQ(Function->ReturnValueOffset, INDEX_NONE);
	EXPECT_EQ(Function->GetOuterUClass(), LoggerClass());
	EXPECT_NE(Function->GetNativeFunc(), nullptr);
	// The function object and the class's native table must lead to the same thunk.
	EXPECT_EQ(Function->GetNativeFunc(), LoggerClass()->FindNativeFunction(Function->GetFName()));

	// Crush is the last row of ExpectedParms, so the first six rows are the full list for the
	// other five functions.
	const size_t NumExpected = IsFatal(GetParam()) ? 7 : 6;
	std::vector<std::string> Expected;
	for (size_t Index = 0; Index < NumExpected; ++Index)
	{
		Expected.push_back(
			DescribeParm(ExpectedParms[Index].Name, ExpectedParms[Index].Kind, ExpectedParms[Index].Flags));
	}
	std::vector<std::string> Actual;
	for (TFieldIterator<FProperty> It(Function); It; ++It)
	{
		// The mask keeps CPF_OutParm and CPF_ReturnParm, which no expected row has, so an output
		// parameter would show up as a mismatch.
		Actual.push_back(DescribeParm(ToUtf8(It->GetName()).c_str(), ToUtf8(It->GetClass()->GetName()).c_str(),
									  It->PropertyFlags & DeclarationFlags));
	}
	EXPECT_EQ(Actual, Expected);
	EXPECT_EQ(Function->NumParms, static_cast<int32>(NumExpected));

	// The kind string says no more than ObjectProperty; the class the parameter accepts is checked
	// here.
	const FObjectProperty* WorldContext =
		CastField<FObjectProperty>(Function->FindPropertyByName(FName(TEXT("WorldContextObject"))));
	ASSERT_NE(WorldContext, nullptr);
	EXPECT_EQ(WorldContext->PropertyClass, UObject::StaticClass());
}

// ---- Calls through the thunks ---------------------------------------------------------------------------------------

// The arguments of one call; Crush is given to LogFatal only.
struct FLoggerArgs
{
	// Becomes part of the test's name, so it must be unique among the rows and hold just letters,
	// digits or underscores.
	const char* Name;
	// False passes a null world context instead of the suite's actor.
	bool bWithWorldContext;
	const TCHAR* InString;
	bool bPrintToScreen;
	bool bPrintToLog;
	float Duration;
	const TCHAR* Key;
	bool Crush;
};

// The first five rows keep both print flags and Crush on, so that any effect of a call would have
// a chance to show, and vary the world context and the duration: null, NaN, negative, infinite.
// The last row turns everything off and passes empty texts.
const FLoggerArgs LoggerArgs[] = {
	{"EveryFlagOn", true, TEXT("Quillmere started"), true, true, 2.0f, TEXT("Start"), true},
	{"NullWorldContext", false, TEXT("no world"), true, true, 2.0f, TEXT("Start"), true},
	{"NaNDuration", true, TEXT("nan"), true, true, std::numeric_limits<float>::quiet_NaN(), TEXT("Start"), true},
	{"NegativeDuration", true, TEXT("negative"), true, true, -1.0f, TEXT("Start"), true},
	{"InfiniteDuration", false, TEXT("forever"), true, true, std::numeric_limits<float>::infinity(), TEXT("Start"),
	 true},
	{"EverythingEmpty", false, TEXT(""), false, false, 0.0f, TEXT(""), false},
};

// GoogleTest finds this by argument-dependent lookup. Without it, a failing case would print the
// struct as raw bytes.
void PrintTo(const FLoggerArgs& Args, std::ostream* Stream)
{
	*Stream << Args.Name;
}

// The property class cannot be deduced from the value, so callers name it. An unknown name or a
// property of another kind gives null and fails the test. That assertion returns from this helper
// alone; the caller goes on with the parameter at its initial value.
template <class TProperty>
void SetParm(UFunction* Function, void* Parms, const TCHAR* Name, const typename TProperty::TCppType& Value)
{
	TProperty* Property = CastField<TProperty>(Function->FindPropertyByName(FName(Name)));
	ASSERT_NE(Property, nullptr) << ToUtf8(FString(Name));
	Property->SetPropertyValue_InContainer(Parms, Value);
}

// Lays out the parameter block, fills it in, and runs the function's thunk on a frame that designates nothing.
// Returns the engine-heap blocks left alive by the call itself.
int64 CallThroughThunk(UFunction* Function, const FLoggerArgs& Args, UObject* WorldContext)
{
	// Size and alignment come from the function itself, so the same code serves six parameters and
	// LogFatal's seven.
	void* Parms =
		FMemory::Malloc(static_cast<SIZE_T>(Function->ParmsSize), static_cast<uint32>(Function->GetMinAlignment()));
	// Has to come before the setters: assigning an FString to raw memory would treat garbage as
	// its old buffer.
	Function->InitializeStruct(Parms);
	SetParm<FObjectProperty>(Function, Parms, TEXT("WorldContextObject"),
							 Args.bWithWorldContext ? WorldContext : nullptr);
	SetParm<FStrProperty>(Function, Parms, TEXT("InString"), FString(Args.InString));
	SetParm<FBoolProperty>(Function, Parms, TEXT("bPrintToScreen"), Args.bPrintToScreen);
	SetParm<FBoolProperty>(Function, Parms, TEXT("bPrintToLog"), Args.bPrintToLog);
	SetParm<FFloatProperty>(Function, Parms, TEXT("Duration"), Args.Duration);
	SetParm<FNameProperty>(Function, Parms, TEXT("Key"), FName(Args.Key));
	// Looked up first, because SetParm fails the test for a name the function does not have.
	if (Function->FindPropertyByName(FName(TEXT("Crush"))))
	{
		SetParm<FBoolProperty>(Function, Parms, TEXT("Crush"), Args.Crush);
	}

	// Counted after the block is filled, so the block and its string are in both counts and cancel
	// out. With 120 blocks before and one copy left over, the count after is 121 and the result 1.
	const int64 BlocksBefore = FMemoryCounters::GetLiveBlocks();
	FFrame Stack(nullptr, Function, Parms);
	// The functions are static and return nothing, so neither an object nor a place for a result
	// is needed.
	Function->Invoke(nullptr, Stack, nullptr);
	const int64 BlocksLeft = FMemoryCounters::GetLiveBlocks() - BlocksBefore;

	// Destroys the values, among them the string with its buffer, before the memory goes; Free
	// alone would run no destructors.
	Function->DestroyStruct(Parms);
	FMemory::Free(Parms);
	return BlocksLeft;
}

// The engine's log writes to a file of the test's own, and the log and the on-screen list each hold a line from
// before the calls, so that "unchanged" is measured against something.
class LoggerCallTest : public testing::TestWithParam<std::tuple<const TCHAR*, FLoggerArgs>>
{
protected:
	// Runs once for the whole suite. The cases can share this state because none of them may
	// change it.
	static void SetUpTestSuite()
	{
		LogPath = fs::temp_directory_path() / ("QelLoggerTest-" + std::to_string(::getpid())) / "Quillmere.log";
		ASSERT_TRUE(GLog->SetLogFile(FromUtf8(LogPath.string())));
		GLog->Log(TEXT("LogTemp"), ELogVerbosity::Display, TEXT("before the logging calls"));
		TestEngine().ClearOnScreenDebugMessages();
		TestEngine().AddOnScreenDebugMessage(static_cast<uint64>(INDEX_NONE), 5.0f, TEXT("before the logging calls"));
		Actor = NewObject<AActor>();
	}

	static void TearDownTestSuite()
	{
		// The log lets go of the file before its directory is removed.
		GLog->CloseLogFile();
		fs::remove_all(LogPath.parent_path());
		TestEngine().ClearOnScreenDebugMessages();
	}

	static inline fs::path LogPath;
	static inline AActor* Actor = nullptr;
};

TEST_P(LoggerCallTest, Call_ReturnsAndChangesNeitherLogNorScreen)
{
	const auto& [FunctionName, Args] = GetParam();
	UFunction* Function = FindLoggerFunction(FunctionName);
	ASSERT_NE(Function, nullptr);
	// The lines in memory and the file on disk are separate snapshots, since a line could reach
	// one and not the other.
	const std::vector<std::string> LinesBefore = GLog->GetLines();
	const std::string FileBefore = ReadWholeFile(LogPath);
	const std::vector<std::string> ScreenBefore = OnScreenRows(TestEngine());
	// An empty snapshot would mean the set-up did not take effect, and comparing it afterwards
	// would prove little.
	ASSERT_FALSE(FileBefore.empty());
	ASSERT_FALSE(ScreenBefore.empty());

	// GoogleTest allows one capture of a stream at a time, so no assertion that could leave the
	// test stands between starting and ending it.
	testing::internal::CaptureStderr();
	const int64 BlocksLeft = CallThroughThunk(Function, Args, Actor);
	const std::string Stderr = testing::internal::GetCapturedStderr();

	// Reaching this line is the point for LogFatal with Crush: the process goes on.
	EXPECT_EQ(GLog->GetLines(), LinesBefore);
	EXPECT_EQ(ReadWholeFile(LogPath), FileBefore);
	EXPECT_EQ(OnScreenRows(TestEngine()), ScreenBefore);
	EXPECT_EQ(Stderr, "");
	EXPECT_EQ(BlocksLeft, 0) << "the thunk releases its copy of the message";
}

// Gives names such as LogInfo_EveryFlagOn, which tell both the function and the row of a failing
// case.
std::string CallCaseName(const testing::TestParamInfo<LoggerCallTest::ParamType>& Info)
{
	return ToUtf8(FString(std::get<0>(Info.param))) + "_" + std::get<1>(Info.param).Name;
}

INSTANTIATE_TEST_SUITE_P(QelLogger, LoggerFunctionTest, testing::ValuesIn(LoggerFunctionNames),
						 [](const testing::TestParamInfo<const TCHAR*>& Info) { return ToUtf8(FString(Info.param)); });
// Six functions by six argument rows make 36 cases.
INSTANTIATE_TEST_SUITE_P(QelLogger, LoggerCallTest,
						 testing::Combine(testing::ValuesIn(LoggerFunctionNames), testing::ValuesIn(LoggerArgs)),
						 CallCaseName);

// The on-screen list is real: what is added shows, which is what makes "unchanged" above mean something.
TEST(EngineOnScreenMessages, Add_NoKeyAppends_SameKeyReplacesInPlace)
{
	UEngine& Engine = TestEngine();
	Engine.ClearOnScreenDebugMessages();
	Engine.AddOnScreenDebugMessage(static_cast<uint64>(INDEX_NONE), 1.0f, TEXT("first"));
	Engine.AddOnScreenDebugMessage(7, 2.0f, TEXT("keyed"));
	Engine.AddOnScreenDebugMessage(static_cast<uint64>(INDEX_NONE), 3.0f, TEXT("first"));
	Engine.AddOnScreenDebugMessage(7, 4.0f, TEXT("keyed again"));

	// INDEX_NONE is -1, which as uint64 is 18446744073709551615, and the rows print that number.
	// The two messages with this key stay separate rows although their text is equal, while the
	// second message with key 7 takes over the middle row, text and duration included.
	const uint64 NoKey = static_cast<uint64>(INDEX_NONE);
	EXPECT_EQ(OnScreenRows(Engine), (std::vector<std::string>{std::to_string(NoKey) + "|1|first", "7|4|keyed again",
															  std::to_string(NoKey) + "|3|first"}));
	Engine.ClearOnScreenDebugMessages();
	EXPECT_TRUE(FOnScreenMessages::Get(Engine).IsEmpty());
}
} // namespace
