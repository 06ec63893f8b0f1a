// The text-to-number conversion of typed values: the input boxes and the data dialogs.
//
// Grammar: blanks (spaces only), an optional sign, digits with at most one decimal separator and at
// least one digit in all, before or after it (",5" and "5," are numbers, "," is not), an optional
// exponent (E or e, an optional sign, at least one digit), blanks. The value is the nearest double; one that
// underflows is 0 or a subnormal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The value of the text, or nothing when the text is not a number. Throws PlatformError
// ("Floating point overflow") when the value lies beyond the range of a double.
std::optional<double> parseNumber(std::string_view text, char decimalSeparator);

// As parseNumber, and a text that is not a number is the platform error
// "'TEXT' is not a valid floating point value".
double textToNumber(const std::string& text, char decimalSeparator);
