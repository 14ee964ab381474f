// Quillmere stand-in engine: conversions between UTF-16 engine text and UTF-8 bytes.
#pragma once

#include "CoreTypes.h"

namespace StringConv
{
// Upper bound of UTF-8 bytes that TCHARToUTF8 writes per source code unit (a code unit below U+10000 takes at most
// three bytes; a surrogate pair takes four for its two units; a replacement '?' takes one).
inline constexpr int32 MaxUTF8BytesPerTCHAR = 3;

// Bytes past its result that TCHARToUTF8 may overwrite as scratch (it converts eight code units at a time).
inline constexpr int32 MaxUTF8ScratchBytes = 7;

// Converts Src[0, SrcLen) up to its first zero code unit into Dest and returns the number of bytes converted;
// writes no terminator. A surrogate pair becomes four bytes; an unpaired surrogate, U+FFFE and U+FFFF each become
// one '?'. Dest must hold SrcLen * MaxUTF8BytesPerTCHAR bytes, or UTF8Length + MaxUTF8ScratchBytes when that is
// less: the bytes after the result may be overwritten up to either bound, never beyond. Allocates nothing, so one
// buffer can serve many strings.
int32 TCHARToUTF8(ANSICHAR* Dest, const TCHAR* Src, int32 SrcLen);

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

// The UTF-8 form of a UTF-16 text, as TCHARToUTF8 converts it, zero-terminated. Up to 128 bytes (terminator
// included) are held in place; longer results take one block from the engine heap.
class FTCHARToUTF8
{
public:
	// A zero-terminated source; null gives an empty result.
	explicit FTCHARToUTF8(const TCHAR* Src);
	// SrcLen code units, of which only those before the first zero code unit are converted.
	FTCHARToUTF8(const TCHAR* Src, int32 SrcLen);
	~FTCHARToUTF8();

	FTCHARToUTF8(const FTCHARToUTF8&) = delete;
	FTCHARToUTF8& operator=(const FTCHARToUTF8&) = delete;

	const ANSICHAR* Get() const { return Ptr; }
	// Bytes, without the terminator.
	int32 Length() const { return Len; }

private:
	void Init(const TCHAR* Src, int32 SrcLen);

	static constexpr int32 InlineBytes = 128;

	ANSICHAR* Ptr;
	int32 Len;
	// Room for the conversion's scratch bytes past a result that only just fits.
	ANSICHAR InlineBuffer[InlineBytes + StringConv::MaxUTF8ScratchBytes];
};

// The UTF-16 form of UTF-8 bytes, as UTF8ToTCHAR converts them, zero-terminated. Up to 128 code units (terminator
// included) are held in place; longer results take one block from the engine heap.
class FUTF8ToTCHAR
{
public:
	// A zero-terminated source; null gives an empty result.
	explicit FUTF8ToTCHAR(const ANSICHAR* Src);
	// Exactly SrcLen bytes, zero bytes included: FString(Conv.Length(), Conv.Get()) keeps them.
	FUTF8ToTCHAR(const ANSICHAR* Src, int32 SrcLen);
	~FUTF8ToTCHAR();

	FUTF8ToTCHAR(const FUTF8ToTCHAR&) = delete;
	FUTF8ToTCHAR& operator=(const FUTF8ToTCHAR&) = delete;

	const TCHAR* Get() const { return Ptr; }
	// Code units, without the terminator.
	int32 Length() const { return Len; }

private:
	void Init(const ANSICHAR* Src, int32 SrcLen);

	static constexpr int32 InlineUnits = 128;

	TCHAR* Ptr;
	int32 Len;
	TCHAR InlineBuffer[InlineUnits];
};
