/*
 * Turns simulated waveforms into the figures of a supply, such as means, RMS values, peaks and
 * ripple, over a window of time. A table says which signal each figure reads and how it is
 * measured; measureFigures checks the waveforms, then walks that table and writes each result
 * through the row's member pointer. Means, RMS values and the ripple rest on one integral that
 * treats the samples as joined by straight lines, so uneven time steps are weighted correctly.
 */
#include "simulation/waveform_figures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>

namespace {

// The integral over [from, to] of the function whose values at the points are `f(i)`.
double integral(const std::vector<double>& time, const std::function<double(std::size_t)>& f, double from,
                double to)
{
    double sum = 0;
    for (std::size_t i = 0; i + 1 < time.size(); ++i) {
        const double t0 = time[i], t1 = time[i + 1];
        // Steps of no length are dropped as well as those outside the window, because the
        // interpolation below divides by t1 - t0.
        if (t1 <= from || t0 >= to || t1 <= t0)
            continue;
        const double f0 = f(i), f1 = f(i + 1);
        const auto at = [&](double t) { return f0 + (f1 - f0) * (t - t0) / (t1 - t0); };
        // The step is cut to the window, with values interpolated at the cuts. For samples 0 at t
        // = 0 and 4 at t = 2, the window [1, 2] adds 0.5 * (2 + 4) * 1 = 3.
        const double a = std::max(t0, from), b = std::min(t1, to);
        sum += 0.5 * (at(a) + at(b)) * (b - a);
    }
    return sum;
}

void checkCoverage(const Waveforms& w, double from, double to)
{
    const std::size_t n = w.time.size();
    for (const auto* wave :
         {&w.outputVoltage, &w.mainsVoltage, &w.mainsCurrent, &w.secondaryCurrent, &w.diodeCurrent})
        if (wave->size() != n)
            throw std::invalid_argument("the waveforms differ in length");
    // The window's ends may miss the samples by a billionth of `to`, which absorbs rounding in the
    // time points. Testing n first keeps front() and back() off an empty vector, and !(from < to)
    // also rejects a NaN bound.
    if (n < 2 || !(from < to) || w.time.front() > from + 1e-9 * to || w.time.back() < to - 1e-9 * to)
        throw std::invalid_argument("the waveforms do not cover the measured cycles");
}

} // namespace

// Nothing is checked here: the caller must give from < to, a value for each time point, and
// samples covering the window. The division is by the whole window, so a stretch without samples
// would count as zero.
double meanOver(const std::vector<double>& time, const std::vector<double>& values, double from, double to)
{
    return integral(
               time, [&](std::size_t i) { return values[i]; }, from, to) /
           (to - from);
}

// The table is static, so the returned span stays valid after the call. A row's member, measure
// and signal must fit together, as measureFigures follows them without further checks.
std::span<const FigureField> figureFields()
{
    using enum Measure;
    using enum Signal;
    using F = SimulatedFigures;
    using D = DesignState;
    // clang-format off
    static constexpr FigureField fields[] = {
        {&F::outputVoltageMean, mean, outputVoltage, "Uoм", "Среднее значение выходного напряжения", "В", 3, "outputVoltageMean", "V", "mean output voltage", &D::Uo, 0},
        {&F::rippleCoefficient, rippleComponent, outputVoltage, "Kzм", "Коэффициент пульсаций напряжения", "", 3, "rippleCoefficient", "", "ripple coefficient", &D::Kz, 2},
        {&F::rippleVoltagePeakToPeak, peakToPeak, outputVoltage, "Uппм", "Размах пульсаций выходного напряжения", "В", 3, "rippleVoltagePeakToPeak", "V", "ripple", nullptr, 1},
        {&F::secondaryCurrentRms, rms, secondaryCurrent, "I2м", "Действующее значение тока вторичной обмотки", "А", 3, "secondaryCurrentRms", "A", "secondary current", &D::I2, 3},
        {&F::primaryCurrentRms, rms, mainsCurrent, "I1м", "Действующее значение тока первичной обмотки", "А", 3, "primaryCurrentRms", "A", "primary current", &D::I1, 4},
        {&F::diodeCurrentPeak, highest, diodeCurrent, "Ivmaxм", "Амплитудное значение тока диода", "А", 3, "diodeCurrentPeak", "A", "diode peak current", &D::Ivmaxp, 5},
        {&F::inputPower, mean, inputPower, "Pвхм", "Мощность, потребляемая от сети", "Вт", 3, "inputPower", "W", "input power", nullptr, 6},
        {&F::outputPower, mean, outputPower, "Poм", "Мощность нагрузки", "Вт", 3, "outputPower", "W", "output power", &D::Po, 7},
        // Checked apart, with the input power it divides by; not recorded and not in the netlist.
        {nullptr, efficiency, outputPower, "КПДм", "КПД блока питания", "%", 1, "", "", "", nullptr, -1},
    };
    // clang-format on
    return fields;
}

