/*
 * Checks the copper losses and the coil's overheating, from winding data to printed lines. Each
 * test fills a DesignState by hand, lets computeLossesAndOverheating add the results to it and
 * then has writeLossesLines print them to a scripted host. The computation must come first,
 * because the writer only formats what the state holds.
 */
#include "calc/copper_losses.h"

#include <gtest/gtest.h>

#include "calc/errors.h"
#include "support/expectations.h"
#include "support/scripted_host.h"

namespace {

// For the primary this gives Gm1 = 0.10656 * 1500 * 0.89 / 1000 = 0.1422576 and Pm1 = 2.26 * 2.5^2
// * Gm1 = 2.0093886.
DesignState workedExample()
{
    DesignState s;
    s.a = 20;
    s.b = 25;
    s.tw1 = 4;
    s.tw2 = 3;
    s.tcoil = 8.9;
    s.hw = 35;
    s.ws = 1500;
    s.ws2 = 150;
    s.g1 = 0.89;
    s.g2 = 8.9;
    s.j1 = 2.5;
    s.j2 = 2.5;
    return s;
}

TEST(CopperLosses, WorkedExample)
{
    ScriptedHost host;
    ReportWriter report(host, host.decimalSeparator());
    DesignState s = workedExample();
    computeLossesAndOverheating(s);
    writeLossesLines(report, s);

    // The exact decimals of the example, to every digit they show.
    EXPECT_TRUE(agreesTo(s.lm1, "0.10656"));
    EXPECT_TRUE(agreesTo(s.lm2, "0.129796"));
    EXPECT_TRUE(agreesTo(s.Gm1, "0.1422576"));
    EXPECT_TRUE(agreesTo(s.Gm2, "0.17327766"));
    EXPECT_TRUE(agreesTo(s.Pm1, "2.0093886"));
    EXPECT_TRUE(agreesTo(s.Pm2, "2.4475469475"));
    EXPECT_TRUE(agreesTo(s.Psym, "4.4569355475"));
    EXPECT_TRUE(agreesTo(s.Soxl, "0.00302652"));
    // The quotient Psym / Soxl = 4.4569355475 / 0.00302652 has no short decimal form, so only its
    // leading digits are compared.
    EXPECT_TRUE(beginsWith(s.qoxl, "1472.627"));
    EXPECT_TRUE(agreesTo(s.tr, "63.6917"));
    EXPECT_EQ(host.report, (std::vector<std::string>{std::string(report_lines::Psym.label) + "4.457 Вт;",
                                                     std::string(report_lines::Soxl.label) + "0.00303 м^2;",
                                                     std::string(report_lines::tr.label) + "63.7 C^0;"}));
}

// A coil whose cooling surface is 0.001 m^2 and whose losses are all in the primary, so that the heat
// flux density is 1000 times the losses.
DesignState fluxOf(double qoxl)
{
    DesignState s;
    s.a = 1;
    s.b = 1;
    s.hw = 500;
    s.tcoil = 1.5;
    s.j1 = 1;
    s.g1 = 1;
    // Inverts the loss formula for a mean turn of 0.008 m with j1 and g1 at 1. For 5000 the losses
    // must be 5 W, so ws is 5 / 0.00001808, about 276549 turns.
    s.ws = qoxl * 0.001 / (2.26 * 0.008 * 0.001);
    return s;
}

TEST(CopperLosses, TheOverheatCurveIsUsedAsItComesOut)
{
    struct Case {
        double qoxl;
        const char* line;
    };
    // The fitted curve turns down at high flux, so 5000 gives a negative temperature, which is
    // printed without clamping.
    for (const Case c : {Case{1762.5, "65.4 C^0;"}, Case{5000, "-144.3 C^0;"}}) {
        ScriptedHost host;
        ReportWriter report(host, host.decimalSeparator());
        DesignState s = fluxOf(c.qoxl);
        computeLossesAndOverheating(s);
        writeLossesLines(report, s);
        EXPECT_NEAR(s.qoxl, c.qoxl, 1e-9 * c.qoxl);
        ASSERT_EQ(host.report.size(), 3u);
        EXPECT_EQ(host.report[2], std::string(report_lines::tr.label) + c.line);
    }
}

TEST(CopperLosses, NoCoolingSurfaceIsADivisionByZeroBeforeAnyLine)
{
    ScriptedHost host;
    ReportWriter report(host, host.decimalSeparator());
    DesignState s = workedExample();
    s.hw = 0; // a window height of 5 mm
    try {
        computeLossesAndOverheating(s);
        writeLossesLines(report, s);
        // Reached only if neither call throws. The empty report below shows that the fault came
        // from the computation, before the writer ran.
        ADD_FAILURE() << "no fault";
    } catch (const PlatformError& error) {
        EXPECT_EQ(platformErrorText(error), "Floating point division by zero.");
    }
    EXPECT_TRUE(host.report.empty());
}

} // namespace
