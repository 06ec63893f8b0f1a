#include "calc/induction_refinement.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

#include "calc/core_requirement.h"
#include "calc/errors.h"
#include "calc/rectifier.h"
#include "report/messages.h"
#include "support/expectations.h"
#include "support/fake_catalogue.h"
#include "support/scripted_host.h"

namespace {

TEST(NoLoadCurrent, SteelCurvesAt13Tesla)
{
    DesignState s;
    s.Bm = 1.3;
    s.Gst = 1000;
    s.Kt = 10;
    s.I2 = 1;
    s.I1 = 0.1;
    computeNoLoadCurrent(s);
    EXPECT_TRUE(agreesTo(s.pst, "3.1803"));
    EXPECT_TRUE(agreesTo(s.qst, "35.666"));
    EXPECT_DOUBLE_EQ(s.Pst, s.pst); // 1 kg
    EXPECT_DOUBLE_EQ(s.Iot, std::hypot(s.pst / 220, s.qst / 220));
    EXPECT_DOUBLE_EQ(s.Iotrel, s.Iot / 0.2 * 100) << "the reference current is twice I1";
}

// The design of Uo = 12 V, Io = 1 A after its first core selection, in the manual core search: every
// pass shows the notice and the dialog, whose answers the tests choose.
class Refinement : public testing::Test {
protected:
    void SetUp() override
    {
        s.Uo = 12;
        s.Io = 1;
        s.Kz = 0.05;
        s.Upr = 1;
        computeRectifier(s);
        fitCoreFactors(s);
        computeRequiredCoreProduct(s);
        s.options.coreSearch = SearchMode::manual;
        fittedBm = s.Bm;
        s.Marka = "first";
        s.Gst = 600;
        s.SstSok12 = s.SstSok11;
    }

    // The weight (g) that gives the no-load current `Iotrel` at the induction `Bm`.
    double weightFor(double Iotrel, double Bm) const
    {
        DesignState probe = s;
        probe.Bm = Bm;
        probe.Gst = 1;
        computeNoLoadCurrent(probe);
        return Iotrel / probe.Iotrel;
    }

    // The smallest weight whose no-load current is not below `Iotrel`; the current grows with the
    // weight, so a bisection over the doubles between half and twice the estimate finds it.
    double smallestWeightReaching(double Iotrel) const
    {
        DesignState probe = s;
        const auto IotrelOf = [&](std::uint64_t bits) {
            probe.Gst = std::bit_cast<double>(bits);
            computeNoLoadCurrent(probe);
            return probe.Iotrel;
        };
        auto low = std::bit_cast<std::uint64_t>(weightFor(Iotrel, s.Bm) / 2);
        auto high = std::bit_cast<std::uint64_t>(weightFor(Iotrel, s.Bm) * 2);
        while (high - low > 1) {
            const auto middle = low + (high - low) / 2;
            (IotrelOf(middle) < Iotrel ? low : high) = middle;
        }
        return std::bit_cast<double>(high);
    }

    CoreBoxes coreOfWeight(double Gst) const
    {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, Gst).ptr;
        return {"typed", "20", "50", "20", "25", "4.7", std::string(text, end)};
    }

    bool refine()
    {
        ReportWriter report(host, host.decimalSeparator());
        try {
            refineInduction(host, catalogue, s);
            writeCoreLines(report, s);
        } catch (const EAbort&) {
            return false;
        }
        return true;
    }

    DesignState s;
    double fittedBm = 0;
    ScriptedHost host;
    FakeCatalogue catalogue;
};

// Runs the stage with the core of the first selection offered again in a pass; one step of 0.1 T
// carries a value just outside the band into it.
TEST_F(Refinement, TheBandHoldsBothEdgesAndAStepOutsideStartsAPassTowardsIt)
{
    // 30 % is no double result of the formula (0.3 is not a double, and 100 times the nearest one is
    // not 30), so the nearest results on either side stand for it.
    const double atThirty = smallestWeightReaching(30);
    // 50 % is exact when the reference current is twice the no-load current.
    s.Gst = 20;
    computeNoLoadCurrent(s);
    const double Iot = s.Iot;
    struct Case {
        const char* name;
        double Gst;
        double reference; // I1 = I2 = reference / 2 and Kt = 1; 0: those of the fixture
        double Bm;        // after the stage
    };
    const double fixture = 0;
    for (const Case& c : {Case{"just above 30", atThirty, fixture, fittedBm},
                          Case{"just below 30", std::nextafter(atThirty, 0.0), fixture, fittedBm + 0.1},
                          Case{"exactly 50", 20, 2 * Iot, fittedBm},
                          Case{"just above 50", 20, std::nextafter(2 * Iot, 0.0), fittedBm - 0.1}}) {
        SCOPED_TRACE(c.name);
        DesignState first = s;
        if (c.reference != fixture) {
            s.Kt = 1;
            s.I1 = s.I2 = c.reference / 2;
        }
        s.Bm = fittedBm;
        s.Gst = c.Gst;
        computeNoLoadCurrent(s);
        if (c.Bm != fittedBm)
            EXPECT_TRUE(s.Iotrel < 30 || s.Iotrel > 50) << s.Iotrel;
        else if (c.reference != fixture)
            EXPECT_EQ(s.Iotrel, 50);
        else
            EXPECT_TRUE(s.Iotrel > 30 && s.Iotrel < 30 + 1e-14) << s.Iotrel;
        host.coreAnswers = {coreOfWeight(c.Gst)};
        host.coreRequirementsShown.clear();
        host.report.clear();
        ASSERT_TRUE(refine());
        EXPECT_EQ(s.Bm, c.Bm);
        EXPECT_EQ(host.coreRequirementsShown.size(), c.Bm == fittedBm ? 0u : 1u);
        EXPECT_GE(s.Iotrel, 30);
        EXPECT_LE(s.Iotrel, 50);
        EXPECT_EQ(host.report.size(), 4u);
        s = first;
    }
}

