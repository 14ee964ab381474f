// Quillmere stand-in engine: the engine log. Internal to the engine: its interface is the stand-in's own.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace ELogVerbosity
{
enum Type : uint8
{
	NoLogging = 0,
	Fatal,
	Error,
	Warning,
	Display,
	Log,
	Verbose,
	VeryVerbose,
};
} // namespace ELogVerbosity

// The engine's log: every line goes to standard error, to the log file once one is set, and to an in-memory record
// that tests read. A line reads "Category: Verbosity: Message", e.g. "LogInit: Display: Project name: Quillmere";
// the plain Log verbosity is left out ("LogInit: Message"). Thread-safe; usable during static initialisation and
// until the process ends.
class FEngineLog
{
public:
	constexpr FEngineLog() = default;

	// Opens Path (UTF-16 text, written as UTF-8), truncating it and creating its missing parent folders; closes any
	// previous file. Returns false, and logs to the other sinks only, when the file cannot be opened.
	bool SetLogFile(const FString& Path);
	void CloseLogFile();

	void Log(const TCHAR* Category, ELogVerbosity::Type Verbosity, const FString& Message);

	// The lines written so far (UTF-8, without line ends), oldest first.
	std::vector<std::string> GetLines() const;
	int32 NumLines() const;

private:
	mutable std::mutex Mutex;
	std::FILE* File = nullptr;
	std::vector<std::string> Lines;
};

// The engine's one log.
extern FEngineLog* const GLog;

#define UE_LOG(CategoryName, Verbosity, Message) GLog->Log(TEXT(#CategoryName), ELogVerbosity::Verbosity, Message)
