// The mains constants against the mains they come from: a change of the voltage or the frequency that
// leaves a derived constant behind fails here, and so do stages that design for another mains.
#include "calc/mains.h"

#include <gtest/gtest.h>
#include <numbers>
#include <vector>

#include "calc/core_requirement.h"
#include "calc/efficiency.h"
#include "calc/induction_refinement.h"
#include "calc/rectifier.h"
#include "calc/winding_turns.h"
#include "support/expectations.h"

namespace {

struct DerivedConstant {
    const char* name;
    double written;   // as the method writes it
    double fromMains; // as it follows from the mains
    double tolerance; // relative: how far the method rounds it
};

TEST(Mains, EachDerivedConstantFollowsTheFrequency)
{
    const double f = mains::frequency;
    for (const DerivedConstant& c : {
             DerivedConstant{"4.44 f", mains::voltageEquationFactor, 4.44 * f, 1e-15},
             DerivedConstant{"2 f", mains::rippleFrequency, 2 * f, 0},
             DerivedConstant{"f x 1.2 T", mains::frequencyTimesInduction, f * mains::windingEstimateInduction,
                             1e-15},
             // 2 pi 50 is 314.159...
             DerivedConstant{"2 pi f", mains::angularFrequency, 2 * std::numbers::pi * f, 1e-3},
         })
        EXPECT_NEAR(c.written, c.fromMains, c.tolerance * c.fromMains) << c.name;
}

// Uo = 12 V, Io = 1 A, Kz = 0.05, Upr = 1 V, then a core of Bm = 1.3 T, Sst = 2.1 cm^2 at j = 2.5 A/mm^2.
DesignState designedTo(double Bm, double Sst, double j)
{
    DesignState s;
    s.Uo = 12;
    s.Io = 1;
    s.Kz = 0.05;
    s.Upr = 1;
    computeRectifier(s);
    s.Bm = Bm;
    s.Sst = Sst;
    s.j = j;
    computeTurnsAndSections(s);
    return s;
}

TEST(Mains, TheStagesDesignForTheNamedMains)
{
    const DesignState s = designedTo(1.3, 2.1, 2.5);
    EXPECT_DOUBLE_EQ(s.Kt * s.U2, mains::U1);
    EXPECT_EQ(s.fog, mains::rippleFrequency);
    // The voltage equation U = 4.44 f w Bm Sst with the 5 % drop: the primary's turns hold 95 % of U1.
    const double volts = mains::voltageEquationFactor * s.ws * s.Bm * s.Sst / 10000;
    EXPECT_NEAR(volts, 0.95 * mains::U1, 1e-9 * mains::U1);
}

// The stages that read the mains, at Uo = 12 V, Io = 1 A, Kz = 0.05, Upr = 1 V with a plate core, then
// Bm = 1.3 T, Gst = 500 g, Sst = 2.1 cm^2, and lm1 = 0.1 m, dm1 = 0.2 mm, lm2 = 0.12 m, dm2 = 0.8 mm,
// Psym = 1 W for the last stage.
DesignState designedFor(MainsSupply supply)
{
    DesignState s;
    s.options.mains = supply;
    s.Uo = 12;
    s.Io = 1;
    s.Kz = 0.05;
    s.Upr = 1;
    computeRectifier(s);
    fitCoreFactors(s);
    computeRequiredCoreProduct(s);
    s.Bm = 1.3;
    s.Gst = 500;
    s.Sst = 2.1;
    computeNoLoadCurrent(s);
    computeTurnsAndSections(s);
    s.lm1 = 0.1;
    s.dm1 = 0.2;
    s.lm2 = 0.12;
    s.dm2 = 0.8;
    s.Psym = 1;
    computeResistancesAndEfficiency(s);
    return s;
}

struct HandFigure {
    double voltage, frequency;
    const char* name;
    ::Quantity DesignState::*field;
    const char* expected; // to the digits shown
};

// Worked out by hand (in Python, from the formulas of the stages' headers), with exp27(x) = e^(x ln 2.7)
// and f1 = f * 1.2:
//   rtr = 3500 Uo 0.001 / (Io f 1.2) * (f1 / (Uo Io))^(1/4),  Lp = 500 Uo 1e-5 / (Io f 1.2) * (Uo Io /
//   f1)^(1/4) rph = 2 Upr / (0.5 Io) + rtr,  Ar = 3.14 Io rph / (2 Uo),  U2 = Uo (0.9583 Ar + 0.7656), Dr
//   = 2.6479 exp27(-0.6333 Ar),  Kt = U1 / U2,  I1 = 0.707 Dr Io / Kt,  Ptip = 0.707 Br Dr Uo Io, fog = 2 f,
//   C = (1270 Ar + 44.75) / (Kz rph) * 50 / f SstSok11 = Ptip 100 / (1.11 (1 / eta + 1) f Bm j kok kst), with
//   the plate fits at Ptip pst = 0.1065 exp27(2.6305 Bm) (f / 50)^1.3,  qst = 0.1705 exp27(4.1381 Bm) (f /
//   50), Ioa = pst Gst 0.001 / U1,  Ior = qst Gst 0.001 / U1,  Iot = hypot(Ioa, Ior) ws = 0.95 U1 10000 /
//   (4.44 f Bm Sst),  ws2 = 1.1 U2 10000 / (4.44 f Bm Sst) sopr1 = 0.0235 lm1 ws / dm1,  DDU1 = I1 sopr1 / U1
//   100,  KPDtr = U2 I2 / (U2 I2 + Pst + Psym) 100, Oshtr = (1 / (2 3.14 f) + |eta - 0.8939 eta| / eta) 100
// At 220 V / 50 Hz the same lines give the method's worked example (rtr 1.0467, C 3500.5, ...).
const std::vector<HandFigure> handFigures = {
    {220, 60, "rtr", &DesignState::rtr, "0.91297"},
    {220, 60, "Lp", &DesignState::Lp, "0.00053245"},
    {220, 60, "U2", &DesignState::U2, "16.579"},
    {220, 60, "Kt", &DesignState::Kt, "13.270"},
    {220, 60, "I1", &DesignState::I1, "0.094158"},
    {220, 60, "Ptip", &DesignState::Ptip, "20.715"},
    {220, 60, "fog", &DesignState::fog, "120"},
    {220, 60, "C", &DesignState::C, "2921.1"},
    {220, 60, "SstSok11", &DesignState::SstSok11, "7.7330"},
    {220, 60, "pst", &DesignState::pst, "4.0309"},
    {220, 60, "qst", &DesignState::qst, "42.800"},
    {220, 60, "Ioa", &DesignState::Ioa, "0.0091611"},
    {220, 60, "Ior", &DesignState::Ior, "0.097272"},
    {220, 60, "Iot", &DesignState::Iot, "0.097702"},
    {220, 60, "ws", &DesignState::ws, "2873.8"},
    {220, 60, "ws2", &DesignState::ws2, "250.76"},
    {220, 60, "sopr1", &DesignState::sopr1, "33.767"},
    {220, 60, "DDU1", &DesignState::DDU1, "1.4452"},
    {220, 60, "KPDtr", &DesignState::KPDtr, "87.293"},
    {220, 60, "Oshtr", &DesignState::Oshtr, "10.875"},
    // The voltage alone: the frequency's figures stay the method's.
    {120, 50, "rtr", &DesignState::rtr, "1.0467"},
    {120, 50, "Kt", &DesignState::Kt, "7.1513"},
    {120, 50, "I1", &DesignState::I1, "0.17281"},
    {120, 50, "fog", &DesignState::fog, "100"},
    {120, 50, "C", &DesignState::C, "3500.5"},
    {120, 50, "SstSok11", &DesignState::SstSok11, "9.2933"},
    {120, 50, "pst", &DesignState::pst, "3.1803"},
    {120, 50, "Ioa", &DesignState::Ioa, "0.013251"},
    {120, 50, "Ior", &DesignState::Ior, "0.14861"},
    {120, 50, "ws", &DesignState::ws, "1881.0"},
    {120, 50, "ws2", &DesignState::ws2, "304.56"},
    {120, 50, "DDU1", &DesignState::DDU1, "3.1828"},
    {120, 50, "Oshtr", &DesignState::Oshtr, "10.928"},
    {120, 60, "Kt", &DesignState::Kt, "7.2381"},
    {120, 60, "I1", &DesignState::I1, "0.17262"},
    {120, 60, "C", &DesignState::C, "2921.1"},
    {120, 60, "Iot", &DesignState::Iot, "0.17912"},
    {120, 60, "ws", &DesignState::ws, "1567.5"},
    {120, 60, "DDU1", &DesignState::DDU1, "2.6495"},
};

TEST(Mains, TheStagesAtAnotherMainsAgreeWithTheHandFigures)
{
    for (const HandFigure& h : handFigures) {
        const DesignState s = designedFor({h.voltage, h.frequency});
        EXPECT_TRUE(agreesTo(s.*h.field, h.expected))
            << h.name << " at " << h.voltage << " V, " << h.frequency << " Hz";
    }
}

// At the method's mains each figure derived from it is the written constant, not its product.
TEST(Mains, TheDefaultSupplyGivesTheWrittenConstants)
{
    const MainsSupply supply;
    EXPECT_EQ(supply.voltageEquationFactor(), 222);
    EXPECT_EQ(supply.frequencyTimesInduction(), 60);
    EXPECT_EQ(supply.rippleFrequency(), 100);
    EXPECT_EQ(supply.angularFrequency(), 314);
    EXPECT_EQ(supply.filterCapacitanceFactor(), 1);
    EXPECT_EQ(supply.steelLossFactor(), 1);
    EXPECT_EQ(supply.magnetizingPowerFactor(), 1);
    // 120 V at 50 Hz changes none of them.
    const MainsSupply low{120, 50};
    EXPECT_EQ(low.voltageEquationFactor(), 222);
    EXPECT_EQ(low.angularFrequency(), 314);
    // At 60 Hz each follows f.
    const MainsSupply sixty{220, 60};
    EXPECT_DOUBLE_EQ(sixty.voltageEquationFactor(), 4.44 * 60);
    EXPECT_DOUBLE_EQ(sixty.rippleFrequency(), 120);
    EXPECT_DOUBLE_EQ(sixty.angularFrequency(), 376.8);
}

} // namespace
