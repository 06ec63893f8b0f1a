// Appends the lines of the report to a line sink, numbers in the given decimal separator, texts in the
// given language.
#pragma once

#include <string>
#include <string_view>

#include "report/language.h"
#include "report/line_sink.h"
#include "report/report_lines.h"

// label + formatFixed(value, precision, digits) + suffix, the label and suffix in `language`
std::string valueLine(const report_lines::ValueLine& line, double value, char decimalSeparator,
                      ReportLanguage language = ReportLanguage::ru);

class ReportWriter {
public:
    ReportWriter(LineSink& sink, char decimalSeparator, ReportLanguage language = ReportLanguage::ru)
        : sink_(sink), decimalSeparator_(decimalSeparator), language_(language)
    {
    }

    void plain(std::string_view text);
    void value(const report_lines::ValueLine& line, double value);
    void text(std::string_view label, const std::string& text);
    // Two value lines joined into one line.
    void values(const report_lines::ValueLine& first, double firstValue,
                const report_lines::ValueLine& second, double secondValue);

private:
    LineSink& sink_;
    char decimalSeparator_;
    ReportLanguage language_;
};
