// The number format of the report: a fixed-point text with at most `precision` significant digits
// and exactly `digits` decimals, a half rounded away from zero; an integer part longer than the
// precision takes the scientific form (1.2346E5). The value must be finite.
#pragma once

#include <string>

// precision 2..18, digits 0..18.
std::string formatFixed(double value, int precision, int digits, char decimalSeparator);

// The same text appended to `text`: a report line is built in one string.
void appendFixed(std::string& text, double value, int precision, int digits, char decimalSeparator);

// The whole number that a whole-number line shows: the nearest one, a half to the even one.
double roundHalfToEven(double value);
