// Quillmere header tool: reading annotated headers.
#pragma once

#include "HeaderModel.h"

#include <string>
#include <vector>

namespace QuillHeaderTool
{
// Reads one header. ApiMacro is the module's export specifier ("RAPIDFUZZ_API"). Throws FToolError.
FHeader ParseHeader(const std::string& Path, const std::string& Text, const std::string& ApiMacro);

// Gives every type of every header its kind, now that all of the module's structures, enumerations and classes are
// known, and checks each against the forms the engine supports. Throws FToolError.
void ResolveModule(std::vector<FHeader>& Headers);
} // namespace QuillHeaderTool