TEST_F(Refinement, TheManualSearchAsksAgainWithTheNewRequirementInEveryPass)
{
    const double light = weightFor(12, fittedBm); // a raising pass with it stays below 30 %
    s.Gst = light;
    const std::string firstCaption = coreRequirementCaption(s.SstSok11, '.');
    host.coreAnswers = {coreOfWeight(light), coreOfWeight(weightFor(40, fittedBm + 0.2))};
    ASSERT_TRUE(refine());

    EXPECT_EQ(s.Bm, (fittedBm + 0.1) + 0.1) << "added one step at a time";
    ASSERT_EQ(host.coreRequirementsShown.size(), 2u);
    // Raising the induction lowers the requirement, and each showing has the one of its pass.
    DesignState expected = s;
    expected.Bm = fittedBm + 0.1;
    computeRequiredCoreProduct(expected);
    EXPECT_EQ(host.coreRequirementsShown[0], coreRequirementCaption(expected.SstSok11, '.'));
    EXPECT_EQ(host.coreRequirementsShown[1], coreRequirementCaption(s.SstSok11, '.'));
    EXPECT_NE(host.coreRequirementsShown[0], firstCaption);
    EXPECT_EQ(host.messages,
              std::vector<ShownMessage>(2, {MessageKind::information, "Ввод данных магнитопровода."}));
    EXPECT_EQ(s.SstSok12, s.SstSok11) << "a typed core is accepted at the last requirement";

    ASSERT_EQ(host.report.size(), 4u);
    EXPECT_EQ(host.report[0], valueLine(report_lines::SstSok11, s.SstSok11, '.'));
    EXPECT_EQ(host.report[1], valueLine(report_lines::SstSok12, s.SstSok12, '.'));
    EXPECT_EQ(host.report[2], std::string(report_lines::Marka) + "typed");
    EXPECT_EQ(host.report[3], valueLine(report_lines::Iot, s.Iot, '.'));
}

// The same passes on a host that shows no caption and on one that does: the caption is set only
// where it is shown, and the design, its lines and the messages are the same.
TEST_F(Refinement, AHostWithoutTheCaptionIsNotGivenItAndGetsTheSameDesign)
{
    const DesignState start = s;
    const auto passes = [&](bool showsCaption) {
        s = start;
        host = ScriptedHost{};
        host.showsCaption = showsCaption;
        host.coreAnswers = {coreOfWeight(weightFor(12, fittedBm)),
                            coreOfWeight(weightFor(40, fittedBm + 0.2))};
        s.Gst = weightFor(12, fittedBm);
        EXPECT_TRUE(refine());
        return s;
    };
    const DesignState shown = passes(true);
    const ScriptedHost withCaption = host;
    const DesignState unshown = passes(false);

    EXPECT_EQ(withCaption.coreRequirementsSet, 2);
    EXPECT_EQ(host.coreRequirementsSet, 0);
    EXPECT_EQ(host.coreRequirement, "");
    EXPECT_EQ(unshown.Bm, shown.Bm);
    EXPECT_EQ(unshown.SstSok11, shown.SstSok11);
    EXPECT_EQ(unshown.Iotrel, shown.Iotrel);
    EXPECT_EQ(host.report, withCaption.report);
    EXPECT_EQ(host.messages, withCaption.messages);
}

TEST_F(Refinement, TwentyPassesAreTheBound)
{
    host.coreAnswers = {coreOfWeight(1e-6)}; // then the same answer at every showing
    s.Gst = 1e-6;
    EXPECT_FALSE(refine());

    EXPECT_EQ(host.coreRequirementsShown.size(), 20u);
    ASSERT_EQ(host.messages.size(), 21u) << "twenty notices, then the stop without a notice";
    EXPECT_EQ(host.messages.back(), (ShownMessage{MessageKind::stop, messages::refinementBound}));
    EXPECT_NEAR(s.Bm, fittedBm + 2.0, 1e-12);
    EXPECT_TRUE(host.report.empty()) << "the core lines are written only after the passes";
}

TEST_F(Refinement, NoPassTakesTheInductionToZeroOrBelow)
{
    // The automatic search of a requirement above the last key finds no key and keeps 1280: the same
    // row, too heavy for any induction, comes back in every lowering pass.
    s.options.coreSearch = SearchMode::automatic;
    s.Ptip = 1000;
    fitCoreFactors(s);
    fittedBm = s.Bm; // 1.1936 T: eleven passes keep it above 0
    s.SstSok12 = 1280;
    s.Gst = 1e9;
    catalogue.withCore(CatalogueTable::plateCores, 1280, "heavy", 20, 50, 20, 25, 4.7, 1e9);
    EXPECT_FALSE(refine());

    EXPECT_EQ(catalogue.lookups.size(), 11u);
    for (const RecordedLookup& lookup : catalogue.lookups)
        EXPECT_EQ(lookup.key, 1280);
    EXPECT_GT(s.Bm, 0);
    EXPECT_LE(s.Bm - 0.1, 0);
    EXPECT_EQ(host.messages, (std::vector<ShownMessage>{{MessageKind::stop, messages::refinementBound}}));
    EXPECT_TRUE(host.report.empty());
}

} // namespace
