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
        if (t1 <= from || t0 >= to || t1 <= t0)
            continue;
        const double f0 = f(i), f1 = f(i + 1);
        const auto at = [&](double t) { return f0 + (f1 - f0) * (t - t0) / (t1 - t0); };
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
    if (n < 2 || !(from < to) || w.time.front() > from + 1e-9 * to || w.time.back() < to - 1e-9 * to)
        throw std::invalid_argument("the waveforms do not cover the measured cycles");
}

} // namespace

double meanOver(const std::vector<double>& time, const std::vector<double>& values, double from, double to)
{
    return integral(
               time, [&](std::size_t i) { return values[i]; }, from, to) /
           (to - from);
}

SimulatedFigures measureFigures(const Waveforms& w, double from, double to, double rippleFrequency,
                                double load)
{
    checkCoverage(w, from, to);
    const double span = to - from;
    const auto mean = [&](const std::function<double(std::size_t)>& f) {
        return integral(w.time, f, from, to) / span;
    };
    const auto rms = [&](const std::vector<double>& x) {
        return std::sqrt(mean([&](std::size_t i) { return x[i] * x[i]; }));
    };
    const auto inWindow = [&](std::size_t i) { return w.time[i] >= from && w.time[i] <= to; };

    SimulatedFigures figures;
    const std::vector<double>& v = w.outputVoltage;
    figures.outputVoltageMean = meanOver(w.time, v, from, to);
    const double omega = 2 * std::numbers::pi * rippleFrequency;
    const double a = 2 * mean([&](std::size_t i) { return v[i] * std::cos(omega * w.time[i]); });
    const double b = 2 * mean([&](std::size_t i) { return v[i] * std::sin(omega * w.time[i]); });
    figures.rippleCoefficient = std::hypot(a, b) / figures.outputVoltageMean;

    double low = INFINITY, high = -INFINITY, diodePeak = -INFINITY;
    for (std::size_t i = 0; i < w.time.size(); ++i) {
        if (!inWindow(i))
            continue;
        low = std::min(low, v[i]);
        high = std::max(high, v[i]);
        diodePeak = std::max(diodePeak, w.diodeCurrent[i]);
    }
    figures.rippleVoltagePeakToPeak = high - low;
    figures.diodeCurrentPeak = diodePeak;
    figures.secondaryCurrentRms = rms(w.secondaryCurrent);
    figures.primaryCurrentRms = rms(w.mainsCurrent);
    figures.inputPower = mean([&](std::size_t i) { return -w.mainsVoltage[i] * w.mainsCurrent[i]; });
    figures.outputPower = mean([&](std::size_t i) { return v[i] * v[i] / load; });
    return figures;
}
