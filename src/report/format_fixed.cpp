#include "report/format_fixed.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

constexpr int significantDigits = 18;

// |value| = 0.d1 d2 ... d18 x 10^E, rounded to nearest at the 18th digit, ties to even.
struct Decimal {
    std::string digits;
    int E = 0;
};

Decimal decompose(double magnitude)
{
    std::array<char, 64> buffer{};
    // d.ddddde+XX: 18 significant digits, correctly rounded and independent of the C locale.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, significantDigits - 1);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const auto exponentAt = text.find('e');
    Decimal decimal;
    decimal.digits.reserve(significantDigits);
    for (char ch : text.substr(0, exponentAt))
        if (ch != '.')
            decimal.digits += ch;
    int exponent = 0;
    std::string_view exponentText = text.substr(exponentAt + 1);
    if (exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    decimal.E = exponent + 1;
    return decimal;
}

std::string zeroText(int digits, char decimalSeparator)
{
    std::string text = "0";
    if (digits > 0) {
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(digits), '0');
    }
    return text;
}

} // namespace

std::string formatFixed(double value, int precision, int digits, char decimalSeparator)
{
    if (value == 0)
        return zeroText(digits, decimalSeparator);
    Decimal decimal = decompose(std::fabs(value));
    int E = decimal.E;

    const int K = std::min(E + digits, precision);
    if (K < 0)
        return zeroText(digits, decimalSeparator);
    std::string kept = decimal.digits.substr(0, static_cast<std::size_t>(K));
    // Beyond the 18th digit every digit is 0.
    if (K < significantDigits && decimal.digits[static_cast<std::size_t>(K)] >= '5') {
        int i = K - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {
            kept.assign(1, '1');
            ++E;
        }
    }
    while (!kept.empty() && kept.back() == '0')
        kept.pop_back();
    if (kept.empty())
        return zeroText(digits, decimalSeparator);

    std::string text = value < 0 ? "-" : "";
    if (E > precision) {
        text += kept.front();
        if (kept.size() > 1) {
            text += decimalSeparator;
            text.append(kept, 1);
        }
        text += 'E';
        text += std::to_string(E - 1);
        return text;
    }

    const auto keptDigit = [&](int position) { // position 0 is d1
        return position >= 0 && position < static_cast<int>(kept.size())
                   ? kept[static_cast<std::size_t>(position)]
                   : '0';
    };
    if (E <= 0) {
        text += '0';
    } else {
        for (int i = 0; i < E; ++i)
            text += keptDigit(i);
    }
    if (digits > 0) {
        text += decimalSeparator;
        // Decimal place k (1-based) holds digit d(E + k).
        for (int k = 1; k <= digits; ++k)
            text += keptDigit(E + k - 1);
    }
    return text;
}

double roundHalfToEven(double value)
{
    // The default rounding mode rounds to nearest, ties to even.
    return std::nearbyint(value);
}
