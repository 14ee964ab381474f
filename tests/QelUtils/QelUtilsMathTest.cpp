// Quillmere tests: the integer shifts of QelUtils, called through their thunks.

#include "QelUtilsTestCalls.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

namespace
{

// Checks four integer shifts in two ways: a table of stated edge cases, and a sweep of many values
// and counts against a reference worked out in 128-bit arithmetic. Both tests go through
// CallShift, which takes and returns int64 so that one loop can drive the 32-bit and 64-bit
// functions alike. The sweep narrows its counts for the 32-bit functions before calling, since the
// function and the reference must see the same count. ShiftName serves only to label failures.
constexpr int64 Pow2(int32 Exponent)
{
	// Shifting the unsigned type keeps an exponent of 63 from overflowing a signed value; the
	// exponent must lie in 0 to 63.
	return static_cast<int64>(uint64{1} << Exponent);
}

constexpr int32 Int32Min = std::numeric_limits<int32>::min();
constexpr int32 Int32Max = std::numeric_limits<int32>::max();
constexpr int64 Int64Min = std::numeric_limits<int64>::min();
constexpr int64 Int64Max = std::numeric_limits<int64>::max();

enum class EShift
{
	Left32,
	Left64,
	Right32,
	Right64,
};

// For the 32-bit functions A and B must already fit in int32, since the casts silently drop the
// upper bits. Their results are sign-extended on return, so Int32Min comes back as -2147483648 and
// not as 2147483648.
int64 CallShift(EShift Shift, int64 A, int64 B)
{
	switch (Shift)
	{
		case EShift::Left32:
			return QelTest::LeftShift_Int32(static_cast<int32>(A), static_cast<int32>(B));
		case EShift::Left64:
			return QelTest::LeftShift_Int64(A, B);
		case EShift::Right32:
			return QelTest::RightShift_Int32(static_cast<int32>(A), static_cast<int32>(B));
		case EShift::Right64:
			return QelTest::RightShift_Int64(A, B);
	}
	// Reached only with a value that is no enumerator.
	return 0;
}

const char* ShiftName(EShift Shift)
{
	switch (Shift)
	{
		case EShift::Left32:
			return "LeftShift_Int32";
		case EShift::Left64:
			return "LeftShift_Int64";
		case EShift::Right32:
			return "RightShift_Int32";
		case EShift::Right64:
			return "RightShift_Int64";
	}
	return "?";
}

// Expected is 64 bits wide for both widths, so a 32-bit result is stated as its sign-extended
// value.
struct FShiftCase
{
	EShift Shift;
	int64 A;
	int64 B;
	int64 Expected;
};

TEST(Shifts, EdgeCases_GiveTheStatedResults)
{
	// clang-format off
	const FShiftCase Cases[] = {
		// The count is taken modulo 32, its sign included.
		{EShift::Left32, 1, 31, Int32Min},
		{EShift::Left32, 1, 32, 1},
		{EShift::Left32, 1, 33, 2},
		{EShift::Left32, 1, -1, Int32Min},
		{EShift::Left32, 5, -31, 10},
		{EShift::Left32, 1, Int32Min, 1},
		// Bits past the top are lost; the top bit becomes the sign.
		{EShift::Left32, Pow2(30), 1, Int32Min},
		{EShift::Left32, Pow2(30), 2, 0},
		{EShift::Left32, 3, 31, Int32Min},
		{EShift::Left32, -1, 4, -16},
		{EShift::Left32, Int32Min, 1, 0},
		{EShift::Left32, 7, 0, 7},

		// Arithmetic right shift rounds towards negative infinity.
		{EShift::Right32, -8, 1, -4},
		{EShift::Right32, -7, 1, -4},
		{EShift::Right32, 7, 1, 3},
		{EShift::Right32, -1, 1, -1},
		{EShift::Right32, -1, 31, -1},
		{EShift::Right32, -1, -1, -1},
		{EShift::Right32, Int32Min, 31, -1},
		{EShift::Right32, Int32Max, 31, 0},
		{EShift::Right32, 8, 32, 8},
		{EShift::Right32, 5, 33, 2},
		{EShift::Right32, 5, -31, 2},

		// The 64-bit count is taken modulo 64, not 32.
		{EShift::Left64, 1, 63, Int64Min},
		{EShift::Left64, 1, 64, 1},
		{EShift::Left64, 1, 32, Pow2(32)},
		{EShift::Left64, 1, Pow2(32) + 1, 2},
		{EShift::Left64, 1, -1, Int64Min},
		{EShift::Left64, -1, 4, -16},
		{EShift::Left64, 1, Int64Min, 1},

		{EShift::Right64, Int64Min, 63, -1},
		{EShift::Right64, Int64Min, 1, -Pow2(62)},
		{EShift::Right64, Pow2(40), 32, Pow2(8)},
		{EShift::Right64, Int64Max, 64, Int64Max},
		{EShift::Right64, Int64Min, 64, Int64Min},
		{EShift::Right64, -5, 64, -5},
		{EShift::Right64, -1, 63, -1},
		{EShift::Right64, -1, Int64Max, -1},
		{EShift::Right64, -7, 1, -4},
	};
	// clang-format on
	for (const FShiftCase& Case : Cases)
	{
		EXPECT_EQ(CallShift(Case.Shift, Case.A, Case.B), Case.Expected)
			<< ShiftName(Case.Shift) << "(" << Case.A << ", " << Case.B << ")";
	}
}

// The stated results in arithmetic twice as wide: a times 2^count reduced to the low W bits, and a divided by
// 2^count rounded down, with the count the non-negative remainder of b modulo W.
using int128 = __int128;

int64 ReferenceShift(EShift Shift, int64 A, int64 B)
{
	const bool bWide = Shift == EShift::Left64 || Shift == EShift::Right64;
	const int64 Width = bWide ? 64 : 32;
	// The remainder takes the sign of B, so Width is added and the sum reduced again: for B = -31
	// and Width = 32 this is (-31 + 32) % 32 = 1. The first reduction also keeps the addition from
	// overflowing for Int64Max.
	const int64 Count = (B % Width + Width) % Width;
	const int128 Scale = int128{1} << Count;
	if (Shift == EShift::Left32 || Shift == EShift::Left64)
	{
		// Cannot overflow: A is at most 2^63 in magnitude and Scale at most 2^63, giving 2^126.
		const int128 Product = int128{A} * Scale;
		const unsigned __int128 Low =
			static_cast<unsigned __int128>(Product) & (bWide ? ~uint64{0} : uint64{0xFFFFFFFF});
		// Reads the low bits as a signed number of Width bits. For -1 shifted left by 4 in 32
		// bits, Low is 4294967280, which is at least 2^31, so 2^32 is taken off and -16 remains.
		const int128 Signed = Low >= (static_cast<unsigned __int128>(1) << (Width - 1))
								  ? static_cast<int128>(Low) - (int128{1} << Width)
								  : static_cast<int128>(Low);
		return static_cast<int64>(Signed);
	}
	int128 Quotient = int128{A} / Scale;
	// Division truncates towards zero, so an inexact negative quotient is one too high: -7 / 2
	// gives -3, and the step down gives -4.
	if (int128{A} % Scale != 0 && A < 0)
	{
		--Quotient;
	}
	return static_cast<int64>(Quotient);
}

TEST(Shifts, ManyInputs_MatchWideReference)
{
	std::vector<int64> Values32 = {
		0, 1, -1, 2, -2, 3, 5, -7, Int32Min, Int32Max, Int32Min + 1, Int32Max - 1, 0x55555555, -0x55555556};
	std::vector<int64> Values64 = {
		0, 1, -1, 3, -7, Int64Min, Int64Max, Int64Min + 1, Int32Min, Int32Max, 0x5555555555555555, Pow2(32), -Pow2(32)};
	std::vector<int64> Counts;
	for (int64 Count = -130; Count <= 130; ++Count)
	{
		Counts.push_back(Count);
	}
	// The list needs one element type to be deduced, hence int64{...} around the 32-bit limits.
	for (int64 Count :
		 {Int64Min, Int64Min + 1, Int64Max, Pow2(32), Pow2(32) + 33, -Pow2(32) - 1, int64{Int32Min}, int64{Int32Max}})
	{
		Counts.push_back(Count);
	}

	// The fixed seed gives the same inputs on each run, so a failure can be repeated.
	std::mt19937_64 Random(2102);
	for (int32 Index = 0; Index < 64; ++Index)
	{
		const int64 Value = static_cast<int64>(Random());
		Values64.push_back(Value);
		Values32.push_back(static_cast<int32>(static_cast<uint32>(Value)));
		Counts.push_back(static_cast<int64>(Random()));
	}

	for (EShift Shift : {EShift::Left32, EShift::Left64, EShift::Right32, EShift::Right64})
	{
		const bool bWide = Shift == EShift::Left64 || Shift == EShift::Right64;
		for (int64 A : bWide ? Values64 : Values32)
		{
			for (int64 B : Counts)
			{
				// A 32-bit function only ever sees a 32-bit count.
				const int64 Count = bWide ? B : static_cast<int32>(static_cast<uint32>(static_cast<uint64>(B)));
				// Stops at the first mismatch, as the sweep makes over a hundred thousand
				// comparisons.
				ASSERT_EQ(CallShift(Shift, A, Count), ReferenceShift(Shift, A, Count))
					<< ShiftName(Shift) << "(" << A << ", " << Count << ")";
			}
		}
	}
}

} // namespace
