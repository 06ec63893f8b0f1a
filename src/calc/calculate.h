// The calculate command: one whole design of the power supply, written to the report as it goes.
//
// Order of a run:
//   prepareRun      dialogs emptied, option defaults, options read
//   readInputs      Uo, Io, Kz, Upr; may end the command before the report is touched
//   (the report area is emptied; the title and the input lines are written)
//
// A run ends normally, by EAbort after a message (abortCalculation), or by a PlatformError that the
// host shows.
#pragma once

#include "calc/calculation_host.h"
#include "calc/catalogue.h"

void calculate(CalculationHost& host, Catalogue& catalogue);
