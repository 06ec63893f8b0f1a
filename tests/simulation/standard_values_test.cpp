// The standard value at or above a figure, at and around the steps of each series.
#include "simulation/standard_values.h"

#include <gtest/gtest.h>

namespace {

TEST(StandardValues, TheLeastValueAtOrAboveTheFigure)
{
    struct Case {
        std::span<const double> series;
        double figure;
        std::optional<double> expected;
    };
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
    for (const Case& c : cases)
        EXPECT_EQ(standardAtOrAbove(c.series, c.figure), c.expected) << c.figure;
}

TEST(StandardValues, E6InEveryDecade)
{
    struct Case {
        double figure, expected;
    };
    const Case cases[] = {
        {1.0, 1.0},   {1.01, 1.5},    {2.2, 2.2},     {2.21, 3.3},     {6.8, 6.8},
        {6.81, 10},   {9.99, 10},     {0.47, 0.47},   {0.471, 0.68},   {3300, 3300},
        {3301, 4700}, {4338.5, 4700}, {68000, 68000}, {68001, 100000}, {0.0152, 0.022},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(e6AtOrAbove(c.figure), c.expected, 1e-9 * c.expected) << c.figure;
}

} // namespace
