// Quillmere stand-in engine: parsing helpers.
#include "Misc/Parse.h"

// Hexadecimal text becomes a number one digit at a time: HexNumber multiplies by 16 and adds
// HexDigit's value, so "1G2" gives 0x102 rather than an error.
int32 FParse::HexDigit(TCHAR Char)
{
	if (Char >= TEXT('0') && Char <= TEXT('9'))
	{
		return Char - TEXT('0');
	}
	if (Char >= TEXT('a') && Char <= TEXT('f'))
	{
		return Char - TEXT('a') + 10;
	}
	if (Char >= TEXT('A') && Char <= TEXT('F'))
	{
		return Char - TEXT('A') + 10;
	}
	return 0;
}

uint32 FParse::HexNumber(const TCHAR* HexString)
{
	uint32 Value = 0;
	if (HexString)
	{
		for (; *HexString; ++HexString)
		{
			Value = Value * 16u + static_cast<uint32>(HexDigit(*HexString));
		}
	}
	return Value;
}
