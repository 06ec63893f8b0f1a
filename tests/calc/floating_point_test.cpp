#include "calc/floating_point.h"

#include <cfenv>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "calc/errors.h"
#include "calc/rectifier.h"

namespace {

// Volatile operands keep the compiler from folding the faulty operations away.
volatile double zero = 0;
volatile double one = 1;
volatile double big = 1e308;
volatile double tiny = 1e-300;
// Long double work runs on the x87 unit, whose flags are apart from the SSE unit's.
volatile long double zeroL = 0;
volatile long double oneL = 1;
volatile long double bigL = 1e4000L;

struct FaultCase {
    const char* name;
    std::function<double()> step;
    const char* text; // nullptr: no fault
};

class FaultKinds : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultKinds, AreReportedAfterTheStepThatRaisedThem)
{
    const FaultCase& c = GetParam();
    floating_point::clearFaults();
    try {
        const double value = floating_point::checked(c.step());
        EXPECT_EQ(c.text, nullptr) << "no fault, value " << value;
        EXPECT_TRUE(std::isfinite(value));
    } catch (const PlatformError& error) {
        ASSERT_NE(c.text, nullptr) << platformErrorText(error);
        EXPECT_EQ(platformErrorText(error), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FaultKinds,
    testing::Values(
        FaultCase{"Division", [] { return one / zero; }, "Floating point division by zero."},
        FaultCase{"ZeroByZero", [] { return zero / zero; }, "Invalid floating point operation."},
        FaultCase{"LogOfZero", [] { return std::log(zero); }, "Floating point division by zero."},
        FaultCase{"LogOfNegative", [] { return std::log(-one); }, "Invalid floating point operation."},
        FaultCase{"RootOfNegative", [] { return std::sqrt(-one); }, "Invalid floating point operation."},
        FaultCase{"Overflow", [] { return big * 10; }, "Floating point overflow."},
        FaultCase{"Exp", [] { return std::exp(big); }, "Floating point overflow."},
        // The infinities of an overflow make the invalid inf - inf: the overflow is reported.
        FaultCase{"OverflowThenInfMinusInf", [] { return big * 10 - big * 10; }, "Floating point overflow."},
        FaultCase{"Underflow", [] { return tiny * tiny; }, nullptr},
        FaultCase{"LongDoubleDivision", [] { return static_cast<double>(oneL / zeroL); },
                  "Floating point division by zero."},
        FaultCase{"LongDoubleZeroByZero", [] { return static_cast<double>(zeroL / zeroL); },
                  "Invalid floating point operation."},
        FaultCase{"LongDoubleOverflow", [] { return static_cast<double>(bigL * bigL); },
                  "Floating point overflow."},
        FaultCase{"LongDoubleWithinRange", [] { return static_cast<double>(oneL / 3); }, nullptr}),
    [](const auto& info) { return info.param.name; });

// A fault left over from code outside the calculation is not blamed on the next stage, which leaves
// the flags clear.
void expectAStageStartsFromClearedFlags()
{
    DesignState s;
    s.Uo = 12;
    s.Io = 1;
    s.Kz = 0.05;
    s.Upr = 1;
    EXPECT_NO_THROW(computeRectifier(s));
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);
}

TEST(FloatingPoint, AStageStartsFromClearedFlags)
{
    std::feraiseexcept(FE_DIVBYZERO | FE_INVALID);
    expectAStageStartsFromClearedFlags();
}

TEST(FloatingPoint, AStageStartsFromClearedX87Flags)
{
    // Left over from long double work (SQLite has some): the x87 unit's flags.
    const volatile long double left = oneL / zeroL + zeroL / zeroL;
    (void)left;
    ASSERT_NE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID), 0);
    expectAStageStartsFromClearedFlags();
}

} // namespace
