// Quillmere stand-in engine: the conversions behind FTCHARToUTF8 and FUTF8ToTCHAR, as free functions that write
// into a caller's buffer. Internal to the engine: the real engine offers only the conversion objects.
#pragma once

#include "CoreTypes.h"

namespace StringConv
{
// Upper bound of UTF-8 bytes that TCHARToUTF8 writes per source code unit (a code unit below U+10000 takes at most
// three bytes; a surrogate pair takes four for its two units; a replacement '?' takes one).
inline constexpr int32 MaxUTF8BytesPerTCHAR = 3;

// Bytes past its result that TCHARToUTF8 may overwrite as scratch (it converts eight code units at a time).
inline constexpr int32 MaxUTF8ScratchBytes = 7;

// Converts all SrcLen code units of Src (zero units included, each giving a zero byte) into Dest and returns the
// number of bytes written; writes no terminator. A surrogate pair becomes four bytes; an unpaired surrogate,
// U+FFFE and U+FFFF each become one '?'. Dest must hold SrcLen * MaxUTF8BytesPerTCHAR bytes, or
// UTF8Length + MaxUTF8ScratchBytes when that is less: the bytes after the result may be overwritten up to either
// bound, never beyond. Allocates nothing.
int32 TCHARToUTF8(UTF8CHAR* Dest, const TCHAR* Src, int32 SrcLen);

// The number of bytes TCHARToUTF8 would write for the same source.
int32 UTF8Length(const TCHAR* Src, int32 SrcLen);

// Converts all SrcLen bytes of Src (zero bytes included, each giving a zero code unit) into Dest and returns the
// number of code units written; writes no terminator. Each maximal invalid subsequence becomes one U+FFFD.
// Dest must hold SrcLen code units (no byte yields more than one code unit).
int32 UTF8ToTCHAR(TCHAR* Dest, const ANSICHAR* Src, int32 SrcLen);

// The number of code units UTF8ToTCHAR would write for the same source.
int32 TCHARLength(const ANSICHAR* Src, int32 SrcLen);

// Code units before the first zero code unit (0 for null).
int32 Strlen(const TCHAR* Str);
} // namespace StringConv