double figureValue(const FigureField& field, const SimulatedFigures& figures)
{
    // A row without a member has no stored figure to read, so its value is computed from the
    // others on demand.
    return field.member ? figures.*field.member : figures.efficiency();
}

SimulatedFigures measureFigures(const Waveforms& w, double from, double to, double rippleFrequency,
                                const LoadSink& load)
{
    // Must come before any sampling: the functions below index every wave by the time point's
    // index without a bounds check.
    checkCoverage(w, from, to);
    const double span = to - from;
    const auto mean = [&](const std::function<double(std::size_t)>& f) {
        return integral(w.time, f, from, to) / span;
    };
    const auto inWindow = [&](std::size_t i) { return w.time[i] >= from && w.time[i] <= to; };
    const auto sample = [&](Signal signal) -> std::function<double(std::size_t)> {
        switch (signal) {
        case Signal::outputVoltage:
            return [&](std::size_t i) { return w.outputVoltage[i]; };
        case Signal::secondaryCurrent:
            return [&](std::size_t i) { return w.secondaryCurrent[i]; };
        case Signal::mainsCurrent:
            return [&](std::size_t i) { return w.mainsCurrent[i]; };
        case Signal::diodeCurrent:
            return [&](std::size_t i) { return w.diodeCurrent[i]; };
        case Signal::inputPower:
            // The minus makes power drawn from the mains positive, as SPICE counts a source's
            // current as flowing into its positive terminal.
            return [&](std::size_t i) { return -w.mainsVoltage[i] * w.mainsCurrent[i]; };
        case Signal::outputPower:
            // The load's current is not a recorded wave; it is worked out from the output voltage
            // at the same instant.
            return [&](std::size_t i) { return w.outputVoltage[i] * load.currentAt(w.outputVoltage[i]); };
        }
        throw std::invalid_argument("a figure of no known signal");
    };
    const auto extremes = [&](const std::function<double(std::size_t)>& x) {
        // Only samples inside the window count, with no interpolation at its ends. The window must
        // hold at least one sample, or the infinities remain in the result.
        double low = INFINITY, high = -INFINITY;
        for (std::size_t i = 0; i < w.time.size(); ++i) {
            if (!inWindow(i))
                continue;
            low = std::min(low, x(i));
            high = std::max(high, x(i));
        }
        return std::pair{low, high};
    };
    const double omega = 2 * std::numbers::pi * rippleFrequency;

    SimulatedFigures figures;
    for (const FigureField& field : figureFields()) {
        if (!field.member)
            continue;
        const std::function<double(std::size_t)> x = sample(field.signal);
        double& value = figures.*field.member;
        switch (field.measure) {
        case Measure::mean:
            value = mean(x);
            break;
        case Measure::peakToPeak: {
            const auto [low, high] = extremes(x);
            value = high - low;
            break;
        }
        case Measure::rms:
            // The squares are taken at the samples and joined by straight lines, so the result is
            // close only when the time step is short against the wave's changes.
            value = std::sqrt(mean([&](std::size_t i) { return x(i) * x(i); }));
            break;
        case Measure::highest:
            value = extremes(x).second;
            break;
        case Measure::rippleComponent: {
            // The cosine and sine parts of the wave at the ripple frequency, by Fourier's formula.
            // The window should span whole ripple periods, or the constant part leaks into both.
            // For 10 + 0.5 cos(omega t + phase), a and b combine to 0.5 whatever the phase, and
            // the coefficient is 0.5 / 10 = 0.05.
            const double a = 2 * mean([&](std::size_t i) { return x(i) * std::cos(omega * w.time[i]); });
            const double b = 2 * mean([&](std::size_t i) { return x(i) * std::sin(omega * w.time[i]); });
            value = std::hypot(a, b) / mean(x);
            break;
        }
        // Not reached with the present table, whose efficiency row has no member and is skipped
        // above.
        case Measure::efficiency:
            break;
        }
    }
    return figures;
}
