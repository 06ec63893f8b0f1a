/*
 * Tests the rectifier stage, which derives the transformer, diode and filter figures from the four
 * inputs Uo, Io, Kz and Upr. One worked example is compared figure by figure, and its report lines
 * are compared as text. Further input sets check relations that hold whatever the inputs are.
 * computeRectifier has to run before writeRectifierLines, which prints from the state it filled.
 */
#include "calc/rectifier.h"

#include <gtest/gtest.h>

#include "support/expectations.h"
#include "support/scripted_host.h"

namespace {

// Sets nothing but the four inputs, so the mains stays at its default; the expected Kt, I1, fog
// and C depend on that.
DesignState inputs(double Uo, double Io, double Kz, double Upr)
{
    DesignState s;
    s.Uo = Uo;
    s.Io = Io;
    s.Kz = Kz;
    s.Upr = Upr;
    return s;
}

struct WorkedQuantity {
    const char* name;
    ::Quantity DesignState::*field;
    double expected; // to five significant digits
};

class WorkedRectifier : public testing::TestWithParam<WorkedQuantity> {};

// The worked example Uo = 12 V, Io = 1 A, Kz = 0.05, Upr = 1 V.
TEST_P(WorkedRectifier, AgreesToFiveDigits)
{
    DesignState s = inputs(12, 1, 0.05, 1);
    computeRectifier(s);
    EXPECT_TRUE(agreesTo(s.*GetParam().field, GetParam().expected, 5));
}

// The figures build on one another, so one wrong early value shows up in several cases. For
// example rph = 2 * 2 + 1.0467 = 5.0467, Ar = 3.14 * 1 * 5.0467 / (2 * 12) = 0.66028, Kt = 220 /
// 16.780 = 13.111 and I1 = 1.2358 / 13.111 = 0.09426.
INSTANTIATE_TEST_SUITE_P(
    Uo12Io1, WorkedRectifier,
    testing::Values(
        WorkedQuantity{"rpr", &DesignState::rpr, 2}, WorkedQuantity{"rtr", &DesignState::rtr, 1.0467},
        WorkedQuantity{"rph", &DesignState::rph, 5.0467}, WorkedQuantity{"Lp", &DesignState::Lp, 0.00066874},
        WorkedQuantity{"Ar", &DesignState::Ar, 0.66028}, WorkedQuantity{"Br", &DesignState::Br, 1.3983},
        WorkedQuantity{"Dr", &DesignState::Dr, 1.7479}, WorkedQuantity{"Fr", &DesignState::Fr, 3.9745},
        WorkedQuantity{"Hr", &DesignState::Hr, 883.31}, WorkedQuantity{"U2", &DesignState::U2, 16.780},
        WorkedQuantity{"I2", &DesignState::I2, 1.2358}, WorkedQuantity{"Kt", &DesignState::Kt, 13.111},
        WorkedQuantity{"I1", &DesignState::I1, 0.094258}, WorkedQuantity{"Po", &DesignState::Po, 12},
        WorkedQuantity{"Ptip", &DesignState::Ptip, 20.737}, WorkedQuantity{"Iovp", &DesignState::Iovp, 0.5},
        WorkedQuantity{"Ivp", &DesignState::Ivp, 0.87396},
        WorkedQuantity{"Ivmaxp", &DesignState::Ivmaxp, 1.9873},
        WorkedQuantity{"Uobmaxp", &DesignState::Uobmaxp, 23.660},
        WorkedQuantity{"fog", &DesignState::fog, 100}, WorkedQuantity{"C", &DesignState::C, 3500.5},
        WorkedQuantity{"Um", &DesignState::Um, 33.565}, WorkedQuantity{"Kf", &DesignState::Kf, 13.333}),
    [](const auto& info) { return info.param.name; });

TEST(Rectifier, TheLinesShowCAndUmAsWholeNumbers)
{
    DesignState s = inputs(12, 1, 0.05, 1);
    computeRectifier(s);
    ScriptedHost host;
    ReportWriter report(host, host.decimalSeparator());
    writeRectifierLines(report, s);

    ASSERT_EQ(host.report.size(), 17u);
    EXPECT_EQ(host.report[0], report_lines::rectifierHeading);
    EXPECT_EQ(host.report[1], std::string(report_lines::Lp.label) + "0.000669 Гн;");
    EXPECT_EQ(host.report[8], report_lines::diodesHeading);
    // The value is rounded to a whole number but still printed with one decimal: C of about
    // 3500.51 becomes 3501.0, and Um of 33.565 becomes 34.0 in the next line.
    EXPECT_EQ(host.report[14], std::string(report_lines::C.label) + "3501.0 мкФ;");
    EXPECT_EQ(host.report[15], std::string(report_lines::Um.label) + "34.0 B;");
    EXPECT_EQ(host.report[16], std::string(report_lines::Kf.label) + "13.333");
}

struct InputCase {
    double Uo, Io, Kz, Upr;
};

class RectifierOverTheInputs : public testing::TestWithParam<InputCase> {};

// Relations that involve a division are compared with EXPECT_DOUBLE_EQ, which allows a few units
// in the last place. Halving is exact in binary, so Iovp can be compared with EXPECT_EQ.
TEST_P(RectifierOverTheInputs, HoldsItsInvariants)
{
    const InputCase& c = GetParam();
    DesignState s = inputs(c.Uo, c.Io, c.Kz, c.Upr);
    computeRectifier(s);
    EXPECT_EQ(s.fog, 100);
    EXPECT_DOUBLE_EQ(s.Kz0, 2.0 / 3);
    EXPECT_DOUBLE_EQ(s.Kf, (2.0 / 3) / c.Kz);
    EXPECT_EQ(s.Iovp, 0.5 * c.Io);
    EXPECT_DOUBLE_EQ(s.I1 * s.Kt, s.I2);
    EXPECT_GT(s.Ptip, 0);
}

INSTANTIATE_TEST_SUITE_P(Corners, RectifierOverTheInputs,
                         testing::Values(InputCase{4, 0.1, 0.01, 0.5}, InputCase{4, 0.1, 0.109, 1.5},
                                         InputCase{100, 4, 0.01, 1.5}, InputCase{100, 4, 0.1, 0.5},
                                         InputCase{4, 4, 0.05, 1.5}, InputCase{100, 0.1, 0.05, 0.5}));

// Kf is 2/3 divided by Kz, so the smallest ripple gives the largest factor: 0.66667 / 0.01 =
// 66.667 against 0.66667 / 0.1 = 6.6667.
TEST(Rectifier, KfAndIovpAtTheEndsOfTheirRanges)
{
    DesignState low = inputs(12, 0.1, 0.01, 1);
    DesignState high = inputs(12, 4, 0.1, 1);
    computeRectifier(low);
    computeRectifier(high);
    EXPECT_TRUE(agreesTo(low.Kf, 66.667, 5));
    EXPECT_TRUE(agreesTo(high.Kf, 6.6667, 5));
    EXPECT_DOUBLE_EQ(low.Iovp, 0.05);
    EXPECT_EQ(high.Iovp, 2);
}

} // namespace
