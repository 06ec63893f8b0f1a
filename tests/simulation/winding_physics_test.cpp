// The copper's own resistance of known windings and the leakage of a known coil, each worked out by
// hand in its comment.
#include "simulation/winding_physics.h"

#include <gtest/gtest.h>

namespace {

TEST(CopperResistivity, FollowsTheTemperatureCoefficientOfAnnealedCopper)
{
    EXPECT_DOUBLE_EQ(copperResistivity(20), 0.017241);
    // 0.017241 * (1 + 0.00393 * 62.2) = 0.017241 * 1.244446 = 0.0214555
    EXPECT_NEAR(copperResistivity(82.2), 0.0214555, 1e-7);
    // Below the reference it falls by the same slope: 0.017241 * (1 - 0.00393 * 20) = 0.0158859
    EXPECT_NEAR(copperResistivity(0), 0.0158859, 1e-7);
}

TEST(WindingResistance, IsTheCopperOfItsLengthAndSection)
{
    struct Case {
        const char* winding;
        double turns, meanTurn, diameter, temperature, ohms;
    };
    const Case cases[] = {
        // The 12 V / 1 A plate design's primary: 2989.40 turns of 0.0741778 m = 221.747 m of 0.16 mm
        // copper (0.0201062 mm^2): 0.017241 * 221.747 / 0.0201062 = 190.148 ohm at 20 degrees C.
        {"primary, cold", 2989.4024882596286, 0.0741778365699545, 0.16, 20, 190.148},
        // The same at 82.2 degrees C: 190.148 * 1.244446 = 236.629 ohm.
        {"primary, hot", 2989.4024882596286, 0.0741778365699545, 0.16, 82.2, 236.629},
        // Its secondary: 264.014 turns of 0.0997675 m = 26.340 m of 0.57 mm (0.255176 mm^2):
        // 0.017241 * 26.340 / 0.255176 = 1.77967 ohm.
        {"secondary, cold", 264.01432035524255, 0.09976748548981416, 0.57, 20, 1.77967},
        // 100 turns of 0.1 m of 1 mm copper (0.785398 mm^2): 0.017241 * 10 / 0.785398 = 0.21952 ohm.
        {"round numbers", 100, 0.1, 1, 20, 0.21952},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(windingResistance(c.turns, c.meanTurn, c.diameter, c.temperature), c.ohms, 1e-5 * c.ohms)
            << c.winding;
}

TEST(LeakageInductance, IsFortescuesFormulaForConcentricWindings)
{
    // 264 turns, MLT 0.087 m, builds 3.88 mm and 3.87 mm with 0.2 mm between them, 30 mm high:
    // 4 pi 1e-7 * 264^2 * 0.087 * (0.0002 + 0.00775 / 3) / 0.030
    // = 1.256637e-6 * 69696 * 0.087 * 0.00278333 / 0.030 = 7.0694e-4 H.
    const ConcentricCoil coil{264, 0.087, 0.00388, 0.00387, 0.0002, 0.030};
    EXPECT_NEAR(leakageInductance(coil), 7.0694e-4, 1e-8);
    // Referred to the other winding it scales with the square of the turns: (2989 / 264)^2 more.
    ConcentricCoil primary = coil;
    primary.turns = 2989;
    EXPECT_NEAR(leakageInductance(primary) / leakageInductance(coil), (2989.0 / 264) * (2989.0 / 264), 1e-9);
    // A wider gap leaks more, a taller window less.
    ConcentricCoil apart = coil, taller = coil;
    apart.gap = 0.001;
    taller.height = 0.060;
    EXPECT_GT(leakageInductance(apart), leakageInductance(coil));
    EXPECT_NEAR(leakageInductance(taller), leakageInductance(coil) / 2, 1e-12);
}

} // namespace
