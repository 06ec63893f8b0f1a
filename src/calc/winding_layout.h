// The windings in layers along the window height, and the fit of the coil in the window width.
//
//     j1 = I1 / Spr11, j2 = I2 / Spr22 (A/mm^2),  hw = h - 5 (mm),  wc = hw / (1.07 * diz) turns per
//     layer,  N = ws / wc layers,  tw = 1.07 * N * diz + (N - 1) * 0.01 (mm),
//     tcoil = tw1 + tw2 + 0.5 + 1.0 + 0.2 + 0.2 (mm)
// 1.07 allows for the winding pitch, 0.01 mm per layer boundary for the interlayer film, and the four
// constants of tcoil for the former and the insulation. Nothing is rounded. The coil fits when it
// leaves at least 2 mm of the window width c; otherwise the run stops after the layout lines.
#pragma once

#include "calc/calculation_host.h"
#include "calc/design_state.h"
#include "report/report_writer.h"

// j1 .. tcoil.
void layOutWindings(DesignState& s);

// The lines of wc1, wc2, N1, N2, diz1 and diz2.
void writeLayoutLines(ReportWriter& report, const DesignState& s);

// The clearance c - tcoil; less than 2 mm stops the run with messages::coilDoesNotFit. Checked after
// the layout lines, so that a fault in it or the stop leaves them in the report.
void checkWindowFit(CalculationHost& host, const DesignState& s);
