/*
 * Picks a diode's resistance by its average current, and derives a capacitor's from the loss
 * tangent of one can and the number of cans in parallel.
 */
#include "simulation/typical_parts.h"

#include "simulation/standard_values.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double smallDiodeClass = 1;     // A, average per diode
constexpr double smallDiodeRs = 0.034;    // ohm, 1N4007
constexpr double largeDiodeRs = 0.014;    // ohm, 1N5408
constexpr double tanDeltaFrequency = 120; // Hz
constexpr double largestCapacitor = 0.01; // F

double tanDelta(double ratedVoltage, double capacitance)
{
    const double base = ratedVoltage <= 25    ? 0.19
                        : ratedVoltage <= 50  ? 0.14
                        : ratedVoltage <= 100 ? 0.10
                                              : 0.15;
    const double microfarads = capacitance * 1e6;
    return microfarads > 1000 ? base + 0.02 * (microfarads - 1000) / 1000 : base;
}

} // namespace

double diodeSeriesResistance(double Io)
{
    // A load of 2 A is exactly 1 A per diode and still takes the small class.
    return Io / 2 <= smallDiodeClass ? smallDiodeRs : largeDiodeRs;
}

double capacitorSeriesResistance(double capacitance, double workingVoltage)
{
    const double rating =
        standardAtOrAbove(capacitorRatedVoltages, workingVoltage).value_or(capacitorRatedVoltages.back());
    // A bank of equal capacitors, none above the largest single one, in parallel.
    const double count = std::ceil(capacitance / largestCapacitor);
    const double each = capacitance / count;
    // At a 25 V rating, 0.025 F makes three cans of 8333 uF: the tangent is 0.19 + 0.147 = 0.337,
    // giving 0.0536 ohm for one can and 0.0179 ohm for the bank. The tangent is taken from one
    // can's size, not the bank's.
    return tanDelta(rating, each) / (2 * std::numbers::pi * tanDeltaFrequency * each) / count;
}
