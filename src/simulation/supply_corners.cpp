/*
 * Simulates the corrected design four times, each run on its own circuit built from one shared
 * copy whose capacitance is already rounded up to a standard value. The nominal run has to come
 * first: its mean output sets the starting capacitor voltage of the low-mains run and is the base
 * of the regulation. The circuits differ in mains voltage, winding temperature, load and starting
 * voltage.
 */
#include "simulation/supply_corners.h"

#include <algorithm>
#include <numbers>

#include "simulation/heat_model.h"
#include "simulation/standard_values.h"

namespace {

double lowest(const std::vector<double>& values)
{
    // An empty wave gives 0, since min_element would return the end iterator, which must not be
    // dereferenced.
    return values.empty() ? 0 : *std::ranges::min_element(values);
}

double highest(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::ranges::max_element(values);
}

} // namespace

SupplyCorners supplyCorners(const CorrectedDesign& corrected, CheckBudget& budget)
{
    SupplyCorners corners;
    DesignState d = corrected.design;
    corners.capacitance = e6AtOrAbove(d.C);
    d.C = corners.capacitance;
    const double working = corrected.run.copper.temperature;

    const SupplyCircuit nominal = physicalCircuit(d, windingCopper(d, working));
    corners.nominal = simulateCircuit(nominal, budget);

    // The windings' rise over the ambient is taken as unchanged, so 70 degrees C in the check
    // becomes 90 here.
    corners.hotTemperature = working + (highestAmbient - ambientTemperature);
    SupplyCircuit low = physicalCircuit(d, windingCopper(d, corners.hotTemperature));
    low.mainsRms = nominal.mainsRms * (1 - mainsTolerance);
    // The output follows the secondary's peak, less nearly constant drops: it starts lower by the peak's
    // tenth.
    low.initialOutput = corners.nominal.figures.outputVoltageMean -
                        mainsTolerance * std::numbers::sqrt2 * nominal.mainsRms * nominal.turnsRatio;
    corners.lowMains = simulateCircuit(low, budget);
    corners.lowMainsMinimum = lowest(corners.lowMains.waves.outputVoltage);

    // Without load: charged near the secondary's peak less the two diodes' drop.
    SupplyCircuit noLoad = physicalCircuit(d, windingCopper(d, ambientTemperature));
    noLoad.mainsRms = nominal.mainsRms * (1 + mainsTolerance);
    const double secondaryPeak = noLoad.mainsRms * std::numbers::sqrt2 * noLoad.turnsRatio;
    noLoad.load.current = 0;
    // With a peak of 14.1 V and drops of 1 V each, the capacitor starts at 12.1 V. Half the peak
    // takes over once the peak is under four drops, which keeps the start above zero.
    noLoad.initialOutput = std::max(secondaryPeak - 2 * d.Upr, 0.5 * secondaryPeak);
    corners.noLoad = simulateCircuit(noLoad, budget);
    corners.noLoadHighest = highest(corners.noLoad.waves.outputVoltage);
    corners.noLoadNominal = corners.noLoad.figures.outputVoltageMean -
                            nominal.mainsRms * mainsTolerance * std::numbers::sqrt2 * noLoad.turnsRatio;

    SupplyCircuit start = physicalCircuit(d, windingCopper(d, ambientTemperature));
    start.mainsRms = nominal.mainsRms * (1 + mainsTolerance);
    start.initialOutput = 0;
    corners.switchOn = simulateStart(start, switchOnCycles, budget);

    const double atIo = corners.nominal.figures.outputVoltageMean;
    corners.regulation = 100 * (corners.noLoadNominal - atIo) / atIo;
    return corners;
}
