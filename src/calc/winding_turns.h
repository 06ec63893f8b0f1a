// The turns of both windings and the wire cross-sections.
//
//     ws  = (1 - dU1 / 100) * 220 * 10000 / (222 * Bm * Sst),   dU1 = 5 % drop in the primary
//     ws2 = (1 + dU2 / 100) * U2 * 10000 / (222 * Bm * Sst),    dU2 = 10 % drop in the secondary
// with 220 V the mains, 222 = 4.44 x 50 Hz (mains.h) and 10000 turning Sst from cm^2 into m^2. The sections
// Spr1 = I1 / j (at least 0.000706 mm^2) and Spr2 = I2 / j are accepted as the next value of WireSections
// (Spr11, Spr22), which are the keys of the wire catalogue. At another mains (s.options.mains) U1
// takes the place of 220 and 4.44 f of 222 (MainsSupply::voltageEquationFactor).
#pragma once

#include <optional>

#include "calc/design_state.h"
#include "report/report_writer.h"

// Over the neighbouring pairs (s[k], s[k+1]) of WireSections in ascending order, s[k] <= x <= s[k+1]
// takes s[k+1], and the last such pair wins: a series value gives the next one, 4.676 gives itself,
// and a section outside the series gives nothing.
std::optional<double> pickWireSection(double x);

// ws, ws2, Spr1, Spr2, Spr11, Spr22.
void computeTurnsAndSections(DesignState& s);

// The lines of ws, ws2, Spr1, Spr2, Spr11 and Spr22.
void writeTurnsLines(ReportWriter& report, const DesignState& s);
