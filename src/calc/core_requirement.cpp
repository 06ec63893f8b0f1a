#include "calc/core_requirement.h"

#include <cmath>

#include "calc/curve_math.h"
#include "calc/floating_point.h"
#include "report/format_fixed.h"

using floating_point::checked;

void fitCoreFactors(DesignState& s)
{
    floating_point::clearFaults();
    const double Ptip = s.Ptip;
    if (s.options.coreKind == CoreKind::plate) {
        s.Bm = checked(Ptip * Ptip * (-4E-7) + 0.0003 * Ptip + 1.2936);
        s.j = checked(18.911 * power(Ptip, -0.4361));
        s.kok = checked(0.0392 * std::log(Ptip) + 0.1261);
        s.eta = checked(0.1147 * std::log(Ptip) + 0.2527);
        s.kst = 0.94;
    } else {
        s.Bm = checked(-0.1693 * std::log(Ptip) + 2.1137);
        s.j = checked(-0.8236 * std::log(Ptip) + 7.4509);
        s.kok = checked(0.1729 * power(Ptip, 0.1015));
        s.eta = checked(0.0195 * std::log(Ptip) + 0.8296);
        s.kst = 0.85;
    }
}

void computeRequiredCoreProduct(DesignState& s)
{
    floating_point::clearFaults();
    const double k1 = checked(1 / s.eta + 1);
    const double D = checked(1.11 * k1 * 50 * s.Bm * s.j * s.kok * s.kst);
    s.SstSok11 = checked(s.Ptip * 100 / D);
}

std::string coreRequirementCaption(double SstSok11, char decimalSeparator)
{
    // The first letter is the Latin capital C.
    return "Cечение магнитопровода не менее____" + formatFixed(SstSok11, 7, 3, decimalSeparator);
}

void determineCoreRequirement(CalculationHost& host, ReportWriter& report, DesignState& s)
{
    report.plain(report_lines::transformerHeading);
    fitCoreFactors(s);
    computeRequiredCoreProduct(s);
    host.setCoreRequirement(coreRequirementCaption(s.SstSok11, host.decimalSeparator()));
}
