#include "report/report_writer.h"

#include "report/format_fixed.h"
#include "report/report_language.h"

std::string valueLine(const report_lines::ValueLine& line, double value, char decimalSeparator,
                      ReportLanguage language)
{
    const double shown =
        line.rounding == report_lines::Rounding::wholeNumber ? roundHalfToEven(value) : value;
    std::string text = labelInLanguage(line.label, language);
    text += formatFixed(shown, line.precision, line.digits, decimalSeparator);
    text += inLanguage(line.suffix, language);
    return text;
}

void ReportWriter::plain(std::string_view text)
{
    sink_.appendLine(inLanguage(text, language_));
}

void ReportWriter::value(const report_lines::ValueLine& line, double value)
{
    sink_.appendLine(valueLine(line, value, decimalSeparator_, language_));
}

void ReportWriter::values(const report_lines::ValueLine& first, double firstValue,
                          const report_lines::ValueLine& second, double secondValue)
{
    sink_.appendLine(valueLine(first, firstValue, decimalSeparator_, language_) +
                     valueLine(second, secondValue, decimalSeparator_, language_));
}

void ReportWriter::text(std::string_view label, const std::string& text)
{
    sink_.appendLine(labelInLanguage(label, language_) + text);
}
