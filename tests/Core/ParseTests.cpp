/*
 * Runs FParse::HexNumber over a table of texts, one named test for each row.
 */
#include "CoreTestSupport.h"

namespace
{
struct FHexCase
{
	const char* Name;
	const TCHAR* Text;
	uint32 Expected;
};

void PrintTo(const FHexCase& Case, std::ostream* Os)
{
	*Os << Case.Name;
}

class FHexNumberTest : public testing::TestWithParam<FHexCase>
{
};

TEST_P(FHexNumberTest, ParsesDigitsAndCountsOthersAsZero)
{
	EXPECT_EQ(FParse::HexNumber(GetParam().Text), GetParam().Expected);
}

// Each character shifts the result left by four bits and adds its value, or zero if it is no hex
// digit: "4g" gives 4, then 0x40. A ninth digit pushes the first out of the 32 bits. The literal
// in StopsAtZero is split because "\042" would be read as one octal escape.
INSTANTIATE_TEST_SUITE_P(
	Cases, FHexNumberTest,
	testing::Values(FHexCase{"Empty", TEXT(""), 0u}, FHexCase{"Null", nullptr, 0u},
					FHexCase{"Decimal", TEXT("0123456789"), 0x23456789u}, FHexCase{"Lower", TEXT("abcdef"), 0xABCDEFu},
					FHexCase{"Upper", TEXT("ABCDEF"), 0xABCDEFu}, FHexCase{"Mixed", TEXT("dEaDbEeF"), 0xDEADBEEFu},
					FHexCase{"NonDigitLast", TEXT("4g"), 0x40u}, FHexCase{"NonDigitFirst", TEXT("g4"), 0x04u},
					FHexCase{"OnlyNonDigits", TEXT("zz"), 0u}, FHexCase{"PrefixIsNotSkipped", TEXT("0x1F"), 0x001Fu},
					FHexCase{"NonAscii", TEXT("\u00e91"), 0x01u}, FHexCase{"Max", TEXT("FFFFFFFF"), 0xFFFFFFFFu},
					FHexCase{"NineDigitsShiftOut", TEXT("123456789"), 0x23456789u},
					FHexCase{"StopsAtZero",
							 TEXT("41\0"
								  "42"),
							 0x41u}),
	[](const testing::TestParamInfo<FHexCase>& Info) { return std::string(Info.param.Name); });
} // namespace
