// Quillmere stand-in engine: reflection markers and the flags of reflected objects and properties.
#pragma once

#include "CoreTypes.h"
#include "Misc/CoreMiscDefines.h"
#include "Misc/EnumClassFlags.h"

#include <cstddef>

// The markers that the header tool reads. To the compiler they are nothing.
#define UCLASS(...)
#define USTRUCT(...)
#define UENUM(...)
#define UFUNCTION(...)
#define UPROPERTY(...)
#define UMETA(...)

// GENERATED_BODY() becomes the macro that the header's .generated.h defines for that line, e.g.
// FID_RapidFuzz_FuzzBlueprintLibrary_h_27_GENERATED_BODY; CURRENT_FILE_ID is set by the same .generated.h.
#define BODY_MACRO_COMBINE_INNER(A, B, C, D) A##B##C##D
#define BODY_MACRO_COMBINE(A, B, C, D) BODY_MACRO_COMBINE_INNER(A, B, C, D)
#define GENERATED_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)

#define UE_ARRAY_COUNT(Array) (static_cast<int32>(sizeof(Array) / sizeof((Array)[0])))
#define STRUCT_OFFSET(Struct, Member) (static_cast<int32>(offsetof(Struct, Member)))

// Flags of a property. A parameter's flags say how it is declared:
//   every parameter, the result included         CPF_Parm
//   the result                                   CPF_Parm | CPF_OutParm | CPF_ReturnParm
//   an input by value                            CPF_Parm (| CPF_ConstParm when declared const, e.g. const int32,
//                                                const FName, or a pointer to a constant object)
//   an input by constant reference               CPF_Parm | CPF_ConstParm | CPF_ReferenceParm
//   an output (a non-constant reference)         CPF_Parm | CPF_OutParm | CPF_ReferenceParm
// so a parameter is an output exactly when it has CPF_OutParm and not CPF_ReturnParm.
enum EPropertyFlags : uint64
{
	CPF_None = 0,
	CPF_Parm = 1ull << 0,
	CPF_OutParm = 1ull << 1,
	CPF_ReferenceParm = 1ull << 2,
	CPF_ConstParm = 1ull << 3,
	CPF_ReturnParm = 1ull << 4,
	// Shown on the node only when it is expanded.
	CPF_AdvancedDisplay = 1ull << 5,
	// Graphs see the field ...
	CPF_BlueprintVisible = 1ull << 6,
	// ... and cannot set it.
	CPF_BlueprintReadOnly = 1ull << 7,
	// Set by the engine from the value's type: all-zero memory is its default value ...
	CPF_ZeroConstructor = 1ull << 8,
	// ... it needs no destructor ...
	CPF_NoDestructor = 1ull << 9,
	// ... and it is copied and compared as plain bytes.
	CPF_IsPlainOldData = 1ull << 10,
};
ENUM_CLASS_FLAGS(EPropertyFlags)

enum EFunctionFlags : uint32
{
	FUNC_None = 0,
	FUNC_Final = 1u << 0,
	FUNC_Native = 1u << 1,
	FUNC_Static = 1u << 2,
	FUNC_Public = 1u << 3,
	FUNC_BlueprintCallable = 1u << 4,
	// Called by graphs as a node without execution pins.
	FUNC_BlueprintPure = 1u << 5,
	// Some parameter, the result included, has CPF_OutParm.
	FUNC_HasOutParms = 1u << 6,
};
ENUM_CLASS_FLAGS(EFunctionFlags)

enum EPackageFlags : uint32
{
	PKG_None = 0,
	// Built from compiled-in descriptions.
	PKG_CompiledIn = 1u << 0,
	PKG_EditorOnly = 1u << 1,
	PKG_Developer = 1u << 2,
};
ENUM_CLASS_FLAGS(EPackageFlags)

enum EClassFlags : uint32
{
	CLASS_None = 0,
	// Backed by a C++ class.
	CLASS_Native = 1u << 0,
	// Declared with its module's API export specifier.
	CLASS_RequiredAPI = 1u << 1,
	// Described by hand inside the engine rather than by the header tool.
	CLASS_Intrinsic = 1u << 2,
};
ENUM_CLASS_FLAGS(EClassFlags)

enum EObjectFlags : uint32
{
	RF_NoFlags = 0,
	RF_Public = 1u << 0,
	RF_ClassDefaultObject = 1u << 1,
	// A reflection object built by the engine from a compiled-in description.
	RF_MarkAsNative = 1u << 2,
};
ENUM_CLASS_FLAGS(EObjectFlags)
