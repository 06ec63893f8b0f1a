/*
 * Runs a supply circuit in ngspice until its mean output holds still, and measures the figures
 * from the waveforms. simulateCircuit tries starts in turn: the circuit as given, then charged to
 * an extrapolated output, then that start lengthened, and last an empty capacitor. These attempts
 * go through runSpan, which writes the netlist, takes its limit from the shared CheckBudget and
 * refuses figures that are not finite. The budget's deadline counts from its construction, so one
 * budget has to be passed by reference through a whole check.
 */
#include "simulation/simulation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "simulation/ngspice_session.h"

namespace {

constexpr int maxLengthenings = 3;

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
    // Written as !(x > 0) rather than x <= 0 so that a NaN input power fails here too.
    if (!(f.inputPower > 0) || !std::isfinite(f.efficiency()))
        throw SimulationError("the simulated input power is not above 0 W, so the efficiency has no value");
}

Waveforms wavesOf(Vectors vectors, const SupplyCircuit& circuit)
{
    Waveforms waves;
    waves.time = std::move(vectors["time"]);
    waves.outputVoltage = std::move(vectors["out"]);
    waves.mainsVoltage = std::move(vectors["mains"]);
    waves.mainsCurrent = std::move(vectors["v1#branch"]);
    waves.secondaryCurrent = std::move(vectors["lleak#branch"]);
    waves.diodeCurrent = std::move(vectors["vd1#branch"]);
    // The netlist has no probe in the capacitor's branch: its current is the one through Resr.
    const std::vector<double>& terminal = vectors["c"];
    // With 20.1 V at out, 20.0 V at c and 0.05 ohm the current is 2 A, positive while the
    // capacitor charges. The division relies on checkPhysical having refused a resistance below
    // its least value.
    waves.capacitorCurrent.reserve(terminal.size());
    for (std::size_t i = 0; i < terminal.size() && i < waves.outputVoltage.size(); ++i)
        waves.capacitorCurrent.push_back((waves.outputVoltage[i] - terminal[i]) /
                                         circuit.capacitorSeriesResistance);
    return waves;
}

// Compares the mean output of the two halves of the measured cycles. With means of 19.98 V and
// 20.00 V a drift limit of 0.002 allows 0.04 V, so the run has settled; a limit of 0.0005 allows
// 0.01 V, and it has not.
bool settled(const Waveforms& waves, const TransientSpan& span)
{
    const double from = span.measuredFrom(), middle = from + span.measured / 2;
    const double first = meanOver(waves.time, waves.outputVoltage, from, middle);
    const double second = meanOver(waves.time, waves.outputVoltage, middle, span.stop);
    return std::abs(second - first) <= span.settledDrift * std::abs(second);
}

SimulatedSupply runSpan(const SupplyCircuit& circuit, const TransientSpan& span, CheckBudget& budget)
{
    SimulatedSupply supply;
    supply.circuit = circuit;
    supply.span = span;
    supply.waves =
        wavesOf(runTransient(netlist(circuit, span, false),
                             {"time", "out", "mains", "v1#branch", "lleak#branch", "vd1#branch", "c"},
                             budget.nextRun(), elementMeaning),
                circuit);
    // The netlist is run without its .meas lines, so the figures come from the waveforms here.
    // Twice the mains frequency is the ripple of a full-wave bridge.
    try {
        supply.figures = measureFigures(supply.waves, span.measuredFrom(), span.stop,
                                        2 * circuit.mainsFrequency, circuit.load);
    } catch (const std::invalid_argument& error) {
        throw SimulationError(error.what());
    }
    checkFigures(supply.figures);
    return supply;
}

} // namespace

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
        // The callback copies the start time, the run's number and the progress function instead
        // of holding the budget, so a later nextRun does not change what this run reports.
        const auto started = start_;
        run.progress = [progress = progress_, runs = runs_, started](double done) {
            progress({runs, done, std::chrono::steady_clock::now() - started});
        };
        run.progress(0);
    }
    return run;
}

