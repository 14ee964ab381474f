// Quillmere stand-in engine: the base directory, the engine directory and the project's folders.
#include "Launch/LaunchPaths.h"

#include "LaunchText.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

using namespace UE::Launch::Private;

namespace
{
// The entry of Parent named Name, spelled as on disk: the exact spelling when it exists, else the first directory
// whose name matches ignoring letter case, else Name itself.
FString FindDirectoryName(const FString& Parent, const FString& Name)
{
	// Tried first so that an exact match wins over a folder that differs only in case, whatever
	// order the directory is listed in.
	if (DirectoryExists(Concat(Parent, Name)))
	{
		return Name;
	}
	const std::string ParentUtf8 = ToUtf8(Parent);
	DIR* Dir = opendir(ParentUtf8.c_str());
	if (!Dir)
	{
		return Name;
	}
	FString Found = Name;
	while (const dirent* Entry = readdir(Dir))
	{
		const FString EntryName = FromUtf8(Entry->d_name);
		// The directory test skips plain files that happen to bear the name.
		if (EntryName.Equals(Name, ESearchCase::IgnoreCase) && DirectoryExists(Concat(Parent, EntryName)))
		{
			Found = EntryName;
			break;
		}
	}
	closedir(Dir);
	return Found;
}
} // namespace

// An empty text stays empty: adding a slash would turn "no directory" into the root.
FString EnsureTrailingSlash(const FString& Dir)
{
	if (Dir.IsEmpty() || Dir[Dir.Len() - 1] == TEXT('/'))
	{
		return Dir;
	}
	return Concat(Dir, TEXT("/"));
}

FString GetExecutableDir()
{
	char Path[PATH_MAX];
	// readlink does not terminate the text, so one byte is held back for the zero stored below.
	const ssize_t Length = readlink("/proc/self/exe", Path, sizeof(Path) - 1);
	if (Length <= 0)
	{
		return FString();
	}
	Path[Length] = 0;
	const FString ExePath = FromUtf8(Path);
	// Walks back to just after the last slash: for "/opt/game/Quillmere" it goes from 19 to 10,
	// leaving "/opt/game/".
	int32 Slash = ExePath.Len();
	while (Slash > 0 && ExePath[Slash - 1] != TEXT('/'))
	{
		--Slash;
	}
	return ExePath.Mid(0, Slash);
}

FString GetWorkingDir()
{
	char Path[PATH_MAX];
	if (!getcwd(Path, sizeof(Path)))
	{
		return FString();
	}
	return EnsureTrailingSlash(FromUtf8(Path));
}

// Refuses an empty path, which is what GetExecutableDir returns on failure.
bool SetWorkingDir(const FString& Dir)
{
	return !Dir.IsEmpty() && chdir(ToUtf8(Dir).c_str()) == 0;
}

bool DirectoryExists(const FString& Path)
{
	struct stat Status;
	// stat follows symbolic links, so a link to a directory counts as one.
	return !Path.IsEmpty() && stat(ToUtf8(Path).c_str(), &Status) == 0 && S_ISDIR(Status.st_mode);
}

FString MakeAbsolutePath(const FString& Path, const FString& BaseDir)
{
	// An empty path must stay empty: the launch passes unset file options through here and later
	// tests them for emptiness.
	if (Path.IsEmpty() || Path[0] == TEXT('/'))
	{
		return Path;
	}
	return Concat(EnsureTrailingSlash(BaseDir), Path);
}

FString ResolveEngineDir(const TCHAR* ForeignEngineDir)
{
	if (DirectoryExists(Concat(DefaultEngineDir, TEXT("Binaries"))))
	{
		return DefaultEngineDir;
	}
	// The null check comes first because the foreign directory is optional. The slash is added for
	// the test alone.
	if (ForeignEngineDir && DirectoryExists(Concat(EnsureTrailingSlash(ForeignEngineDir), TEXT("Binaries"))))
	{
		return ForeignEngineDir;
	}
	return DefaultEngineDir;
}

// The paths are relative, so they hold only while the base directory is the working directory.
// With the name "mygame" and a folder "MyGame" on disk, ProjectDir is "../../../MyGame/" and the
// log is "../../../MyGame/Saved/Logs/mygame.log".
FProjectPaths MakeProjectPaths(const FString& ProjectName, const FString& CommandLineProjectFile)
{
	const FString RootDir(TEXT("../../../"));
	FProjectPaths Paths;
	Paths.ProjectDir = Concat(RootDir, FindDirectoryName(RootDir, ProjectName), TEXT("/"));
	Paths.ProjectFilePath = CommandLineProjectFile.IsEmpty() ? Concat(Paths.ProjectDir, ProjectName, TEXT(".uproject"))
															 : CommandLineProjectFile;
	Paths.ContentDir = Concat(Paths.ProjectDir, TEXT("Content/"));
	Paths.SavedDir = Concat(Paths.ProjectDir, TEXT("Saved/"));
	Paths.LogFilePath = Concat(Paths.SavedDir, TEXT("Logs/"), ProjectName, TEXT(".log"));
	return Paths;
}
