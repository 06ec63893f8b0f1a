// The copper losses and the overheating of the coil.
//
//     S = (a + 1) + (b + 1) (mm),  lm1 = (S + 3.14 * tw1 / 2) * 0.002,
//     lm2 = (S + 3.14 * (tw2 / 2 + tw1 + 0.2)) * 0.002 (m): mean turns around the leg enlarged by 1 mm,
//     Gm = lm * w * g * 0.001 (kg),  Pm = 2.26 * j * j * Gm (W, 2.26 W/kg of copper at 1 A/mm^2),
//     Psym = Pm1 + Pm2,  Soxl = 2 * hw * (a + 3.14 * (tcoil - 0.5 - 1.0)) * 1e-06 (m^2),
//     qoxl = Psym / Soxl (W/m^2),  tr = -2e-05 * qoxl^2 + 0.0705 * qoxl + 3.2441 (degrees C)
// The overheat curve is used as it comes out, negative values included.
#pragma once

#include "calc/design_state.h"
#include "report/report_writer.h"

// lm1 .. tr.
void computeLossesAndOverheating(DesignState& s);

// The lines of Psym, Soxl and tr.
void writeLossesLines(ReportWriter& report, const DesignState& s);
