// Quillmere header tool: writing the reflection glue of a module.
//
// Every file is rendered from templates shaped like the code they produce; $Name$ marks a placeholder. The output
// depends only on the headers' contents, their file names and the module's name and API specifier.
#include "CodeGenerator.h"

#include <cctype>
#include <map>
#include <set>
#include <stdexcept>

namespace QuillHeaderTool
{
namespace
{
using FVariables = std::map<std::string, std::string>;

std::string Render(const std::string& Template, const FVariables& Variables)
{
	std::string Out;
	size_t Pos = 0;
	while (Pos < Template.size())
	{
		const size_t Open = Template.find('$', Pos);
		if (Open == std::string::npos)
		{
			Out.append(Template, Pos, std::string::npos);
			break;
		}
		const size_t Close = Template.find('$', Open + 1);
		if (Close == std::string::npos)
		{
			throw std::logic_error("unclosed placeholder in a template");
		}
		Out.append(Template, Pos, Open - Pos);
		const std::string Name = Template.substr(Open + 1, Close - Open - 1);
		const auto Found = Variables.find(Name);
		if (Found == Variables.end())
		{
			throw std::logic_error("template placeholder without a value: " + Name);
		}
		Out += Found->second;
		Pos = Close + 1;
	}
	return Out;
}

// ---------------------------------------------------------------------------------------------------------------
// Templates of <Header>.generated.h

const char* const GeneratedHeaderTemplate =
	R"(// $Header$.generated.h: generated from $Header$.h by QuillHeaderTool; do not edit.
#pragma once

#include "UObject/ObjectMacros.h"
#include "UObject/ScriptMacros.h"

$ForwardDeclarations$$BodyMacros$#undef CURRENT_FILE_ID
#define CURRENT_FILE_ID $FileId$
$StaticTypeDeclarations$)";

const char* const StructBodyTemplate = R"(// GENERATED_BODY() of structure $StructCpp$
#define $FileId$_$Line$_GENERATED_BODY \
	static UScriptStruct* StaticStruct();

)";

const char* const ClassBodyTemplate = R"(// GENERATED_BODY() of class $ClassCpp$
#define $FileId$_$Line$_GENERATED_BODY \
public: \
	using Super = $SuperCpp$; \
	using ThisClass = $ClassCpp$; \
	static UClass* StaticClass(); \
	virtual ~$ClassCpp$() override; \
$ThunkDeclarations$private:

)";

const char* const ThunkDeclarationTemplate = "\tDECLARE_FUNCTION(exec$Function$); \\\n";

const char* const StaticStructDeclarationTemplate = R"(
template <>
$Api$ UScriptStruct* StaticStruct<$StructCpp$>();
)";

const char* const StaticEnumDeclarationTemplate = R"(
template <>
$Api$ UEnum* StaticEnum<$EnumCpp$>();
)";

// ---------------------------------------------------------------------------------------------------------------
// Templates of <Header>.gen.cpp

const char* const GeneratedSourceTemplate =
	R"(// $Header$.gen.cpp: generated from $Header$.h by QuillHeaderTool; do not edit.
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/ScriptMacros.h"
$Includes$
using UECodeGen_Private::EPropertyGenFlags;

// The package, this header's types and the types its declarations refer to.
UPackage* Z_Construct_UPackage__Script_$Module$();
$References$$Types$// The hand-over of this header's types during static initialisation: classes, then structures, then
// enumerations.
$ClassInfo$$StructInfo$$EnumInfo$static FRegisterCompiledInInfo Z_CompiledInDeferFile_$FileId$(TEXT("/Script/$Module$"), $ClassInfoArgs$,
	$StructInfoArgs$, $EnumInfoArgs$);
)";

const char* const PropertyRowTemplate = R"(	// $Comment$
	{TEXT("$Name$"), EPropertyGenFlags::$Kind$, $Flags$, $Offset$,
		$ClassFunc$, $StructFunc$, $EnumFunc$, $Inner$},
)";

const char* const InnerPropertyTemplate = R"(// The element of $Owner$: $Comment$
const UECodeGen_Private::FPropertyParams $Statics$::NewProp_$Owner$_Inner =
	{TEXT("$Owner$"), EPropertyGenFlags::$Kind$, CPF_None, 0,
		$ClassFunc$, $StructFunc$, $EnumFunc$, nullptr};
)";

