// The option buttons are one table of groups (calculation_host.h): psu-calc's and the sweep's hosts
// keep one mark per button of it, and the step range follows the step group's buttons.
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

#include "cli/cli_host.h"
#include "cli_run.h"
#include "sweep/sweep_host.h"

namespace {

using namespace option_button;

// Checks one button and then asks the host about all of them. Positions count from 0 and button
// numbers from 1, so position p is reported as RadioButton p + 1. Buttons of the other groups must
// be unmarked too, so the host has to be a new one.
template <class Host> void expectOnlyThisChecked(Host& host, OptionButton checked)
{
    host.check(checked);
    for (std::size_t p = 0; p < count; ++p)
        EXPECT_EQ(host.isChecked(buttonAt(static_cast<int>(p))), buttonAt(static_cast<int>(p)) == checked)
            << "RadioButton" << p + 1 << " after RadioButton" << number(checked);
}

TEST(OptionButtons, EachHostKeepsOneMarkPerButtonOfTheGroups)
{
    // Ties the size of the table to the number of the last button.
    EXPECT_EQ(count, static_cast<std::size_t>(number(OptionButton::RadioButton11)));
    const Arguments none;
    std::ostringstream messages;
    for (const Group& group : groups)
        for (int b = number(group.first); b <= number(group.last); ++b) {
            // A new host for each button, so that no mark from an earlier pass is left when the
            // helper expects a single one.
            CliHost cli(none, '.', messages);
            expectOnlyThisChecked(cli, static_cast<OptionButton>(b));
        }
}

TEST(OptionButtons, AButtonOutsideTheGroupsIsRefusedNotWrittenPastTheEnd)
{
    // Valid positions run from 0 to count - 1, so this is the first one past the end. Setting and
    // reading must both throw.
    const OptionButton outside = buttonAt(static_cast<int>(count));
    const Arguments none;
    std::ostringstream messages;
    CliHost cli(none, '.', messages);
    EXPECT_THROW(cli.check(outside), std::out_of_range);
    EXPECT_THROW((void)cli.isChecked(outside), std::out_of_range);
    SweepHost sweep(DesignSettings{}, '.');
    EXPECT_THROW(sweep.check(outside), std::out_of_range);
    EXPECT_THROW((void)sweep.isChecked(outside), std::out_of_range);
}

TEST(OptionButtons, TheStepsAreThoseOfTheStepButtons)
{
    // The step numbers and the buttons of the step group must pair up one to one, first with first
    // and last with last.
    EXPECT_EQ(lastStep - firstStep + 1, stepGroup.size());
    EXPECT_EQ(stepButton(firstStep), stepGroup.first);
    EXPECT_EQ(stepButton(lastStep), stepGroup.last);
    EXPECT_EQ(stepChoices(), "1, 2, 3, 4, 5");
    for (int step = firstStep; step <= lastStep; ++step) {
        EXPECT_EQ(parseStep(std::to_string(step)), step);
        const CliRun run = psuCalc({"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1", "--step",
                                    std::to_string(step), "--format", "json"});
        // Only the usage status is ruled out, because a valid step can still lead to a design that
        // stops early.
        EXPECT_NE(run.status, 2) << step;
        EXPECT_NE(run.out.find("\"searchStep\":" + std::to_string(step)), std::string::npos) << step;
    }
    // The text must be exactly one of the digits 1 to 5. Forms that a number parser would often
    // accept, such as "05", "+1" or " 1", are refused, both by parseStep and through the flag.
    for (const char* refused : {"", "0", "6", "05", "12", "+1", " 1", "1 ", "a"}) {
        EXPECT_EQ(parseStep(refused), std::nullopt) << '\'' << refused << '\'';
        const CliRun run =
            psuCalc({"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1", "--step", refused});
        EXPECT_EQ(run.status, 2) << refused;
        EXPECT_NE(run.err.find(std::string("--step must be one of 1, 2, 3, 4, 5, not '") + refused + "'"),
                  std::string::npos)
            << run.err;
    }
}

} // namespace
