/*
 * Checks the text that formatFixed gives for a number in a given format, and the rounding of
 * halves by roundHalfToEven. A table of cases feeds one parameterized test, so a row added to the
 * table becomes a test of its own. The table is compared with a point as the separator; the comma
 * has its own test, in both the fixed and the exponent form.
 */
#include "report/format_fixed.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    double value;
    // precision caps the significant digits that are kept, and digits sets the decimals that are
    // printed. With 5 and 3, 1234.5678 keeps 1234.6 and is filled up with a zero pair to 1234.600.
    int precision;
    int digits;
    const char* text;
};

class FormatFixedTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatFixedTest, GivesTheReportText)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatFixed(c.value, c.precision, c.digits, '.'), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatFixedTest,
    testing::Values(
        // The reference results of the number format.
        FormatCase{12, 5, 3, "12.000"}, FormatCase{123.456, 5, 3, "123.460"},
        FormatCase{1234.5678, 5, 3, "1234.600"}, FormatCase{12345.678, 5, 3, "12346.000"},
        FormatCase{123456.7, 5, 3, "1.2346E5"}, FormatCase{99999.96, 5, 1, "1E5"},
        FormatCase{2.25, 5, 1, "2.3"}, FormatCase{0.125, 5, 2, "0.13"}, FormatCase{-3.25, 5, 1, "-3.3"},
        FormatCase{0.04, 5, 1, "0.0"}, FormatCase{0.06, 5, 1, "0.1"}, FormatCase{-0.04, 5, 1, "0.0"},
        FormatCase{0.000706, 5, 5, "0.00071"}, FormatCase{0.0123456789, 8, 6, "0.012346"},
        // Zero, no decimals, a carry that lengthens the integer part, tiny and large values.
        FormatCase{0, 5, 3, "0.000"}, FormatCase{-0.0, 5, 1, "0.0"}, FormatCase{0, 5, 0, "0"},
        FormatCase{7.5, 5, 0, "8"}, FormatCase{9.9996, 5, 3, "10.000"}, FormatCase{999.96, 5, 1, "1000.0"},
        FormatCase{1e-30, 5, 3, "0.000"}, FormatCase{123456, 5, 1, "1.2346E5"},
        FormatCase{1e20, 5, 3, "1E20"}, FormatCase{-123456.7, 5, 3, "-1.2346E5"},
        FormatCase{0.00066874, 8, 6, "0.000669"}, FormatCase{0.0005, 5, 3, "0.001"},
        FormatCase{0.0004999, 5, 3, "0.000"},
        // The kept digits come from the 18 significant digits of the double: 0.285 is
        // 0.284999999999999976, and 1.0000000000000002 is 1.00000000000000022.
        FormatCase{0.285, 5, 2, "0.28"}, FormatCase{1.0000000000000002, 18, 18, "1.000000000000000220"}));

TEST(FormatFixed, UsesTheGivenDecimalSeparator)
{
    EXPECT_EQ(formatFixed(12, 5, 3, ','), "12,000");
    EXPECT_EQ(formatFixed(123456.7, 5, 3, ','), "1,2346E5");
}

// formatFixed takes a half away from zero, 2.25 to 2.3, whereas here a half goes to the even
// neighbour on either side of zero: 2.5 to 2 and -2.5 to -2.
TEST(RoundHalfToEven, RoundsAHalfToTheEvenNumber)
{
    EXPECT_EQ(roundHalfToEven(2.5), 2);
    EXPECT_EQ(roundHalfToEven(3.5), 4);
    EXPECT_EQ(roundHalfToEven(1234.5), 1234);
    EXPECT_EQ(roundHalfToEven(1235.5), 1236);
    EXPECT_EQ(roundHalfToEven(4700.4), 4700);
    EXPECT_EQ(roundHalfToEven(-2.5), -2);
}

} // namespace
