/*
 * Checks how selectWires settles the wire data of both windings, the primary first. It looks a
 * wire up by its series section, Spr11 or Spr22. When no row is found, or the search is manual, it
 * shows a message and a dialog, takes the typed values and replaces the series section with the
 * calculated one, Spr1 or Spr2. Unusable input ends the run with a stop message and EAbort. The
 * tests script the dialog answers and catalogue rows beforehand, then read the recorded lookups,
 * messages and dialogs.
 */
#include "calc/wire_selection.h"

#include <gtest/gtest.h>

#include "calc/errors.h"
#include "support/fake_catalogue.h"
#include "support/scripted_host.h"

namespace {

// These two texts belong to a failed lookup; the manual search announces its dialogs with other
// words.
constexpr const char* primaryMissing = "Провода для первичной обмотки в базе нет.";
constexpr const char* secondaryMissing = "Провода для вторичной обмотки в базе нет.";
// The boxes are in the order dm, g, diz, written with the decimal comma that SetUp gives the host.
const WireBoxes typedPrimary{"0,35", "0,855", "0,39"};
const WireBoxes typedSecondary{"1,12", "8,76", "1,2"};

class WireSelection : public testing::Test {
protected:
    void SetUp() override
    {
        host.separator = ',';
        // Calculated and series sections differ on purpose, so a test can tell which one was kept.
        s.Spr1 = 0.0187;
        s.Spr11 = 0.02011;
        s.Spr2 = 0.245;
        s.Spr22 = 0.2552;
    }

    bool select()
    {
        try {
            // Only EAbort becomes false. Other exceptions pass through, which the platform error
            // test relies on.
            selectWires(host, catalogue, s);
        } catch (const EAbort&) {
            return false;
        }
        return true;
    }

    ScriptedHost host;
    FakeCatalogue catalogue;
    DesignState s;
};

TEST_F(WireSelection, BothWiresFromTheCatalogueKeepTheSeriesSections)
{
    // The arguments are the section, then dm, g and diz, the same order as the fields 11;22;33.
    catalogue.withWire(0.02011, 0.16, 0.179, 0.19).withWire(0.2552, 0.57, 2.27, 0.62);
    ASSERT_TRUE(select());

    ASSERT_EQ(catalogue.lookups.size(), 2u);
    for (const RecordedLookup& lookup : catalogue.lookups) {
        EXPECT_EQ(lookup.table, CatalogueTable::wires);
        EXPECT_EQ(lookup.keyField, "Rassech");
        EXPECT_EQ(lookup.fieldList, "11;22;33");
    }
    EXPECT_EQ(catalogue.lookups[0].key, 0.02011);
    EXPECT_EQ(catalogue.lookups[1].key, 0.2552);
    EXPECT_EQ((std::array<double, 6>{s.dm1, s.g1, s.diz1, s.dm2, s.g2, s.diz2}),
              (std::array{0.16, 0.179, 0.19, 0.57, 2.27, 0.62}));
    EXPECT_EQ(s.Spr11, 0.02011);
    EXPECT_EQ(s.Spr22, 0.2552);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.wireDialogsShown.empty());
}

TEST_F(WireSelection, AMissingSecondaryWireIsTypedAtItsCalculatedSection)
{
    catalogue.withWire(0.02011, 0.16, 0.179, 0.19);
    // Index 0 holds the answers for the primary winding, index 1 those for the secondary.
    host.wireAnswers[1] = {typedSecondary};
    ASSERT_TRUE(select());

    EXPECT_EQ(host.messages, (std::vector<ShownMessage>{{MessageKind::information, secondaryMissing}}));
    EXPECT_EQ(host.wireDialogsShown, std::vector<Winding>{Winding::secondary});
    EXPECT_EQ(s.Spr11, 0.02011);
    // The typed wire is not a series wire, so Spr22 falls back from 0.2552 to the calculated
    // 0.245.
    EXPECT_EQ(s.Spr22, 0.245);
    EXPECT_EQ((std::array<double, 3>{s.dm2, s.g2, s.diz2}), (std::array{1.12, 8.76, 1.2}));
}

