// RapidFuzz module: the UTF-8 bytes of an engine string, as the scorers read them.
#pragma once

#include "CoreMinimal.h"

#include <cstring>

// The UTF-8 byte string of an engine string: its text up to the first zero character. The engine's conversion
// object converts every code unit it is given, a zero unit into a zero byte, and no other unit yields one, so the
// bytes are cut at the first zero byte of the conversion. Up to 127 bytes (128 with the terminator) stay in the
// object's own buffer; longer texts take heap memory, released with the object.
//
// The same bytes are offered as signed and as unsigned 8-bit elements. Measures that order bytes (the token
// measures) must read them signed; Indel compares bytes only for equality, so either view gives the same results.
class FFuzzByteString
{
public:
	explicit FFuzzByteString(const FString& Text) : Converted(*Text, Text.Len()), Length(BytesToFirstZero(Text)) {}

	FFuzzByteString(const FFuzzByteString&) = delete;
	FFuzzByteString& operator=(const FFuzzByteString&) = delete;

	int32 Num() const { return Length; }

	const int8* SignedBegin() const { return reinterpret_cast<const int8*>(Converted.Get()); }
	const int8* SignedEnd() const { return SignedBegin() + Length; }
	const uint8* UnsignedBegin() const { return reinterpret_cast<const uint8*>(Converted.Get()); }
	const uint8* UnsignedEnd() const { return UnsignedBegin() + Length; }

private:
	// Only a text with a zero character of its own (short of the terminator) holds a zero byte, so the bytes, which
	// the conversion has only just written, are searched only then.
	int32 BytesToFirstZero(const FString& Text) const
	{
		int32 ZeroIndex = 0;
		if (!Text.FindChar(TEXT('\0'), ZeroIndex) || ZeroIndex >= Text.Len())
		{
			return Converted.Length();
		}
		const uint8* const Bytes = UnsignedBegin();
		return static_cast<int32>(static_cast<const uint8*>(std::memchr(Bytes, 0, Converted.Length())) - Bytes);
	}

	const FTCHARToUTF8 Converted;
	const int32 Length;
};
