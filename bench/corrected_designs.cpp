// The physical check over a grid of designs spread over the whole input range, both core kinds and
// every search step: each design calculated automatically on the bundled catalogue, then checked; a
// Markdown table of the method's design simulated, the corrected design, whether it holds every
// condition, the simulations and the time, then a summary. Each corrected design is simulated once
// more, apart from its check, at the temperature its overheating gives: its figures must hold.
//   corrected_designs [FIRST [COUNT]]   the grid's designs FIRST .. FIRST + COUNT - 1 (default all)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calculate.h"
#include "catalogue/memory_catalogue.h"
#include "catalogue/sqlite_catalogue.h"
#include "cli/cli_host.h"
#include "design_grid.h"
#include "simulation/corrected_design.h"
#include "simulation/heat_model.h"
#include "simulation/simulation_error.h"
#include "table_figures.h"

namespace {

// Each design raises designs and then exactly one of methodStopped, checkFailed, corrected and
// notCorrected, so those four add up to designs. holding counts within corrected only.
struct Tally {
    int designs = 0, methodStopped = 0, checkFailed = 0, corrected = 0, notCorrected = 0, holding = 0;
    // times, simulations, runs and perSimulation get one entry for each check that returned,
    // corrected or not; correctedTimes gets one only when the correction succeeded. perSimulation
    // is in milliseconds and is divided by the budget's runs, not by simulations.
    std::vector<double> times, simulations, runs, correctedTimes, perSimulation;
    std::vector<std::string> broken; // "# n: conditions"
    // byKind is indexed plate 0, tape 1; byStep by the search step less one, so a grid step
    // outside 1 to 5 would write past the array.
    int byKind[2] = {}, byStep[5] = {};
};

} // namespace

