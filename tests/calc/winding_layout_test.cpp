/*
 * Tests how the two windings are laid out in the core window and whether the coil fits there. The
 * fixture's layOut runs the stage in its order: compute the layout, write its six lines, then
 * check the fit. That order decides what the report holds when something goes wrong, so the tests
 * look at the report after each kind of failure. The state and the host are shared by successive
 * calls within a test, so the tests clear the report before a repeated run.
 */
#include "calc/winding_layout.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "calc/errors.h"
#include "report/messages.h"
#include "support/expectations.h"
#include "support/scripted_host.h"

namespace {

class WindingLayout : public testing::Test {
protected:
    void SetUp() override
    {
        // The worked example h = 40 mm, diz1 = 0.35 mm, ws = 1500, with a wide window.
        s.h = 40;
        // Wide enough that the fit check passes unless a test narrows it.
        s.c = 100;
        s.diz1 = 0.35;
        s.ws = 1500;
        s.diz2 = 1.2;
        s.ws2 = 150;
        // With the sections below, both current densities come out at 2.5: 0.2 / 0.08 and 2 / 0.8.
        s.I1 = 0.2;
        s.Spr11 = 0.08;
        s.I2 = 2;
        s.Spr22 = 0.8;
    }

    // Whether the layout went on: false when it stopped.
    bool layOut()
    {
        ReportWriter report(host, host.decimalSeparator());
        try {
            layOutWindings(s);
            writeLayoutLines(report, s);
            checkWindowFit(host, s);
        } catch (const EAbort&) {
            // Only the stop of the fit check is turned into false; a PlatformError passes through
            // to the test that expects it.
            return false;
        }
        return true;
    }

