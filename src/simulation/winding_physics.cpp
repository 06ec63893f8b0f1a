/*
 * Gives the resistance and leakage inductance of windings from their geometry; windingResistance
 * takes its resistivity from copperResistivity, so the two share one temperature law.
 */
#include "simulation/winding_physics.h"

#include <numbers>

namespace {

constexpr double referenceTemperature = 20;         // degrees C
constexpr double mu0 = 4 * std::numbers::pi * 1e-7; // H/m

} // namespace

double copperResistivity(double temperature)
{
    return copperResistivityAt20 * (1 + copperTemperatureCoefficient * (temperature - referenceTemperature));
}

double windingResistance(double turns, double meanTurn, double diameter, double temperature)
{
    // In mm^2 because the resistivity is in ohm mm^2/m: with meanTurn in metres the result is
    // ohms.
    const double section = std::numbers::pi * diameter * diameter / 4; // mm^2
    return copperResistivity(temperature) * turns * meanTurn / section;
}

double leakageInductance(const ConcentricCoil& c)
{
    return mu0 * c.turns * c.turns * c.meanTurn * (c.gap + (c.innerBuild + c.outerBuild) / 3) / c.height;
}
