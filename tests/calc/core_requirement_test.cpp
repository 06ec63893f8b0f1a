/*
 * Checks how the power Ptip becomes a core requirement and how that requirement reaches the user.
 * The factors are fitted to Ptip for the chosen core kind, the required product is computed from
 * them, and the result goes to the host as a caption. The first tests call the two computing steps
 * separately; the later ones go through determineCoreRequirement, which does both and sets the
 * caption.
 */
#include "calc/core_requirement.h"

#include <gtest/gtest.h>

#include "support/expectations.h"
#include "support/scripted_host.h"

namespace {

// One power and core kind with the factors expected for them. The texts carry their own precision:
// "0.1261" asks for agreement to four decimals, while "81.842" asks for three.
struct FactorCase {
    const char* name;
    CoreKind kind;
    double Ptip;
    // Decimal texts of the expected values, each to the digits it shows; nullptr: not given.
    const char* Bm;
    const char* j;
    const char* kok;
    const char* eta;
    double kst;
    const char* SstSok11;
};

class CoreFactors : public testing::TestWithParam<FactorCase> {};

TEST_P(CoreFactors, FitTheFactorsAndTheRequiredProduct)
{
    const FactorCase& c = GetParam();
    DesignState s;
    s.options.coreKind = c.kind;
    s.Ptip = c.Ptip;
    fitCoreFactors(s);
    // Needs the factors that fitCoreFactors has just stored in the same state, so the two calls
    // cannot be swapped.
    computeRequiredCoreProduct(s);
    const std::pair<double, const char*> checks[] = {
        {s.Bm, c.Bm}, {s.j, c.j}, {s.kok, c.kok}, {s.eta, c.eta}, {s.SstSok11, c.SstSok11}};
    for (const auto& [value, expected] : checks) {
        if (expected) {
            EXPECT_TRUE(agreesTo(value, expected));
        }
    }
    // Compared exactly, because kst is not fitted: it is 0.94 for plate and 0.85 for tape at each
    // power in the table.
    EXPECT_EQ(s.kst, c.kst);
}

// Ptip = 1 W makes every logarithm 0; 1000 W takes the plate efficiency fit above 1, used unchanged.
INSTANTIATE_TEST_SUITE_P(Fits, CoreFactors,
                         testing::Values(FactorCase{"Plate1W", CoreKind::plate, 1, "1.2939", "18.911",
                                                    "0.1261", "0.2527", 0.94, "0.1253"},
                                         FactorCase{"Tape1W", CoreKind::tape, 1, "2.1137", "7.4509", "0.1729",
                                                    "0.8296", 0.85, "0.3530"},
                                         FactorCase{"Plate100W", CoreKind::plate, 100, "1.3196", "2.5381",
                                                    "0.30662", "0.78091", 0.94, "81.842"},
                                         FactorCase{"Tape100W", CoreKind::tape, 100, "1.33404", "3.65808",
                                                    "0.27593", "0.91940", 0.85, "75.406"},
                                         FactorCase{"Plate1000W", CoreKind::plate, 1000, nullptr, nullptr,
                                                    nullptr, "1.04502", 0.94, "2223.7"}),
                         [](const auto& info) { return info.param.name; });

// The heading is written by its own call, and determineCoreRequirement adds nothing to the report.
// The host's comma must appear in the caption.
TEST(CoreRequirement, OpensTheTransformerSectionAndWritesTheCaption)
{
    ScriptedHost host;
    host.separator = ',';
    ReportWriter report(host, host.decimalSeparator());
    DesignState s;
    s.Ptip = 100;
    writeTransformerHeading(report);
    determineCoreRequirement(host, s);

    EXPECT_EQ(host.report, std::vector<std::string>{std::string(report_lines::transformerHeading)});
    // The first letter is the Latin C (0x43), then Cyrillic; four underscores, precision 7, 3 decimals.
    EXPECT_EQ(host.coreRequirement, "C\xD0\xB5чение магнитопровода не менее____81,842");
    EXPECT_TRUE(host.messages.empty());
}

// The requirement is still computed, since the core selection needs it; only the call that sets
// the caption is left out. The value equals the Plate100W row, so a fresh state has the plate
// kind.
TEST(CoreRequirement, AHostWithoutTheCaptionGetsTheRequirementButNoCaption)
{
    ScriptedHost host;
    host.showsCaption = false;
    DesignState s;
    s.Ptip = 100;
    determineCoreRequirement(host, s);

    EXPECT_EQ(host.coreRequirementsSet, 0);
    EXPECT_TRUE(agreesTo(s.SstSok11, "81.842"));
    EXPECT_TRUE(host.messages.empty());
}

// Rounding takes place twice: 123456.789 becomes 123456.8 at seven significant digits, and then
// three decimals pad it to 123456,800. The smaller values fit in seven digits and lose nothing by
// the first step.
TEST(CoreRequirement, TheCaptionHasSevenSignificantDigitsAndThreeDecimals)
{
    EXPECT_EQ(coreRequirementCaption(1, '.'), "Cечение магнитопровода не менее____1.000");
    EXPECT_EQ(coreRequirementCaption(2223.66666, '.'), "Cечение магнитопровода не менее____2223.667");
    EXPECT_EQ(coreRequirementCaption(123456.789, ','), "Cечение магнитопровода не менее____123456,800");
}

} // namespace
