// Quillmere stand-in engine: bitwise operators for flag enumerations.
#pragma once

#include "CoreTypes.h"

// Gives an enumeration the operators it needs to act as a set of bits. Operands widen to uint64
// and the result is cast back, so one macro serves underlying types up to 64 bits; with uint8, ~1
// is cut back to 0xFE. Thus a value of 5 after "&= ~1" becomes 4. The result of & is still an
// Enum, so a scoped enumeration needs a comparison or cast before it can be a condition. Use the
// macro at namespace scope, beside the enumeration: there argument-dependent lookup finds the
// operators, whereas in a class body these two-operand forms would not compile.
#define ENUM_CLASS_FLAGS(Enum)                                                                                         \
	inline constexpr Enum operator|(Enum A, Enum B)                                                                    \
	{                                                                                                                  \
		return static_cast<Enum>(static_cast<uint64>(A) | static_cast<uint64>(B));                                     \
	}                                                                                                                  \
	inline constexpr Enum operator&(Enum A, Enum B)                                                                    \
	{                                                                                                                  \
		return static_cast<Enum>(static_cast<uint64>(A) & static_cast<uint64>(B));                                     \
	}                                                                                                                  \
	inline constexpr Enum operator~(Enum A)                                                                            \
	{                                                                                                                  \
		return static_cast<Enum>(~static_cast<uint64>(A));                                                             \
	}                                                                                                                  \
	inline Enum& operator|=(Enum& A, Enum B)                                                                           \
	{                                                                                                                  \
		return A = A | B;                                                                                              \
	}                                                                                                                  \
	inline Enum& operator&=(Enum& A, Enum B)                                                                           \
	{                                                                                                                  \
		return A = A & B;                                                                                              \
	}
