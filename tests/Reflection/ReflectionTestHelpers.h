// Reflection tests: shared helpers.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Stack.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "Utf8Text.h"

#include <ostream>
#include <string>
#include <vector>

inline std::string ToUtf8(FName Name)
{
	return ToUtf8(Name.ToString());
}

inline void PrintTo(const FString& String, std::ostream* Stream)
{
	*Stream << '"' << ToUtf8(String) << '"';
}

// One call of a reflected function the way the graph runner makes it: a parameter block laid out and constructed
// from the function's properties, a frame that designates a variable (or none) per parameter, and Invoke.
class FReflectedCall
{
public:
	FReflectedCall(UClass* Class, const TCHAR* FunctionName)
		: Function(Class->FindFunctionByName(FName(FunctionName))),
		  Parms(static_cast<uint8*>(FMemory::Malloc(static_cast<SIZE_T>(Function->ParmsSize),
													static_cast<uint32>(Function->GetMinAlignment())))),
		  Designated(static_cast<size_t>(Function->NumParms), nullptr)
	{
		Function->InitializeStruct(Parms);
	}
	~FReflectedCall()
	{
		Function->DestroyStruct(Parms);
		FMemory::Free(Parms);
	}
	FReflectedCall(const FReflectedCall&) = delete;
	FReflectedCall& operator=(const FReflectedCall&) = delete;

	FProperty* Property(const TCHAR* Name) const { return Function->FindPropertyByName(FName(Name)); }
	// The parameter's value in the block.
	template <class T>
	T& Param(const TCHAR* Name)
	{
		return *Property(Name)->ContainerPtrToValuePtr<T>(Parms);
	}
	// Makes Variable the one the frame designates for the parameter.
	void Designate(const TCHAR* Name, void* Variable)
	{
		int32 Index = 0;
		for (TFieldIterator<FProperty> It(Function); It; ++It, ++Index)
		{
			if (It->GetFName() == FName(Name))
			{
				Designated[static_cast<size_t>(Index)] = Variable;
			}
		}
	}
	void Invoke(UObject* Context = nullptr)
	{
		InvokeInto(Context, Function->ReturnValueOffset == INDEX_NONE ? nullptr : Parms + Function->ReturnValueOffset);
	}
	void InvokeInto(UObject* Context, void* Result)
	{
		FFrame Stack(Context, Function, Parms, Designated.data());
		Function->Invoke(Context, Stack, Result);
	}
	template <class T>
	T& Result()
	{
		return *reinterpret_cast<T*>(Parms + Function->ReturnValueOffset);
	}

	UFunction* const Function;

private:
	uint8* const Parms;
	std::vector<void*> Designated;
};
