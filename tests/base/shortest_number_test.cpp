// The shortest text of a number: the texts that netlists, CSV rows and messages already hold, and the
// same double read back from each.
#include "base/shortest_number.h"

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

TEST(ShortestNumber, IsTheShortestTextThatReadsBackAsTheSameDouble)
{
    struct Case {
        double value;
        const char* text;
    };
    // The shorter of the plain and the exponent form is expected: 1e7 is "1e+07", not "10000000",
    // while 1234567 stays plain. Zero keeps its sign.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "-0"},
        {12, "12"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {50e-6, "5e-05"},
        {1e7, "1e+07"},
        {1234567, "1234567"},
        {1e21, "1e+21"},
        {311.12698372208087, "311.12698372208087"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {-std::numeric_limits<double>::max(), "-1.7976931348623157e+308"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shortestNumber(c.value), c.text);
        char buffer[shortestNumberCapacity];
        // The form that takes the caller's buffer must give the same text.
        EXPECT_EQ(shortestNumber(c.value, buffer), c.text);
    }
}

// A locale with a decimal comma, where one is installed, changes nothing.
TEST(ShortestNumber, ReadsBackExactlyWhateverTheLocale)
{
    // Copied into a string, because a later setlocale may overwrite the text behind the returned
    // pointer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "ru_RU.UTF-8");
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 random(18);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 10000; ++i) {
        // Random bits reach all exponents, tiny and huge; the infinities and NaNs among them are
        // skipped below.
        const double value = std::bit_cast<double>(bits(random));
        if (!std::isfinite(value))
            continue;
        const std::string text = shortestNumber(value);
        double back = 0;
        // from_chars ignores the locale, so a decimal comma would stop it early and fail the check
        // of the end.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(error, std::errc()) << text;
        ASSERT_EQ(end, text.data() + text.size()) << text;
        // Bits are compared because 0 == -0.0 would hide a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
        ASSERT_LT(text.size(), shortestNumberCapacity);
    }
    std::setlocale(LC_ALL, saved.c_str());
}

} // namespace