const char* const EnumTemplate = R"(// Enumeration $EnumCpp$
static FEnumRegistrationInfo Z_Registration_Info_UEnum_$EnumCpp$;
struct Z_Construct_UEnum_$Module$_$EnumCpp$_Statics
{
	static const UECodeGen_Private::FEnumeratorParam Enumerators[];
	static const UECodeGen_Private::FEnumParams EnumParams;
};
const UECodeGen_Private::FEnumeratorParam Z_Construct_UEnum_$Module$_$EnumCpp$_Statics::Enumerators[] = {
$Enumerators$};
const UECodeGen_Private::FEnumParams Z_Construct_UEnum_$Module$_$EnumCpp$_Statics::EnumParams = {
	&Z_Construct_UPackage__Script_$Module$,
	TEXT("$EnumCpp$"),
	TEXT("$EnumCpp$"),
	Enumerators,
	UE_ARRAY_COUNT(Enumerators),
	UEnum::ECppForm::EnumClass,
};
UEnum* Z_Construct_UEnum_$Module$_$EnumCpp$()
{
	if (!Z_Registration_Info_UEnum_$EnumCpp$.Singleton)
	{
		UECodeGen_Private::ConstructUEnum(
			Z_Registration_Info_UEnum_$EnumCpp$.Singleton, Z_Construct_UEnum_$Module$_$EnumCpp$_Statics::EnumParams);
	}
	return Z_Registration_Info_UEnum_$EnumCpp$.Singleton;
}
template <>
UEnum* StaticEnum<$EnumCpp$>()
{
	return Z_Construct_UEnum_$Module$_$EnumCpp$();
}

)";

const char* const EnumeratorRowTemplate = R"(	// $Enumerator$
	{TEXT("$EnumCpp$::$Enumerator$"), $Value$},
)";

const char* const StructTemplate = R"(// Structure $StructName$
static FStructRegistrationInfo Z_Registration_Info_UScriptStruct_$StructName$;
struct Z_Construct_UScriptStruct_$StructCpp$_Statics
{
	static UScriptStruct::ICppStructOps* NewStructOps()
	{
		return UScriptStruct::NewCppStructOps<$StructCpp$>();
	}
$PropertyDeclarations$	static const UECodeGen_Private::FStructParams StructParams;
};
$InnerProperties$$PropertyTable$const UECodeGen_Private::FStructParams Z_Construct_UScriptStruct_$StructCpp$_Statics::StructParams = {
	&Z_Construct_UPackage__Script_$Module$,
	TEXT("$StructName$"),
	$PropertyArgs$,
	sizeof($StructCpp$),
	alignof($StructCpp$),
};
UScriptStruct* Z_Construct_UScriptStruct_$StructCpp$()
{
	if (!Z_Registration_Info_UScriptStruct_$StructName$.Singleton)
	{
		UECodeGen_Private::ConstructUScriptStruct(Z_Registration_Info_UScriptStruct_$StructName$.Singleton,
			Z_Construct_UScriptStruct_$StructCpp$_Statics::StructParams);
	}
	return Z_Registration_Info_UScriptStruct_$StructName$.Singleton;
}
UScriptStruct* $StructCpp$::StaticStruct()
{
	return Z_Construct_UScriptStruct_$StructCpp$();
}
template <>
UScriptStruct* StaticStruct<$StructCpp$>()
{
	return $StructCpp$::StaticStruct();
}

)";

const char* const PropertyTableTemplate = R"(const UECodeGen_Private::FPropertyParams $Statics$::PropParams[] = {
$Rows$};
)";

const char* const FunctionTemplate = R"(// Function $Function$ of $ClassName$
struct Z_Construct_UFunction_$ClassCpp$_$Function$_Statics
{
$PropertyDeclarations$	static const UECodeGen_Private::FFunctionParams FuncParams;
};
$InnerProperties$$PropertyTable$const UECodeGen_Private::FFunctionParams Z_Construct_UFunction_$ClassCpp$_$Function$_Statics::FuncParams = {
	&Z_Construct_UClass_$ClassCpp$,
	TEXT("$Function$"),
	$PropertyArgs$,
	$FunctionFlags$,
};
UFunction* Z_Construct_UFunction_$ClassCpp$_$Function$()
{
	static UFunction* ReturnFunction = nullptr;
	if (!ReturnFunction)
	{
		UECodeGen_Private::ConstructUFunction(
			ReturnFunction, Z_Construct_UFunction_$ClassCpp$_$Function$_Statics::FuncParams);
	}
	return ReturnFunction;
}
DEFINE_FUNCTION($ClassCpp$::exec$Function$)
{
$ParameterReads$	P_FINISH;
	P_NATIVE_BEGIN;
	$Call$
	P_NATIVE_END;
}

)";

