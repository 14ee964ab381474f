// Quillmere stand-in engine: the game executable's command line.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Engine/EngineBaseTypes.h"

// The command line's name of a net mode: "Standalone", "DedicatedServer", "ListenServer" or "Client".
const TCHAR* LexToString(ENetMode NetMode);

// Quillmere [PROJECTFILE] [-project=PROJECTFILE] [-basedir=DIR] [-netmode=MODE] [-graph=FILE]
// Option names and net modes are matched ignoring letter case, as the engine's command line is.
struct FLaunchCommandLine
{
	// Empty when the command line names none.
	FString ProjectFile;
	// Empty for the executable's own directory.
	FString BaseDir;
	// The net mode of the world of the actor that runs the graph.
	ENetMode NetMode = NM_Standalone;
	// Empty for the project's sample graph.
	FString GraphFile;
};

inline constexpr const TCHAR* LaunchUsage =
	TEXT("usage: Quillmere [PROJECTFILE] [-project=PROJECTFILE] [-basedir=DIR] "
		 "[-netmode=Standalone|DedicatedServer|ListenServer|Client] [-graph=FILE]");

// Parses ArgV[1] to ArgV[ArgC - 1] (UTF-8). On a bad command line returns false with a message that names the
// offending argument: an unknown option, an option without its value, an unknown net mode, an option given twice,
// a project file without the ".uproject" extension or named twice, or an argument other than the first that is no
// option.
bool ParseLaunchCommandLine(int32 ArgC, const ANSICHAR* const* ArgV, FLaunchCommandLine& OutCommandLine,
							FString& OutError);
