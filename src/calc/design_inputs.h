// The four design inputs: Uo (V) from Edit1, Io (A) from Edit2, Kz from Edit3, Upr (V) from Edit4.
// Tested for emptiness, converted, then range-checked in that order; the first failure ends the
// command before the report is touched.
#pragma once

#include "calc/calculation_host.h"
#include "calc/design_state.h"
#include "report/report_writer.h"

void readInputs(CalculationHost& host, DesignState& s);

// The heading and the lines of Uo, Io, Kz and Upr.
void writeInputLines(ReportWriter& report, const DesignState& s);
