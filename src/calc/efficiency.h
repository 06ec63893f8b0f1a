// The winding resistances, the voltage drops, the efficiency and the error figure of the transformer.
//
//     sopr = 0.0235 * lm * w / dm (ohm; the divisor is the copper diameter in mm),
//     DDU1 = I1 * sopr1 / 220 * 100,  DDU2 = I2 * sopr2 / U2 * 100 (%),
//     KPDtr = U2 * I2 / (U2 * I2 + Pst + Psym) * 100 (%),
//     Oshtr = (1/314 + |eta - keta * eta| / eta) * 100 (%), keta by core kind (core_kinds.cpp):
//     0.8939 for plate and 0.8177 for tape
// with 220 V the mains voltage and 314 its angular frequency, 2 pi 50 rounded (mains.h). At another
// mains (s.options.mains) U1 takes the place of 220 and 2 x 3.14 x f, with the method's pi, that of
// 314 (376.8 at 60 Hz).
#pragma once

#include "calc/design_state.h"
#include "report/report_writer.h"

// sopr1 .. Oshtr.
void computeResistancesAndEfficiency(DesignState& s);

// The lines of sopr1 .. Oshtr, the last six of the report.
void writeEfficiencyLines(ReportWriter& report, const DesignState& s);
