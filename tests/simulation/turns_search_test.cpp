// The search for the secondary turns on outputs of a known shape, without a simulator: the output of
// w turns V = a w - b w^2 - c, as the induced voltage less the copper's drop and the diodes'.
#include "simulation/turns_search.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Output {
    double a, b, c;
    double at(double w) const { return a * w - b * w * w - c; }
};

TurnsSearch searchOn(const Output& v, double start, double Uo, int* calls = nullptr)
{
    return searchSecondaryTurns(start, Uo, v.c, 0.01, [&](double turns) {
        if (calls)
            ++*calls;
        EXPECT_EQ(turns, std::round(turns)) << "whole turns only";
        EXPECT_GE(turns, 1);
        SimulatedSupply supply;
        supply.figures.outputVoltageMean = v.at(turns);
        return supply;
    });
}

TEST(TurnsSearch, FindsWholeTurnsWithinTheToleranceFromEitherSide)
{
    struct Case {
        Output v;
        double start, Uo;
    };
    // 0.05 V a turn, the drop growing with the square of the turns; the peak far or near.
    const Case cases[] = {
        {{0.05, 1e-6, 2}, 300, 12},  {{0.05, 1e-6, 2}, 2000, 12}, {{0.05, 2e-5, 2}, 100, 12},
        {{0.05, 2e-5, 2}, 1000, 12}, {{0.5, 1e-4, 1.5}, 5, 100},  {{0.2, 0, 1}, 10, 4},
    };
    for (const Case& c : cases) {
        int calls = 0;
        const TurnsSearch found = searchOn(c.v, c.start, c.Uo, &calls);
        SCOPED_TRACE(testing::Message() << "start " << c.start << ", Uo " << c.Uo);
        ASSERT_TRUE(found.found());
        EXPECT_NEAR(c.v.at(found.turns), c.Uo, 0.01 * c.Uo);
        EXPECT_EQ(found.supply.figures.outputVoltageMean, c.v.at(found.turns));
        EXPECT_EQ(found.simulations, calls);
        EXPECT_LE(calls, 8);
        // On the rising side, where fewer turns give less.
        EXPECT_LT(c.v.at(found.turns - 1), c.v.at(found.turns));
    }
}

TEST(TurnsSearch, SaysWhenNoTurnsReachUo)
{
    // The peak: w = a / 2b = 500 turns, V = a^2 / 4b - c = 10.5 V.
    const Output peaked{0.05, 5e-5, 2};
    for (const double start : {100.0, 500.0, 3000.0}) {
        const TurnsSearch search = searchOn(peaked, start, 12);
        EXPECT_EQ(search.miss, TurnsMiss::peaksBelow) << start;
        EXPECT_GT(search.supply.figures.outputVoltageMean, 10) << "the nearest tried lies near the peak";
        EXPECT_LE(search.simulations, 8);
    }
    // 20 V a turn: one turn already gives more than 12 V.
    const TurnsSearch above = searchOn({20, 0, 2}, 10, 12);
    EXPECT_EQ(above.miss, TurnsMiss::aboveAtOneTurn);
    EXPECT_EQ(above.turns, 1);
}

TEST(TurnsSearch, TakesTheNearestOfNeighbouringTurnsWhenAWholeTurnStepsTooFar)
{
    // 0.5 V a turn against 4 V: 9 turns give 3.5 V, 10 turns 4.0 - 0.5 ... within 1 % only by chance;
    // here 9 and 10 turns give 3.4 and 3.9 V and 11 give 4.4 V.
    const Output coarse{0.5, 0, 1.1};
    const TurnsSearch search = searchOn(coarse, 3, 4);
    EXPECT_TRUE(search.found());
    EXPECT_EQ(search.turns, 10);
    EXPECT_GT(std::abs(search.supply.figures.outputVoltageMean - 4), 0.01 * 4) << "the caller tunes the rest";
}

} // namespace
