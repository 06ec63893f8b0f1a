#include "calc/winding_turns.h"

#include <algorithm>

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
    // The series ascends, so the last pair around x ends at the first value above x; when none is above,
    // x is the last value itself or beyond the series (no value is above a NaN).
    static_assert(std::is_sorted(WireSections.begin(), WireSections.end()));
    const auto above = std::upper_bound(WireSections.begin(), WireSections.end(), x);
    if (above == WireSections.begin())
        return std::nullopt;
    if (above == WireSections.end())
        return x == WireSections.back() ? std::optional<double>(WireSections.back()) : std::nullopt;
    return *above;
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
