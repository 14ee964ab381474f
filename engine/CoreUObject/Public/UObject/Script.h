// Quillmere stand-in engine: the signature of native thunks, which the script VM calls.
#pragma once

#include "CoreTypes.h"

class UObject;
struct FFrame;

#define RESULT_PARAM Z_Param__Result
#define RESULT_DECL void* const RESULT_PARAM

// A native thunk: reads its parameters from the frame, calls the C++ function and stores its result at
// Z_Param__Result (initialised storage of the result's type; unused when the function returns nothing).
using FNativeFuncPtr = void (*)(UObject* Context, FFrame& Stack, RESULT_DECL);

#define DECLARE_FUNCTION(func) static void func(UObject* Context, FFrame& Stack, RESULT_DECL)
#define DEFINE_FUNCTION(func)                                                                                          \
	void func([[maybe_unused]] UObject* Context, [[maybe_unused]] FFrame& Stack, [[maybe_unused]] RESULT_DECL)

// One row of a class's native-function table: the function's name and its thunk.
struct FNameNativePtrPair
{
	const TCHAR* Name;
	FNativeFuncPtr Pointer;
};
