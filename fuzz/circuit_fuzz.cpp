// The simulated check of odd design records: each quantity that the circuit takes from a design
// (sopr1, sopr2, ws, ws2, Ior, Ioa, Lp, C, Uo, Io, Upr) at and beyond its ends: 0 and -0, negative,
// the smallest and the largest doubles, the infinities, NaN, the physical floors and just below them,
// or any double. The check ends within its limit (and the time ngspice takes to halt) either with
// figures that are all finite, an input power above 0 and whole corrected turns of at least 1, or with
// the simulation's message; nothing else escapes, and the next check still runs.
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
#include "simulation/simulation.h"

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
    s.sopr1 = 32.569;
    s.sopr2 = 1.0859;
    s.ws = 2989.4;
    s.ws2 = 264.01;
    s.Ior = 0.07009;
    s.Ioa = 0.0046347;
    s.Lp = 0.00066874;
    s.C = 3500.5;
    s.Uo = 12;
    s.Io = 1;
    s.Upr = 1;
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
    for (Quantity* field :
         {&s.sopr1, &s.sopr2, &s.ws, &s.ws2, &s.Ior, &s.Ioa, &s.Lp, &s.C, &s.Uo, &s.Io, &s.Upr}) {
        const std::uint8_t byte = in.byte();
        *field = byte < 0x80 ? edge(byte, *field) : in.raw<double>();
    }

    const auto start = std::chrono::steady_clock::now();
    try {
        CheckBudget budget(checkLimit);
        const DesignCheck check = checkDesign(s, budget);
        require(allFinite(check.asDesigned.figures), "a figure of the design that is not a number");
        const TurnsCorrection& c = check.correction;
        require(allFinite(c.supply.figures), "a figure at the corrected turns that is not a number");
        require(c.secondaryTurns >= 1 && c.secondaryTurns == std::round(c.secondaryTurns),
                [&] { return "corrected turns " + std::to_string(c.secondaryTurns); });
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
