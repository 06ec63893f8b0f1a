// The calculate command: one whole design of the power supply, written to the report as it goes,
// and handed back to the caller with how the run ended.
//
// Order of a run (each stage computes over the design record; its lines are written apart):
//   (the catalogue is told that a calculation begins)
//   prepareRun                     dialogs emptied, option defaults, options read
//   readInputs                     Uo, Io, Kz, Upr; may end the command before the report is touched
//   computeRectifier               rectifier and filter
//   (the report area is emptied; title, input lines, rectifier lines: lines 1-23)
//   (transformer heading: line 24)
//   determineCoreRequirement       Bm, j, kok, eta, kst; SstSok11 and the dialog's caption
//   selectCore                     the first core: catalogue or core dialog
//   refineInduction                no-load current in 30..50 % (bounded passes); lines 25-28
//   computeTurnsAndSections        turns, wire sections; lines 29-34
//   selectWires                    both wires: catalogue or wire dialogs
//   layOutWindings                 layers, coil thickness; lines 35-40
//   checkWindowFit                 stops when the coil does not fit
//   computeLossesAndOverheating    copper losses, cooling surface, overheat; lines 41-43
//   computeResistancesAndEfficiency  resistances, drops, efficiency, error; lines 44-49
//
// A run ends normally, by EAbort after a message (abortCalculation), or by a PlatformError that the
// host shows (a text that is not a number, a catalogue fault, a floating-point fault); calculate()
// catches each and says which in the outcome.
#pragma once

#include "calc/calculation_host.h"
#include "calc/catalogue.h"
#include "calc/design_state.h"
#include "calc/ending.h"

// Whether the run writes the report: a caller that needs only the design (many designs, a
// benchmark) skips the lines, and the report area is then left as it was.
enum class ReportLines { written, skipped };

struct RunOutcome {
    Ending ending;
    DesignState design; // every quantity as far as the run got
};

RunOutcome calculate(CalculationHost& host, Catalogue& catalogue, ReportLines lines = ReportLines::written);
