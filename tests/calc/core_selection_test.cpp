/*
 * Checks how a core is chosen for a required product SstSok11. In the automatic search a key is
 * taken from the plate or tape series and looked up in the catalogue; a found row fills the
 * design, and a missing one leads to a notice and the dialog. The manual search goes straight to
 * the dialog. A fake catalogue records each lookup and a scripted host records notices and
 * captions, so the tests can tell which path was taken.
 */
#include "calc/core_selection.h"

#include <gtest/gtest.h>

#include "calc/errors.h"
#include "calc/key_series.h"
#include "support/fake_catalogue.h"
#include "support/scripted_host.h"

namespace {

// The exact field lists a lookup must ask for, twelve fields for plate cores and eleven for tape.
// Values are taken from the row by their place in this list.
constexpr const char* plateFields = "1;2;3;4;5;6;7;8;9;10;11;12";
constexpr const char* tapeFields = "1;2;3;4;5;6;7;8;9;10;11";
// Boxes in the order mark, a, h, c, b, Sst, Gst. The mark is free text and is kept as typed.
const CoreBoxes typedCore{"Ш 20 x 25 (своя)", "20", "50", "20", "25", "4.7", "600"};

// A state as the earlier stages would leave it. The search is automatic unless a test asks for the
// manual one.
DesignState requiring(double SstSok11, CoreKind kind, int step, SearchMode search = SearchMode::automatic)
{
    DesignState s;
    s.SstSok11 = SstSok11;
    s.options.coreKind = kind;
    s.options.searchStep = step;
    s.options.coreSearch = search;
    return s;
}

struct SearchCase {
    CoreKind kind;
    double requirement;
    int step;
    double key; // the key looked up: 0 when the series search found nothing
};

class SeriesSearch : public testing::TestWithParam<SearchCase> {};

// The row is stored under the expected key only, so a wrong key finds nothing and the mark stays
// wrong as well. With key 0 the lookup is still made, which shows that a failed series search does
// not skip the catalogue.
TEST_P(SeriesSearch, LooksUpTheKeyStepsAboveTheLastKeyNotAboveTheRequirement)
{
    const SearchCase& c = GetParam();
    const bool plate = c.kind == CoreKind::plate;
    const CatalogueTable table = plate ? CatalogueTable::plateCores : CatalogueTable::tapeCores;
    FakeCatalogue catalogue;
    catalogue.withCore(table, c.key, "core", 20, 50, 20, 25, 4.7, 600);
    ScriptedHost host;
    DesignState s = requiring(c.requirement, c.kind, c.step);
    selectCore(host, catalogue, s);

    ASSERT_EQ(catalogue.lookups.size(), 1u);
    EXPECT_EQ(catalogue.lookups[0].table, table);
    EXPECT_EQ(catalogue.lookups[0].keyField, "SstSok");
    EXPECT_EQ(catalogue.lookups[0].key, c.key);
    EXPECT_EQ(catalogue.lookups[0].fieldList, plate ? plateFields : tapeFields);
    EXPECT_EQ(s.SstSok12, c.key);
    EXPECT_EQ(s.Marka, "core");
}

// For 30 the next plate keys are 32, 32.6 and 40, reached by steps 1, 2 and 3. A requirement equal
// to a key counts from that key: 32 with one step gives 32.6. Steps past the end stay on the last
// key, so 1200 with five steps gives 1280, but a requirement beyond the end, 1300, matches
// nothing. A plate requirement of 1 is first raised to 1.62, hence 2.16; tape has no such raise,
// so 0.1 finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, SeriesSearch,
    testing::Values(SearchCase{CoreKind::plate, 30, 1, 32}, SearchCase{CoreKind::plate, 30, 2, 32.6},
                    SearchCase{CoreKind::plate, 30, 3, 40}, SearchCase{CoreKind::plate, 32, 1, 32.6},
                    SearchCase{CoreKind::plate, 5, 5, 10.8}, SearchCase{CoreKind::plate, 1, 1, 2.16},
                    SearchCase{CoreKind::plate, 1, 2, 4.3}, SearchCase{CoreKind::plate, 1024.9, 1, 1025},
                    SearchCase{CoreKind::plate, 1025, 1, 1280}, SearchCase{CoreKind::plate, 1200, 1, 1280},
                    SearchCase{CoreKind::plate, 1200, 5, 1280}, SearchCase{CoreKind::plate, 1280, 3, 1280},
                    SearchCase{CoreKind::plate, 1300, 1, 0}, SearchCase{CoreKind::plate, 1300, 5, 0},
                    SearchCase{CoreKind::tape, 0.1, 1, 0}, SearchCase{CoreKind::tape, 0.1, 5, 0},
                    SearchCase{CoreKind::tape, 0.14, 1, 0.173}, SearchCase{CoreKind::tape, 700, 1, 800},
                    SearchCase{CoreKind::tape, 700, 2, 800}, SearchCase{CoreKind::tape, 800, 1, 1025},
                    SearchCase{CoreKind::tape, 800, 2, 1280}));

