// Appends the lines of the report to the host's report area, in the decimal separator of the host.
#pragma once

#include <string>
#include <string_view>

#include "calc/calculation_host.h"
#include "report/report_lines.h"

// label + formatFixed(value, precision, digits) + suffix
std::string valueLine(const report_lines::ValueLine& line, double value, char decimalSeparator);

class ReportWriter {
public:
    explicit ReportWriter(CalculationHost& host) : host_(host) {}

    void plain(std::string_view text);
    void value(const report_lines::ValueLine& line, double value);
    void text(std::string_view label, const std::string& text);

private:
    CalculationHost& host_;
};