const char* const ClassTemplate = R"(// Class $ClassName$
struct Z_Construct_UClass_$ClassCpp$_Statics
{
$ClassTableDeclarations$	static const UECodeGen_Private::FClassParams ClassParams;
};
$ClassTables$const UECodeGen_Private::FClassParams Z_Construct_UClass_$ClassCpp$_Statics::ClassParams = {
	TEXT("$ClassName$"),
	&Z_Construct_UClass_$SuperCpp$,
	&Z_Construct_UPackage__Script_$Module$,
	$FunctionArgs$,
	$NativeFunctionArgs$,
	$ClassFlags$,
	sizeof($ClassCpp$),
	alignof($ClassCpp$),
	&UECodeGen_Private::InternalConstructor<$ClassCpp$>,
	nullptr,
};
static FClassRegistrationInfo Z_Registration_Info_UClass_$ClassCpp$;
UClass* Z_Construct_UClass_$ClassCpp$()
{
	if (!Z_Registration_Info_UClass_$ClassCpp$.Singleton)
	{
		UECodeGen_Private::ConstructUClass(
			Z_Registration_Info_UClass_$ClassCpp$.Singleton, Z_Construct_UClass_$ClassCpp$_Statics::ClassParams);
	}
	return Z_Registration_Info_UClass_$ClassCpp$.Singleton;
}
UClass* $ClassCpp$::StaticClass()
{
	return Z_Construct_UClass_$ClassCpp$();
}
$ClassCpp$::~$ClassCpp$() = default;

)";

const char* const FunctionLinkTableTemplate = R"(// The functions, in declaration order.
const UECodeGen_Private::FClassFunctionLinkInfo Z_Construct_UClass_$ClassCpp$_Statics::FuncInfo[] = {
$Rows$};
// The native-function table: each function's name bound to its thunk.
const FNameNativePtrPair Z_Construct_UClass_$ClassCpp$_Statics::NativeFuncs[] = {
$NativeRows$};
)";

const char* const FunctionLinkRowTemplate = R"(	// $Function$
	{&Z_Construct_UFunction_$ClassCpp$_$Function$, TEXT("$Function$")},
)";

const char* const NativeFunctionRowTemplate = R"(	// $Function$
	{TEXT("$Function$"), &$ClassCpp$::exec$Function$},
)";

const char* const InfoTableTemplate = R"(static const $InfoType$ Z_CompiledInDeferFile_$FileId$_$Kind$Info[] = {
$Rows$};
)";

const char* const InfoRowTemplate = R"(	// $Name$
	{&$Construct$, $Extra$TEXT("$Registered$")},
)";

// ---------------------------------------------------------------------------------------------------------------
// Template of <Module>.init.gen.cpp

const char* const ModuleInitTemplate =
	R"(// $Module$.init.gen.cpp: the package of module $Module$, generated by QuillHeaderTool; do not edit.
#include "UObject/GeneratedCppIncludes.h"

static FPackageRegistrationInfo Z_Registration_Info_UPackage__Script_$Module$;
UPackage* Z_Construct_UPackage__Script_$Module$()
{
	if (!Z_Registration_Info_UPackage__Script_$Module$.Singleton)
	{
		static const UECodeGen_Private::FPackageParams PackageParams = {
			TEXT("/Script/$Module$"),
			PKG_CompiledIn,
		};
		UECodeGen_Private::ConstructUPackage(Z_Registration_Info_UPackage__Script_$Module$.Singleton, PackageParams);
	}
	return Z_Registration_Info_UPackage__Script_$Module$.Singleton;
}
// The package's hand-over to the package-registration hook during static initialisation.
static FRegisterCompiledInInfo Z_CompiledInDeferPackage_UPackage__Script_$Module$(
	&Z_Construct_UPackage__Script_$Module$, TEXT("/Script/$Module$"), Z_Registration_Info_UPackage__Script_$Module$);
)";

// ---------------------------------------------------------------------------------------------------------------

std::string MakeFileId(const std::string& Module, const std::string& Header)
{
	std::string Id = "FID_" + Module + "_" + Header + "_h";
	for (char& C : Id)
	{
		if (!std::isalnum(static_cast<unsigned char>(C)) && C != '_')
		{
			C = '_';
		}
	}
	return Id;
}

const char* KindName(EValueKind Kind)
{
	switch (Kind)
	{
		case EValueKind::Bool:
			return "Bool";
		case EValueKind::Int:
			return "Int";
		case EValueKind::Int64:
			return "Int64";
		case EValueKind::Float:
			return "Float";
		case EValueKind::Enum:
			return "Enum";
		case EValueKind::Str:
			return "Str";
		case EValueKind::Name:
			return "Name";
		case EValueKind::Object:
			return "Object";
		case EValueKind::Struct:
			return "Struct";
		case EValueKind::Array:
			return "Array";
	}
	return "";
}

