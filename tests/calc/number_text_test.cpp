/*
 * Tests how a typed number is read from text and how the resulting errors are worded. parseNumber
 * answers a text outside its grammar with an empty optional, while textToNumber throws a
 * PlatformError for such a text and also for a value too large for a double. platformErrorText
 * then turns the caught error into the sentence that the tests compare.
 */
#include "calc/number_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "calc/errors.h"

namespace {

struct NumberCase {
    const char* text;
    char separator;
    std::optional<double> value; // nothing: not a number
};

class ParseNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumberTest, FollowsTheGrammarOfTypedNumbers)
{
    const NumberCase& c = GetParam();
    const auto value = parseNumber(c.text, c.separator);
    // This has to end the test on a mismatch, because dereferencing an empty optional below would
    // be undefined behaviour.
    ASSERT_EQ(value.has_value(), c.value.has_value()) << "'" << c.text << "'";
    if (c.value) {
        // Compared exactly, so "0.1" must give the same double as the literal 0.1, not merely one
        // close to it.
        EXPECT_EQ(*value, *c.value) << "'" << c.text << "'";
    }
}

// Just the separator passed in is accepted, so "12.5" fails under ','. Digits may be missing on
// one side of it but not on both: ",5" is 0.5 and "," is nothing. Spaces around the number are
// skipped but tabs are not, and an exponent needs a digit. A value too small for a double becomes
// 0, even when its exponent would not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ParseNumberTest,
    testing::Values(NumberCase{"12", '.', 12}, NumberCase{"12.5", '.', 12.5}, NumberCase{"12,5", ',', 12.5},
                    NumberCase{"12.5", ',', std::nullopt}, NumberCase{"12,5", '.', std::nullopt},
                    NumberCase{"  12 ", '.', 12}, NumberCase{"+3", '.', 3}, NumberCase{"-3", '.', -3},
                    NumberCase{"1E1", '.', 10}, NumberCase{"1e+1", '.', 10}, NumberCase{"25e-1", '.', 2.5},
                    NumberCase{"5,", ',', 5}, NumberCase{",5", ',', 0.5}, NumberCase{"-,5e1", ',', -5},
                    NumberCase{"", '.', std::nullopt}, NumberCase{"   ", '.', std::nullopt},
                    NumberCase{",", ',', std::nullopt}, NumberCase{"+", '.', std::nullopt},
                    NumberCase{"-", '.', std::nullopt}, NumberCase{"1E", '.', std::nullopt},
                    NumberCase{"1E+", '.', std::nullopt}, NumberCase{"E1", '.', std::nullopt},
                    NumberCase{"1 2", '.', std::nullopt}, NumberCase{"- 1", '.', std::nullopt},
                    NumberCase{"1..2", '.', std::nullopt}, NumberCase{"\t1", '.', std::nullopt},
                    NumberCase{"1\t", '.', std::nullopt}, NumberCase{"0x10", '.', std::nullopt},
                    NumberCase{"inf", '.', std::nullopt}, NumberCase{"nan", '.', std::nullopt},
                    NumberCase{"a", '.', std::nullopt}, NumberCase{"1e-400", '.', 0},
                    NumberCase{"4.9E-324", '.', std::numeric_limits<double>::denorm_min()},
                    NumberCase{"1e-99999999999999", '.', 0}, NumberCase{"0.1", '.', 0.1},
                    NumberCase{"000012.50000", '.', 12.5}, NumberCase{"1E0000000001", '.', 10}));

TEST(TextToNumber, ATextThatIsNotANumberIsThePlatformConversionError)
{
    try {
        textToNumber("12.5", ',');
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(platformErrorText(error), "'12.5' is not a valid floating point value.");
    }
}

TEST(TextToNumber, AValueBeyondTheRangeOfADoubleIsAnOverflow)
{
    // The third text is 1.7976931348623159e308, just past the largest double, so the limit is
    // tested closely as well as from far off; the line after the loop shows that the largest
    // double itself still converts.
    for (const char* text : {"1E400", "-1e400", "17976931348623159e292", "1e99999999999999"}) {
        try {
            textToNumber(text, '.');
            FAIL() << text;
        } catch (const PlatformError& error) {
            EXPECT_EQ(platformErrorText(error), "Floating point overflow.") << text;
        }
    }
    EXPECT_EQ(textToNumber("1.7976931348623157e308", '.'), std::numeric_limits<double>::max());
}

TEST(PlatformErrorText, AddsAFullStopAfterALetterOrDigitOnly)
{
    EXPECT_EQ(platformErrorText(PlatformError("Floating point overflow")), "Floating point overflow.");
    EXPECT_EQ(platformErrorText(PlatformError("Cannot create file /tmp/a1")), "Cannot create file /tmp/a1.");
    EXPECT_EQ(platformErrorText(PlatformError("Done.")), "Done.");
    EXPECT_EQ(platformErrorText(PlatformError("Odd!")), "Odd!");
    // The last letter is Cyrillic, so a test for ASCII letters alone would leave the full stop
    // out.
    EXPECT_EQ(platformErrorText(PlatformError("Нет")), "Нет.");
    EXPECT_EQ(platformErrorText(PlatformError("")), "");
}

} // namespace
