// RapidFuzz module: the UTF-8 bytes of an engine string, as the scorers read them.
#pragma once

#include "CoreMinimal.h"

// The UTF-8 byte string of an engine string: its text up to the first zero code unit, converted by the engine's
// conversion (which never yields a zero byte, so the bytes also end at the first zero byte). Short texts stay in
// place; one object can be reassigned for many strings, and its storage only ever grows, so a search converts its
// candidates without touching the heap once the storage fits them.
//
// The same bytes are offered as signed and as unsigned 8-bit elements. Measures that order bytes (the token
// measures) must read them signed; Indel compares bytes only for equality, so either view gives the same results.
class FFuzzByteString
{
public:
	FFuzzByteString() = default;
	explicit FFuzzByteString(const FString& Text) { Assign(Text); }
	~FFuzzByteString() { ReleaseHeap(); }

	FFuzzByteString(const FFuzzByteString&) = delete;
	FFuzzByteString& operator=(const FFuzzByteString&) = delete;

	void Assign(const FString& Text)
	{
		const int32 SourceLength = Text.Len();
		if (static_cast<int64>(SourceLength) * StringConv::MaxUTF8BytesPerTCHAR > Capacity)
		{
			// Sized by the exact byte count (plus the conversion's scratch bytes), so long mostly-ASCII texts still
			// fit in place.
			const int32 Needed = StringConv::UTF8Length(*Text, SourceLength) + StringConv::MaxUTF8ScratchBytes;
			if (Needed > Capacity)
			{
				Grow(Needed);
			}
		}
		Length = StringConv::TCHARToUTF8(Bytes, *Text, SourceLength);
	}

	int32 Num() const { return Length; }

	const int8* SignedBegin() const { return reinterpret_cast<const int8*>(Bytes); }
	const int8* SignedEnd() const { return SignedBegin() + Length; }
	const uint8* UnsignedBegin() const { return reinterpret_cast<const uint8*>(Bytes); }
	const uint8* UnsignedEnd() const { return UnsignedBegin() + Length; }

private:
	static constexpr int32 InlineCapacity = 256;

	void Grow(int32 Needed)
	{
		// Geometric growth keeps a search over ever longer candidates to a few allocations.
		const int64 Doubled = static_cast<int64>(Capacity) * 2;
		const int32 NewCapacity = Doubled > Needed && Doubled <= INT32_MAX ? static_cast<int32>(Doubled) : Needed;
		ReleaseHeap();
		Capacity = NewCapacity;
		Bytes = static_cast<ANSICHAR*>(FMemory::Malloc(static_cast<SIZE_T>(Capacity)));
	}

	void ReleaseHeap()
	{
		if (Bytes != InlineBytes)
		{
			FMemory::Free(Bytes);
			Bytes = InlineBytes;
			Capacity = InlineCapacity;
		}
	}

	ANSICHAR* Bytes = InlineBytes;
	int32 Capacity = InlineCapacity;
	int32 Length = 0;
	ANSICHAR InlineBytes[InlineCapacity];
};