    DesignState s;
    ScriptedHost host;
};

TEST_F(WindingLayout, WorkedExample)
{
    ASSERT_TRUE(layOut());
    // The winding height is h less 5 mm. From it wc1 = 35 / (1.07 * 0.35) = 93.458, N1 = 1500 /
    // 93.458 = 16.05 and tw1 = 1.07 * 16.05 * 0.35 + 15.05 * 0.01 = 6.161225.
    EXPECT_EQ(s.hw, 35);
    EXPECT_TRUE(agreesTo(s.wc1, "93.458"));
    EXPECT_TRUE(agreesTo(s.N1, "16.05"));
    EXPECT_TRUE(agreesTo(s.tw1, "6.161225"));
    EXPECT_DOUBLE_EQ(s.j1, 2.5);
    EXPECT_DOUBLE_EQ(s.j2, 2.5);
    // Compared exactly, so the terms stand in a fixed order: adding them in another could change
    // the last bit.
    EXPECT_EQ(s.tcoil, s.tw1 + s.tw2 + 0.5 + 1.0 + 0.2 + 0.2);

    ASSERT_EQ(host.report.size(), 6u);
    EXPECT_EQ(host.report[0], std::string(report_lines::wc1.label) + "93.0 в/с;");
    EXPECT_EQ(host.report[2], std::string(report_lines::N1.label) + "16.0");
    EXPECT_EQ(host.report[4], std::string(report_lines::diz1.label) + "0.350 мм;");
    EXPECT_EQ(host.report[5], std::string(report_lines::diz2.label) + "1.200 мм;");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(WindingLayout, AClearanceOfExactlyTwoMillimetresFitsAndLessStops)
{
    ASSERT_TRUE(layOut());
    const double tcoil = s.tcoil;
    s.c = tcoil + 2.0;
    // Makes sure rounding in the sum above has not moved the clearance off the limit, or the next
    // run would not test exactly 2 mm.
    ASSERT_EQ(s.c - tcoil, 2.0);
    host.report.clear();
    EXPECT_TRUE(layOut());
    EXPECT_TRUE(host.messages.empty());

    s.c = tcoil + 1.99;
    host.report.clear();
    EXPECT_FALSE(layOut());
    EXPECT_EQ(host.report.size(), 6u) << "the layout lines come before the fit check";
    EXPECT_EQ(host.messages, (std::vector<ShownMessage>{{MessageKind::stop, messages::coilDoesNotFit}}));
    EXPECT_EQ(std::string(messages::coilDoesNotFit),
              "Зазора между вторичной обмоткой и окном магнитопровода нет. Попробуйте изменить исходные "
              "параметры.");
}

TEST_F(WindingLayout, TurnsPerLayerAreShownHalfToEvenAndUsedUnrounded)
{
    struct Case {
        double wc1;
        const char* shown;
    };
    for (const Case c : {Case{10.5, "10.0 в/с;"}, Case{11.5, "12.0 в/с;"}}) {
        s.diz1 = 2.0;
        // Works back from the wanted turns per layer to the window height: 10.5 * 2.14 + 5 = 27.47
        // mm. The check of s.wc1 below confirms that the stage gets exactly 10.5 again, since a
        // tie is needed to show the rounding.
        s.h = c.wc1 * (1.07 * 2.0) + 5;
        s.ws = 21;
        host.report.clear();
        ASSERT_TRUE(layOut());
        ASSERT_EQ(s.wc1, c.wc1);
        // 21 / 10.5 is 2 layers, whereas the rounded 10 would give 2.1.
        EXPECT_EQ(s.N1, 21 / c.wc1);
        EXPECT_EQ(host.report[0], std::string(report_lines::wc1.label) + c.shown);
    }
}

TEST_F(WindingLayout, LessThanOneLayerMakesTheInterlayerTermNegative)
{
    // Ten turns fill about 0.107 of a layer, so the interlayer term is (0.107 - 1) * 0.01 =
    // -0.0089 mm and is subtracted, not cut off at zero.
    s.ws = 10;
    ASSERT_TRUE(layOut());
    ASSERT_LT(s.N1, 1);
    EXPECT_EQ(s.tw1, 1.07 * s.N1 * s.diz1 + (s.N1 - 1) * 0.01);
    EXPECT_LT(s.tw1, 1.07 * s.N1 * s.diz1);
}

TEST_F(WindingLayout, AFaultEndsTheStageBeforeItsFirstLine)
{
    struct Case {
        double h, diz1;
        const char* text;
    };
    // h = 5 leaves no winding height: hw / (1.07 * diz1) is 0, and ws / 0 a division by zero; with
    // diz1 = 0 as well, 0 / 0 comes first.
    for (const Case c :
         {Case{5, 0.35, "Floating point division by zero."}, Case{5, 0, "Invalid floating point operation."},
          Case{40, 0, "Floating point division by zero."}}) {
        s.h = c.h;
        s.diz1 = c.diz1;
        host.report.clear();
        try {
            layOut();
            ADD_FAILURE() << "no fault";
        } catch (const PlatformError& error) {
            EXPECT_EQ(platformErrorText(error), c.text);
        }
        // The whole layout is computed before the first line is written, so a fault leaves no
        // partial report.
        EXPECT_TRUE(host.report.empty());
    }
}

TEST_F(WindingLayout, AFaultOfTheFitCheckComesAfterTheLayoutLines)
{
    // h = 4 mm gives a negative winding height, and with diz1 = 1e152 a primary about -1.7e307 mm
    // thick; the widest window minus that coil overflows in the fit check, not before it.
    s.h = 4;
    // Here hw = -1, wc1 is about -9.35e-153 and N1 about -1.6e155, all still finite. Subtracting
    // the negative coil adds 1.7e307 to the largest double, which overflows.
    s.diz1 = 1e152;
    s.c = std::numeric_limits<double>::max();
    try {
        layOut();
        ADD_FAILURE() << "no fault";
    } catch (const PlatformError& error) {
        EXPECT_EQ(platformErrorText(error), "Floating point overflow.");
    }
    // A finite tcoil and six written lines show that the overflow arose in the fit check.
    EXPECT_TRUE(std::isfinite(s.tcoil)) << s.tcoil;
    EXPECT_EQ(host.report.size(), 6u);
    EXPECT_TRUE(host.messages.empty());
}

} // namespace