TEST_F(WireSelection, AnUnassignedSectionIsLookedUpAsZero)
{
    // Zero means that no series section was picked. It is still used as a key, finds no row and so
    // leads to the dialog.
    s.Spr22 = 0;
    catalogue.withWire(0.02011, 0.16, 0.179, 0.19);
    host.wireAnswers[1] = {typedSecondary};
    ASSERT_TRUE(select());
    EXPECT_EQ(catalogue.lookups.at(1).key, 0);
    EXPECT_EQ(s.Spr22, 0.245);
}

TEST_F(WireSelection, ThePrimaryIsSettledBeforeTheSecondaryIsLookedUp)
{
    host.wireAnswers[0] = {typedPrimary};
    host.wireAnswers[1] = {typedSecondary};
    ASSERT_TRUE(select());
    EXPECT_EQ(host.messages, (std::vector<ShownMessage>{{MessageKind::information, primaryMissing},
                                                        {MessageKind::information, secondaryMissing}}));
    EXPECT_EQ(host.wireDialogsShown, (std::vector<Winding>{Winding::primary, Winding::secondary}));
    EXPECT_EQ(s.Spr11, 0.0187);
    EXPECT_EQ(s.Spr22, 0.245);
    EXPECT_EQ(s.diz1, 0.39);
}

TEST_F(WireSelection, TheManualSearchAsksForBothWithoutLookingUp)
{
    s.options.wireSearch = SearchMode::manual;
    // Both rows would match, so a lookup made by mistake would be recorded and would fill in other
    // values.
    catalogue.withWire(0.02011, 0.16, 0.179, 0.19).withWire(0.2552, 0.57, 2.27, 0.62);
    host.wireAnswers[0] = {typedPrimary};
    host.wireAnswers[1] = {typedSecondary};
    ASSERT_TRUE(select());

    EXPECT_TRUE(catalogue.lookups.empty());
    EXPECT_EQ(host.messages,
              (std::vector<ShownMessage>{
                  {MessageKind::information, "Ввод данных провода для первичной обмотки трансформатора."},
                  {MessageKind::information, "Ввод данных провода для вторичной обмотки трансформатора."}}));
    EXPECT_EQ(host.wireDialogsShown, (std::vector<Winding>{Winding::primary, Winding::secondary}));
    EXPECT_EQ(s.Spr11, s.Spr1);
    EXPECT_EQ(s.Spr22, s.Spr2);
    EXPECT_EQ((std::array<double, 3>{s.dm1, s.g1, s.diz1}), (std::array{0.35, 0.855, 0.39}));
}

TEST_F(WireSelection, APrimaryDialogClosedEmptyStopsBeforeTheSecondary)
{
    // With no row and no scripted answer, the primary dialog comes back empty. The single lookup
    // shows that the secondary was never started.
    EXPECT_FALSE(select());
    EXPECT_EQ(host.wireDialogsShown, std::vector<Winding>{Winding::primary});
    EXPECT_EQ(catalogue.lookups.size(), 1u);
    EXPECT_EQ(host.messages.back(),
              (ShownMessage{MessageKind::stop, "Данные не введены. Расчет остановлен."}));
}

TEST_F(WireSelection, AZeroTypedInTheSecondaryDialogStopsWithItsMessage)
{
    s.options.wireSearch = SearchMode::manual;
    host.wireAnswers[0] = {typedPrimary};
    // The zero is in the second box, g, so the message must be the one about weight.
    host.wireAnswers[1] = {{"1,12", "0", "1,2"}};
    EXPECT_FALSE(select());
    EXPECT_EQ(host.messages.back(),
              (ShownMessage{MessageKind::stop, "Неверный ввод веса 1м медного провода."}));
}

TEST_F(WireSelection, AFieldThatIsNotANumberIsAPlatformError)
{
    // The middle field holds a string where a double is expected.
    catalogue.withRow(CatalogueTable::wires, 0.02011, {0.16, std::string("0.179"), 0.19});
    try {
        select();
        // Without this line, a selection that returned normally would pass the test.
        ADD_FAILURE() << "accepted";
    } catch (const PlatformError& error) {
        EXPECT_EQ(platformErrorText(error), "'0.179' is not a valid floating point value.");
    }
}

} // namespace
