/*
 * Builds report lines as text and hands each finished line to the sink. A value line is assembled
 * in one string: label in the chosen language, formatted number, suffix in the same language.
 * Single and joined value lines share one helper, so rounding and translation cannot differ
 * between them.
 */
#include "report/report_writer.h"

#include <utility>

#include "report/format_fixed.h"
#include "report/report_language.h"

namespace {

// Room for the number of a value line beside its label and suffix: one allocation a line.
constexpr std::size_t numberRoom = 32;

// Appends to what `text` already holds, so two calls in a row put two quantities on one line.
void appendValue(std::string& text, const report_lines::ValueLine& line, double value, char decimalSeparator,
                 ReportLanguage language)
{
    // Rounding touches the printed figure alone: 2.5 shows as 2 and 3.5 as 4, while the caller's
    // value stays as computed.
    const double shown =
        line.rounding == report_lines::Rounding::wholeNumber ? roundHalfToEven(value) : value;
    text += labelInLanguageView(line.label, language);
    appendFixed(text, shown, line.precision, line.digits, decimalSeparator);
    text += inLanguageView(line.suffix, language);
}

} // namespace

std::string valueLine(const report_lines::ValueLine& line, double value, char decimalSeparator,
                      ReportLanguage language)
{
    std::string text;
    // Sized from the Russian texts whatever the language; a longer result would still fit, at the
    // cost of another allocation.
    text.reserve(line.label.size() + numberRoom + line.suffix.size());
    appendValue(text, line, value, decimalSeparator, language);
    return text;
}

void ReportWriter::plain(std::string_view text)
{
    sink_.appendLine(std::string(inLanguageView(text, language_)));
}

void ReportWriter::value(const report_lines::ValueLine& line, double value)
{
    sink_.appendLine(valueLine(line, value, decimalSeparator_, language_));
}

void ReportWriter::values(const report_lines::ValueLine& first, double firstValue,
                          const report_lines::ValueLine& second, double secondValue)
{
    // Nothing is put between the two parts, so the first suffix must carry the separator, as the "
    // В, " of mainsVoltage does before "f=".
    std::string text;
    text.reserve(first.label.size() + first.suffix.size() + second.label.size() + second.suffix.size() +
                 2 * numberRoom);
    appendValue(text, first, firstValue, decimalSeparator_, language_);
    appendValue(text, second, secondValue, decimalSeparator_, language_);
    sink_.appendLine(std::move(text));
}

void ReportWriter::text(std::string_view label, const std::string& text)
{
    // The label alone is translated; `text` goes out as given.
    const std::string_view shownLabel = labelInLanguageView(label, language_);
    std::string line;
    line.reserve(shownLabel.size() + text.size());
    line += shownLabel;
    line += text;
    sink_.appendLine(std::move(line));
}
