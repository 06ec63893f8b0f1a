/*
 * Computes the closing figures of the transformer from the winding, loss and current values
 * already in the record, which must therefore be filled first.
 */
#include "calc/efficiency.h"

#include <cmath>

#include "calc/core_kinds.h"
#include "calc/floating_point.h"
#include "calc/mains.h"

using floating_point::checked;

void computeResistancesAndEfficiency(DesignState& s)
{
    const double keta = coreKindFacts(s.options.coreKind).keta;
    const MainsSupply& supply = s.options.mains;

    // Flags left by earlier code would otherwise be blamed on the first formula.
    floating_point::clearFaults();
    s.sopr1 = checked(0.0235 * s.lm1 * s.ws / s.dm1);
    s.sopr2 = checked(0.0235 * s.lm2 * s.ws2 / s.dm2);
    s.DDU1 = checked(s.I1 * s.sopr1 / supply.voltage * 100);
    s.DDU2 = checked(s.I2 * s.sopr2 / s.U2 * 100);
    s.KPDtr = checked(s.U2 * s.I2 / (s.U2 * s.I2 + s.Pst + s.Psym) * 100);
    // A positive eta cancels out but for rounding: plate at 50 Hz gives (1/314 + 0.1061) * 100,
    // about 10.93 %.
    s.Oshtr = checked((1.0 / supply.angularFrequency() + std::abs(s.eta - keta * s.eta) / s.eta) * 100);
}

void writeEfficiencyLines(ReportWriter& report, const DesignState& s)
{
    namespace line = report_lines;
    report.value(line::sopr1, s.sopr1);
    report.value(line::sopr2, s.sopr2);
    report.value(line::DDU1, s.DDU1);
    report.value(line::DDU2, s.DDU2);
    report.value(line::KPDtr, s.KPDtr);
    report.value(line::Oshtr, s.Oshtr);
}
