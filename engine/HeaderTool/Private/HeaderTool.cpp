// Quillmere header tool: reads a module's annotated headers and writes its reflection glue.
//
//   QuillHeaderTool --module <Module> --api <MODULE_API> --output <dir> [--stamp <file>] <header>...
//
// Writes <Header>.generated.h and <Header>.gen.cpp for each header and <Module>.init.gen.cpp into <dir>, leaving
// every file whose content would not change untouched, then touches the stamp. On a declaration it does not
// understand it prints "file:line: message" and exits with status 1, writing nothing.
#include "CodeGenerator.h"
#include "HeaderParser.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace
{
using namespace QuillHeaderTool;

// ParseArguments fills this and Run reads it. Stamp is the one member that may stay empty, in
// which case no stamp is written.
struct FArguments
{
	std::string Module;
	std::string ApiMacro;
	std::string OutputDir;
	std::string Stamp;
	std::vector<std::string> Headers;
};

// Accepts ASCII letters, digits and underscores with no leading digit, so "My_Module2" passes
// while "2Fast", "My-Module" and an empty text fail. The casts to unsigned char matter because the
// character tests are undefined for negative values, which a plain char may hold.
bool IsIdentifier(const std::string& Text)
{
	if (Text.empty() || std::isdigit(static_cast<unsigned char>(Text[0])))
	{
		return false;
	}
	for (char C : Text)
	{
		if (!std::isalnum(static_cast<unsigned char>(C)) && C != '_')
		{
			return false;
		}
	}
	return true;
}

// Options and headers may come in any order; what is neither an option nor its value counts as a
// header. Returns false after printing the reason, and main then exits with status 2.
bool ParseArguments(int Argc, char** Argv, FArguments& Arguments)
{
	for (int Index = 1; Index < Argc; ++Index)
	{
		const std::string Argument = Argv[Index];
		// Points at the member the option fills, or is null for anything else, so one branch below
		// stores the value of all four options. An option given again overwrites its earlier
		// value.
		std::string* Option = Argument == "--module"   ? &Arguments.Module
							  : Argument == "--api"	   ? &Arguments.ApiMacro
							  : Argument == "--output" ? &Arguments.OutputDir
							  : Argument == "--stamp"  ? &Arguments.Stamp
													   : nullptr;
		if (Option)
		{
			// Steps onto the value, which is taken as it stands even if it begins with "--". An
			// option at the very end has none and is refused.
			if (++Index >= Argc)
			{
				std::cerr << "QuillHeaderTool: " << Argument << " needs a value\n";
				return false;
			}
			*Option = Argv[Index];
		}
		else if (Argument.rfind("--", 0) == 0)
		{
			std::cerr << "QuillHeaderTool: unknown option " << Argument << "\n";
			return false;
		}
		else
		{
			Arguments.Headers.push_back(Argument);
		}
	}
	if (!IsIdentifier(Arguments.Module) || !IsIdentifier(Arguments.ApiMacro) || Arguments.OutputDir.empty() ||
		Arguments.Headers.empty())
	{
		std::cerr << "usage: QuillHeaderTool --module <Module> --api <MODULE_API> --output <dir> [--stamp <file>] "
					 "<header>...\n";
		return false;
	}
	return true;
}

// Reads in binary mode so the text holds the file's exact bytes, which WriteIfChanged needs for
// its comparison. Text is left alone when the file cannot be opened.
bool ReadFile(const std::string& Path, std::string& Text)
{
	std::ifstream Stream(Path, std::ios::binary);
	if (!Stream)
	{
		return false;
	}
	std::ostringstream Buffer;
	Buffer << Stream.rdbuf();
	Text = Buffer.str();
	return true;
}

// Writes Content unless the file already holds exactly that; returns false when the file cannot be written.
bool WriteIfChanged(const std::filesystem::path& Path, const std::string& Content)
{
	std::string Existing;
	// An unchanged file keeps its modification time, so a build that goes by timestamps need not
	// recompile what includes it. A file that does not exist yet fails ReadFile and is written.
	if (ReadFile(Path.string(), Existing) && Existing == Content)
	{
		return true;
	}
	// The content goes to a sibling file first and replaces the target by a rename, so a write
	// that fails halfway leaves the old target whole. The inner block closes the stream before the
	// rename.
	const std::filesystem::path Temporary = Path.string() + ".tmp";
	{
		std::ofstream Stream(Temporary, std::ios::binary | std::ios::trunc);
		// The flush pushes buffered bytes out here, so that a failed write is noticed before the
		// rename.
		if (!Stream || !(Stream << Content) || !Stream.flush())
		{
			return false;
		}
	}
	std::error_code Error;
	std::filesystem::rename(Temporary, Path, Error);
	return !Error;
}

// Works in stages: parse every header, resolve the types across them, generate all glue in memory,
// then write. An FToolError thrown in the first three stages reaches main before the disk is
// touched.
int Run(const FArguments& Arguments)
{
	std::vector<FHeader> Headers;
	std::set<std::string> BaseNames;
	for (const std::string& Path : Arguments.Headers)
	{
		std::string Text;
		if (!ReadFile(Path, Text))
		{
			throw FToolError{Path, 1, "cannot read the file"};
		}
		Headers.push_back(ParseHeader(Path, Text, Arguments.ApiMacro));
		// Output files are named after the header, so two headers with one base name would
		// overwrite each other's glue. insert reports false in second when the name is already in
		// the set.
		if (!BaseNames.insert(Headers.back().BaseName).second)
		{
			throw FToolError{Path, 1, "another header of the module has the same file name"};
		}
	}
	// Must follow the whole loop, since a header may use a type declared in one that is parsed
	// later.
	ResolveModule(Headers);

	std::vector<FGeneratedFile> Files;
	for (const FHeader& Header : Headers)
	{
		for (FGeneratedFile& File : GenerateHeaderGlue(Header, Headers, Arguments.Module, Arguments.ApiMacro))
		{
			Files.push_back(std::move(File));
		}
	}
	Files.push_back(GenerateModuleInit(Arguments.Module));

	const std::filesystem::path OutputDir(Arguments.OutputDir);
	std::error_code Error;
	// The error code overload does not throw. If the directory could not be made, the first file
	// written into it fails below and is reported there.
	std::filesystem::create_directories(OutputDir, Error);
	for (const FGeneratedFile& File : Files)
	{
		if (!WriteIfChanged(OutputDir / File.Name, File.Content))
		{
			std::cerr << (OutputDir / File.Name).string() << ": cannot write the file\n";
			return 1;
		}
	}
	// Comes last, so the stamp is renewed only once every output is in place. Opening it with
	// trunc creates it or empties it.
	if (!Arguments.Stamp.empty())
	{
		std::ofstream Stamp(Arguments.Stamp, std::ios::trunc);
		if (!Stamp)
		{
			std::cerr << Arguments.Stamp << ": cannot write the file\n";
			return 1;
		}
	}
	return 0;
}
} // namespace

// Exit status 2 means bad arguments, 1 a header error or a file that cannot be written, 0 success.
int main(int Argc, char** Argv)
{
	FArguments Arguments;
	if (!ParseArguments(Argc, Argv, Arguments))
	{
		return 2;
	}
	try
	{
		return Run(Arguments);
	}
	catch (const FToolError& Error)
	{
		std::cerr << Error.File << ":" << Error.Line << ": " << Error.Message << "\n";
		return 1;
	}
}
