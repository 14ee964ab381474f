// Quillmere stand-in engine: settling the project name at launch.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

// The project-name buffer holds 64 code units: at most 63 of the name and its terminator.
inline constexpr int32 ProjectNameBufferLength = 64;

// Whether Name (zero-terminated) names a project: neither empty nor "None" in any letter case.
bool IsValidProjectName(const TCHAR* Name);

// Copies at most 63 code units of Name, up to its first zero code unit, into Buffer and zeroes every element after
// them, element 63 included.
void SetProjectName(TCHAR (&Buffer)[ProjectNameBufferLength], const FString& Name);

// Whether File's name ends in ".uproject", letter case aside.
bool HasProjectFileExtension(const FString& File);

// The project file's name without its folders and its ".uproject" extension: "Dir/Quillmere.uproject" gives
// "Quillmere".
FString GetProjectFileBaseName(const FString& ProjectFile);

// Settles the project name once the command line is read. A project file named there (ProjectFile not empty) must
// bear the project's name, letter case aside, unless the executable is game-agnostic; the buffer then takes the
// name in the file's letter case. Returns false with the fatal error's message when the file bears another name or
// when the name that results is empty or "None".
bool SettleProjectName(TCHAR (&Buffer)[ProjectNameBufferLength], const FString& ProjectFile, bool bGameAgnosticExe,
					   FString& OutFatalError);
