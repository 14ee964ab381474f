// Quillmere stand-in engine: interned names.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

// An interned name. Names that differ only in the case of ASCII letters are the same name, displayed as first
// spelled. The empty text and "None" (any case) give NAME_None. Usable during static initialisation: the name
// table is created on first use and never destroyed. The table lives outside the engine heap, so interning a name
// does not show in FMemory's counters.
class FName
{
public:
	constexpr FName() = default;
	// Text up to the first zero code unit; null gives NAME_None.
	FName(const TCHAR* Name);
	FName(const FString& Name);

	FString ToString() const;
	bool IsNone() const { return Index == 0; }

	bool operator==(FName Other) const { return Index == Other.Index; }

	friend uint32 GetTypeHash(FName Name) { return static_cast<uint32>(Name.Index); }

private:
	int32 Index = 0;
};

inline constexpr FName NAME_None;
