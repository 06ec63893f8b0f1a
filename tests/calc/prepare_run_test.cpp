/*
 * Tests the step that readies a run: prepareRun fills in a default button for each option group
 * left without a choice, then returns the options the checked buttons stand for. It also clears
 * what an earlier run left in the host's core and wire boxes. The scripted host holds the buttons
 * and boxes, so a test sets them first and inspects them afterwards.
 */
#include "calc/prepare_run.h"

#include <gtest/gtest.h>

#include "support/scripted_host.h"

namespace {

using enum OptionButton;

TEST(PrepareRun, ChecksTheDefaultsOfEveryGroupWithoutAChoice)
{
    ScriptedHost host;
    // Filled beforehand so that the empty boxes checked at the end prove a clearing and not just
    // their initial state.
    host.coreBoxes.marka = "Ш20x25";
    host.wireBoxes[1].diz = "0,5";
    const DesignOptions options = prepareRun(host);

    EXPECT_EQ(options.searchStep, 2);
    EXPECT_EQ(options.coreSearch, SearchMode::automatic);
    EXPECT_EQ(options.coreKind, CoreKind::plate);
    EXPECT_EQ(options.wireSearch, SearchMode::automatic);
    for (OptionButton button : {RadioButton2, RadioButton7, RadioButton8, RadioButton11})
        EXPECT_TRUE(host.isChecked(button)) << static_cast<int>(button);
    for (OptionButton button :
         {RadioButton1, RadioButton3, RadioButton4, RadioButton5, RadioButton6, RadioButton9, RadioButton10})
        EXPECT_FALSE(host.isChecked(button)) << static_cast<int>(button);
    EXPECT_EQ(host.dialogsCleared, 1);
    EXPECT_EQ(host.coreBoxes.marka, "");
    EXPECT_EQ(host.wireBoxes[1].diz, "");
}

TEST(PrepareRun, KeepsTheChoicesMadeAndReadsThem)
{
    ScriptedHost host;
    host.check(RadioButton6); // manual core search only
    DesignOptions options = prepareRun(host);
    EXPECT_EQ(options.coreSearch, SearchMode::manual);
    // RadioButton7 is the default of the group that RadioButton6 belongs to, so it must stay
    // unchecked, while the other three groups still get their defaults.
    EXPECT_FALSE(host.isChecked(RadioButton7));
    EXPECT_TRUE(host.isChecked(RadioButton2));
    EXPECT_TRUE(host.isChecked(RadioButton8));
    EXPECT_TRUE(host.isChecked(RadioButton11));

    // A fresh host with a choice in all four groups: no default may be added, which is why
    // RadioButton2 stays unchecked beside RadioButton5.
    ScriptedHost other;
    for (OptionButton button : {RadioButton5, RadioButton7, RadioButton9, RadioButton10})
        other.check(button);
    options = prepareRun(other);
    EXPECT_EQ(options.searchStep, 5);
    EXPECT_EQ(options.coreSearch, SearchMode::automatic);
    EXPECT_EQ(options.coreKind, CoreKind::tape);
    EXPECT_EQ(options.wireSearch, SearchMode::manual);
    EXPECT_FALSE(other.isChecked(RadioButton2));
}

} // namespace
