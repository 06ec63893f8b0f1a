// The standard value at or above a figure, at and around the steps of each series.
#include "simulation/standard_values.h"

#include <gtest/gtest.h>

namespace {

// Checks the lookups that round a computed figure up to a standard value: the least entry of a
// rating series, the least diode family for two needs at once, and the E6 value in the figure's
// own decade. The tests share no state; each walks a local table of cases placed on a step, just
// past it or between steps. A figure past the end of a series or of the families gives an empty
// result, while E6 carries on into the next decade.
TEST(StandardValues, TheLeastValueAtOrAboveTheFigure)
{
    struct Case {
        std::span<const double> series;
        double figure;
        std::optional<double> expected;
    };
    // 100.01 must go on to 160 though it is only one part in 10^4 above 100, so the slack that
    // lets 1.5 * (1 + 1e-12) stay at 1.5 has to be smaller than that.
    const Case cases[] = {
        {capacitorRatedVoltages, 0.1, 6.3},
        {capacitorRatedVoltages, 6.3, 6.3},
        {capacitorRatedVoltages, 6.31, 10},
        {capacitorRatedVoltages, 100, 100},
        {capacitorRatedVoltages, 100.01, 160},
        {capacitorRatedVoltages, 450, 450},
        {capacitorRatedVoltages, 450.5, std::nullopt},
        {diodeCurrentRatings, 0.2, 1},
        {diodeCurrentRatings, 1, 1},
        {diodeCurrentRatings, 1.01, 1.5},
        {diodeCurrentRatings, 35, 35},
        {diodeCurrentRatings, 36, std::nullopt},
        {diodeVoltageRatings, 49.9, 50},
        {diodeVoltageRatings, 400.1, 600},
        {diodeVoltageRatings, 1000, 1000},
        {diodeVoltageRatings, 1001, std::nullopt},
        {fuseCurrentRatings, 0.01, 0.05},
        {fuseCurrentRatings, 0.063, 0.063},
        {fuseCurrentRatings, 0.0631, 0.08},
        {fuseCurrentRatings, 3.15, 3.15},
        {fuseCurrentRatings, 3.2, 4},
        {fuseCurrentRatings, 6.4, std::nullopt},
        // A figure that is the value but for the last bits of its arithmetic takes the value.
        {diodeCurrentRatings, 1.5 * (1 + 1e-12), 1.5},
    };
    // Exact equality holds the lookup to returning the series' entry, not the figure it was given.
    for (const Case& c : cases)
        EXPECT_EQ(standardAtOrAbove(c.series, c.figure), c.expected) << c.figure;
}

// The family stands both the average current and the surge: the larger need decides.
TEST(StandardValues, TheLeastDiodeFamilyForAverageCurrentAndSurge)
{
    struct Case {
        double average, surge;
        // Set both or leave both empty: the loop checks only familyAverage before it reads
        // familySurge.
        std::optional<double> familyAverage, familySurge;
    };
    // At 0.5 A and 51 A the surge decides: it passes the 30 A and 50 A families and lands on 3 A /
    // 200 A.
    const Case cases[] = {
        {0.75, 10, 1, 30},  {1, 30, 1, 30},
        {1, 30.1, 1.5, 50}, {1.01, 5, 1.5, 50},
        {0.5, 50, 1.5, 50}, {0.5, 51, 3, 200},
        {2, 20, 3, 200},    {3, 200, 3, 200},
        {0.5, 201, 6, 400}, {6.1, 10, 10, 400},
        {10, 400, 10, 400}, {0.5, 401, {}, {}},
        {10.1, 10, {}, {}}, {1.5 * (1 + 1e-12), 50, 1.5, 50},
    };
    for (const Case& c : cases) {
        const std::optional<DiodeFamily> family = diodeFamilyFor(c.average, c.surge);
        EXPECT_EQ(family.has_value(), c.familyAverage.has_value()) << c.average << " A, " << c.surge << " A";
        if (family && c.familyAverage) {
            EXPECT_EQ(family->averageCurrent, *c.familyAverage) << c.average << " A, " << c.surge << " A";
            EXPECT_EQ(family->surgeCurrent, *c.familySurge) << c.average << " A, " << c.surge << " A";
        }
    }
}

TEST(StandardValues, E6InEveryDecade)
{
    struct Case {
        double figure, expected;
    };
    // Above 6.8 the next step is the following decade's first, so 6.81 gives 10 and 68001 gives
    // 100000.
    const Case cases[] = {
        {1.0, 1.0},   {1.01, 1.5},    {2.2, 2.2},     {2.21, 3.3},     {6.8, 6.8},
        {6.81, 10},   {9.99, 10},     {0.47, 0.47},   {0.471, 0.68},   {3300, 3300},
        {3301, 4700}, {4338.5, 4700}, {68000, 68000}, {68001, 100000}, {0.0152, 0.022},
    };
    // The tolerance is relative because the expected values run from 0.022 to 100000.
    for (const Case& c : cases)
        EXPECT_NEAR(e6AtOrAbove(c.figure), c.expected, 1e-9 * c.expected) << c.figure;
}

} // namespace
