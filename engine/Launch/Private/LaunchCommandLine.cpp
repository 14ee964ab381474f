// Quillmere stand-in engine: the game executable's command line.
#include "Launch/LaunchCommandLine.h"

#include "Launch/ProjectName.h"
#include "LaunchText.h"

using namespace UE::Launch::Private;

namespace
{
// The values index bSeen in ParseLaunchCommandLine, so they must run from zero without gaps and
// Count must stay last.
enum class EOption : uint8
{
	Project,
	BaseDir,
	NetMode,
	Graph,
	Count,
};

// ValueName is the placeholder shown when the option comes without its value, as in "-graph=FILE".
struct FOptionInfo
{
	const TCHAR* Name;
	const TCHAR* ValueName;
	EOption Option;
};

// Names stand without the leading dash, which the parser strips before the lookup. A new option
// needs a row here, a value in EOption and a case in the parser's switch.
constexpr FOptionInfo Options[] = {
	{TEXT("project"), TEXT("PROJECTFILE"), EOption::Project},
	{TEXT("basedir"), TEXT("DIR"), EOption::BaseDir},
	{TEXT("netmode"), TEXT("MODE"), EOption::NetMode},
	{TEXT("graph"), TEXT("FILE"), EOption::Graph},
};

const FOptionInfo* FindOption(const FString& Name)
{
	for (const FOptionInfo& Info : Options)
	{
		if (Name.Equals(Info.Name, ESearchCase::IgnoreCase))
		{
			return &Info;
		}
	}
	return nullptr;
}

struct FNetModeName
{
	const TCHAR* Name;
	ENetMode NetMode;
};

// Read in both directions: ParseNetMode goes from name to mode, LexToString from mode to name.
constexpr FNetModeName NetModeNames[] = {
	{TEXT("Standalone"), NM_Standalone},
	{TEXT("DedicatedServer"), NM_DedicatedServer},
	{TEXT("ListenServer"), NM_ListenServer},
	{TEXT("Client"), NM_Client},
};

// Leaves OutNetMode untouched when no name matches.
bool ParseNetMode(const FString& Text, ENetMode& OutNetMode)
{
	for (const FNetModeName& Entry : NetModeNames)
	{
		if (Text.Equals(Entry.Name, ESearchCase::IgnoreCase))
		{
			OutNetMode = Entry.NetMode;
			return true;
		}
	}
	return false;
}

FString Quoted(const FString& Text)
{
	return Concat(TEXT("'"), Text, TEXT("'"));
}

// The project file comes from the first argument or from -project=, and from one of them only.
bool SetProjectFile(const FString& File, FLaunchCommandLine& OutCommandLine, FString& OutError)
{
	// Also refuses an empty name, so ProjectFile is never empty once set. That lets the check
	// below use it as the sign that a project was already named.
	if (!HasProjectFileExtension(File))
	{
		OutError = Concat(Quoted(File), TEXT(" is not a project file: its name must end in .uproject."));
		return false;
	}
	if (!OutCommandLine.ProjectFile.IsEmpty())
	{
		OutError = Concat(TEXT("The project file is named twice: "), Quoted(OutCommandLine.ProjectFile), TEXT(" and "),
						  Quoted(File), TEXT("."));
		return false;
	}
	OutCommandLine.ProjectFile = File;
	return true;
}
} // namespace

// A mode without a row in NetModeNames gives "Unknown".
const TCHAR* LexToString(ENetMode NetMode)
{
	for (const FNetModeName& Entry : NetModeNames)
	{
		if (Entry.NetMode == NetMode)
		{
			return Entry.Name;
		}
	}
	return TEXT("Unknown");
}

// Stops at the first bad argument. OutCommandLine then still holds what the arguments before it
// set, so use it only after a true result.
bool ParseLaunchCommandLine(int32 ArgC, const ANSICHAR* const* ArgV, FLaunchCommandLine& OutCommandLine,
							FString& OutError)
{
	OutCommandLine = FLaunchCommandLine();
	bool bSeen[static_cast<int32>(EOption::Count)] = {};
	for (int32 ArgIndex = 1; ArgIndex < ArgC; ++ArgIndex)
	{
		const FString Arg = FromUtf8(ArgV[ArgIndex]);
		// An empty argument counts as a project file, not an option; the emptiness test also
		// guards the read of the first character.
		if (Arg.IsEmpty() || Arg[0] != TEXT('-'))
		{
			if (ArgIndex != 1)
			{
				OutError = Concat(TEXT("Unexpected argument "), Quoted(Arg),
								  TEXT(": only the first argument may name a project file; the others are options."));
				return false;
			}
			if (!SetProjectFile(Arg, OutCommandLine, OutError))
			{
				return false;
			}
			continue;
		}

		// Starts past the dash and stops at the first '=', so later ones belong to the value:
		// "-graph=a=b" gives the name "graph" and the value "a=b". Without any '=' the index ends
		// at the length and the value is empty.
		int32 EqualsIndex = 1;
		while (EqualsIndex < Arg.Len() && Arg[EqualsIndex] != TEXT('='))
		{
			++EqualsIndex;
		}
		const FString Name = Arg.Mid(1, EqualsIndex - 1);
		const FString Value = Arg.Mid(EqualsIndex + 1);
		const FOptionInfo* Info = FindOption(Name);
		if (!Info)
		{
			OutError = Concat(TEXT("Unknown option "), Quoted(Arg), TEXT("."));
			return false;
		}
		// Takes the table's spelling, so messages say "-netmode" even when "-NetMode" was typed.
		const FString Option = Concat(TEXT("-"), Info->Name);
		if (Value.IsEmpty())
		{
			OutError = Concat(TEXT("Option "), Quoted(Option), TEXT(" needs a value: "), Option, TEXT("="),
							  Info->ValueName, TEXT("."));
			return false;
		}
		bool& bOptionSeen = bSeen[static_cast<int32>(Info->Option)];
		// A second project file is reported by SetProjectFile, with both names.
		if (bOptionSeen && Info->Option != EOption::Project)
		{
			OutError = Concat(TEXT("Option "), Quoted(Option), TEXT(" is given twice."));
			return false;
		}
		bOptionSeen = true;

		switch (Info->Option)
		{
			case EOption::Project:
				if (!SetProjectFile(Value, OutCommandLine, OutError))
				{
					return false;
				}
				break;
			case EOption::BaseDir:
				OutCommandLine.BaseDir = Value;
				break;
			case EOption::NetMode:
				if (!ParseNetMode(Value, OutCommandLine.NetMode))
				{
					OutError = Concat(TEXT("Option '-netmode' has an unknown value "), Quoted(Value),
									  TEXT(": expected Standalone, DedicatedServer, ListenServer or Client."));
					return false;
				}
				break;
			case EOption::Graph:
				OutCommandLine.GraphFile = Value;
				break;
			// Not a real option and in no row of the table; listed so that the switch covers every
			// enumerator.
			case EOption::Count:
				break;
		}
	}
	return true;
}
