// Quillmere stand-in engine: the macros with which native thunks read their parameters (see UObject/Stack.h).
#pragma once

#include "UObject/Script.h"
#include "UObject/Stack.h"

// A value parameter, copied into a local: P_GET_PROPERTY(FIntProperty, Z_Param_a).
#define P_GET_PROPERTY(PropertyType, ParamName)                                                                        \
	PropertyType::TCppType ParamName = PropertyType::GetDefaultPropertyValue();                                        \
	Stack.StepCompiledIn<PropertyType>(&ParamName);

// A reference or output parameter of a simple kind: P_GET_PROPERTY_REF(FStrProperty, Z_Param_Out_Text).
#define P_GET_PROPERTY_REF(PropertyType, ParamName)                                                                    \
	PropertyType::TCppType ParamName##Temp = PropertyType::GetDefaultPropertyValue();                                  \
	PropertyType::TCppType& ParamName = Stack.StepCompiledInRef<PropertyType, PropertyType::TCppType>(&ParamName##Temp);

#define P_GET_UBOOL(ParamName)                                                                                         \
	bool ParamName = false;                                                                                            \
	Stack.StepCompiledIn<FBoolProperty>(&ParamName);

// An enumeration by value; the frame copies its one byte.
#define P_GET_ENUM(EnumType, ParamName)                                                                                \
	EnumType ParamName = EnumType(0);                                                                                  \
	Stack.StepCompiledIn<FEnumProperty>(&ParamName);

#define P_GET_ENUM_REF(EnumType, ParamName)                                                                            \
	EnumType ParamName##Temp = EnumType(0);                                                                            \
	EnumType& ParamName = Stack.StepCompiledInRef<FEnumProperty, EnumType>(&ParamName##Temp);

// An object reference, null when the caller passes none.
#define P_GET_OBJECT(ObjectType, ParamName)                                                                            \
	ObjectType* ParamName = nullptr;                                                                                   \
	{                                                                                                                  \
		UObject* ParamName##Object = nullptr;                                                                          \
		Stack.StepCompiledIn<FObjectProperty>(&ParamName##Object);                                                     \
		ParamName = static_cast<ObjectType*>(ParamName##Object);                                                       \
	}

// A TArray by reference (input by constant reference or output): P_GET_TARRAY_REF(FString, Z_Param_Out_Choices).
#define P_GET_TARRAY_REF(ElementType, ParamName)                                                                       \
	TArray<ElementType> ParamName##Temp;                                                                               \
	TArray<ElementType>& ParamName = Stack.StepCompiledInRef<FArrayProperty, TArray<ElementType>>(&ParamName##Temp);

// A structure by reference (input by constant reference or output).
#define P_GET_STRUCT_REF(StructType, ParamName)                                                                        \
	StructType ParamName##Temp{};                                                                                      \
	StructType& ParamName = Stack.StepCompiledInRef<FStructProperty, StructType>(&ParamName##Temp);

#define P_FINISH Stack.Finish()

#define P_NATIVE_BEGIN {
#define P_NATIVE_END }
