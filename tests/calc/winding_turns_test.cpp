/*
 * Checks how a calculated wire section is matched to a value of the WireSections series, and how
 * turns and sections are worked out and printed. The first tests call pickWireSection directly,
 * with fixed cases and then against a plain scan of neighbouring pairs. The later ones fill a
 * DesignState, run computeTurnsAndSections on it and then pass it to writeTurnsLines, which needs
 * the computed values. The state keeps the unrounded numbers, while rounding shows in the report
 * lines collected by the host.
 */
#include "calc/winding_turns.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "calc/key_series.h"
#include "support/expectations.h"
#include "support/scripted_host.h"

namespace {

struct PickCase {
    double x;
    std::optional<double> picked;
};

// The instantiated cases run in the suite Series/PickWireSection, so the plain tests named
// PickWireSection need not share this fixture.
class PickWireSection : public testing::TestWithParam<PickCase> {};

TEST_P(PickWireSection, TakesTheUpperValueOfTheLastPairAroundTheSection)
{
    EXPECT_EQ(pickWireSection(GetParam().x), GetParam().picked);
}

INSTANTIATE_TEST_SUITE_P(Series, PickWireSection,
                         testing::Values(PickCase{0.000706, 0.00126}, // a series value gives the next one
                                         PickCase{0.0227, 0.02545}, PickCase{0.2043, 0.2206},
                                         PickCase{0.0005, std::nullopt}, PickCase{0.02, 0.02011},
                                         PickCase{4.0, 4.012},
                                         PickCase{4.676, 4.676}, // the last gives itself
                                         PickCase{4.6761, std::nullopt}, PickCase{0, std::nullopt}));

TEST(PickWireSection, EverySeriesValueButTheLastGivesItsSuccessor)
{
    // An inner value ends one pair and begins the next, and the later pair wins: 0.2043 gives
    // 0.2206, not itself.
    for (std::size_t k = 0; k + 1 < WireSections.size(); ++k)
        EXPECT_EQ(pickWireSection(WireSections[k]), WireSections[k + 1]) << WireSections[k];
}

// The rule itself, pair by pair: the oracle for the points around every value of the series.
std::optional<double> lastPairAround(double x)
{
    std::optional<double> picked;
    // No break here: a later match must overwrite an earlier one. Without any match the result
    // stays nullopt, as for 0.0005, which lies below the first value.
    for (std::size_t k = 0; k + 1 < WireSections.size(); ++k)
        if (WireSections[k] <= x && x <= WireSections[k + 1])
            picked = WireSections[k + 1];
    return picked;
}

TEST(PickWireSection, AroundEverySeriesValueTakesTheLastPair)
{
    // None of these lies in a pair. NaN fails both comparisons, so it must give nullopt too.
    std::vector<double> points{0,
                               -1,
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::denorm_min()};
    for (std::size_t k = 0; k < WireSections.size(); ++k) {
        const double value = WireSections[k];
        // The closest doubles on either side of a value show whether both bounds are inclusive;
        // just below the first and just above the last nothing may be picked.
        points.push_back(std::nextafter(value, 0.0));
        points.push_back(std::nextafter(value, 1e9));
        if (k + 1 < WireSections.size())
            points.push_back((value + WireSections[k + 1]) / 2);
    }
    for (const double x : points)
        EXPECT_EQ(pickWireSection(x), lastPairAround(x)) << x;
}

DesignState core(double Bm, double Sst, double U2, double I1, double I2, double j)
{
    DesignState s;
    s.Bm = Bm;
    s.Sst = Sst;
    s.U2 = U2;
    s.I1 = I1;
    s.I2 = I2;
    s.j = j;
    return s;
}

TEST(TurnsAndSections, TurnsStayFractionalAndTheirLinesRoundThem)
{
    ScriptedHost host;
    ReportWriter report(host, host.decimalSeparator());
    // The sections are current over density: 0.5 / 2.5 = 0.2 and 2 / 2.5 = 0.8, which the series
    // raises to 0.2043 and 0.8495.
    DesignState s = core(1.2, 10, 12, 0.5, 2, 2.5);
    computeTurnsAndSections(s);
    writeTurnsLines(report, s);

    EXPECT_TRUE(beginsWith(s.ws, "784.53"));
    EXPECT_TRUE(beginsWith(s.ws2, "49.549"));
    EXPECT_EQ(s.Spr1, 0.2);
    EXPECT_EQ(s.Spr2, 0.8);
    EXPECT_EQ(s.Spr11, 0.2043);
    EXPECT_EQ(s.Spr22, 0.8495);
    const std::vector<std::string> lines{std::string(report_lines::ws.label) + "785.0 витка;",
                                         std::string(report_lines::ws2.label) + "50.0 витка;",
                                         std::string(report_lines::Spr1.label) + "0.20000 мм^2;",
                                         std::string(report_lines::Spr2.label) + "0.80000 мм^2;",
                                         std::string(report_lines::Spr11.label) + "0.20430 мм^2;",
                                         std::string(report_lines::Spr22.label) + "0.84950 мм^2;"};
    EXPECT_EQ(host.report, lines);
}

TEST(TurnsAndSections, ThePrimarySectionHasAFloorAndTheSecondaryNone)
{
    struct Case {
        double I1, I2, j;
        double Spr1, Spr11, Spr2, Spr22;
    };
    // In the first case 0.001 / 2 = 0.0005 is lifted to 0.000706 for the primary, which then picks
    // 0.00126; the secondary stays at 0.0005 and finds no pair. The second case meets the floor
    // exactly. In the third, 10 / 2 = 5 is above the last value, 4.676.
    for (const Case& c :
         {Case{0.001, 0.001, 2, 0.000706, 0.00126, 0.0005, 0},
          Case{0.001412, 0.01, 2, 0.000706, 0.00126, 0.005, 0.00503}, Case{1, 10, 2, 0.5, 0.5027, 5, 0}}) {
        ScriptedHost host;
        ReportWriter report(host, host.decimalSeparator());
        DesignState s = core(1.2, 10, 12, c.I1, c.I2, c.j);
        computeTurnsAndSections(s);
        writeTurnsLines(report, s);
        EXPECT_EQ(s.Spr1, c.Spr1);
        EXPECT_EQ(s.Spr11, c.Spr11);
        EXPECT_EQ(s.Spr2, c.Spr2);
        EXPECT_EQ(s.Spr22, c.Spr22) << "unassigned: 0";
    }
}

TEST(TurnsAndSections, TheLinesShowTheFloorAndAnUnassignedSectionAsZero)
{
    ScriptedHost host;
    ReportWriter report(host, host.decimalSeparator());
    DesignState s = core(1.2, 10, 12, 0.001, 10, 2);
    computeTurnsAndSections(s);
    writeTurnsLines(report, s);
    // Stops the test before the indexing below if lines are missing.
    ASSERT_EQ(host.report.size(), 6u);
    // Five decimals turn 0.000706 into 0.00071; the state itself keeps the full value.
    EXPECT_EQ(host.report[2], std::string(report_lines::Spr1.label) + "0.00071 мм^2;");
    EXPECT_EQ(host.report[4], std::string(report_lines::Spr11.label) + "0.00126 мм^2;");
    EXPECT_EQ(host.report[5], std::string(report_lines::Spr22.label) + "0.00000 мм^2;");
}

} // namespace
