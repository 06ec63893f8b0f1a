// Not a benchmark: the parts list over the grid of designs (design_grid.h). Each design calculated
// automatically on the bundled catalogue, checked and corrected, then simulated at its corners and
// rated: a Markdown table of each corner's output and each rating with its margin, the simulations the
// corners added and their time beside the check's, then a summary. Each design runs in a process of its
// own (the simulator's library holds one circuit per process), several at once.
//   rated_designs [FIRST [COUNT [PROCESSES]]]   the grid's designs FIRST .. FIRST + COUNT - 1
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "calc/calculate.h"
#include "catalogue/memory_catalogue.h"
#include "catalogue/sqlite_catalogue.h"
#include "cli/cli_host.h"
#include "design_grid.h"
#include "forked_jobs.h"
#include "simulation/part_ratings.h"
#include "table_figures.h"

namespace {

// Gives a table cell for one rating. Without a standard value the cell carries the reason in
// r.missing behind a bold "none", so margin() is asked only when there is a rating. The margin is
// a fraction shown as a percentage: 0.25 becomes "(25 %)".
std::string rated(const Rating& r, int digits)
{
    if (!r.rating)
        return "**none**: " + r.missing;
    return number(*r.rating, digits) + " (" + number(100 * r.margin(), 0) + " %)";
}

// What a design's process reports: "rated" or "unrated", the corners' runs, their time and the check's,
// whether the windings overheat at the highest ambient, the ratings said in words; then the row.
struct Outcome {
    // While rated stays false, main prints the design's row but leaves its figures out of the
    // summary, so the numbers below may keep their zeros on an early return.
    bool rated = false, overheated = false;
    double cornerRuns = 0, cornerSeconds = 0, checkSeconds = 0;
    // From 0 to 5: one for each rating of the design that has no standard value.
    int inWords = 0;
    std::string row;
};

std::string header()
{
    // The titles stand in the order in which rateDesign joins its cells: seven that describe the
    // design, then the figures. A column added, dropped or moved here needs the same change there.
    return tableHead({"#",
                      "Uo",
                      "Io",
                      "Kz",
                      "Upr",
                      "core",
                      "step",
                      "Marka",
                      "Cф µF",
                      "Uo at Io",
                      "−10 %: mean / min",
                      "+10 % no load",
                      "reg. %",
                      "Ucн V",
                      "Ic A",
                      "Iпр / Iпрд / Iпри A",
                      "Iвкл A",
                      "Iпрн A",
                      "Iудн A",
                      "Uобр V",
                      "Uобрн V",
                      "I1д A",
                      "fuse A",
                      "U2хх / U2н V",
                      "I2д A",
                      "S VA",
                      "t40 °C",
                      "corner runs",
                      "corners s",
                      "check s"});
}

// Takes one design through calculation, check with correction, corners and ratings, stopping at
// the first stage that gives no result. Whichever way it ends, out.row is one table line with its
// own line end; a design stopped early has a single cell of explanation after its seven opening
// cells.
Outcome rateDesign(std::size_t n, const GridDesign& in, Catalogue& catalogue)
{
    Outcome out;
    // These opening cells are shared by every ending below, so a design that fails can still be
    // recognised in the table.
    std::string row = "| " + std::to_string(n) + " | " + number(in.Uo, 1) + " | " + number(in.Io, 2) + " | " +
                      number(in.Kz, 3) + " | " + number(in.Upr, 1) + " | " +
                      (in.kind == CoreKind::tape ? "tape" : "plate") + " | " + std::to_string(in.step) +
                      " | ";
    const Arguments arguments = argumentsOf(in);
    std::ostringstream messages;
    CliHost host(arguments, '.', messages);
    const RunOutcome outcome = calculate(host, catalogue, ReportLines::skipped);
    if (outcome.ending.kind != Ending::complete) {
        // The ending's own message comes first; when it is empty, what the host wrote to messages
        // is used. A line break inside the text would cut the Markdown row, hence oneLine.
        out.row = row + "method not complete: " +
                  oneLine(outcome.ending.message.empty() ? messages.str() : outcome.ending.message) + " |\n";
        return out;
    }
    try {
        // One budget serves both the check and the corners, so its count of runs keeps growing
        // from one to the other.
        CheckBudget budget;
        const auto started = std::chrono::steady_clock::now();
        const PhysicalCheck check = checkDesign(outcome.design, catalogue, budget);
        out.checkSeconds = seconds(std::chrono::steady_clock::now() - started);
        if (!check.corrected.complete) {
            out.row = row + "not corrected: " + oneLine(check.corrected.reason) + " |\n";
            return out;
        }
        // Taken after the check so that the corners' share can be subtracted: with 7 runs before
        // and 12 after, cornerRuns is 5.
        const int runsBefore = budget.runs();
        const auto cornersStarted = std::chrono::steady_clock::now();
        const SupplyCorners corners = supplyCorners(check.corrected, budget);
        out.cornerSeconds = seconds(std::chrono::steady_clock::now() - cornersStarted);
        out.cornerRuns = budget.runs() - runsBefore;
        const PartRatings r = partRatings(check.corrected, corners);
        // Reached only when the check, the corners and the ratings have all returned; an exception
        // from any of them leaves the design unrated.
        out.rated = true;
        out.overheated = r.overheated();
        // The same five ratings that are printed through rated(); each one without a value adds 1.
        for (const Rating* rating :
             {&r.capacitorVoltage, &r.diodeCurrent, &r.diodeSurge, &r.diodeVoltage, &r.fuse})
            out.inWords += !rating->rating;
        // The whole right-hand side is built before it is appended, so if a call in it throws, the
        // catch block still finds just the opening cells in row.
        row += check.corrected.design.Marka + " | " + number(r.capacitance, 0) + " | " +
               number(corners.nominal.figures.outputVoltageMean, 3) + " | " +
               number(r.lowMainsOutputVoltage, 3) + " / " + number(r.lowMainsOutputMinimum, 3) + " | " +
               number(r.noLoadOutputVoltage, 3) + " | " + number(r.regulation, 1) + " | " +
               rated(r.capacitorVoltage, 1) + " | " + number(r.capacitorRippleCurrent, 3) + " | " +
               number(r.diodeAverageCurrent, 3) + " / " + number(r.diodeRmsCurrent, 3) + " / " +
               number(r.diodePeakCurrent, 3) + " | " + number(r.switchOnPeakCurrent, 2) + " | " +
               rated(r.diodeCurrent, 1) + " | " + rated(r.diodeSurge, 0) + " | " +
               number(r.diodeReverseVoltage, 2) + " | " + rated(r.diodeVoltage, 0) + " | " +
               number(r.primaryCurrentRms, 3) + " | " + rated(r.fuse, 3) + " | " +
               number(r.secondaryNoLoadVoltage, 2) + " / " + number(r.secondaryVoltageAtIo, 2) + " | " +
               number(r.secondaryCurrentRms, 3) + " | " + number(r.transformerPower, 1) + " | " +
               number(r.windingTemperatureAtHighestAmbient, 1) + (r.overheated() ? " **hot**" : "") + " | " +
               number(out.cornerRuns, 0) + " | " + number(out.cornerSeconds, 2) + " | " +
               number(out.checkSeconds, 2) + " |\n";
        out.row = std::move(row);
    } catch (const std::exception& error) {
        out.row = row + "check failed: " + oneLine(error.what()) + " |\n";
    }
    return out;
}

// Packs an Outcome into the text that a design's process hands back: six numbers on the first
// line, flags as 0 or 1, then the row. For example, "1 0 5.000000 0.810000 2.400000 1" is a rated
// design, not overheated, with 5 corner runs and one rating in words. The row comes last because
// it contains spaces.
std::string serialised(const Outcome& o)
{
    return std::to_string(o.rated) + " " + std::to_string(o.overheated) + " " + std::to_string(o.cornerRuns) +
           " " + std::to_string(o.cornerSeconds) + " " + std::to_string(o.checkSeconds) + " " +
           std::to_string(o.inWords) + "\n" + o.row;
}

// The reverse of serialised(): the fields must be read in exactly the order in which they were
// written there.
Outcome parsed(const std::string& text)
{
    Outcome o;
    std::istringstream in(text);
    in >> o.rated >> o.overheated >> o.cornerRuns >> o.cornerSeconds >> o.checkSeconds >> o.inWords;
    // Drops the line break after the last number; otherwise the row would begin with it.
    in.ignore(1);
    // Reading up to a null character instead of a line end keeps the row's own closing line break,
    // which main relies on when it prints the row.
    std::getline(in, o.row, '\0');
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<GridDesign> designs = grid();
    const std::size_t first = argc > 1 ? std::stoul(argv[1]) : 0;
    const std::size_t count = argc > 2 ? std::stoul(argv[2]) : designs.size();
    // hardware_concurrency() may return 0 when the number is unknown; max makes that one process.
    const std::size_t processes =
        argc > 3 ? std::stoul(argv[3]) : std::max(1u, std::thread::hardware_concurrency());
    const std::size_t last = std::min(designs.size(), first + count);
    // Built once, ahead of the jobs, and captured by reference, so no design has to load it again.
    MemoryCatalogue catalogue(aliasesAt(PSU_BENCH_CATALOGUE));

    // The result travels as text because a change made to main's variables inside another process
    // would not reach this one. Job i is design first + i.
    const std::vector<ForkedJob> jobs = runForked(last - first, processes, [&](std::size_t i) {
        return serialised(rateDesign(first + i, designs[first + i], catalogue));
    });

    std::cout << header();
    std::vector<double> cornerRuns, cornerSeconds, checkSeconds;
    // byKind[0] counts plate cores and byKind[1] tape cores, indexed by the comparison below.
    int rated = 0, overheated = 0, inWords = 0, byKind[2] = {};
    bool failed = false;
    for (std::size_t n = first; n < last; ++n) {
        const ForkedJob& job = jobs[n - first];
        if (job.failed) {
            // Only a failed process makes the exit status 1; a design that merely could not be
            // calculated, corrected or rated does not.
            failed = true;
            std::cout << "| " << n << " | the design's process failed: " << job.text << " |\n";
            continue;
        }
        const Outcome o = parsed(job.text);
        std::cout << o.row;
        if (!o.rated)
            continue;
        ++rated;
        ++byKind[designs[n].kind == CoreKind::tape];
        overheated += o.overheated;
        inWords += o.inWords;
        // These lists hold rated designs alone, so the medians and largest values leave out the
        // time spent on designs that were given up.
        cornerRuns.push_back(o.cornerRuns);
        cornerSeconds.push_back(o.cornerSeconds);
        checkSeconds.push_back(o.checkSeconds);
    }
    std::cout << "\n## Summary\n\n"
              << "- designs: " << last - first << "; rated: " << rated << " (plate " << byKind[0] << ", tape "
              << byKind[1] << ")\n"
              << "- standard ratings said in words (no standard value covers the figure): " << inWords << "\n"
              << "- windings above the enamel's 105 °C at 40 °C ambient: " << overheated << " of " << rated
              << "\n"
              << "- runs the corners added (four simulations, each a run or a few): median "
              << number(median(cornerRuns), 1) << ", largest " << number(largest(cornerRuns), 0) << "\n"
              << "- time of the corners: median " << number(median(cornerSeconds), 2) << " s, largest "
              << number(largest(cornerSeconds), 2) << " s; of the check before them: median "
              << number(median(checkSeconds), 2) << " s, largest " << number(largest(checkSeconds), 2)
              << " s\n";
    return failed ? 1 : 0;
}
