// Test support: engine strings as UTF-8 standard strings and back, through the engine's conversion objects.
#pragma once

#include "CoreMinimal.h"

#include <string>
#include <string_view>

// Every code unit of the text, zero units included (each gives a zero byte).
inline std::string ToUtf8(const FString& Text)
{
	const FTCHARToUTF8 Conv(*Text, Text.Len());
	return std::string(reinterpret_cast<const char*>(Conv.Get()), static_cast<size_t>(Conv.Length()));
}

// Every byte of the text, zero bytes included (each gives a zero code unit).
inline FString FromUtf8(std::string_view Text)
{
	const FUTF8ToTCHAR Conv(Text.data(), static_cast<int32>(Text.size()));
	return FString(Conv.Length(), Conv.Get());
}
