// Settling the project name from the command line's project file.
#include "Launch/ProjectName.h"

#include "LaunchTestSupport.h"

#include <string>

namespace
{
// Checks how SettleProjectName turns a project file path into the name held in a fixed buffer, and
// how SetProjectName fills that buffer. Each table case starts from a given buffer name, settles
// it against a project file and compares the result, the fatal error and the zeros behind the
// name. Two separate tests then cover cutting off a long name and overwriting a longer one.
struct FNameCase
{
	const char* Name;
	std::string Buffer;
	std::string ProjectFile;
	bool bGameAgnosticExe;
	// The buffer's name afterwards; on failure it keeps its content.
	std::string ExpectedName;
	// Empty when settling succeeds.
	std::string ExpectedFatalError;
};

void PrintTo(const FNameCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

// The longest name that fits, as element 63 of the 64-element buffer is kept for the closing zero.
// The upper-case twin tests a change of case at full length, and Name64 is one code unit too long.
const std::string Name63(63, 'q');
const std::string Name63Upper(63, 'Q');
const std::string Name64(64, 'q');

// Found is quoted in full, even when it is too long for the buffer.
std::string Mismatch(const std::string& Expected, const std::string& Found)
{
	return "Non-agnostic games cannot load projects on cooked platforms - expected [" + Expected + "], found [" +
		   Found + "]";
}

class SettleProjectNameTest : public testing::TestWithParam<FNameCase>
{
};

TEST_P(SettleProjectNameTest, Settle_GivesTheNameOrTheFatalError)
{
	const FNameCase& Case = GetParam();
	TCHAR Buffer[ProjectNameBufferLength];
	// The array starts uninitialised, so this call has to give every element a value.
	SetProjectName(Buffer, FromUtf8(Case.Buffer));
	FString FatalError;

	const bool bSettled = SettleProjectName(Buffer, FromUtf8(Case.ProjectFile), Case.bGameAgnosticExe, FatalError);

	EXPECT_EQ(bSettled, Case.ExpectedFatalError.empty());
	EXPECT_EQ(ToUtf8(FatalError), Case.ExpectedFatalError);
	EXPECT_EQ(FString(Buffer), FromUtf8(Case.ExpectedName));
	// Checks from the end of the name to the end of the buffer, after failures as well: for
	// "Quillmere" that is elements 9 to 63, for a name of 63 units only the last.
	for (int32 Index = FromUtf8(Case.ExpectedName).Len(); Index < ProjectNameBufferLength; ++Index)
	{
		EXPECT_EQ(Buffer[Index], 0) << "element " << Index;
	}
}

// The name is the file's last path part without its extension. Unless the executable is game
// agnostic, it may differ from the buffer's name only in the case of ASCII letters, so the two
// forms of the accented letter count as different names. An agnostic executable takes the name
// first and checks it afterwards, which is why "NONE" is in the buffer although settling fails.
INSTANTIATE_TEST_SUITE_P(
	ProjectName, SettleProjectNameTest,
	testing::Values(FNameCase{"NoProjectFile_KeepsTheName", "Quillmere", "", false, "Quillmere", ""},
					FNameCase{"SameName_KeepsTheName", "Quillmere", "Quillmere.uproject", false, "Quillmere", ""},
					FNameCase{"LowerCase_TakesTheFilesCase", "Quillmere", "quillmere.uproject", false, "quillmere", ""},
					FNameCase{"MixedCaseWithFolders_TakesTheFilesCase", "Quillmere", "../Games/qUILLMERE.UPROJECT",
							  false, "qUILLMERE", ""},
					FNameCase{"OtherName_IsFatal", "Quillmere", "Other.uproject", false, "Quillmere",
							  Mismatch("Quillmere", "Other")},
					FNameCase{"LongerName_IsFatal", "Quillmere", "/p/Quillmere2.uproject", false, "Quillmere",
							  Mismatch("Quillmere", "Quillmere2")},
					FNameCase{"Prefix_IsFatal", "Quillmere", "Quill.uproject", false, "Quillmere",
							  Mismatch("Quillmere", "Quill")},
					FNameCase{"ExtensionOnly_IsFatalWithAnEmptyName", "Quillmere", "Dir/.UPROJECT", false, "Quillmere",
							  Mismatch("Quillmere", "")},
					FNameCase{"NonAsciiCaseFolding_IsFatal", "\xC3\x84rger", "\xC3\xA4rger.uproject", false,
							  "\xC3\x84rger", Mismatch("\xC3\x84rger", "\xC3\xA4rger")},
					FNameCase{"Name63InOtherCase_Fits", Name63, Name63Upper + ".uproject", false, Name63Upper, ""},
					FNameCase{"Name64_IsFatalWithTheWholeName", Name63, Name64 + ".uproject", false, Name63,
							  Mismatch(Name63, Name64)},
					FNameCase{"EmptyName_CannotBeSet", "", "", false, "", "Could not set game name!"},
					FNameCase{"NoneName_CannotBeSet", "nOnE", "", false, "nOnE", "Could not set game name!"},
					FNameCase{"GameAgnostic_TakesAnyName", "Quillmere", "Other.uproject", true, "Other", ""},
					FNameCase{"GameAgnosticNone_CannotBeSet", "Quillmere", "NONE.uproject", true, "NONE",
							  "Could not set game name!"}),
	[](const testing::TestParamInfo<FNameCase>& Info) { return std::string(Info.param.Name); });

TEST(ProjectNameTest, SetProjectName_64CodeUnits_Keeps63AndZeroesElement63)
{
	TCHAR Buffer[ProjectNameBufferLength];
	SetProjectName(Buffer, FromUtf8(Name64));

	// A name that is too long is cut without an error here; only SettleProjectName reports it.
	EXPECT_EQ(FString(Buffer), FromUtf8(Name63));
	EXPECT_EQ(Buffer[63], 0);
}

TEST(ProjectNameTest, SetProjectName_ShorterName_ZeroesEverythingAfterIt)
{
	TCHAR Buffer[ProjectNameBufferLength];
	// Fills the buffer to its limit first, so that any letter the shorter name fails to clear
	// would show up below.
	SetProjectName(Buffer, FromUtf8(Name63));
	SetProjectName(Buffer, TEXT("Quillmere"));

	EXPECT_EQ(FString(Buffer), FString(TEXT("Quillmere")));
	// 9 is the length of "Quillmere", so the check starts right after the name.
	for (int32 Index = 9; Index < ProjectNameBufferLength; ++Index)
	{
		EXPECT_EQ(Buffer[Index], 0) << "element " << Index;
	}
}
} // namespace
