// Shared helpers of the core tests.
#pragma once

#include "CoreMinimal.h"
#include "EngineHeapTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

inline std::string ToUtf8(const FString& Str)
{
	const FTCHARToUTF8 Conv(*Str, Str.Len());
	return std::string(Conv.Get(), static_cast<size_t>(Conv.Length()));
}

inline void PrintTo(const FString& Str, std::ostream* Os)
{
	*Os << '"' << ToUtf8(Str) << "\" (Len " << Str.Len() << ')';
}

