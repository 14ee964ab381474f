// Quillmere stand-in engine: fundamental types.
#pragma once

#include <cstddef>
#include <cstdint>

using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;

using SIZE_T = std::size_t;
using PTRINT = std::intptr_t;
using UPTRINT = std::uintptr_t;

// One UTF-16 code unit.
using TCHAR = char16_t;
// One byte of narrow text; plain char, so its signedness is the platform's.
using ANSICHAR = char;
// One byte of UTF-8 text: a character type of its own, unsigned.
using UTF8CHAR = char8_t;

#define TEXT(x) u##x
