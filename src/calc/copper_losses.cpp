/*
 * Turns the coil's geometry into copper weights, losses and an overheat, each step using the one
 * before. Turns, wires and layout must already be in the design record.
 */
#include "calc/copper_losses.h"

#include "calc/floating_point.h"

using floating_point::checked;

void computeLossesAndOverheating(DesignState& s)
{
    floating_point::clearFaults();
    // S is half the enlarged leg's perimeter in mm, so 0.002 below both doubles it and converts to
    // metres.
    const double S = checked((s.a + 1) + (s.b + 1));
    s.lm1 = checked((S + 3.14 * s.tw1 / 2) * 0.002);
    s.lm2 = checked((S + 3.14 * (s.tw2 / 2 + s.tw1 + 0.2)) * 0.002);
    s.Gm1 = checked(s.lm1 * s.ws * s.g1 * 0.001);
    s.Gm2 = checked(s.lm2 * s.ws2 * s.g2 * 0.001);
    s.Pm1 = checked(2.26 * s.j1 * s.j1 * s.Gm1);
    s.Pm2 = checked(2.26 * s.j2 * s.j2 * s.Gm2);
    s.Psym = checked(s.Pm1 + s.Pm2);
    s.Soxl = checked(2 * s.hw * (s.a + 3.14 * (s.tcoil - 0.5 - 1.0)) * 1e-06);
    s.qoxl = checked(s.Psym / s.Soxl);
    // For example, qoxl = 1000 gives -20 + 70.5 + 3.2441 = 53.7441.
    s.tr = checked(-2e-05 * s.qoxl * s.qoxl + 0.0705 * s.qoxl + 3.2441);
}

void writeLossesLines(ReportWriter& report, const DesignState& s)
{
    namespace line = report_lines;
    report.value(line::Psym, s.Psym);
    report.value(line::Soxl, s.Soxl);
    report.value(line::tr, s.tr);
}
