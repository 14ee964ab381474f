// Quillmere stand-in engine: settling the project name at launch.
#include "Launch/ProjectName.h"

#include "LaunchText.h"

using namespace UE::Launch::Private;

// "None" in any letter case counts as no name, just like an empty text.
bool IsValidProjectName(const TCHAR* Name)
{
	const FString Text(Name);
	return !Text.IsEmpty() && !Text.Equals(TEXT("None"), ESearchCase::IgnoreCase);
}

// Copies at most ProjectNameBufferLength - 1 characters, cutting longer names. Zeroing the rest
// terminates the text and clears what a longer earlier name left behind.
void SetProjectName(TCHAR (&Buffer)[ProjectNameBufferLength], const FString& Name)
{
	int32 Count = 0;
	for (; Count < Name.Len() && Count < ProjectNameBufferLength - 1 && Name[Count] != 0; ++Count)
	{
		Buffer[Count] = Name[Count];
	}
	for (; Count < ProjectNameBufferLength; ++Count)
	{
		Buffer[Count] = 0;
	}
}

namespace
{
constexpr TCHAR ProjectFileExtension[] = TEXT(".uproject");
// The array size includes the terminating zero, hence the minus one: 10 - 1 = 9 for ".uproject".
constexpr int32 ProjectFileExtensionLen = static_cast<int32>(sizeof(ProjectFileExtension) / sizeof(TCHAR)) - 1;
} // namespace

bool HasProjectFileExtension(const FString& File)
{
	// The length check keeps the start passed to Mid from going negative.
	return File.Len() >= ProjectFileExtensionLen &&
		   File.Mid(File.Len() - ProjectFileExtensionLen).Equals(ProjectFileExtension, ESearchCase::IgnoreCase);
}

// Gives "MyGame" for "/games/MyGame.uproject"; a name without the extension comes back whole.
FString GetProjectFileBaseName(const FString& ProjectFile)
{
	int32 Start = ProjectFile.Len();
	while (Start > 0 && ProjectFile[Start - 1] != TEXT('/'))
	{
		--Start;
	}
	const FString FileName = ProjectFile.Mid(Start);
	return HasProjectFileExtension(FileName) ? FileName.Mid(0, FileName.Len() - ProjectFileExtensionLen) : FileName;
}

bool SettleProjectName(TCHAR (&Buffer)[ProjectNameBufferLength], const FString& ProjectFile, bool bGameAgnosticExe,
					   FString& OutFatalError)
{
	if (!ProjectFile.IsEmpty())
	{
		const FString FileName = GetProjectFileBaseName(ProjectFile);
		// A mismatch returns before Buffer changes, so the caller can still open the log under the
		// old name. A match in another letter case passes, and Buffer then takes the file's
		// spelling.
		if (!bGameAgnosticExe && !FileName.Equals(FString(Buffer), ESearchCase::IgnoreCase))
		{
			OutFatalError = Concat(TEXT("Non-agnostic games cannot load projects on cooked platforms - expected ["),
								   Buffer, TEXT("], found ["), FileName, TEXT("]"));
			return false;
		}
		SetProjectName(Buffer, FileName);
	}
	// Covers both the name Buffer came in with and one just taken from the file, such as the empty
	// name that a bare ".uproject" yields.
	if (!IsValidProjectName(Buffer))
	{
		OutFatalError = TEXT("Could not set game name!");
		return false;
	}
	return true;
}
