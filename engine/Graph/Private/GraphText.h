// Quillmere stand-in engine: text helpers of the graph runner.
#pragma once

#include "CoreMinimal.h"

#include <string>
#include <string_view>

namespace UE::Graph::Private
{
// The UTF-8 form of an engine string, for messages and for comparing reflected names with the graph's text.
std::string ToUtf8(const FString& Text);

// Whether a reflected name and a name from the graph file are the same name. Names compare as FNames do, ASCII
// letter case aside, but without interning the graph's text.
bool NameMatches(const FString& Name, std::string_view Text);

// Text from the graph file in double quotes, with quotes, backslashes and control characters escaped as JSON
// does, for messages.
std::string Quoted(std::string_view Text);

// Appends Len UTF-16 code units as a JSON string: valid UTF-16 as UTF-8, an unpaired surrogate as \uXXXX, quotes,
// backslashes and control characters (the zero code unit included) escaped.
void AppendJsonString(const TCHAR* Chars, int32 Len, std::string& Out);
} // namespace UE::Graph::Private
