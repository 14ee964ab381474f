// Quillmere header tool: what it reads from a module's headers.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace QuillHeaderTool
{
// A declaration the tool does not understand, reported as "file:line: message".
struct FToolError
{
	std::string File;
	int Line;
	std::string Message;
};

enum class EValueKind
{
	Bool,
	Int,
	Int64,
	Float,
	Enum,
	Str,
	Name,
	Object,
	Struct,
	Array,
};

// A type as declared: "const FString&", "TArray<FMatchResult>&", "const AActor*", "EVeskNetMode".
struct FType
{
	EValueKind Kind = EValueKind::Int;
	// The C++ name of the type: "FString", "FMatchResult", "EVeskNetMode", "AActor" (an object's class).
	std::string CppName;
	// The element of an array (exactly one then).
	std::vector<FType> Inner;
	bool bConst = false;
	bool bReference = false;
	bool bPointer = false;
};

enum class EParamUse
{
	// By value; copied by the thunk.
	Value,
	// By constant reference: an input.
	ConstRef,
	// By non-constant reference: an output that the function writes.
	Out,
};

struct FParam
{
	std::string Name;
	FType Type;
	EParamUse Use = EParamUse::Value;
	bool bAdvancedDisplay = false;
	int Line = 0;
};

struct FFunction
{
	std::string Name;
	// The marker's line, and the line of the declaration after it.
	int Line = 0;
	int DeclarationLine = 0;
	bool bPure = false;
	bool bHasReturn = false;
	FType Return;
	std::vector<FParam> Params;
};

struct FClass
{
	// "UFuzzBlueprintLibrary"; registered as Name, without the prefix.
	std::string CppName;
	std::string Name;
	std::string SuperCppName;
	bool bRequiredAPI = false;
	int Line = 0;
	int GeneratedBodyLine = 0;
	std::vector<FFunction> Functions;
};

struct FStructField
{
	std::string Name;
	FType Type;
	bool bBlueprintReadOnly = false;
	int Line = 0;
};

struct FStruct
{
	// "FMatchResult"; registered as Name, without the prefix.
	std::string CppName;
	std::string Name;
	int Line = 0;
	int GeneratedBodyLine = 0;
	std::vector<FStructField> Fields;
};

struct FEnumerator
{
	std::string Name;
	int64_t Value = 0;
};

struct FEnum
{
	// Registered under its C++ name, "EVeskNetMode".
	std::string CppName;
	int Line = 0;
	std::vector<FEnumerator> Enumerators;
};

// One header: its types in declaration order.
struct FHeader
{
	std::string Path;
	// File name without folder and extension: "FuzzBlueprintLibrary".
	std::string BaseName;
	std::vector<FClass> Classes;
	std::vector<FStruct> Structs;
	std::vector<FEnum> Enums;
};

// The types the engine itself offers to a module's declarations.
struct FEngineClass
{
	const char* CppName;
	const char* Include;
};
const std::vector<FEngineClass>& GetEngineClasses();
const FEngineClass* FindEngineClass(const std::string& CppName);
} // namespace QuillHeaderTool
