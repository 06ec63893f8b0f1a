/*
 * Turns typed text into a double in two stages. A hand-written scan first checks the whole text
 * against the grammar and keeps views of its digit groups; a rebuilt text with a point as
 * separator then goes to std::from_chars. Text outside the grammar gives an empty optional, which
 * only textToNumber turns into an exception, while overflow throws from both functions. The scan
 * moves a single position forward, so its steps must stay in the order of the grammar.
 */
#include "calc/number_text.h"

#include <charconv>
#include <system_error>

#include "calc/errors.h"
#include "calc/floating_point.h"

namespace {

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Moves pos past the digits and returns them as a view, empty when there are none. The view refers
// to the caller's characters and must not outlive them.
std::string_view takeDigits(std::string_view text, std::size_t& pos)
{
    const std::size_t start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return text.substr(start, pos - start);
}

// The decimal exponent of the first significant digit: > 0 means the magnitude is at least 1.
long long decimalExponent(std::string_view integerDigits, std::string_view fractionDigits, long long exponent)
{
    const auto firstInteger = integerDigits.find_first_not_of('0');
    if (firstInteger != std::string_view::npos)
        return exponent + static_cast<long long>(integerDigits.size() - firstInteger);
    // A nonzero digit must exist here. The caller asks only after an out-of-range result, which a
    // zero cannot give. Fraction digits "005" with exponent 0 give -2.
    const auto firstFraction = fractionDigits.find_first_not_of('0');
    return exponent - static_cast<long long>(firstFraction);
}

} // namespace

std::optional<double> parseNumber(std::string_view text, char decimalSeparator)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    // The sign is kept apart and applied at the end, because std::from_chars does not accept a
    // leading plus.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';

    const std::string_view integerDigits = takeDigits(text, pos);
    std::string_view fractionDigits;
    if (pos < text.size() && text[pos] == decimalSeparator) {
        ++pos;
        fractionDigits = takeDigits(text, pos);
    }
    if (integerDigits.empty() && fractionDigits.empty())
        return std::nullopt;

    std::string_view exponentText;
    bool exponentNegative = false;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            exponentNegative = text[pos++] == '-';
        exponentText = takeDigits(text, pos);
        // Once the letter is read, an exponent is required: "5e" is rejected, not read as 5.
        if (exponentText.empty())
            return std::nullopt;
    }
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (pos != text.size())
        return std::nullopt;

    // A normalised text for from_chars, which is independent of the C locale.
    std::string normal;
    normal.reserve(text.size() + 4);
    normal += integerDigits.empty() ? std::string_view("0") : integerDigits;
    normal += '.';
    normal += fractionDigits.empty() ? std::string_view("0") : fractionDigits;
    long long exponent = 0;
    if (!exponentText.empty()) {
        // Leading zeros go before the digits are counted, so that 1e0000000005 means 1e5 and is
        // not clamped. Up to nine digits also fit std::stoll.
        const auto significant = exponentText.find_first_not_of('0');
        const std::string_view exponentDigits =
            significant == std::string_view::npos ? std::string_view("0") : exponentText.substr(significant);
        // Beyond this every value has over- or underflowed; the clamp keeps the sum below in range.
        exponent = exponentDigits.size() > 9 ? 1'000'000'000 : std::stoll(std::string(exponentDigits));
        if (exponentNegative)
            exponent = -exponent;
        normal += 'e';
        normal += std::to_string(exponent);
    }

    double value = 0;
    const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (error == std::errc::result_out_of_range) {
        // The same error code reports overflow and underflow, so the magnitude tells them apart:
        // 1e400 gives 401 and throws, 1e-400 gives -399 and becomes 0.
        if (decimalExponent(integerDigits, fractionDigits, exponent) > 0)
            throw PlatformError(floating_point::overflowText);
        value = 0; // below half the smallest subnormal
    } else if (error != std::errc() || end != normal.data() + normal.size()) {
        return std::nullopt;
    }
    // A negative zero keeps its sign: "-0" gives -0.0.
    return negative ? -value : value;
}

double textToNumber(const std::string& text, char decimalSeparator)
{
    const auto value = parseNumber(text, decimalSeparator);
    if (!value)
        throwNotANumber(text);
    return *value;
}
