// Quillmere stand-in engine: conversion objects between UTF-16 engine text and UTF-8 bytes.
#pragma once

#include "CoreTypes.h"
#include "HAL/UnrealMemory.h"

// The UTF-8 form of UTF-16 text, zero-terminated. Every code unit given is converted, zero units included (each
// gives a zero byte): a surrogate pair becomes four bytes; an unpaired surrogate, U+FFFE and U+FFFF each become one
// '?'. Up to 128 bytes (terminator included) are held in place; longer results take one block from the engine heap.
class FTCHARToUTF8
{
public:
	// A zero-terminated source, converted up to its terminator; null gives an empty result.
	explicit FTCHARToUTF8(const TCHAR* Src);
	// Exactly SrcLen code units.
	FTCHARToUTF8(const TCHAR* Src, int32 SrcLen)
	{
		// A short source fits in place whatever it holds: a code unit takes three bytes at most.
		if (static_cast<int64>(SrcLen) * 3 < InlineBytes)
		{
			Ptr = InlineBuffer;
			Len = EncodeInPlace(Src, SrcLen);
		}
		else
		{
			InitLong(Src, SrcLen);
		}
	}
	~FTCHARToUTF8()
	{
		if (Ptr != InlineBuffer)
		{
			FMemory::Free(Ptr);
		}
	}

	FTCHARToUTF8(const FTCHARToUTF8&) = delete;
	FTCHARToUTF8& operator=(const FTCHARToUTF8&) = delete;

	const UTF8CHAR* Get() const { return Ptr; }
	// Bytes, without the terminator.
	int32 Length() const { return Len; }

private:
	// A source that may not fit in place.
	void InitLong(const TCHAR* Src, int32 SrcLen);
	// Converts into the inline buffer, which holds the result and its terminator; returns the byte count.
	int32 EncodeInPlace(const TCHAR* Src, int32 SrcLen);

	static constexpr int32 InlineBytes = 128;
	// The conversion works in blocks and may write this many bytes past a result that only just fits.
	static constexpr int32 InlineScratchBytes = 7;

	UTF8CHAR* Ptr;
	int32 Len;
	UTF8CHAR InlineBuffer[InlineBytes + InlineScratchBytes];
};

// The UTF-16 form of UTF-8 bytes, zero-terminated; each maximal invalid subsequence becomes one U+FFFD. Up to 128
// code units (terminator included) are held in place; longer results take one block from the engine heap.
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
