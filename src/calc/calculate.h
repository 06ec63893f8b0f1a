// The calculate command: one whole design of the power supply, written to the report as it goes.
//
// Order of a run:
//   prepareRun                     dialogs emptied, option defaults, options read
//   readInputs                     Uo, Io, Kz, Upr; may end the command before the report is touched
//   computeRectifier               rectifier and filter
//   (the report area is emptied; title, input lines, rectifier lines: lines 1-23)
//   determineCoreRequirement       line 24; Bm, j, kok, eta, kst; SstSok11 and the dialog's caption
//   selectCore                     the first core: catalogue or core dialog
//   refineInduction                no-load current in 30..50 % (bounded passes); lines 25-28
//   computeTurnsAndSections        turns, wire sections; lines 29-34
//   selectWires                    both wires: catalogue or wire dialogs
//   layOutWindings                 layers, coil thickness; lines 35-40; stops when the coil does not fit
//   computeLossesAndOverheating    copper losses, cooling surface, overheat; lines 41-43
//   computeResistancesAndEfficiency  resistances, drops, efficiency, error; lines 44-49
//
// A run ends normally, by EAbort after a message (abortCalculation), or by a PlatformError that the
// host shows (a text that is not a number, a catalogue fault, a floating-point fault).
#pragma once

#include "calc/calculation_host.h"
#include "calc/catalogue.h"

void calculate(CalculationHost& host, Catalogue& catalogue);
