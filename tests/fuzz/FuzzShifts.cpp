// Fuzzes the four integer shifts of QelUtils against a reference in 128-bit arithmetic.
//
// Input: up to 24 bytes, little-endian, missing bytes read as zero: a and b of the 32-bit shifts (4 bytes each),
// then a and b of the 64-bit shifts (8 bytes each). The reference takes the count as b modulo the width (the
// non-negative remainder), the left shift as a times 2^count reduced modulo 2^width, and the right shift as
// a divided by 2^count rounded towards negative infinity; UndefinedBehaviorSanitizer watches the shifts themselves.
#include "FuzzSupport.h"

#include "Qel_MathBlueprintLibrary.h"

namespace
{
using int128 = __int128;

template <typename IntType>
IntType ReadLittleEndian(const uint8*& Data, size_t& Size)
{
	uint64 Bits = 0;
	for (size_t Index = 0; Index < sizeof(IntType); ++Index)
	{
		const uint64 Byte = Size > 0 ? *Data++ : 0;
		Size -= Size > 0 ? 1 : 0;
		Bits |= Byte << (8 * Index);
	}
	return static_cast<IntType>(Bits);
}

int128 Count(int128 B, int32 Width)
{
	const int128 Remainder = B % Width;
	return Remainder < 0 ? Remainder + Width : Remainder;
}

// The value of the low Width bits of Value as a signed two's-complement number.
int128 Wrap(int128 Value, int32 Width)
{
	const int128 Modulus = static_cast<int128>(1) << Width;
	int128 Low = Value % Modulus;
	if (Low < 0)
	{
		Low += Modulus;
	}
	return Low >= Modulus / 2 ? Low - Modulus : Low;
}

int128 ReferenceLeftShift(int128 A, int128 B, int32 Width)
{
	// |A| < 2^63 and the count is below 64, so the product stays below 2^127.
	return Wrap(A * (static_cast<int128>(1) << Count(B, Width)), Width);
}

int128 ReferenceRightShift(int128 A, int128 B, int32 Width)
{
	const int128 Divisor = static_cast<int128>(1) << Count(B, Width);
	const int128 Quotient = A / Divisor;
	return A % Divisor < 0 ? Quotient - 1 : Quotient;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
	const int32 A32 = ReadLittleEndian<int32>(Data, Size);
	const int32 B32 = ReadLittleEndian<int32>(Data, Size);
	const int64 A64 = ReadLittleEndian<int64>(Data, Size);
	const int64 B64 = ReadLittleEndian<int64>(Data, Size);

	FUZZ_CHECK(UQel_MathBlueprintLibrary::LeftShift_Int32(A32, B32) == ReferenceLeftShift(A32, B32, 32),
			   "LeftShift_Int32");
	FUZZ_CHECK(UQel_MathBlueprintLibrary::RightShift_Int32(A32, B32) == ReferenceRightShift(A32, B32, 32),
			   "RightShift_Int32");
	FUZZ_CHECK(UQel_MathBlueprintLibrary::LeftShift_Int64(A64, B64) == ReferenceLeftShift(A64, B64, 64),
			   "LeftShift_Int64");
	FUZZ_CHECK(UQel_MathBlueprintLibrary::RightShift_Int64(A64, B64) == ReferenceRightShift(A64, B64, 64),
			   "RightShift_Int64");
	return 0;
}
