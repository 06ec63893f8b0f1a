// The physical run of odd design records at their working temperature: each quantity that the circuit
// and the temperature take from a design (ws, ws2, lm1, lm2, dm1, dm2, tw1, tw2, hw, Soxl, Psym, Ior,
// Ioa, C, Uo, Io, Upr, Uobmaxp) at and beyond its ends: 0 and -0, negative, the smallest and the
// largest doubles, the infinities, NaN, the physical floors and just below them, or any double. The
// run ends within its limit (and the time ngspice takes to halt) either with figures that are all
// finite, an input power above 0 and a temperature that agrees with its loss, or with the
// simulation's message; nothing else escapes, and the next run still goes.
//
// The input: for each quantity in the order above, one byte: below 0x80 an edge (byte % the edges),
// else the next eight bytes as the double itself.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "calc/design_state.h"
#include "fuzz_support.h"
#include "simulation/corrected_design.h"

// ngspice's shared library keeps some allocations of a rejected or halted circuit until the process
// ends, and has no call that frees them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libngspice.so\n";
}

namespace {

using fuzz::require;

// Short, so that a hung check ends well inside libFuzzer's time-out for one input.
constexpr std::chrono::milliseconds checkLimit{2000};
constexpr std::chrono::seconds haltAllowance{6};

// A design of 12 V, 1 A as the bundled catalogue gives it: the values that the edges scale.
DesignState typical()
{
    DesignState s;
    s.ws = 2989.4;
    s.ws2 = 264.01;
    s.lm1 = 0.074178;
    s.lm2 = 0.099767;
    s.dm1 = 0.16;
    s.dm2 = 0.57;
    s.tw1 = 3.8783;
    s.tw2 = 3.8713;
    s.hw = 30;
    s.Soxl = 0.0023754;
    s.Psym = 5.1347;
    s.Ior = 0.07009;
    s.Ioa = 0.0046347;
    s.C = 3500.5;
    s.Uo = 12;
    s.Io = 1;
    s.Upr = 1;
    s.Uobmaxp = 23.66;
    return s;
}

double edge(std::uint8_t byte, double typicalValue)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double edges[] = {typicalValue,
                            0.0,
                            -0.0,
                            -typicalValue,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min(),
                            1e-300,
                            1e-12,
                            0.99e-6,
                            1e-6,
                            typicalValue * 1e-3,
                            typicalValue * 1e3,
                            typicalValue * 1e9,
                            1e300,
                            std::numeric_limits<double>::max(),
                            inf,
                            -inf,
                            std::numeric_limits<double>::quiet_NaN()};
    return edges[byte % std::size(edges)];
}

bool allFinite(const SimulatedFigures& f)
{
    for (const double value :
         {f.outputVoltageMean, f.rippleCoefficient, f.rippleVoltagePeakToPeak, f.secondaryCurrentRms,
          f.primaryCurrentRms, f.diodeCurrentPeak, f.inputPower, f.outputPower, f.efficiency()})
        if (!std::isfinite(value))
            return false;
    return f.inputPower > 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    DesignState s = typical();
    for (Quantity* field : {&s.ws, &s.ws2, &s.lm1, &s.lm2, &s.dm1, &s.dm2, &s.tw1, &s.tw2, &s.hw, &s.Soxl,
                            &s.Psym, &s.Ior, &s.Ioa, &s.C, &s.Uo, &s.Io, &s.Upr, &s.Uobmaxp}) {
        const std::uint8_t byte = in.byte();
        *field = byte < 0x80 ? edge(byte, *field) : in.raw<double>();
    }

    const auto start = std::chrono::steady_clock::now();
    try {
        CheckBudget budget(checkLimit);
        const PhysicalRun run = runAtWorkingTemperature(s, budget);
        require(allFinite(run.supply.figures), "a figure of the design that is not a number");
        require(std::abs(20 + run.overheating - run.copper.temperature) <= 2,
                [&] { return "the windings at " + std::to_string(run.copper.temperature) + " degrees"; });
    } catch (const SimulationError& error) {
        const std::string text = error.what();
        require(text.starts_with("The simulation failed: ") && text.size() > 23, "message: " + text);
    }
    const auto took = std::chrono::steady_clock::now() - start;
    require(took <= checkLimit + haltAllowance, [&] {
        return "the check took " + std::to_string(std::chrono::duration<double>(took).count()) + " s";
    });
    return 0;
}