const char* PropertyClassName(EValueKind Kind)
{
	switch (Kind)
	{
		case EValueKind::Bool:
			return "FBoolProperty";
		case EValueKind::Int:
			return "FIntProperty";
		case EValueKind::Int64:
			return "FInt64Property";
		case EValueKind::Float:
			return "FFloatProperty";
		case EValueKind::Str:
			return "FStrProperty";
		case EValueKind::Name:
			return "FNameProperty";
		default:
			throw std::logic_error("no simple property class for this kind");
	}
}

// The type as stored: without const or reference.
std::string ValueType(const FType& Type)
{
	if (Type.Kind == EValueKind::Array)
	{
		return "TArray<" + ValueType(Type.Inner[0]) + ">";
	}
	return Type.CppName + (Type.Kind == EValueKind::Object ? "*" : "");
}

// The type as declared.
std::string DeclaredType(const FType& Type)
{
	return (Type.bConst ? "const " : "") + ValueType(Type) + (Type.bReference ? "&" : "");
}

class FModuleContext
{
public:
	FModuleContext(const std::vector<FHeader>& InHeaders, const std::string& InModule)
		: Headers(InHeaders), Module(InModule)
	{
	}

	std::string ConstructName(const FType& Type) const
	{
		switch (Type.Kind)
		{
			case EValueKind::Struct:
				return "Z_Construct_UScriptStruct_" + Type.CppName;
			case EValueKind::Enum:
				return "Z_Construct_UEnum_" + Module + "_" + Type.CppName;
			case EValueKind::Object:
				return "Z_Construct_UClass_" + Type.CppName;
			default:
				return "";
		}
	}

	// The declaration of the function that builds the type.
	std::string ConstructDeclaration(const FType& Type) const
	{
		switch (Type.Kind)
		{
			case EValueKind::Struct:
				return "UScriptStruct* " + ConstructName(Type) + "();";
			case EValueKind::Enum:
				return "UEnum* " + ConstructName(Type) + "();";
			case EValueKind::Object:
				return "UClass* " + ConstructName(Type) + "();";
			default:
				return "";
		}
	}

	// The header that declares a module type or engine class, for the generated source to include.
	std::string IncludeFor(const std::string& CppName) const
	{
		if (const FEngineClass* Engine = FindEngineClass(CppName))
		{
			return Engine->Include;
		}
		for (const FHeader& Header : Headers)
		{
			for (const FClass& Class : Header.Classes)
			{
				if (Class.CppName == CppName)
				{
					return Header.BaseName + ".h";
				}
			}
			for (const FStruct& Struct : Header.Structs)
			{
				if (Struct.CppName == CppName)
				{
					return Header.BaseName + ".h";
				}
			}
			for (const FEnum& Enum : Header.Enums)
			{
				if (Enum.CppName == CppName)
				{
					return Header.BaseName + ".h";
				}
			}
		}
		return "";
	}

	const std::vector<FHeader>& Headers;
	const std::string& Module;
};

struct FTypeLinks
{
	std::string ClassFunc = "nullptr";
	std::string StructFunc = "nullptr";
	std::string EnumFunc = "nullptr";
};

FTypeLinks LinksOf(const FType& Type, const FModuleContext& Context)
{
	FTypeLinks Links;
	const std::string Construct = "&" + Context.ConstructName(Type);
	switch (Type.Kind)
	{
		case EValueKind::Object:
			Links.ClassFunc = Construct;
			break;
		case EValueKind::Struct:
			Links.StructFunc = Construct;
			break;
		case EValueKind::Enum:
			Links.EnumFunc = Construct;
			break;
		default:
			break;
	}
	return Links;
}

std::string JoinFlags(const std::vector<const char*>& Flags, const char* None)
{
	std::string Joined;
	for (const char* Flag : Flags)
	{
		Joined += (Joined.empty() ? "" : " | ") + std::string(Flag);
	}
	return Joined.empty() ? None : Joined;
}

// One property of a structure or function, with the descriptor of its element when it is an array.
struct FPropertyRow
{
	std::string Name;
	FType Type;
	std::string Flags;
	std::string Offset;
	std::string Comment;
};

