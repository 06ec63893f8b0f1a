// The mains constants against the mains they come from: a change of the voltage or the frequency that
// leaves a derived constant behind fails here, and so do stages that design for another mains.
#include "calc/mains.h"

#include <gtest/gtest.h>
#include <numbers>

#include "calc/rectifier.h"
#include "calc/winding_turns.h"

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

} // namespace
