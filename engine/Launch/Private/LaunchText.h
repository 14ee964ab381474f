// Quillmere stand-in engine: text helpers shared by the launch's sources.
#pragma once

#include "CoreTypes.h"
#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"

#include <string>

namespace UE::Launch::Private
{
// Joins engine strings and zero-terminated texts into one string.
template <typename... ArgTypes>
FString Concat(const ArgTypes&... Args)
{
	FString Result;
	(Result += ... += Args);
	return Result;
}

inline FString FromUtf8(const ANSICHAR* Text)
{
	const FUTF8ToTCHAR Conv(Text);
	return FString(Conv.Length(), Conv.Get());
}

inline std::string ToUtf8(const FString& Text)
{
	const FTCHARToUTF8 Conv(*Text, Text.Len());
	return std::string(reinterpret_cast<const char*>(Conv.Get()), static_cast<SIZE_T>(Conv.Length()));
}
} // namespace UE::Launch::Private
