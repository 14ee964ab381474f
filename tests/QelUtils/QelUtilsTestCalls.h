// Quillmere tests: calling the QelUtils functions the way graphs do, through their native thunks.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Qel_MathBlueprintLibrary.h"
#include "Qel_NetBlueprintLibrary.h"
#include "Qel_StringBlueprintLibrary.h"
#include "UObject/Class.h"
#include "UObject/Stack.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace QelTest
{

// Keeps zero code units, which FString(const TCHAR*) would stop at.
inline FString MakeString(std::u16string_view Text)
{
	return FString(static_cast<int32>(Text.size()), Text.data());
}

inline std::u16string ToU16(const FString& String)
{
	return std::u16string(*String, String.Len());
}

// One call as the script VM makes it: a parameter block laid out and constructed by the function, inputs written
// at their parameters' offsets, a frame over the block that designates no variables, the call made on the class
// default object, and the result stored in the block's result slot.
class FThunkCall
{
public:
	FThunkCall(UClass* Class, const TCHAR* FunctionName)
		: Context(Class->GetDefaultObject()), Function(Class->FindFunctionByName(FName(FunctionName)))
	{
		if (!Function)
		{
			ADD_FAILURE() << "no function " << testing::PrintToString(std::u16string(FunctionName));
			return;
		}
		Parms = static_cast<uint8*>(FMemory::Malloc(Function->ParmsSize, Function->GetMinAlignment()));
		Function->InitializeStruct(Parms);
	}

	~FThunkCall()
	{
		if (Parms)
		{
			Function->DestroyStruct(Parms);
			FMemory::Free(Parms);
		}
	}

	FThunkCall(const FThunkCall&) = delete;
	FThunkCall& operator=(const FThunkCall&) = delete;

	template <class T>
	FThunkCall& Arg(const TCHAR* ParmName, const T& Value)
	{
		FProperty* Parm = Parms ? Function->FindPropertyByName(FName(ParmName)) : nullptr;
		if (!Parm || Parm->GetSize() != static_cast<int32>(sizeof(T)))
		{
			ADD_FAILURE() << "no parameter " << testing::PrintToString(std::u16string(ParmName)) << " of that size";
			return *this;
		}
		*Parm->ContainerPtrToValuePtr<T>(Parms) = Value;
		return *this;
	}

	template <class T>
	T Invoke()
	{
		FProperty* Result = Parms ? Function->GetReturnProperty() : nullptr;
		if (!Result || Result->GetSize() != static_cast<int32>(sizeof(T)))
		{
			ADD_FAILURE() << "no result of that size";
			return T();
		}
		FFrame Stack(Context, Function, Parms);
		T* ResultValue = Result->ContainerPtrToValuePtr<T>(Parms);
		Function->Invoke(Context, Stack, ResultValue);
		return std::move(*ResultValue);
	}

private:
	UObject* Context;
	UFunction* Function;
	uint8* Parms = nullptr;
};

inline FString StringConstant(const TCHAR* FunctionName)
{
	return FThunkCall(UQel_StringBlueprintLibrary::StaticClass(), FunctionName).Invoke<FString>();
}
inline FString CarriageReturn()
{
	return StringConstant(TEXT("CarriageReturn"));
}
inline FString NewLine()
{
	return StringConstant(TEXT("NewLine"));
}
inline FString Space()
{
	return StringConstant(TEXT("Space"));
}
inline FString Tab()
{
	return StringConstant(TEXT("Tab"));
}

inline FString EscapeToString(const FString& InputString)
{
	return FThunkCall(UQel_StringBlueprintLibrary::StaticClass(), TEXT("EscapeToString"))
		.Arg(TEXT("InputString"), InputString)
		.Invoke<FString>();
}

inline TArray<FString> Slice(const FString& InputString, int32 Length)
{
	return FThunkCall(UQel_StringBlueprintLibrary::StaticClass(), TEXT("Slice"))
		.Arg(TEXT("InputString"), InputString)
		.Arg(TEXT("Length"), Length)
		.Invoke<TArray<FString>>();
}

template <class T>
T Shift(const TCHAR* FunctionName, T A, T B)
{
	return FThunkCall(UQel_MathBlueprintLibrary::StaticClass(), FunctionName)
		.Arg(TEXT("a"), A)
		.Arg(TEXT("b"), B)
		.template Invoke<T>();
}
inline int32 LeftShift_Int32(int32 A, int32 B)
{
	return Shift(TEXT("LeftShift_Int32"), A, B);
}
inline int64 LeftShift_Int64(int64 A, int64 B)
{
	return Shift(TEXT("LeftShift_Int64"), A, B);
}
inline int32 RightShift_Int32(int32 A, int32 B)
{
	return Shift(TEXT("RightShift_Int32"), A, B);
}
inline int64 RightShift_Int64(int64 A, int64 B)
{
	return Shift(TEXT("RightShift_Int64"), A, B);
}

// The result as the byte the thunk stores.
inline uint8 GetNetMode(AActor* InActor)
{
	return FThunkCall(UQel_NetBlueprintLibrary::StaticClass(), TEXT("GetNetMode"))
		.Arg(TEXT("InActor"), static_cast<UObject*>(InActor))
		.Invoke<uint8>();
}

inline bool HasClientNetMode(AActor* InActor)
{
	return FThunkCall(UQel_NetBlueprintLibrary::StaticClass(), TEXT("HasClientNetMode"))
		.Arg(TEXT("InActor"), static_cast<UObject*>(InActor))
		.Invoke<bool>();
}

} // namespace QelTest