namespace {

// Where a run that has not settled is heading: the means of three windows of three ripple periods at
// its end, taken as an exponential approach (Aitken's delta squared); none where they do not approach.
std::optional<double> settlingOutput(const Waveforms& waves, const TransientSpan& span, double frequency)
{
    // Three whole ripple periods average the ripple out. The three windows take 4.5 mains cycles,
    // which fit in the five measured ones; fewer measured cycles would put the first window before
    // the kept points.
    const double window = 1.5 / frequency;
    double m[3];
    for (int i = 0; i < 3; ++i)
        m[i] = meanOver(waves.time, waves.outputVoltage, span.stop - (3 - i) * window,
                        span.stop - (2 - i) * window);
    const double d1 = m[1] - m[0], d2 = m[2] - m[1];
    // A ratio at or below 0 means the output swings or stands still. Near 1 the divisor 1 - r
    // vanishes and the estimate becomes a wild extrapolation.
    if (d1 == 0 || d2 / d1 <= 0 || d2 / d1 >= 0.95)
        return std::nullopt;
    const double r = d2 / d1;
    // Means of 18, 19 and 19.5 V give d1 = 1, d2 = 0.5 and r = 0.5, so the target is 19.5 + 0.5 *
    // 0.5 / 0.5 = 20 V.
    const double target = m[2] + d2 * r / (1 - r);
    return target > 0 ? std::optional<double>(target) : std::nullopt;
}

// The circuit from its start, its span lengthened up to `lengthenings` times; none when it does not
// settle so.
std::optional<SimulatedSupply> settledRun(const SupplyCircuit& circuit, int lengthenings, CheckBudget& budget)
{
    TransientSpan span = transientSpan(circuit);
    SimulatedSupply supply = runSpan(circuit, span, budget);
    for (int lengthened = 0; lengthened < lengthenings && !settled(supply.waves, span); ++lengthened) {
        // The longer run begins again from the circuit's start; nothing of the previous one is
        // continued. The measured length stays the same.
        span.stop = 2 * span.stop;
        supply = runSpan(circuit, span, budget);
    }
    if (!settled(supply.waves, span))
        return std::nullopt;
    return supply;
}

} // namespace

SimulatedSupply simulateCircuit(const SupplyCircuit& circuit, CheckBudget& budget)
{
    // Checked once, before a run spends time: the later attempts change only the initial output.
    // At worst nine runs follow: one as given, two recharged, two in the lengthening attempt and
    // four from empty.
    checkPhysical(circuit);
    const TransientSpan span = transientSpan(circuit);
    SimulatedSupply supply = runSpan(circuit, span, budget);
    if (settled(supply.waves, span))
        return supply;
    // Charged again to where it heads (at most twice), then lengthened once.
    SupplyCircuit recharged = circuit;
    for (int i = 0; i < 2; ++i) {
        const std::optional<double> target =
            settlingOutput(supply.waves, supply.span, circuit.mainsFrequency);
        if (!target)
            break;
        recharged.initialOutput = *target;
        supply = runSpan(recharged, transientSpan(recharged), budget);
        if (settled(supply.waves, supply.span))
            return supply;
    }
    // Skipped when the circuit began empty and no target was found, since the attempt from empty
    // below covers that start.
    if (recharged.initialOutput > 0)
        if (std::optional<SimulatedSupply> lengthened = settledRun(recharged, 1, budget))
            return *lengthened;
    // From an empty capacitor, as long as it takes.
    SupplyCircuit empty = circuit;
    empty.initialOutput = 0;
    if (std::optional<SimulatedSupply> fromEmpty = settledRun(empty, maxLengthenings, budget))
        return *fromEmpty;
    TransientSpan longest = transientSpan(empty);
    longest.stop *= 1 << maxLengthenings;
    throw SimulationError("the output did not settle within " + shortNumber(longest.stop) + " s");
}

SimulatedSupply simulateStart(const SupplyCircuit& circuit, double cycles, CheckBudget& budget)
{
    checkPhysical(circuit);
    TransientSpan span = transientSpan(circuit);
    span.stop = cycles / circuit.mainsFrequency;
    // From the first microsecond: ngspice keeps no point at 0 of a run that starts from its own
    // initial conditions.
    span.measured = span.stop - 1e-6;
    return runSpan(circuit, span, budget);
}

std::string runNetlist(const SimulatedSupply& run, const std::vector<std::string>& comments)
{
    return netlistText(run.circuit, run.span, comments);
}

SimulatedSupply simulateCircuit(const SupplyCircuit& circuit)
{
    CheckBudget budget;
    return simulateCircuit(circuit, budget);
}
