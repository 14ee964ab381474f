// Quillmere stand-in engine: parsing helpers.
#pragma once

#include "CoreTypes.h"

struct FParse
{
	// 0-15 for 0-9, a-f and A-F; 0 for every other code unit.
	static int32 HexDigit(TCHAR Char);
	// The code units up to the first zero code unit as hexadecimal digits (others count as 0), most significant
	// first, in unsigned 32-bit arithmetic (digits beyond the eighth shift the first ones out). Null gives 0.
	static uint32 HexNumber(const TCHAR* HexString);
};
