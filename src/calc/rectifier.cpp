/*
 * Works out the rectifier and filter quantities from the design inputs, stores them in the shared
 * DesignState and writes a selection of them to the report. The formulas form a chain: the
 * resistances give Ar, Ar gives the fits, and the fits give voltages, currents and capacitance. A
 * line may therefore move only if the values it reads are still set before it.
 */
#include "calc/rectifier.h"

#include <cmath>
#include <numbers>

#include "calc/curve_math.h"
#include "calc/floating_point.h"
#include "calc/mains.h"

using floating_point::checked;

void computeRectifier(DesignState& s)
{
    const MainsSupply& supply = s.options.mains;
    floating_point::clearFaults();
    // Half the load current is the mean current of one diode in the bridge, the same figure as
    // Iovp.
    s.rpr = checked(s.Upr / (0.5 * s.Io));
    // For Uo = 12, Io = 5 and 50 Hz this is 42 / 300 times the fourth root of 60 / 60, so 0.14.
    s.rtr = checked((3500 * s.Uo * 0.001) / (s.Io * supply.frequency * mains::windingEstimateInduction) *
                    fourthRoot(supply.frequencyTimesInduction() / (s.Uo * s.Io)));
    // Two diodes of a bridge conduct in series, hence twice rpr.
    s.rph = checked(2 * s.rpr + s.rtr);
    s.Lp = checked((500 * s.Uo * 0.00001) / (s.Io * supply.frequency * mains::windingEstimateInduction) *
                   fourthRoot(1.0 * s.Uo * s.Io / supply.frequencyTimesInduction()));
    // Continuing the example with Upr = 1: rph = 2 * 0.4 + 0.14 = 0.94 and Ar is about 0.615, so
    // Br is about 1.355 and U2 about 16.3 V.
    s.Ar = checked(3.14 * s.Io * s.rph / (2 * s.Uo));
    s.Br = checked(0.9583 * s.Ar + 0.7656);
    s.Dr = checked(2.6479 * exp27(-0.6333 * s.Ar));
    s.Fr = checked(9.7936 * exp27(-1.3751 * s.Ar));
    s.Hr = checked(1270 * s.Ar + 44.75);
    s.U2 = checked(s.Uo * s.Br);
    s.I2 = checked(0.707 * s.Dr * s.Io);
    s.Kt = checked(supply.voltage / s.U2);
    s.I1 = checked(0.707 * s.Dr * s.Io / s.Kt);
    s.Po = checked(s.Uo * s.Io);
    s.Ptip = checked(0.707 * s.Br * s.Dr * s.Po);
    s.Iovp = checked(0.5 * s.Io);
    s.Ivp = checked(0.5 * s.Dr * s.Io);
    s.Ivmaxp = checked(0.5 * s.Fr * s.Io);
    s.Uobmaxp = checked(1.41 * s.Br * s.Uo);
    s.Uo1m = checked(2 * s.Uo / 3);
    s.Kz0 = checked(s.Uo1m / s.Uo);
    s.fog = supply.rippleFrequency();
    s.U2m = checked(s.U2 / 0.707);
    // The factor is 1 at 50 Hz, and the capacitance the method's.
    s.C = checked(s.Hr / (s.Kz * s.rph) * supply.filterCapacitanceFactor());
    s.Um = checked(std::numbers::sqrt2 * s.U2m);
    s.Kf = checked(s.Kz0 / s.Kz);
}

void writeRectifierLines(ReportWriter& report, const DesignState& s)
{
    namespace line = report_lines;
    report.plain(line::rectifierHeading);
    report.value(line::Lp, s.Lp);
    report.value(line::U2, s.U2);
    report.value(line::I2, s.I2);
    report.value(line::Kt, s.Kt);
    report.value(line::I1, s.I1);
    report.value(line::Po, s.Po);
    report.value(line::Ptip, s.Ptip);
    report.plain(line::diodesHeading);
    report.value(line::Iovp, s.Iovp);
    report.value(line::Ivp, s.Ivp);
    report.value(line::Ivmaxp, s.Ivmaxp);
    report.value(line::Uobmaxp, s.Uobmaxp);
    report.value(line::fog, s.fog);
    report.value(line::C, s.C);
    report.value(line::Um, s.Um);
    report.value(line::Kf, s.Kf);
}