// Fills PropertyDeclarations, InnerProperties, PropertyTable and PropertyArgs for a statics struct.
void RenderProperties(const std::vector<FPropertyRow>& Properties, const std::string& Statics,
					  const FModuleContext& Context, FVariables& Variables)
{
	std::string Declarations;
	std::string Inners;
	std::string Rows;
	for (const FPropertyRow& Property : Properties)
	{
		std::string Inner = "nullptr";
		if (Property.Type.Kind == EValueKind::Array)
		{
			const FType& Element = Property.Type.Inner[0];
			const FTypeLinks Links = LinksOf(Element, Context);
			Declarations += "\tstatic const UECodeGen_Private::FPropertyParams NewProp_" + Property.Name + "_Inner;\n";
			Inners += Render(InnerPropertyTemplate, {{"Owner", Property.Name},
													 {"Comment", ValueType(Element)},
													 {"Statics", Statics},
													 {"Kind", KindName(Element.Kind)},
													 {"ClassFunc", Links.ClassFunc},
													 {"StructFunc", Links.StructFunc},
													 {"EnumFunc", Links.EnumFunc}});
			Inner = "&NewProp_" + Property.Name + "_Inner";
		}
		const FTypeLinks Links = LinksOf(Property.Type, Context);
		Rows += Render(PropertyRowTemplate, {{"Comment", Property.Comment},
											 {"Name", Property.Name},
											 {"Kind", KindName(Property.Type.Kind)},
											 {"Flags", Property.Flags},
											 {"Offset", Property.Offset},
											 {"ClassFunc", Links.ClassFunc},
											 {"StructFunc", Links.StructFunc},
											 {"EnumFunc", Links.EnumFunc},
											 {"Inner", Inner}});
	}
	if (Properties.empty())
	{
		Variables["PropertyDeclarations"] = Declarations;
		Variables["InnerProperties"] = "";
		Variables["PropertyTable"] = "";
		Variables["PropertyArgs"] = "nullptr,\n\t0";
		return;
	}
	Declarations += "\tstatic const UECodeGen_Private::FPropertyParams PropParams[];\n";
	Variables["PropertyDeclarations"] = Declarations;
	Variables["InnerProperties"] = Inners;
	Variables["PropertyTable"] = Render(PropertyTableTemplate, {{"Statics", Statics}, {"Rows", Rows}});
	Variables["PropertyArgs"] = "PropParams,\n\tUE_ARRAY_COUNT(PropParams)";
}

std::string ParamFlags(const FParam& Param)
{
	std::vector<const char*> Flags = {"CPF_Parm"};
	if (Param.Use == EParamUse::Out)
	{
		Flags.push_back("CPF_OutParm");
	}
	if (Param.Use != EParamUse::Value)
	{
		Flags.push_back("CPF_ReferenceParm");
	}
	if (Param.Type.bConst)
	{
		Flags.push_back("CPF_ConstParm");
	}
	if (Param.bAdvancedDisplay)
	{
		Flags.push_back("CPF_AdvancedDisplay");
	}
	return JoinFlags(Flags, "CPF_None");
}

// How the thunk reads a parameter, and the argument it passes on.
std::string ParameterRead(const FParam& Param, std::string& Argument)
{
	const FType& Type = Param.Type;
	const bool bByReference =
		Param.Use == EParamUse::Out || Type.Kind == EValueKind::Array || Type.Kind == EValueKind::Struct;
	if (!bByReference)
	{
		Argument = "Z_Param_" + Param.Name;
		switch (Type.Kind)
		{
			case EValueKind::Bool:
				return "P_GET_UBOOL(" + Argument + ");";
			case EValueKind::Enum:
				return "P_GET_ENUM(" + Type.CppName + ", " + Argument + ");";
			case EValueKind::Object:
				return "P_GET_OBJECT(" + Type.CppName + ", " + Argument + ");";
			default:
				return "P_GET_PROPERTY(" + std::string(PropertyClassName(Type.Kind)) + ", " + Argument + ");";
		}
	}
	Argument = "Z_Param_Out_" + Param.Name;
	switch (Type.Kind)
	{
		case EValueKind::Array:
			return "P_GET_TARRAY_REF(" + ValueType(Type.Inner[0]) + ", " + Argument + ");";
		case EValueKind::Struct:
			return "P_GET_STRUCT_REF(" + Type.CppName + ", " + Argument + ");";
		case EValueKind::Enum:
			return "P_GET_ENUM_REF(" + Type.CppName + ", " + Argument + ");";
		default:
			return "P_GET_PROPERTY_REF(" + std::string(PropertyClassName(Type.Kind)) + ", " + Argument + ");";
	}
}

std::string FunctionFlags(const FFunction& Function)
{
	std::vector<const char*> Flags = {"FUNC_Final", "FUNC_Native", "FUNC_Static", "FUNC_Public",
									  "FUNC_BlueprintCallable"};
	if (Function.bPure)
	{
		Flags.push_back("FUNC_BlueprintPure");
	}
	bool bHasOutParms = Function.bHasReturn;
	for (const FParam& Param : Function.Params)
	{
		bHasOutParms = bHasOutParms || Param.Use == EParamUse::Out;
	}
	if (bHasOutParms)
	{
		Flags.push_back("FUNC_HasOutParms");
	}
	return JoinFlags(Flags, "FUNC_None");
}