int main(int argc, char** argv)
{
    const std::vector<GridDesign> designs = grid();
    // std::stoul throws on text that is not a number, and nothing here catches it, so a bad
    // argument ends the program before any table is printed.
    const std::size_t first = argc > 1 ? std::stoul(argv[1]) : 0;
    const std::size_t count = argc > 2 ? std::stoul(argv[2]) : designs.size();
    // One store serves every design, so its tables are not read again for each row.
    MemoryCatalogue catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    Tally tally;
    std::vector<std::string> notes;

    // The rows below are written cell by cell in several places, so a column added or moved here
    // has to be changed in each of them too.
    std::cout << tableHead({"#",
                            "Uo",
                            "Io",
                            "Kz",
                            "Upr",
                            "core",
                            "step",
                            "method Uoм/Uo",
                            "method tобм °C",
                            "Marka",
                            "ws",
                            "ws2",
                            "dm1",
                            "dm2",
                            "gap mm",
                            "tr K",
                            "Uoм",
                            "Uoм/Uo",
                            "Kzм",
                            "I1м/Spr11",
                            "I2м/Spr22",
                            "j",
                            "tобм / 20+tr °C",
                            "Uoм again",
                            "sims",
                            "time s",
                            "ms/sim",
                            "holds"});
    // The end is clamped to the grid, so a FIRST without COUNT runs to the last design: with 80
    // designs, FIRST 75 gives min(80, 75 + 80) = 80 and runs 75 to 79. A FIRST past the end leaves
    // the table empty.
    for (std::size_t n = first; n < std::min(designs.size(), first + count); ++n) {
        const GridDesign& in = designs[n];
        ++tally.designs;
        ++tally.byKind[in.kind == CoreKind::tape];
        ++tally.byStep[in.step - 1];
        const Arguments arguments = argumentsOf(in);
        std::ostringstream messages;
        // The host keeps a reference to arguments and writes to messages, so both are made before
        // it and live through the same pass of the loop.
        CliHost host(arguments, '.', messages);
        const RunOutcome outcome = calculate(host, catalogue, ReportLines::skipped);
        // Only the input cells go out here and the row stays open; each path below has to finish
        // it with its own cells and a newline.
        std::cout << "| " << n << " | " << number(in.Uo, 1) << " | " << number(in.Io, 2) << " | "
                  << number(in.Kz, 3) << " | " << number(in.Upr, 1) << " | "
                  << (in.kind == CoreKind::tape ? "tape" : "plate") << " | " << in.step << " | ";
        // The reason comes from the ending, or from what the host wrote to messages when the
        // ending carries none. Such a design gets no entry in notes, so its reason stands only in
        // its table row.
        if (outcome.ending.kind != Ending::complete) {
            ++tally.methodStopped;
            const std::string why =
                oneLine(outcome.ending.message.empty() ? messages.str() : outcome.ending.message);
            std::cout << "method not complete: " << why << " |||||||||||||||||||||\n";
            std::cout.flush();
            continue;
        }
        const DesignState& method = outcome.design;
        // A fresh budget for each design makes runs() this design's own count; it is declared
        // outside the try so that the failure row can still report it.
        CheckBudget budget;
        const auto started = std::chrono::steady_clock::now();
        PhysicalCheck check;
        try {
            check = checkDesign(method, catalogue, budget);
        } catch (const std::exception& error) {
            ++tally.checkFailed;
            const double t = seconds(std::chrono::steady_clock::now() - started);
            std::cout << "check failed (" << number(t, 2) << " s, " << budget.runs()
                      << " runs): " << oneLine(error.what()) << " |||||||||||||||||||||\n";
            notes.push_back("#" + std::to_string(n) + " check failed: " + oneLine(error.what()) + " — `" +
                            flags(in) + "`");
            std::cout.flush();
            continue;
        }
        // The clock started after calculate() returned, so this is the time of the check alone.
        const double time = seconds(std::chrono::steady_clock::now() - started);
        const int simulations = check.method.simulations + check.corrected.simulations;
        tally.times.push_back(time);
        tally.simulations.push_back(simulations);
        // The budget counts every run, also one started again from empty.
        const int runs = budget.runs();
        // The two counts are shown together only when they differ: 7 simulations that took 8 runs
        // print as "7 (8 runs)".
        const std::string counted =
            runs == simulations ? std::to_string(simulations)
                                : std::to_string(simulations) + " (" + std::to_string(runs) + " runs)";
        tally.runs.push_back(runs);
        tally.perSimulation.push_back(1000 * time / runs);
        const SimulatedFigures& mf = check.method.supply.figures;
        std::cout << number(mf.outputVoltageMean, 3) << " / " << number(in.Uo, 1) << " = "
                  << number(mf.outputVoltageMean / in.Uo, 3) << " | "
                  << number(check.method.copper.temperature, 1) << " | ";
        // A check that returns may still hold no usable design: complete is tested before any
        // corrected figure is read, and reason says why it stopped.
        const CorrectedDesign& c = check.corrected;
        if (!c.complete) {
            ++tally.notCorrected;
            std::cout << "not corrected: " << oneLine(c.reason) << " ||||||||||||| " << counted << " | "
                      << number(time, 2) << " | " << number(1000 * time / runs, 0) << " | — |\n";
            notes.push_back("#" + std::to_string(n) + " not corrected: " + oneLine(c.reason) + " — `" +
                            flags(in) + "`");
            std::cout.flush();
            continue;
        }
        ++tally.corrected;
        tally.correctedTimes.push_back(time);
        const DesignState& d = c.design;
        const SimulatedFigures& f = c.run.supply.figures;
        // Each winding's simulated RMS current over its wire's section, to be held against the
        // design's allowed j below.
        const double j1 = f.primaryCurrentRms / d.Spr11, j2 = f.secondaryCurrentRms / d.Spr22;
        const double hot = ambientTemperature + d.tr;
        // Apart from the check: the corrected design at the temperature its overheating gives.
        double again = NAN;
        // A run that throws leaves again as NaN, and the design goes on to the conditions below
        // instead of ending the table. The run has its own budget, so it adds nothing to the
        // check's count.
        try {
            CheckBudget own;
            again = simulateCircuit(physicalCircuit(d, windingCopper(d, hot)), own).figures.outputVoltageMean;
        } catch (const std::exception& error) {
            notes.push_back("#" + std::to_string(n) +
                            " the corrected design's own run failed: " + error.what());
        }
        std::vector<std::string> fails;
        // The tolerance is a share of the asked voltage: at 1 % and 12 V, the mean may lie from
        // 11.88 to 12.12 V.
        if (std::abs(f.outputVoltageMean - in.Uo) > outputTolerance * in.Uo)
            fails.push_back("Uo");
        if (f.rippleCoefficient > in.Kz)
            fails.push_back("Kz");
        // The tiny relative margin keeps floating-point rounding from failing a wire loaded
        // exactly to j.
        if (j1 > d.j * (1 + 1e-9))
            fails.push_back("j1");
        if (j2 > d.j * (1 + 1e-9))
            fails.push_back("j2");
        if (d.c - d.tcoil < leastWindowGap)
            fails.push_back("gap");
        // The check ran with the copper at one temperature and the design's overheating gives
        // another: with tr 45 K, hot is 65 °C, and a run at 63.5 °C agrees within 2 K.
        if (std::abs(hot - c.run.copper.temperature) > temperatureAgreement)
            fails.push_back("2 K");
        // Written as a negated <= so that NaN fails: every comparison with NaN is false, and a
        // plain > would let a run that threw pass.
        if (!(std::abs(again - in.Uo) <= outputTolerance * in.Uo))
            fails.push_back("Uo again");
        if (fails.empty())
            ++tally.holding;
        std::string failed;
        for (const std::string& what : fails)
            failed += (failed.empty() ? "" : ", ") + what;
        if (!fails.empty()) {
            tally.broken.push_back("#" + std::to_string(n) + ": " + failed);
            notes.push_back("#" + std::to_string(n) + " breaks " + failed + " — `" + flags(in) + "`");
        }
        // Added after broken and notes have taken their text, so it shows only in the last cell,
        // as in "yes; beyond curve", and does not count as a broken condition.
        if (c.beyondMethodCurve)
            failed += "; beyond curve";
        std::cout << d.Marka << " | " << number(d.ws, 0) << " | " << number(d.ws2, 0) << " | "
                  << number(d.dm1, 3) << " | " << number(d.dm2, 3) << " | " << number(d.c - d.tcoil, 2)
                  << " | " << number(d.tr, 1) << " | " << number(f.outputVoltageMean, 3) << " | "
                  << number(f.outputVoltageMean / in.Uo, 4) << " | " << number(f.rippleCoefficient, 4)
                  << " | " << number(j1, 2) << " | " << number(j2, 2) << " | " << number(d.j, 2) << " | "
                  << number(c.run.copper.temperature, 1) << " / " << number(hot, 1) << " | "
                  << number(again, 3) << " | " << counted << " | " << number(time, 2) << " | "
                  << number(1000 * time / runs, 0) << " | " << (fails.empty() ? "yes" : "**no**: ") << failed
                  << " |\n";
        // Flushing after each row shows finished designs while a long table is still running.
        std::cout.flush();
    }

    // The limits in this text (1 %, 2 mm, 2 K) are written out by hand, so they have to be kept in
    // step with the constants that the conditions above use.
    std::cout
        << "\n## Summary\n\n"
        << "- designs: " << tally.designs << "; the method stopped: " << tally.methodStopped
        << "; the check failed (an error): " << tally.checkFailed << "\n"
        << "- by core kind: plate " << tally.byKind[0] << ", tape " << tally.byKind[1]
        << "; by search step: 1: " << tally.byStep[0] << ", 2: " << tally.byStep[1]
        << ", 3: " << tally.byStep[2] << ", 4: " << tally.byStep[3] << ", 5: " << tally.byStep[4] << "\n"
        << "- corrected: " << tally.corrected << "; cannot be corrected: " << tally.notCorrected << "\n"
        << "- corrected designs holding every condition (Uo within 1 %, Kz ≤ asked, I/Spr ≤ j, gap ≥ 2 mm, "
           "|20 + tr − tобм| ≤ 2 K, and Uo within 1 % when simulated again apart from the check): "
        << tally.holding << " of " << tally.corrected << "\n";
    for (const std::string& b : tally.broken)
        std::cout << "  - breaks: " << b << "\n";
    // The first figures take in checks that ended without a correction; the second line narrows
    // them to corrected designs. Checks that threw are in neither.
    std::cout << "- time of the whole check (method's run and correction), every checked design: median "
              << number(median(tally.times), 2) << " s, largest " << number(largest(tally.times), 2) << " s; "
              << "above 10 s: " << std::ranges::count_if(tally.times, [](double t) { return t > 10; }) << "\n"
              << "- time of the corrected designs' checks: median " << number(median(tally.correctedTimes), 2)
              << " s, largest " << number(largest(tally.correctedTimes), 2) << " s\n"
              << "- simulations per check: median " << number(median(tally.simulations), 1) << ", largest "
              << number(largest(tally.simulations), 0) << "; runs the budget counted: median "
              << number(median(tally.runs), 1) << ", largest " << number(largest(tally.runs), 0) << "\n"
              << "- time per run (a check's time over the runs its budget counted): median "
              << number(median(tally.perSimulation), 0) << " ms, largest "
              << number(largest(tally.perSimulation), 0) << " ms\n";
    // Each note about a failed check, a missing correction or a broken condition carries the
    // design's flags, so that it can be calculated again by itself.
    if (!notes.empty()) {
        std::cout << "\n## Designs to look at\n\n";
        for (const std::string& note : notes)
            std::cout << "- " << note << "\n";
    }
    // Broken conditions do not change the exit status; they are told only in the output.
    return 0;
}
