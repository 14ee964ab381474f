// Quillmere stand-in engine: the engine log.
#include "Logging/EngineLog.h"

#include "Containers/StringConv.h"

#include <filesystem>
#include <system_error>

namespace
{
const char* VerbosityName(ELogVerbosity::Type Verbosity)
{
	switch (Verbosity)
	{
		case ELogVerbosity::Fatal:
			return "Fatal";
		case ELogVerbosity::Error:
			return "Error";
		case ELogVerbosity::Warning:
			return "Warning";
		case ELogVerbosity::Display:
			return "Display";
		case ELogVerbosity::Log:
			return "Log";
		case ELogVerbosity::Verbose:
			return "Verbose";
		case ELogVerbosity::VeryVerbose:
			return "VeryVerbose";
		case ELogVerbosity::NoLogging:
			break;
	}
	return "NoLogging";
}

// Constant-initialised before any dynamic initialiser runs, and never destroyed, so the log works from the first
// static initialiser to the last static destructor.
union FLogStorage
{
	constexpr FLogStorage() : Log() {}
	~FLogStorage() {}
	FEngineLog Log;
};
constinit FLogStorage GLogStorage;
} // namespace

FEngineLog* const GLog = &GLogStorage.Log;

bool FEngineLog::SetLogFile(const FString& Path)
{
	// Text after a zero code unit is no part of a path or a line, as for any zero-terminated text.
	const FTCHARToUTF8 PathUtf8(*Path);
	const char* const PathText = reinterpret_cast<const char*>(PathUtf8.Get());
	const std::filesystem::path FilePath(PathText);
	std::error_code Error;
	if (FilePath.has_parent_path())
	{
		std::filesystem::create_directories(FilePath.parent_path(), Error);
	}
	std::FILE* NewFile = std::fopen(PathText, "w");
	std::lock_guard<std::mutex> Lock(Mutex);
	if (File)
	{
		std::fclose(File);
	}
	File = NewFile;
	return File != nullptr;
}

void FEngineLog::CloseLogFile()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	if (File)
	{
		std::fclose(File);
		File = nullptr;
	}
}

void FEngineLog::Log(const TCHAR* Category, ELogVerbosity::Type Verbosity, const FString& Message)
{
	const FTCHARToUTF8 CategoryUtf8(Category);
	const FTCHARToUTF8 MessageUtf8(*Message);
	std::string Line(reinterpret_cast<const char*>(CategoryUtf8.Get()), static_cast<SIZE_T>(CategoryUtf8.Length()));
	Line += ": ";
	if (Verbosity != ELogVerbosity::Log)
	{
		Line += VerbosityName(Verbosity);
		Line += ": ";
	}
	Line.append(reinterpret_cast<const char*>(MessageUtf8.Get()), static_cast<SIZE_T>(MessageUtf8.Length()));

	std::lock_guard<std::mutex> Lock(Mutex);
	std::fprintf(stderr, "%s\n", Line.c_str());
	if (File)
	{
		std::fprintf(File, "%s\n", Line.c_str());
		// Flushed line by line so that a fatal exit still leaves the whole log on disk.
		std::fflush(File);
	}
	Lines.push_back(std::move(Line));
}

std::vector<std::string> FEngineLog::GetLines() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Lines;
}

int32 FEngineLog::NumLines() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return static_cast<int32>(Lines.size());
}
