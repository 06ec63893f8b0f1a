/*
 * Converts a catalogue value, which holds either a string or a double, to text or to a number,
 * testing for the string first, and checks a row's length separately.
 */
#include "catalogue/catalogue_values.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "base/platform_error.h"
#include "calc/floating_point.h"
#include "calc/number_text.h"

namespace {

// Up to 15 significant digits, shortest form, "E" and no plus sign in an exponent: 20, 12,5, 1E20.
std::string numberText(double value, char decimalSeparator)
{
    char buffer[40];
    // The longest result is 22 characters, such as a sign, 15 digits with a point and "e-308", so
    // the buffer cannot overflow and the error code is not read.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    const std::string_view digits(buffer, static_cast<std::size_t>(end - buffer));
    const auto e = digits.find('e');
    // Without an exponent, e is npos and this takes all the digits.
    std::string text(digits.substr(0, e));
    if (const auto point = text.find('.'); point != std::string::npos)
        text[point] = decimalSeparator;
    if (e == std::string_view::npos)
        return text;
    std::string_view exponent = digits.substr(e + 1); // a sign and at least two digits
    text += 'E';
    if (exponent.front() == '-')
        text += '-';
    exponent.remove_prefix(1);
    // The last digit always stays: 0.00001 arrives as "1e-05" and leaves as "1E-5".
    while (exponent.size() > 1 && exponent.front() == '0')
        exponent.remove_prefix(1);
    text += exponent;
    return text;
}

} // namespace

std::string catalogueText(const CatalogueValue& value, char decimalSeparator)
{
    // Stored text is returned unchanged, whatever its separator.
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    return numberText(std::get<double>(value), decimalSeparator);
}

double catalogueNumber(const CatalogueValue& value, char decimalSeparator)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return textToNumber(*text, decimalSeparator);
    const double number = std::get<double>(value);
    // A NaN raises the same error as an infinity.
    if (!std::isfinite(number))
        throw PlatformError(floating_point::overflowText);
    return number;
}

void checkFieldCount(const std::vector<CatalogueValue>& row, std::size_t fieldCount)
{
    // A longer row fails too, so afterwards exactly the indexes below fieldCount are valid.
    if (row.size() != fieldCount)
        throw PlatformError("The catalogue returned " + std::to_string(row.size()) + " fields instead of " +
                            std::to_string(fieldCount));
}
