// The conversion of a typed number, over any bytes with both decimal separators: it never crashes, it
// accepts exactly the texts of the grammar in calc/number_text.h, and an accepted text has the value
// that strtod (correctly rounded, any exponent) gives its normalised form, or is an overflow.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "base/platform_error.h"
#include "calc/floating_point.h"
#include "calc/number_text.h"
#include "fuzz_support.h"

namespace {

using fuzz::require;
using fuzz::shown;

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The text as the C locale's strtod reads it (sign, digits, '.', digits, exponent), when the grammar
// takes it: blanks, a sign, digits around at most one separator with a digit on one side of it at
// least, an exponent with at least one digit, blanks.
std::optional<std::string> normalised(std::string_view text, char separator)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return text.substr(start, i - start);
    };
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::string normal;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        normal += text[i++];
    const std::string_view whole = digits();
    std::string_view fraction;
    if (i < text.size() && text[i] == separator) {
        ++i;
        fraction = digits();
    }
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    normal += whole.empty() ? "0" : std::string(whole);
    normal += '.';
    normal += fraction.empty() ? "0" : std::string(fraction);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        normal += 'e';
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            normal += text[i++];
        const std::string_view exponent = digits();
        if (exponent.empty())
            return std::nullopt;
        normal += exponent;
    }
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i != text.size())
        return std::nullopt;
    return normal;
}

std::uint64_t bits(double value)
{
    std::uint64_t b;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

// What parseNumber gives: the value or nothing, or the text of its platform error.
struct Conversion {
    std::optional<double> value;
    std::optional<std::string> error;
};

Conversion convert(const std::string& text, char separator)
{
    try {
        return {parseNumber(text, separator), std::nullopt};
    } catch (const PlatformError& e) {
        return {std::nullopt, e.what()};
    }
}

void checkText(const std::string& text, char separator)
{
    const auto where = [&] {
        std::string place = "'";
        place += shown(text);
        place += "' with separator '";
        place += separator;
        place += '\'';
        return place;
    };
    const Conversion conversion = convert(text, separator);
    const std::optional<double>& parsed = conversion.value;
    const std::optional<std::string>& error = conversion.error;

    const std::optional<std::string> normal = normalised(text, separator);
    if (!normal) {
        require(!error && !parsed, [&] { return where() + ": not in the grammar, yet taken"; });
        try {
            textToNumber(text, separator);
            fuzz::fail(where() + ": textToNumber took a text outside the grammar");
        } catch (const PlatformError& e) {
            // what() ends at a NUL byte of the text.
            const std::string message = "'" + text + "' is not a valid floating point value";
            require(std::string(e.what()) == message.c_str(),
                    [&] { return where() + ": the not-a-number error reads " + shown(e.what()); });
        }
        return;
    }

    errno = 0;
    const double expected = std::strtod(normal->c_str(), nullptr);
    if (std::isinf(expected)) {
        require(error && *error == floating_point::overflowText,
                [&] { return where() + ": beyond a double, but not the overflow error"; });
        return;
    }
    require(!error, [&] { return where() + ": in range, but the error " + (error ? *error : ""); });
    require(parsed.has_value(), [&] { return where() + ": in the grammar, yet refused"; });
    require(bits(*parsed) == bits(expected), [&] {
        return where() + ": " + std::to_string(*parsed) + " instead of " + std::to_string(expected) + " (" +
               *normal + ")";
    });
    require(bits(textToNumber(text, separator)) == bits(expected),
            [&] { return where() + ": textToNumber differs"; });

    // The oracle itself agrees with from_chars where that has a result (from_chars takes no '+').
    const std::string_view forFromChars = std::string_view(*normal).substr(normal->front() == '+' ? 1 : 0);
    double viaFromChars = 0;
    const auto [end, ec] =
        std::from_chars(forFromChars.data(), forFromChars.data() + forFromChars.size(), viaFromChars);
    if (ec == std::errc() && end == forFromChars.data() + forFromChars.size())
        require(bits(viaFromChars) == bits(expected),
                [&] { return where() + ": strtod and from_chars disagree"; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkText(text, '.');
    checkText(text, ',');
    return 0;
}