std::string RenderFunction(const FClass& Class, const FFunction& Function, const FModuleContext& Context)
{
	std::vector<FPropertyRow> Properties;
	std::string Reads;
	std::string Arguments;
	for (const FParam& Param : Function.Params)
	{
		std::string Comment = Param.Name + ": " + DeclaredType(Param.Type);
		if (Param.Use == EParamUse::Out)
		{
			Comment += " (output)";
		}
		if (Param.bAdvancedDisplay)
		{
			Comment += " (advanced display)";
		}
		Properties.push_back({Param.Name, Param.Type, ParamFlags(Param), "0", Comment});
		std::string Argument;
		Reads += "\t" + ParameterRead(Param, Argument) + "\n";
		Arguments += (Arguments.empty() ? "" : ", ") + Argument;
	}
	std::string Call = Class.CppName + "::" + Function.Name + "(" + Arguments + ");";
	if (Function.bHasReturn)
	{
		Properties.push_back({"ReturnValue", Function.Return, "CPF_Parm | CPF_OutParm | CPF_ReturnParm", "0",
							  "ReturnValue: " + ValueType(Function.Return)});
		// An object result is stored as the property's UObject*.
		const std::string Stored = Function.Return.Kind == EValueKind::Object ? "UObject*" : ValueType(Function.Return);
		Call = "*(" + Stored + "*)Z_Param__Result = " + Call;
	}
	const std::string Statics = "Z_Construct_UFunction_" + Class.CppName + "_" + Function.Name + "_Statics";
	FVariables Variables = {{"Function", Function.Name}, {"ClassName", Class.Name},
							{"ClassCpp", Class.CppName}, {"FunctionFlags", FunctionFlags(Function)},
							{"ParameterReads", Reads},	 {"Call", Call}};
	RenderProperties(Properties, Statics, Context, Variables);
	return Render(FunctionTemplate, Variables);
}

std::string RenderClass(const FClass& Class, const FModuleContext& Context)
{
	std::string Out;
	for (const FFunction& Function : Class.Functions)
	{
		Out += RenderFunction(Class, Function, Context);
	}
	FVariables Variables = {{"ClassName", Class.Name},
							{"ClassCpp", Class.CppName},
							{"SuperCpp", Class.SuperCppName},
							{"Module", Context.Module}};
	Variables["ClassFlags"] = Class.bRequiredAPI ? "CLASS_Native | CLASS_RequiredAPI" : "CLASS_Native";
	if (Class.Functions.empty())
	{
		Variables["ClassTableDeclarations"] = "";
		Variables["ClassTables"] = "";
		Variables["FunctionArgs"] = "nullptr,\n\t0";
		Variables["NativeFunctionArgs"] = "nullptr,\n\t0";
	}
	else
	{
		std::string Rows;
		std::string NativeRows;
		for (const FFunction& Function : Class.Functions)
		{
			const FVariables Row = {{"Function", Function.Name}, {"ClassCpp", Class.CppName}};
			Rows += Render(FunctionLinkRowTemplate, Row);
			NativeRows += Render(NativeFunctionRowTemplate, Row);
		}
		Variables["ClassTableDeclarations"] = "\tstatic const UECodeGen_Private::FClassFunctionLinkInfo FuncInfo[];\n"
											  "\tstatic const FNameNativePtrPair NativeFuncs[];\n";
		Variables["ClassTables"] = Render(FunctionLinkTableTemplate,
										  {{"ClassCpp", Class.CppName}, {"Rows", Rows}, {"NativeRows", NativeRows}});
		Variables["FunctionArgs"] = "FuncInfo,\n\tUE_ARRAY_COUNT(FuncInfo)";
		Variables["NativeFunctionArgs"] = "NativeFuncs,\n\tUE_ARRAY_COUNT(NativeFuncs)";
	}
	return Out + Render(ClassTemplate, Variables);
}

std::string RenderStruct(const FStruct& Struct, const FModuleContext& Context)
{
	std::vector<FPropertyRow> Properties;
	for (const FStructField& Field : Struct.Fields)
	{
		Properties.push_back(
			{Field.Name, Field.Type,
			 Field.bBlueprintReadOnly ? "CPF_BlueprintVisible | CPF_BlueprintReadOnly" : "CPF_None",
			 "STRUCT_OFFSET(" + Struct.CppName + ", " + Field.Name + ")",
			 Field.Name + ": " + ValueType(Field.Type) + (Field.bBlueprintReadOnly ? " (read-only to graphs)" : "")});
	}
	FVariables Variables = {{"StructName", Struct.Name}, {"StructCpp", Struct.CppName}, {"Module", Context.Module}};
	RenderProperties(Properties, "Z_Construct_UScriptStruct_" + Struct.CppName + "_Statics", Context, Variables);
	return Render(StructTemplate, Variables);
}

