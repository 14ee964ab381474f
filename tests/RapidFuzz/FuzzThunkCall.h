// Calls a function of UFuzzBlueprintLibrary through its native thunk, the way a graph node does.
#pragma once

#include "CoreMinimal.h"
#include "FuzzBlueprintLibrary.h"
#include "UObject/Stack.h"
#include "UObject/UnrealType.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

// The function's parameter block, constructed as the engine lays it out, and one designated variable (or none)
// per parameter. Fill inputs with Value, designate variables for reference and output parameters with Designate,
// then Invoke; each Invoke makes a fresh frame, so one call object can run many times.
class FFuzzThunkCall
{
public:
	explicit FFuzzThunkCall(const char* FunctionName, UObject* InObject = nullptr) : Object(InObject)
	{
		Function = UFuzzBlueprintLibrary::StaticClass()->FindFunctionByName(FName(ToEngine(FunctionName)));
		if (!Function)
		{
			Fail("no such function", FunctionName);
		}
		Block = static_cast<uint8*>(FMemory::Malloc(static_cast<SIZE_T>(Function->ParmsSize ? Function->ParmsSize : 1),
													static_cast<uint32>(Function->GetMinAlignment())));
		Function->InitializeStruct(Block);
		Designated.assign(static_cast<size_t>(Function->NumParms), nullptr);
	}

	~FFuzzThunkCall()
	{
		Function->DestroyStruct(Block);
		FMemory::Free(Block);
	}

	FFuzzThunkCall(const FFuzzThunkCall&) = delete;
	FFuzzThunkCall& operator=(const FFuzzThunkCall&) = delete;

	// The parameter's value in the block.
	template <typename T>
	T& Value(const char* ParamName)
	{
		return *FindParm(ParamName)->template ContainerPtrToValuePtr<T>(Block);
	}

	// The variable that the frame designates for a reference or output parameter.
	void Designate(const char* ParamName, void* Variable)
	{
		FindParm(ParamName);
		Designated[static_cast<size_t>(FoundIndex)] = Variable;
	}

	void Invoke()
	{
		FFrame Frame(Object, Function, Block, Designated.data());
		Function->Invoke(Object, Frame, Block + Function->ReturnValueOffset);
	}

	template <typename T>
	T& ReturnValue()
	{
		return *reinterpret_cast<T*>(Block + Function->ReturnValueOffset);
	}

	UFunction* GetFunction() const { return Function; }

private:
	static FString ToEngine(const char* Ascii)
	{
		FString Out;
		for (const char* Char = Ascii; *Char; ++Char)
		{
			Out.AppendChar(static_cast<TCHAR>(*Char));
		}
		return Out;
	}

	[[noreturn]] static void Fail(const char* What, const char* Name)
	{
		std::fprintf(stderr, "FFuzzThunkCall: %s: %s\n", What, Name);
		std::abort();
	}

	FProperty* FindParm(const char* ParamName)
	{
		const FName Wanted(ToEngine(ParamName));
		FoundIndex = 0;
		for (TFieldIterator<FProperty> It(Function); It; ++It, ++FoundIndex)
		{
			if (It->GetFName() == Wanted)
			{
				return *It;
			}
		}
		Fail("no such parameter", ParamName);
	}

	UObject* Object;
	UFunction* Function = nullptr;
	uint8* Block = nullptr;
	std::vector<void*> Designated;
	int32 FoundIndex = 0;
};
