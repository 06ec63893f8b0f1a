#include "report/report_writer.h"

#include "report/format_fixed.h"

std::string valueLine(const report_lines::ValueLine& line, double value, char decimalSeparator)
{
    const double shown =
        line.rounding == report_lines::Rounding::wholeNumber ? roundHalfToEven(value) : value;
    std::string text(line.label);
    text += formatFixed(shown, line.precision, line.digits, decimalSeparator);
    text += line.suffix;
    return text;
}

void ReportWriter::plain(std::string_view text)
{
    sink_.appendLine(std::string(text));
}

void ReportWriter::value(const report_lines::ValueLine& line, double value)
{
    sink_.appendLine(valueLine(line, value, decimalSeparator_));
}

void ReportWriter::values(const report_lines::ValueLine& first, double firstValue,
                          const report_lines::ValueLine& second, double secondValue)
{
    sink_.appendLine(valueLine(first, firstValue, decimalSeparator_) +
                     valueLine(second, secondValue, decimalSeparator_));
}

void ReportWriter::text(std::string_view label, const std::string& text)
{
    sink_.appendLine(std::string(label) + text);
}