TEST(SeriesSearch, TheTwo800sOfTheTapeSeriesAreDifferentPositions)
{
    // 700 lies between 640 (position 33) and the 800 of position 34; one step gives position 34, two
    // give position 35, and both hold 800. 1025 with one step from the second 800 proves the position.
    EXPECT_EQ(searchCoreKey(TapeCoreKeys, 700, 1, 0), 800);
    EXPECT_EQ(searchCoreKey(TapeCoreKeys, 700, 3, 0), 1025);
    // 800 matches the second 800, the last key not above it. Two steps reach 1280 and the third
    // stays there.
    EXPECT_EQ(searchCoreKey(TapeCoreKeys, 800, 3, 0), 1280);
}

// The last argument is the key to return when nothing matches, here for a requirement above the
// plate series and for one below the tape series.
TEST(SeriesSearch, NoMatchKeepsThePreviousKey)
{
    EXPECT_EQ(searchCoreKey(PlateCoreKeys, 1300, 2, 1280), 1280);
    EXPECT_EQ(searchCoreKey(TapeCoreKeys, 0.1, 2, 0.216), 0.216);
}

// Three selections in turn. The plate one finds its row at 2.16. The tape one has no matching key,
// and the manual one does not search, so both take the typed core and keep their requirement as
// SstSok12.
TEST(CoreSelection, RaisesAPlateRequirementTo162InTheAutomaticSearchOnly)
{
    FakeCatalogue catalogue;
    catalogue.withCore(CatalogueTable::plateCores, 2.16, "Ш", 1, 1, 1, 1, 1, 1);
    ScriptedHost host;
    DesignState plate = requiring(1, CoreKind::plate, 1);
    selectCore(host, catalogue, plate);
    EXPECT_EQ(plate.SstSok11, 1.62);

    DesignState tape = requiring(0.1, CoreKind::tape, 1);
    host.coreAnswers = {typedCore};
    selectCore(host, catalogue, tape);
    EXPECT_EQ(tape.SstSok11, 0.1);
    EXPECT_EQ(tape.SstSok12, 0.1);

    DesignState manual = requiring(1, CoreKind::plate, 1, SearchMode::manual);
    // The earlier selection has used its answer, so the dialog needs a new one.
    host.coreAnswers = {typedCore};
    selectCore(host, catalogue, manual);
    EXPECT_EQ(manual.SstSok11, 1);
    EXPECT_EQ(manual.SstSok12, 1);
}

// Of the twelve fields, the 1st is the mark, the 2nd to 4th are a, h and c, the 7th is b, the 8th
// Sst and the 11th Gst. The fields between them hold other small numbers, so reading one place too
// early or too late gives a wrong value. The comma separator applies both ways: 12.5 becomes
// "12,5" and "50,5" is read as 50.5.
TEST(CoreSelection, TakesTheFoundRowFieldByFieldInListOrder)
{
    FakeCatalogue catalogue;
    // Field "1" stored as a number becomes text; a number stored as text is converted like a typed one.
    catalogue.withRow(CatalogueTable::plateCores, 32,
                      {12.5, 20.0, std::string("50,5"), 20.0, 1.0, 2.0, 25.0, 4.7, 3.0, 4.0, 600.0, 5.0});
    ScriptedHost host;
    host.separator = ',';
    DesignState s = requiring(30, CoreKind::plate, 1);
    selectCore(host, catalogue, s);

    EXPECT_EQ(s.Marka, "12,5");
    EXPECT_EQ(s.a, 20);
    EXPECT_EQ(s.h, 50.5);
    EXPECT_EQ(s.c, 20);
    EXPECT_EQ(s.b, 25);
    EXPECT_EQ(s.Sst, 4.7);
    EXPECT_EQ(s.Gst, 600);
    EXPECT_EQ(s.SstSok12, 32);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.coreRequirementsShown.empty()) << "no dialog for a found row";
}

