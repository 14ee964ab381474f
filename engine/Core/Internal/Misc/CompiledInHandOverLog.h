// Quillmere stand-in engine: the log of what static initialisers hand to the engine (module registrations and
// compiled-in reflection descriptions), in order. That order follows from the order of the source files in the
// link, not from any code, so tests read it here to pin it. Internal to the engine.
#pragma once

#include "CoreTypes.h"

#include <string>
#include <vector>

enum class ECompiledInKind : uint8
{
	Module,
	Package,
	Class,
	Struct,
	Enum,
};

// One entry: what was handed over, in which package (empty for a module), under which name (for the package hook,
// the package name again).
struct FCompiledInHandOver
{
	ECompiledInKind Kind;
	std::basic_string<TCHAR> PackageName;
	std::basic_string<TCHAR> Name;
};

void AddCompiledInHandOver(ECompiledInKind Kind, const TCHAR* PackageName, const TCHAR* Name);

// Every hand-over since the process started, in order.
const std::vector<FCompiledInHandOver>& GetCompiledInHandOverLog();
const TCHAR* LexToString(ECompiledInKind Kind);
