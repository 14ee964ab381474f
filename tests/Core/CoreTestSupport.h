// Shared helpers of the core tests.
#pragma once

#include "CoreMinimal.h"
#include "EngineHeapTest.h"
#include "Utf8Text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

inline void PrintTo(const FString& Str, std::ostream* Os)
{
	*Os << '"' << ToUtf8(Str) << "\" (Len " << Str.Len() << ')';
}
