// Quillmere header tool: writing the reflection glue of a module.
#pragma once

#include "HeaderModel.h"

#include <string>
#include <vector>

namespace QuillHeaderTool
{
struct FGeneratedFile
{
	std::string Name;
	std::string Content;
};

// <Header>.generated.h and <Header>.gen.cpp for one header of the module (Headers holds them all, resolved).
std::vector<FGeneratedFile> GenerateHeaderGlue(const FHeader& Header, const std::vector<FHeader>& Headers,
											   const std::string& Module, const std::string& ApiMacro);

// <Module>.init.gen.cpp: the module's package and its hand-over to the package-registration hook.
FGeneratedFile GenerateModuleInit(const std::string& Module);
} // namespace QuillHeaderTool
