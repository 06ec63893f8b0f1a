// The four design inputs: Uo (V), Io (A), Kz and Upr (V), in the main window's boxes Edit1..Edit4.
// Tested for emptiness, converted, then range-checked in that order; the first failure ends the
// command before the report is touched.
#pragma once

#include "calc/calculation_host.h"
#include "calc/design_state.h"
#include "report/report_writer.h"

// The values that the range check lets through: lowest <= value <= highest, or value < highest where
// the upper limit is not included.
struct InputLimits {
    double lowest, highest;
    bool highestIncluded;
    bool accept(double value) const
    {
        return !(value < lowest || (highestIncluded ? value > highest : value >= highest));
    }
};

// Uo 4...100 V, Io 0.1...4 A, Kz 0.01 up to (not including) 0.11, Upr 0.5...1.5 V.
const InputLimits& inputLimits(InputBox box);

void readInputs(CalculationHost& host, DesignState& s);

// The heading and the lines of Uo, Io, Kz and Upr.
void writeInputLines(ReportWriter& report, const DesignState& s);
