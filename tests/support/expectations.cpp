/*
 * Compares a computed double with a decimal figure, either rounded or cut off. The text forms read
 * both the number and its precision from the characters of the expected text, and the rounded one
 * then passes a digit count to the numeric form.
 */
#include "support/expectations.h"

#include <algorithm>
#include <charconv>
#include <cmath>

testing::AssertionResult agreesTo(double value, double expected, int digits)
{
    // 0.30662 to five digits: the floor of log10 is -1, so the unit is 10^(-1 - 4) = 1e-5. An
    // expected 0 gives a unit of 0, which only an exact 0 meets.
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - (digits - 1));
    if (std::fabs(value - expected) <= 0.5 * unit * (1 + 1e-9))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << value << " is not " << expected << " to " << digits << " significant digits";
}

namespace {

struct DecimalText {
    double number = 0;
    double unit = 0; // of the last digit
};

DecimalText decimalText(const std::string& text)
{
    DecimalText decimal;
    std::from_chars(text.data(), text.data() + text.size(), decimal.number);
    const auto point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    decimal.unit = std::pow(10.0, -decimals);
    return decimal;
}

} // namespace

testing::AssertionResult agreesTo(double value, const char* expected)
{
    const std::string text(expected);
    // Zeros in front are not significant, so the count starts at the first digit from 1 to 9; text
    // without one makes substr throw.
    const std::string digits = text.substr(text.find_first_of("123456789"));
    const auto count =
        std::count_if(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    return agreesTo(value, decimalText(text).number, static_cast<int>(count));
}

testing::AssertionResult beginsWith(double value, const char* expected)
{
    const DecimalText decimal = decimalText(expected);
    const double magnitude = std::fabs(value);
    // For "784.53" the unit is 0.01: 784.53 passes, 784.54 does not.
    if (magnitude >= decimal.number * (1 - 1e-15) && magnitude < decimal.number + decimal.unit)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << value << " does not begin with " << expected;
}
