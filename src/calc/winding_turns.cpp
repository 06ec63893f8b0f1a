#include "calc/winding_turns.h"

#include "calc/floating_point.h"
#include "calc/key_series.h"
#include "calc/mains.h"

using floating_point::checked;

namespace {

constexpr double dU1 = 5;  // %
constexpr double dU2 = 10; // %
constexpr double smallestPrimarySection = WireSections.front();

} // namespace

std::optional<double> pickWireSection(double x)
{
    std::optional<double> picked;
    for (std::size_t k = 0; k + 1 < WireSections.size(); ++k)
        if (WireSections[k] <= x && x <= WireSections[k + 1])
            picked = WireSections[k + 1];
    return picked;
}

void computeTurnsAndSections(DesignState& s)
{
    const MainsSupply& supply = s.options.mains;
    const double factor = supply.voltageEquationFactor();
    floating_point::clearFaults();
    s.ws = checked((1 - dU1 / 100) * supply.voltage * 10000 / (factor * s.Bm * s.Sst));
    s.ws2 = checked((1 + dU2 / 100) * s.U2 * 10000 / (factor * s.Bm * s.Sst));
    s.Spr1 = checked(s.I1 / s.j);
    s.Spr2 = checked(s.I2 / s.j);
    if (s.Spr1 < smallestPrimarySection)
        s.Spr1 = smallestPrimarySection;
    // A section outside the series leaves the accepted one unassigned, at 0.
    if (const auto picked = pickWireSection(s.Spr1))
        s.Spr11 = *picked;
    if (const auto picked = pickWireSection(s.Spr2))
        s.Spr22 = *picked;
}

void writeTurnsLines(ReportWriter& report, const DesignState& s)
{
    namespace line = report_lines;
    report.value(line::ws, s.ws);
    report.value(line::ws2, s.ws2);
    report.value(line::Spr1, s.Spr1);
    report.value(line::Spr2, s.Spr2);
    report.value(line::Spr11, s.Spr11);
    report.value(line::Spr22, s.Spr22);
}
