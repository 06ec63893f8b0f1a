/*
 * Spreads the turns over layers, adds up the coil's thickness and compares it with the window
 * width. layOutWindings has to run first, since the other two functions read its results, and it
 * needs the turns, the wires and the core's dimensions in the state.
 */
#include "calc/winding_layout.h"

#include "calc/errors.h"
#include "calc/floating_point.h"
#include "report/messages.h"

using floating_point::checked;

void layOutWindings(DesignState& s)
{
    floating_point::clearFaults();
    s.j1 = checked(s.I1 / s.Spr11);
    s.j2 = checked(s.I2 / s.Spr22);
    s.hw = checked(s.h - 5);
    s.wc1 = checked(s.hw / (1.07 * s.diz1));
    s.wc2 = checked(s.hw / (1.07 * s.diz2));
    s.N1 = checked(s.ws / s.wc1);
    s.N2 = checked(s.ws2 / s.wc2);
    // With hw = 40, diz1 = 1 and ws = 500, wc1 is about 37.38 and N1 is 13.375, so tw1 is 14.31 +
    // 0.12, about 14.43 mm.
    s.tw1 = checked(1.07 * s.N1 * s.diz1 + (s.N1 - 1) * 0.01);
    s.tw2 = checked(1.07 * s.N2 * s.diz2 + (s.N2 - 1) * 0.01);
    s.tcoil = checked(s.tw1 + s.tw2 + 0.5 + 1.0 + 0.2 + 0.2);
}

void writeLayoutLines(ReportWriter& report, const DesignState& s)
{
    namespace line = report_lines;
    report.value(line::wc1, s.wc1);
    report.value(line::wc2, s.wc2);
    report.value(line::N1, s.N1);
    report.value(line::N2, s.N2);
    report.value(line::diz1, s.diz1);
    report.value(line::diz2, s.diz2);
}

void checkWindowFit(CalculationHost& host, const DesignState& s)
{
    floating_point::clearFaults();
    if (checked(s.c - s.tcoil) < 2.0)
        abortCalculation(host, messages::coilDoesNotFit, MessageKind::stop);
}
