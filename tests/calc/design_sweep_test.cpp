// Automatic designs over the whole input range with the bundled catalogue: each one ends with the
// complete report or with a named stop, never with a platform error from the program's own data.
#include <charconv>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <set>

#include "calc/calculate.h"
#include "catalogue/sqlite_catalogue.h"
#include "report/messages.h"
#include "report/report_lines.h"
#include "support/remembering_catalogue.h"
#include "support/scripted_host.h"

namespace {

using namespace option_button;

// Gives the shortest text that reads back as the same double, so 0.109 is typed as 0.109 and no
// rounding shifts a value near a limit. The decimal sign is a point in every locale, which is what
// the host expects unless a test changes its separator.
std::string decimal(double value)
{
    char text[32];
    // std::to_chars writes no terminating zero, so the string must be built from the returned end.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// How a design ended: "complete", or its stop message after the last notice, if any.
struct DesignEnding {
    std::string reason;
    // Taken for every ending, since a design that stops part way must leave a report of a known
    // length.
    std::size_t lines;
};

DesignEnding design(Catalogue& catalogue, double Uo, double Io, double Kz, double Upr, OptionButton kind,
                    int step)
{
    ScriptedHost host;
    host.withInputs(decimal(Uo), decimal(Io), decimal(Kz), decimal(Upr));
    host.check(kind);
    host.check(stepButton(step));
    const RunOutcome outcome = calculate(host, catalogue);
    if (outcome.ending.kind == Ending::platformError)
        return {"platform error: " + outcome.ending.message, host.report.size()};
    if (outcome.ending.kind == Ending::complete)
        return {"complete", host.report.size()};
    // All messages are joined in the order shown, with " / " between them. A missing core thus
    // gives its notice, the separator and the stop message, which is the form of the keys in
    // namedStops. An additional or reordered message makes a reason that matches no key.
    std::string reason;
    for (const ShownMessage& message : host.messages)
        reason += (reason.empty() ? "" : " / ") + message.text;
    return {reason, host.report.size()};
}

// The stops a design may end with, and the length of the report each leaves.
const std::map<std::string, std::size_t> namedStops{
    {messages::coilDoesNotFit, report_lines::length::stoppedAtWindowFit},
    {messages::refinementBound, report_lines::length::stoppedAtCore},
    {std::string("Магнитопровода в базе нет. / ") + messages::dataNotEntered,
     report_lines::length::stoppedAtCore},
    {std::string("Провода для первичной обмотки в базе нет. / ") + messages::dataNotEntered,
     report_lines::length::stoppedAtWires},
    {std::string("Провода для вторичной обмотки в базе нет. / ") + messages::dataNotEntered,
     report_lines::length::stoppedAtWires},
};

// Each core kind gets 5 steps × 15 × 12 × 3 × 3 inputs, that is 8100 designs.
TEST(DesignSweep, EveryAutomaticDesignEndsCompleteOrWithANamedStop)
{
    SqliteCatalogue bundled(aliasesAt(PSU_TEST_CATALOGUE));
    RememberingCatalogue catalogue(bundled); // the same rows, the database read once per key
    // The lists begin and end at values the input check accepts, such as 4 and 100 for Uo or 0.109
    // for Kz. A value outside would stop with an input message, which is not among the named
    // stops.
    const double Uos[] = {4, 5, 6, 9, 12, 15, 20, 24, 30, 40, 50, 60, 75, 90, 100};
    const double Ios[] = {0.1, 0.15, 0.25, 0.4, 0.6, 1, 1.5, 2, 2.5, 3, 3.5, 4};
    const double Kzs[] = {0.01, 0.05, 0.109};
    const double Uprs[] = {0.5, 1, 1.5};

    for (const OptionButton kind : {plateCore, tapeCore}) {
        std::map<std::string, int> endings;
        int designs = 0;
        for (const int step : {1, 2, 3, 4, 5})
            for (const double Uo : Uos)
                for (const double Io : Ios)
                    for (const double Kz : Kzs)
                        for (const double Upr : Uprs) {
                            const DesignEnding ending = design(catalogue, Uo, Io, Kz, Upr, kind, step);
                            ++designs;
                            ++endings[ending.reason];
                            // A platform error has its own prefix in the reason, so it is not
                            // found here and falls to the last branch. ADD_FAILURE does not end
                            // the test, so one run lists every failing combination with its
                            // inputs.
                            const auto stop = namedStops.find(ending.reason);
                            if (ending.reason == "complete") {
                                EXPECT_EQ(ending.lines, report_lines::length::complete);
                            } else if (stop != namedStops.end()) {
                                EXPECT_EQ(ending.lines, stop->second) << ending.reason;
                            } else {
                                ADD_FAILURE() << "Uo " << Uo << " Io " << Io << " Kz " << Kz << " Upr " << Upr
                                              << " step " << step << ": " << ending.reason;
                            }
                        }
        std::cout << (kind == plateCore ? "plate" : "tape") << " cores, " << designs << " designs:\n";
        // The integer division cuts the share down to tenths of a percent: 100 of 8100 designs
        // give 100000 / 8100 = 12, printed as 1.2.
        for (const auto& [reason, count] : endings)
            std::cout << "  " << count * 1000 / designs / 10.0 << " % (" << count << ") " << reason << '\n';
        // Without this the sweep would pass even if every design ended in a named stop. The index
        // adds a zero entry when no design was complete, which is harmless after the printing.
        EXPECT_GT(endings["complete"], 0);
    }
}

} // namespace
