// The corrected 12 V / 1 A design at its corners, against hand estimates: without load the output is
// the secondary's peak less two small diode drops; the capacitor's ripple current is the RMS of the
// charging pulses less the load's current; the low mains lowers the output; the switch-on surge
// exceeds the running peak; and the ratings are the standard values at or above their figures.
#include "simulation/part_ratings.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

#include "calc/calculate.h"
#include "catalogue/sqlite_catalogue.h"
#include "simulation/rating_fields.h"
#include "simulation/standard_values.h"
#include "support/scripted_host.h"

namespace {

TEST(SupplyCorners, TheCorrectedDesignAtItsCornersMatchesHandEstimates)
{
    SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    ScriptedHost host;
    host.withInputs("12", "1", "0.05", "1");
    const RunOutcome outcome = calculate(host, catalogue);
    ASSERT_EQ(outcome.ending.kind, Ending::complete);
    CheckBudget budget;
    const PhysicalCheck check = checkDesign(outcome.design, catalogue, budget);
    ASSERT_TRUE(check.corrected.complete) << check.corrected.reason;
    const int runsBefore = budget.runs();
    const SupplyCorners corners = supplyCorners(check.corrected, budget);
    EXPECT_LE(budget.runs() - runsBefore, 4 + 3) << "four corners, each settling in a run or a few";

    const double C = check.corrected.design.C;
    EXPECT_GE(corners.capacitance, C);
    EXPECT_EQ(corners.capacitance, e6AtOrAbove(C));

    // No load at +10 %: the secondary's peak, 242 V sqrt 2 ws2 / ws, less two diode drops, each below
    // the design's Upr = 1 V at 0.5 A, and the primary's small drop of the no-load current.
    const SupplyCircuit& circuit = corners.noLoad.circuit;
    const double peak = 220 * 1.1 * std::numbers::sqrt2 * circuit.turnsRatio;
    EXPECT_LT(corners.noLoad.figures.outputVoltageMean, peak);
    EXPECT_GT(corners.noLoad.figures.outputVoltageMean, peak - 2 * 1.0 - 0.01 * peak);
    EXPECT_NEAR(corners.noLoadHighest, corners.noLoad.figures.outputVoltageMean, 0.01 * peak) << "no ripple";

    const double atIo = corners.nominal.figures.outputVoltageMean;
    EXPECT_NEAR(atIo, 12, 0.2);
    EXPECT_LT(corners.lowMains.figures.outputVoltageMean, atIo);
    EXPECT_LT(corners.lowMainsMinimum, corners.lowMains.figures.outputVoltageMean);
    EXPECT_GT(corners.regulation, 0);
    EXPECT_GT(corners.switchOn.figures.diodeCurrentPeak, corners.nominal.figures.diodeCurrentPeak);

    const PartRatings r = partRatings(check.corrected, corners);
    // The capacitor carries the charging pulses less the steady load: sqrt(I2^2 - Io^2).
    const double I2 = corners.nominal.figures.secondaryCurrentRms;
    EXPECT_NEAR(r.capacitorRippleCurrent, std::sqrt(I2 * I2 - 1), 1e-12);
    EXPECT_GT(r.capacitorRippleCurrent, 0.5);
    EXPECT_EQ(r.capacitorVoltage.rating, standardAtOrAbove(capacitorRatedVoltages, corners.noLoadHighest));
    EXPECT_GE(*r.capacitorVoltage.rating, corners.noLoadHighest);
    EXPECT_EQ(r.diodeAverageCurrent, 0.5);
    EXPECT_EQ(r.diodeCurrent.rating, diodeFamilyFor(0.75, r.switchOnPeakCurrent)->averageCurrent)
        << "1.5 x 0.5 A, raised only where the surge needs it";
    EXPECT_GE(*r.diodeSurge.rating, r.switchOnPeakCurrent);
    EXPECT_GE(*r.diodeVoltage.rating, 1.5 * r.diodeReverseVoltage);
    EXPECT_GE(*r.fuse.rating, 2 * r.primaryCurrentRms);
    EXPECT_LT(*r.fuse.rating, 2 * 1.6 * r.primaryCurrentRms) << "the next value, not a later one";
    EXPECT_GT(r.secondaryNoLoadVoltage, r.secondaryVoltageAtIo);
    EXPECT_EQ(r.windingTemperatureAtHighestAmbient, check.corrected.run.copper.temperature + 20);
}

} // namespace

namespace {

// The diode class stands the switch-on surge: a surge beyond the class the average current takes raises
// it to the least family that stands both; a surge beyond every family keeps the class by average current
// and says so in words.
TEST(PartRatings, TheDiodeClassStandsTheSwitchOnSurge)
{
    struct Case {
        double Io, surge;
        double currentRating;
        std::optional<double> surgeRating;
    };
    const Case cases[] = {
        {1, 25, 1, 30},   {1, 45, 1.5, 50}, {1, 120, 3, 200},
        {3, 150, 3, 200}, {3, 300, 6, 400}, {1, 450, 1, {}},
    };
    for (const Case& c : cases) {
        CorrectedDesign corrected;
        corrected.design.Io = c.Io;
        SupplyCorners corners;
        corners.nominal.figures.secondaryCurrentRms = 2 * c.Io;
        corners.switchOn.figures.diodeCurrentPeak = c.surge;
        corners.noLoadHighest = 20;
        const PartRatings r = partRatings(corrected, corners);
        EXPECT_EQ(r.diodeCurrent.rating, c.currentRating) << c.Io << " A, " << c.surge << " A";
        EXPECT_EQ(r.diodeSurge.rating, c.surgeRating) << c.Io << " A, " << c.surge << " A";
        EXPECT_EQ(r.diodeSurge.missing.empty(), c.surgeRating.has_value());
    }
    CorrectedDesign corrected;
    corrected.design.Io = 1;
    SupplyCorners corners;
    corners.switchOn.figures.diodeCurrentPeak = 450;
    EXPECT_EQ(
        partRatings(corrected, corners).diodeSurge.missing,
        "нет выпрямительных диодов со средним током не менее 0.750 А и ударным током не менее 450.000 А");
}

// A figure beyond every standard value is said in words on its line, and the other lines stand.
TEST(RatingLines, ARatingNoStandardValueCoversSaysSo)
{
    PartRatings r;
    r.diodeReverseVoltage = 800;
    r.diodeVoltage = {800, 1.5, std::nullopt,
                      "обратное напряжение 1200.000 В больше наибольшего стандартного значения 1000.000 В"};
    r.fuse = {0.1, 2, 0.2, {}};
    r.windingTemperatureAtHighestAmbient = 90;
    const std::vector<std::string> lines = ratingLines(r, ',');
    ASSERT_EQ(lines.size(), 1 + ratingFields().size()) << "no warning at 90 degrees";
    const auto line = [&](std::string_view name) {
        for (const std::string& l : lines)
            if (l.find(std::string(name) + "=") != std::string::npos)
                return l;
        return std::string();
    };
    EXPECT_TRUE(
        line("Uобрн").ends_with("Uобрн=нет: обратное напряжение 1200.000 В больше наибольшего стандартного "
                                "значения 1000.000 В;"))
        << line("Uобрн");
    EXPECT_TRUE(line("Iвст").ends_with("Iвст=0,200 А (запас 100,0 %);")) << line("Iвст");
    r.windingTemperatureAtHighestAmbient = 117.5;
    EXPECT_EQ(ratingLines(r, '.').back(),
              "Внимание: температура обмоток при 40 C^0 выше допустимой для провода ПЭЛ на 12.5 C^0.");
}

} // namespace