// Fields 5 and 12 do not appear among the values checked in the test above, yet a bad text there
// still ends the selection: the whole row is converted, not just the part in use. Overflow is
// reported alike for a text too large for a double and for a stored infinity.
TEST(CoreSelection, AnUnusableFieldOfTheFoundRowIsAPlatformError)
{
    struct Case {
        std::size_t field; // index in the list
        CatalogueValue value;
        const char* text;
    };
    for (const Case& c : {Case{4, std::string("x"), "'x' is not a valid floating point value."},
                          Case{11, std::string(""), "'' is not a valid floating point value."},
                          Case{7, std::string("1E400"), "Floating point overflow."},
                          Case{2, std::numeric_limits<double>::infinity(), "Floating point overflow."}}) {
        FakeCatalogue catalogue;
        catalogue.withCore(CatalogueTable::plateCores, 32, "Ш", 20, 50, 20, 25, 4.7, 600);
        // The catalogue holds a single row, so begin() is that row; one field is spoiled and the
        // others stay valid.
        catalogue.rows.begin()->second[c.field] = c.value;
        ScriptedHost host;
        DesignState s = requiring(30, CoreKind::plate, 1);
        try {
            selectCore(host, catalogue, s);
            ADD_FAILURE() << "field " << c.field + 1 << " accepted";
        } catch (const PlatformError& error) {
            EXPECT_EQ(platformErrorText(error), c.text);
        }
    }
}

// The notice here says that the core is missing from the catalogue, unlike the one of the manual
// search. The dialog shows the caption already set on the host; selectCore does not build one.
TEST(CoreSelection, WithoutARowTheNoticeAndTheDialogGiveTheCore)
{
    FakeCatalogue catalogue;
    ScriptedHost host;
    host.coreRequirement = "caption";
    host.coreAnswers = {typedCore};
    DesignState s = requiring(30, CoreKind::plate, 1);
    selectCore(host, catalogue, s);

    EXPECT_EQ(host.messages,
              (std::vector<ShownMessage>{{MessageKind::information, "Магнитопровода в базе нет."}}));
    EXPECT_EQ(host.coreRequirementsShown, std::vector<std::string>{"caption"});
    EXPECT_EQ(s.Marka, typedCore.marka);
    EXPECT_EQ(s.Sst, 4.7);
    EXPECT_EQ(s.Gst, 600);
    EXPECT_EQ(s.SstSok12, 30) << "the typed core is accepted at the requirement";
}

// The empty lookup list proves that neither the step nor the series plays a part here: the
// requirement 0.5 itself becomes SstSok12.
TEST(CoreSelection, TheManualSearchAsksWithoutLookingUp)
{
    FakeCatalogue catalogue;
    ScriptedHost host;
    host.coreAnswers = {typedCore};
    DesignState s = requiring(0.5, CoreKind::tape, 3, SearchMode::manual);
    selectCore(host, catalogue, s);

    EXPECT_TRUE(catalogue.lookups.empty());
    EXPECT_EQ(host.messages,
              (std::vector<ShownMessage>{{MessageKind::information, "Ввод данных магнитопровода."}}));
    EXPECT_EQ(host.coreRequirementsShown.size(), 1u);
    EXPECT_EQ(s.Marka, typedCore.marka);
    EXPECT_EQ(s.a, 20);
    EXPECT_EQ(s.h, 50);
    EXPECT_EQ(s.c, 20);
    EXPECT_EQ(s.b, 25);
    EXPECT_EQ(s.SstSok12, 0.5);
}

} // namespace
