/*
 * Checks winding resistances, voltage drops, efficiency and the error figure on a hand-filled
 * design, first as numbers and then as report lines. The computing stage stores its results in the
 * DesignState and the writing stage formats them, so they must run in that order. A fault in the
 * first stage therefore leaves the report empty.
 */
#include "calc/efficiency.h"

#include <gtest/gtest.h>

#include "calc/errors.h"
#include "support/expectations.h"
#include "support/scripted_host.h"

namespace {

DesignState workedExample(CoreKind kind = CoreKind::plate)
{
    DesignState s;
    s.options.coreKind = kind;
    s.lm1 = 0.10656;
    s.lm2 = 0.129796;
    s.ws = 1500;
    s.ws2 = 150;
    s.dm1 = 0.35;
    s.dm2 = 1.12;
    s.I1 = 0.2;
    s.I2 = 2;
    s.U2 = 14;
    s.Pst = 1.5;
    s.Psym = 4.4569355475;
    s.eta = 0.78;
    return s;
}

// The state is changed in place, so callers can check the unrounded results after the lines are
// returned.
std::vector<std::string> computeLines(DesignState& s)
{
    ScriptedHost host;
    ReportWriter report(host, host.decimalSeparator());
    computeResistancesAndEfficiency(s);
    writeEfficiencyLines(report, s);
    return host.report;
}

TEST(Efficiency, WorkedExample)
{
    DesignState s = workedExample();
    const auto lines = computeLines(s);
    EXPECT_TRUE(beginsWith(s.sopr1, "10.732114"));
    EXPECT_TRUE(beginsWith(s.sopr2, "0.408509"));
    EXPECT_TRUE(beginsWith(s.DDU1, "0.975646"));
    EXPECT_TRUE(beginsWith(s.DDU2, "5.835853"));
    // The figure agrees with the output power over output plus losses: 14 × 2 = 28, and 28 / (28 +
    // 1.5 + 4.4569) is 82.457 %.
    EXPECT_TRUE(beginsWith(s.KPDtr, "82.457381"));
    using namespace report_lines;
    EXPECT_EQ(lines, (std::vector<std::string>{
                         std::string(sopr1.label) + "10.732 Ом;", std::string(sopr2.label) + "0.409 Ом;",
                         std::string(DDU1.label) + "1.0 %;", std::string(DDU2.label) + "5.8 %;",
                         std::string(KPDtr.label) + "82.5 %.", std::string(Oshtr.label) + "10.9 %."}));
}

TEST(Efficiency, TheErrorFigureDependsOnTheCoreKindOnly)
{
    struct Case {
        CoreKind kind;
        double eta;
        const char* Oshtr;
        const char* line;
    };
    // Each kind appears with two values of eta and the same result, so a dependence on eta would
    // show up.
    for (const Case c : {Case{CoreKind::plate, 0.78, "10.928471", "10.9 %."},
                         Case{CoreKind::plate, 1.04502, "10.928471", "10.9 %."},
                         Case{CoreKind::tape, 0.9194, "18.548471", "18.5 %."},
                         Case{CoreKind::tape, 0.8296, "18.548471", "18.5 %."}}) {
        DesignState s = workedExample(c.kind);
        s.eta = c.eta;
        const auto lines = computeLines(s);
        EXPECT_TRUE(beginsWith(s.Oshtr, c.Oshtr));
        EXPECT_EQ(lines.back(), std::string(report_lines::Oshtr.label) + c.line);
    }
}

TEST(Efficiency, TheResistanceGoesWithTheDiameterAndTheEfficiencyIgnoresIt)
{
    DesignState thin = workedExample();
    DesignState thick = workedExample();
    thick.dm1 = 2 * thin.dm1;
    thick.dm2 = 3 * thin.dm2;
    computeLines(thin);
    computeLines(thick);
    EXPECT_DOUBLE_EQ(thick.sopr1, thin.sopr1 / 2);
    EXPECT_DOUBLE_EQ(thick.DDU1, thin.DDU1 / 2);
    // Compared exactly, since the diameters should take no part in the efficiency at all.
    EXPECT_EQ(thick.KPDtr, thin.KPDtr);
}

TEST(Efficiency, AZeroDiameterIsADivisionByZeroBeforeAnyLine)
{
    DesignState s = workedExample();
    // Only the second winding is faulty, so the first can be computed before the fault. Even then
    // no line may appear.
    s.dm2 = 0;
    ScriptedHost host;
    ReportWriter report(host, host.decimalSeparator());
    try {
        computeResistancesAndEfficiency(s);
        writeEfficiencyLines(report, s);
        ADD_FAILURE() << "no fault";
    } catch (const PlatformError& error) {
        EXPECT_EQ(platformErrorText(error), "Floating point division by zero.");
    }
    EXPECT_TRUE(host.report.empty());
}

} // namespace
