// Quillmere stand-in engine: the base directory, the engine directory and the project's folders.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

// Directories end in '/'. Relative paths are taken from the working directory, which the launch makes the base
// directory before it settles anything else.

// The directory of the running executable (from /proc/self/exe); empty when it cannot be found.
FString GetExecutableDir();
// Empty when it cannot be read.
FString GetWorkingDir();
bool SetWorkingDir(const FString& Dir);
bool DirectoryExists(const FString& Path);
FString EnsureTrailingSlash(const FString& Dir);
// Path itself when absolute, else Path taken from BaseDir (a directory ending in '/').
FString MakeAbsolutePath(const FString& Path, const FString& BaseDir);

// Where the engine directory lies by default, relative to the base directory.
inline constexpr const TCHAR* DefaultEngineDir = TEXT("../../../Engine/");

// The engine directory: DefaultEngineDir when a directory "Binaries" lies inside it; else ForeignEngineDir, exactly as
// given, when it is set and holds "Binaries"; else DefaultEngineDir.
FString ResolveEngineDir(const TCHAR* ForeignEngineDir);

struct FProjectPaths
{
	// The command line's project file, or "<ProjectDir><Name>.uproject".
	FString ProjectFilePath;
	// "../../../<Name>/"
	FString ProjectDir;
	// "<ProjectDir>Content/"
	FString ContentDir;
	// "<ProjectDir>Saved/"
	FString SavedDir;
	// "<ProjectDir>Saved/Logs/<Name>.log"
	FString LogFilePath;
};

// The project's files and folders, derived from its name. The project folder is the one on disk whose name matches
// ignoring letter case when no folder bears the name's exact spelling: the name may come in the command line's
// letter case, and the engine's paths ignore letter case on every platform it ships on.
FProjectPaths MakeProjectPaths(const FString& ProjectName, const FString& CommandLineProjectFile);
