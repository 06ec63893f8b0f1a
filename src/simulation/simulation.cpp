#include "simulation/simulation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "simulation/ngspice_session.h"

namespace {

constexpr int maxLengthenings = 3;
constexpr double settledDrift = 0.002;
constexpr double voltageTolerance = 0.01;
constexpr int maxSimulations = 12;
// More secondary turns than any coil of the catalogues holds: a search that needs more has failed.
constexpr double mostTurns = 1e6;

std::string seconds(std::chrono::milliseconds limit)
{
    return shortNumber(std::chrono::duration<double>(limit).count()) + " s";
}

// Every figure finite, and an input power above 0, so that the efficiency is a number too.
void checkFigures(const SimulatedFigures& f)
{
    for (const FigureField& field : figureFields())
        if (!field.faultName.empty() && !std::isfinite(figureValue(field, f)))
            throw SimulationError("the simulated " + std::string(field.faultName) +
                                  " is not a finite number");
    if (!(f.inputPower > 0) || !std::isfinite(f.efficiency()))
        throw SimulationError("the simulated input power is not above 0 W, so the efficiency has no value");
}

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

SimulatedSupply runSpan(const SupplyCircuit& circuit, const TransientSpan& span, CheckBudget& budget)
{
    SimulatedSupply supply;
    supply.span = span;
    supply.waves = wavesOf(runTransient(netlist(circuit, span, false),
                                        {"time", "out", "mains", "v1#branch", "lleak#branch", "vd1#branch"},
                                        budget.nextRun(), elementMeaning));
    try {
        supply.figures = measureFigures(supply.waves, span.measuredFrom(), span.stop,
                                        2 * circuit.mainsFrequency, circuit.Rload);
    } catch (const std::invalid_argument& error) {
        throw SimulationError(error.what());
    }
    checkFigures(supply.figures);
    return supply;
}

} // namespace

std::span<const CorrectionField> correctionFields()
{
    // clang-format off
    static constexpr CorrectionField fields[] = {
        {[](const TurnsCorrection& c) { return c.secondaryTurns; }, "ws2к",
         "Число витков вторичной обмотки для заданного Uo", "витка", 1, true,
         "correctedSecondaryTurns", "", &DesignState::ws2},
        {[](const TurnsCorrection& c) { return c.supply.figures.outputVoltageMean; }, "Uoк",
         "Среднее выходное напряжение при ws2к", "В", 3, false,
         "correctedOutputVoltageMean", "V", &DesignState::Uo},
    };
    // clang-format on
    return fields;
}

CheckBudget::CheckBudget(std::chrono::milliseconds limit, std::function<void(const CheckProgress&)> progress)
    : limit_(limit), start_(std::chrono::steady_clock::now()), deadline_(start_ + limit),
      progress_(std::move(progress))
{
}

RunLimit CheckBudget::nextRun()
{
    ++runs_;
    RunLimit run{deadline_, "the check of the design did not end within " + seconds(limit_), {}};
    if (progress_) {
        const auto started = start_;
        run.progress = [progress = progress_, runs = runs_, started](double done) {
            progress({runs, done, std::chrono::steady_clock::now() - started});
        };
        run.progress(0);
    }
    return run;
}

SimulatedSupply simulateCircuit(const SupplyCircuit& circuit, CheckBudget& budget)
{
    checkPhysical(circuit);
    TransientSpan span = transientSpan(circuit);
    SimulatedSupply supply = runSpan(circuit, span, budget);
    for (int lengthened = 0; lengthened < maxLengthenings && !settled(supply.waves, span); ++lengthened) {
        span.stop = 2 * span.stop;
        supply = runSpan(circuit, span, budget);
    }
    if (!settled(supply.waves, span))
        throw SimulationError("the output did not settle within " + shortNumber(span.stop) + " s");
    return supply;
}

SimulatedSupply simulateCircuit(const SupplyCircuit& circuit)
{
    CheckBudget budget;
    return simulateCircuit(circuit, budget);
}

SimulatedSupply simulateDesign(const DesignState& s, CheckBudget& budget)
{
    return simulateCircuit(supplyCircuit(s), budget);
}

SimulatedSupply simulateDesign(const DesignState& s)
{
    CheckBudget budget;
    return simulateDesign(s, budget);
}

TurnsCorrection correctSecondaryTurns(const DesignState& s)
{
    CheckBudget budget;
    return correctSecondaryTurns(s, budget);
}

DesignCheck checkDesign(const DesignState& s, CheckBudget& budget)
{
    DesignCheck check;
    check.asDesigned = simulateDesign(s, budget);
    check.correction = correctSecondaryTurns(s, budget);
    return check;
}

TurnsCorrection correctSecondaryTurns(const DesignState& s, CheckBudget& budget)
{
    struct Trial {
        double turns;
        SimulatedSupply supply;
        double voltage() const { return supply.figures.outputVoltageMean; }
    };
    const double Uo = s.Uo;
    std::optional<Trial> below, above, nearest; // the nearest trials under and over Uo, and of all
    TurnsCorrection correction;
    double turns = std::clamp(std::round(s.ws2), 1.0, mostTurns);
    bool settledOnTurns = false;
    while (correction.simulations < maxSimulations) {
        ++correction.simulations;
        const Trial trial{turns, simulateCircuit(withSecondaryTurns(s, turns), budget)};
        const double V = trial.voltage();
        if (!nearest || std::abs(V - Uo) < std::abs(nearest->voltage() - Uo))
            nearest = trial;
        std::optional<Trial>& side = V > Uo ? above : below;
        if (!side || std::abs(V - Uo) < std::abs(side->voltage() - Uo))
            side = trial;
        if (std::abs(V - Uo) <= voltageTolerance * Uo ||
            (below && above && above->turns - below->turns <= 1)) {
            settledOnTurns = true;
            break;
        }
        if (below && above) {
            // The secant between the bracket's ends, kept strictly inside it.
            const double secant = below->turns + (Uo - below->voltage()) * (above->turns - below->turns) /
                                                     (above->voltage() - below->voltage());
            turns = std::clamp(std::round(secant), below->turns + 1, above->turns - 1);
        } else if (V > Uo) {
            if (turns <= 1)
                break; // even one turn gives more
            // The output grows nearly in proportion to the turns; step at least one turn towards Uo.
            turns = std::max(1.0, std::min(std::round(turns * Uo / V), turns - 1));
        } else {
            if (turns >= mostTurns)
                break;
            const double scaled = V > 0 ? std::round(turns * Uo / V) : 2 * turns;
            turns = std::min(mostTurns, std::max(scaled, turns + 1));
        }
    }
    correction.secondaryTurns = nearest->turns;
    correction.supply = nearest->supply;
    if (!settledOnTurns)
        correction.miss = !below && above->turns <= 1           ? CorrectionMiss::aboveAtOneTurn
                          : !above && below->turns >= mostTurns ? CorrectionMiss::belowAtMostTurns
                                                                : CorrectionMiss::unsettled;
    return correction;
}
