// Quillmere stand-in engine: the run of the game executable.
#include "Launch/LaunchEngineLoop.h"

#include "Engine/Engine.h"
#include "Engine/GameWorld.h"
#include "Graph/GraphRunner.h"
#include "Launch/LaunchCommandLine.h"
#include "Launch/LaunchPaths.h"
#include "Launch/ProjectName.h"
#include "LaunchText.h"
#include "Logging/EngineLog.h"
#include "Modules/ModuleManager.h"
#include "Modules/ModuleManagerInternals.h"
#include "UObject/UObjectGlobals.h"

#include <cstdio>
#include <iostream>

using namespace UE::Launch::Private;

namespace
{
// What the launch settled, for the game to run with.
struct FLaunchSettings
{
	FString BaseDir;
	FString EngineDir;
	FProjectPaths Paths;
	FString GraphFile;
	ENetMode NetMode = NM_Standalone;
};

void PrintError(const FString& Message)
{
	std::fprintf(stderr, "Quillmere: %s\n", ToUtf8(Message).c_str());
}

// A fault of the command line, followed by the usage line.
void PrintCommandLineError(const FString& Message)
{
	PrintError(Message);
	std::fprintf(stderr, "%s\n", ToUtf8(LaunchUsage).c_str());
}

int32 FatalError(const FString& Message)
{
	UE_LOG(LogInit, Fatal, Message);
	return 1;
}

// Plays the graph with "self" an actor in a world of the command line's net mode; its status is the exit status.
int32 RunGame(const FLaunchSettings& Settings)
{
	AActor* Self = CreateActorInNewWorld(Settings.NetMode);
	return RunGraphFile(Settings.GraphFile, Self, std::cout, std::cerr);
}
} // namespace

int32 GuardedMain(int32 ArgC, const ANSICHAR* const* ArgV)
{
	FLaunchCommandLine CommandLine;
	FString Error;
	if (!ParseLaunchCommandLine(ArgC, ArgV, CommandLine, Error))
	{
		PrintCommandLineError(Error);
		return 2;
	}

	// Files named on the command line are taken from where the game was started, before the base directory
	// becomes the working directory.
	const FString LaunchDir = GetWorkingDir();
	FLaunchSettings Settings;
	Settings.NetMode = CommandLine.NetMode;
	Settings.BaseDir = CommandLine.BaseDir.IsEmpty()
						   ? GetExecutableDir()
						   : EnsureTrailingSlash(MakeAbsolutePath(CommandLine.BaseDir, LaunchDir));
	const FString ProjectFile = MakeAbsolutePath(CommandLine.ProjectFile, LaunchDir);
	const FString GraphFile = MakeAbsolutePath(CommandLine.GraphFile, LaunchDir);
	if (!SetWorkingDir(Settings.BaseDir))
	{
		if (!CommandLine.BaseDir.IsEmpty())
		{
			PrintCommandLineError(Concat(TEXT("Option '-basedir' names no directory that can be entered: '"),
										 CommandLine.BaseDir, TEXT("'.")));
			return 2;
		}
		return FatalError(TEXT("Cannot enter the executable's directory."));
	}

	FString FatalMessage;
	const bool bNameSettled = SettleProjectName(GInternalProjectName, ProjectFile, GIsGameAgnosticExe, FatalMessage);
	// The log file is named after the project, so it opens once the name is settled; for a project file of another
	// name it opens under the game's defined name, to carry the fatal error.
	if (IsValidProjectName(GInternalProjectName))
	{
		Settings.Paths = MakeProjectPaths(GInternalProjectName, ProjectFile);
		GLog->SetLogFile(Settings.Paths.LogFilePath);
	}
	if (!bNameSettled)
	{
		return FatalError(FatalMessage);
	}
	Settings.EngineDir = ResolveEngineDir(GForeignEngineDir);
	Settings.GraphFile =
		GraphFile.IsEmpty() ? Concat(Settings.Paths.ContentDir, TEXT("Graphs/Sample.json")) : GraphFile;

	UE_LOG(LogInit, Display, Concat(TEXT("Project name: "), GInternalProjectName));
	UE_LOG(LogInit, Display, Concat(TEXT("Project file: "), Settings.Paths.ProjectFilePath));
	UE_LOG(LogInit, Display, Concat(TEXT("Base directory: "), Settings.BaseDir));
	UE_LOG(LogInit, Display, Concat(TEXT("Engine directory: "), Settings.EngineDir));
	UE_LOG(LogInit, Display, Concat(TEXT("Content directory: "), Settings.Paths.ContentDir));
	UE_LOG(LogInit, Display, Concat(TEXT("Net mode: "), LexToString(Settings.NetMode)));
	UE_LOG(LogInit, Display, Concat(TEXT("Graph file: "), Settings.GraphFile));

	// The engine object holds what a frame would draw; it lives until the process ends, as every object does.
	GEngine = NewObject<UEngine>();

	FModuleManager& ModuleManager = FModuleManager::Get();
	for (FName ModuleName : FModuleManagerInternals::GetStaticallyLinkedModuleNames(ModuleManager))
	{
		ModuleManager.LoadModule(ModuleName);
		UE_LOG(LogInit, Display, Concat(TEXT("Loaded module: "), ModuleName.ToString()));
	}

	const int32 ExitCode = RunGame(Settings);

	ModuleManager.UnloadModulesAtShutdown();
	UE_LOG(LogExit, Display, TEXT("Modules shut down"));
	GLog->CloseLogFile();
	return ExitCode;
}
