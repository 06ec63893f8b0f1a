#include "simulation/simulation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "simulation/ngspice_session.h"

namespace {

constexpr int maxLengthenings = 3;
constexpr double settledDrift = 0.002;
constexpr double voltageTolerance = 0.01;
constexpr int maxSimulations = 12;

Waveforms wavesOf(Vectors vectors)
{
    Waveforms waves;
    waves.time = std::move(vectors["time"]);
    waves.outputVoltage = std::move(vectors["out"]);
    waves.mainsVoltage = std::move(vectors["mains"]);
    waves.mainsCurrent = std::move(vectors["v1#branch"]);
    waves.secondaryCurrent = std::move(vectors["lleak#branch"]);
    waves.diodeCurrent = std::move(vectors["vd1#branch"]);
    return waves;
}

bool settled(const Waveforms& waves, const TransientSpan& span)
{
    const double from = span.measuredFrom(), middle = from + span.measured / 2;
    const double first = meanOver(waves.time, waves.outputVoltage, from, middle);
    const double second = meanOver(waves.time, waves.outputVoltage, middle, span.stop);
    return std::abs(second - first) <= settledDrift * std::abs(second);
}

SimulatedSupply runSpan(const SupplyCircuit& circuit, const TransientSpan& span)
{
    SimulatedSupply supply;
    supply.span = span;
    supply.waves = wavesOf(runTransient(netlist(circuit, span, false),
                                        {"time", "out", "mains", "v1#branch", "lleak#branch", "vd1#branch"},
                                        simulationLimit));
    try {
        supply.figures = measureFigures(supply.waves, span.measuredFrom(), span.stop,
                                        2 * circuit.mainsFrequency, circuit.Rload);
    } catch (const std::invalid_argument& error) {
        throw SimulationError(error.what());
    }
    return supply;
}

} // namespace

SimulatedSupply simulateCircuit(const SupplyCircuit& circuit)
{
    TransientSpan span = transientSpan(circuit);
    SimulatedSupply supply = runSpan(circuit, span);
    for (int lengthened = 0; lengthened < maxLengthenings && !settled(supply.waves, span); ++lengthened) {
        span.stop = 2 * span.stop;
        supply = runSpan(circuit, span);
    }
    if (!settled(supply.waves, span))
        throw SimulationError("the output did not settle within " + std::to_string(span.stop).substr(0, 4) +
                              " s");
    return supply;
}

SimulatedSupply simulateDesign(const DesignState& s)
{
    return simulateCircuit(supplyCircuit(s));
}

TurnsCorrection correctSecondaryTurns(const DesignState& s)
{
    struct Trial {
        double turns;
        SimulatedSupply supply;
        double voltage() const { return supply.figures.outputVoltageMean; }
    };
    const double Uo = s.Uo;
    std::optional<Trial> below, above, nearest; // the nearest trials under and over Uo, and of all
    TurnsCorrection correction;
    double turns = std::max(1.0, std::round(s.ws2));
    while (correction.simulations < maxSimulations) {
        ++correction.simulations;
        const Trial trial{turns, simulateCircuit(withSecondaryTurns(s, turns))};
        const double V = trial.voltage();
        if (!nearest || std::abs(V - Uo) < std::abs(nearest->voltage() - Uo))
            nearest = trial;
        std::optional<Trial>& side = V > Uo ? above : below;
        if (!side || std::abs(V - Uo) < std::abs(side->voltage() - Uo))
            side = trial;
        if (std::abs(V - Uo) <= voltageTolerance * Uo || (below && above && above->turns - below->turns <= 1))
            break;
        if (below && above) {
            // The secant between the bracket's ends, kept strictly inside it.
            const double secant = below->turns + (Uo - below->voltage()) * (above->turns - below->turns) /
                                                     (above->voltage() - below->voltage());
            turns = std::clamp(std::round(secant), below->turns + 1, above->turns - 1);
        } else {
            // The output grows nearly in proportion to the turns; step at least one turn towards Uo.
            const double scaled = std::round(turns * Uo / V);
            turns = std::max(1.0, V > Uo ? std::min(scaled, turns - 1) : std::max(scaled, turns + 1));
        }
    }
    correction.secondaryTurns = nearest->turns;
    correction.supply = nearest->supply;
    return correction;
}