std::string RenderEnum(const FEnum& Enum, const FModuleContext& Context)
{
	std::string Rows;
	for (const FEnumerator& Enumerator : Enum.Enumerators)
	{
		Rows += Render(
			EnumeratorRowTemplate,
			{{"EnumCpp", Enum.CppName}, {"Enumerator", Enumerator.Name}, {"Value", std::to_string(Enumerator.Value)}});
	}
	return Render(EnumTemplate, {{"EnumCpp", Enum.CppName}, {"Module", Context.Module}, {"Enumerators", Rows}});
}

// Every type the header's declarations name, for forward declarations, includes and construction references.
void CollectTypes(const FType& Type, std::vector<const FType*>& Types)
{
	Types.push_back(&Type);
	for (const FType& Inner : Type.Inner)
	{
		CollectTypes(Inner, Types);
	}
}

std::vector<const FType*> ReferencedTypes(const FHeader& Header)
{
	std::vector<const FType*> Types;
	for (const FStruct& Struct : Header.Structs)
	{
		for (const FStructField& Field : Struct.Fields)
		{
			CollectTypes(Field.Type, Types);
		}
	}
	for (const FClass& Class : Header.Classes)
	{
		for (const FFunction& Function : Class.Functions)
		{
			if (Function.bHasReturn)
			{
				CollectTypes(Function.Return, Types);
			}
			for (const FParam& Param : Function.Params)
			{
				CollectTypes(Param.Type, Types);
			}
		}
	}
	return Types;
}

std::string RenderInfoTable(const char* InfoType, const char* Kind, const std::string& FileId, const std::string& Rows,
							bool bEmpty, std::string& Args)
{
	if (bEmpty)
	{
		Args = "nullptr, 0";
		return "";
	}
	const std::string Table = std::string("Z_CompiledInDeferFile_") + FileId + "_" + Kind + "Info";
	Args = Table + ", UE_ARRAY_COUNT(" + Table + ")";
	return Render(InfoTableTemplate, {{"InfoType", InfoType}, {"FileId", FileId}, {"Kind", Kind}, {"Rows", Rows}});
}

std::string RenderGeneratedSource(const FHeader& Header, const FModuleContext& Context, const std::string& FileId)
{
	std::set<std::string> Includes = {Header.BaseName + ".h"};
	std::set<std::string> References;
	const auto Reference = [&References, &Context](EValueKind Kind, const std::string& CppName)
	{
		FType Type;
		Type.Kind = Kind;
		Type.CppName = CppName;
		References.insert(Context.ConstructDeclaration(Type));
	};
	for (const FClass& Class : Header.Classes)
	{
		Includes.insert(Context.IncludeFor(Class.SuperCppName));
		Reference(EValueKind::Object, Class.SuperCppName);
		Reference(EValueKind::Object, Class.CppName);
	}
	for (const FStruct& Struct : Header.Structs)
	{
		Reference(EValueKind::Struct, Struct.CppName);
	}
	for (const FEnum& Enum : Header.Enums)
	{
		Reference(EValueKind::Enum, Enum.CppName);
	}
	for (const FType* Type : ReferencedTypes(Header))
	{
		if (Type->Kind == EValueKind::Object || Type->Kind == EValueKind::Struct || Type->Kind == EValueKind::Enum)
		{
			Includes.insert(Context.IncludeFor(Type->CppName));
			References.insert(Context.ConstructDeclaration(*Type));
		}
	}
	std::string IncludeLines;
	for (const std::string& Include : Includes)
	{
		IncludeLines += "#include \"" + Include + "\"\n";
	}
	std::string ReferenceLines;
	for (const std::string& Reference : References)
	{
		ReferenceLines += Reference + "\n";
	}
	ReferenceLines += "\n";

	std::string Types;
	std::string ClassRows;
	std::string StructRows;
	std::string EnumRows;
	for (const FEnum& Enum : Header.Enums)
	{
		Types += RenderEnum(Enum, Context);
		EnumRows += Render(InfoRowTemplate, {{"Name", Enum.CppName},
											 {"Registered", Enum.CppName},
											 {"Construct", "Z_Construct_UEnum_" + Context.Module + "_" + Enum.CppName},
											 {"Extra", ""}});
	}
	for (const FStruct& Struct : Header.Structs)
	{
		Types += RenderStruct(Struct, Context);
		StructRows += Render(InfoRowTemplate,
							 {{"Name", Struct.Name},
							  {"Registered", Struct.Name},
							  {"Construct", "Z_Construct_UScriptStruct_" + Struct.CppName},
							  {"Extra", "&Z_Construct_UScriptStruct_" + Struct.CppName + "_Statics::NewStructOps, "}});
	}
	for (const FClass& Class : Header.Classes)
	{
		Types += RenderClass(Class, Context);
		ClassRows += Render(InfoRowTemplate, {{"Name", Class.Name},
											  {"Registered", Class.CppName},
											  {"Construct", "Z_Construct_UClass_" + Class.CppName},
											  {"Extra", ""}});
	}
	FVariables Variables = {{"Header", Header.BaseName}, {"Module", Context.Module},	 {"FileId", FileId},
							{"Includes", IncludeLines},	 {"References", ReferenceLines}, {"Types", Types}};
	Variables["ClassInfo"] = RenderInfoTable("FClassRegisterCompiledInInfo", "Class", FileId, ClassRows,
											 Header.Classes.empty(), Variables["ClassInfoArgs"]);
	Variables["StructInfo"] = RenderInfoTable("FStructRegisterCompiledInInfo", "ScriptStruct", FileId, StructRows,
											  Header.Structs.empty(), Variables["StructInfoArgs"]);
	Variables["EnumInfo"] = RenderInfoTable("FEnumRegisterCompiledInInfo", "Enum", FileId, EnumRows,
											Header.Enums.empty(), Variables["EnumInfoArgs"]);
	return Render(GeneratedSourceTemplate, Variables);
}

std::string RenderGeneratedHeader(const FHeader& Header, const std::string& FileId, const std::string& ApiMacro)
{
	// Forward declarations let the header's own declarations, which follow the include, be named here.
	std::set<std::string> Forward;
	for (const FEnum& Enum : Header.Enums)
	{
		Forward.insert("enum class " + Enum.CppName + " : uint8;");
	}
	for (const FStruct& Struct : Header.Structs)
	{
		Forward.insert("struct " + Struct.CppName + ";");
	}
	std::string ForwardLines;
	for (const std::string& Line : Forward)
	{
		ForwardLines += Line + "\n";
	}
	if (!ForwardLines.empty())
	{
		ForwardLines += "\n";
	}

	std::string Bodies;
	std::string StaticTypes;
	for (const FStruct& Struct : Header.Structs)
	{
		Bodies += Render(
			StructBodyTemplate,
			{{"StructCpp", Struct.CppName}, {"FileId", FileId}, {"Line", std::to_string(Struct.GeneratedBodyLine)}});
		StaticTypes += Render(StaticStructDeclarationTemplate, {{"Api", ApiMacro}, {"StructCpp", Struct.CppName}});
	}
	for (const FClass& Class : Header.Classes)
	{
		std::string Thunks;
		for (const FFunction& Function : Class.Functions)
		{
			Thunks += Render(ThunkDeclarationTemplate, {{"Function", Function.Name}});
		}
		Bodies += Render(ClassBodyTemplate, {{"ClassCpp", Class.CppName},
											 {"SuperCpp", Class.SuperCppName},
											 {"FileId", FileId},
											 {"Line", std::to_string(Class.GeneratedBodyLine)},
											 {"ThunkDeclarations", Thunks}});
	}
	for (const FEnum& Enum : Header.Enums)
	{
		StaticTypes += Render(StaticEnumDeclarationTemplate, {{"Api", ApiMacro}, {"EnumCpp", Enum.CppName}});
	}
	return Render(GeneratedHeaderTemplate, {{"Header", Header.BaseName},
											{"ForwardDeclarations", ForwardLines},
											{"BodyMacros", Bodies},
											{"FileId", FileId},
											{"StaticTypeDeclarations", StaticTypes}});
}
} // namespace

std::vector<FGeneratedFile> GenerateHeaderGlue(const FHeader& Header, const std::vector<FHeader>& Headers,
											   const std::string& Module, const std::string& ApiMacro)
{
	const FModuleContext Context(Headers, Module);
	const std::string FileId = MakeFileId(Module, Header.BaseName);
	return {
		{Header.BaseName + ".generated.h", RenderGeneratedHeader(Header, FileId, ApiMacro)},
		{Header.BaseName + ".gen.cpp", RenderGeneratedSource(Header, Context, FileId)},
	};
}

FGeneratedFile GenerateModuleInit(const std::string& Module)
{
	return {Module + ".init.gen.cpp", Render(ModuleInitTemplate, {{"Module", Module}})};
}
} // namespace QuillHeaderTool
