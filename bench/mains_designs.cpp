// Not a benchmark: designs at public mains other than the method's 220 V / 50 Hz, as a Markdown table
// with a summary. Each design of a few of the grid (design_grid.h), both core kinds, is calculated for
// each mains on the bundled catalogue, asked for it as psu-calc's --mains-voltage and --mains-frequency
// ask, checked and corrected at it, then simulated at its corners (+-10 %) and rated: the method's design
// simulated, the corrected design's Uo against the asked one, the peak induction of the corrected core
// without load at nominal mains, U1 sqrt 2 / (2 pi f ws Sst), beside the method's Bm, and the ratings.
// "method at" is the mains the calculation's own stages designed for, read back from its record
// (Kt U2 and fog / 2), which must be the asked one. Each design runs in a process of its own
// (the simulator's library holds one circuit per process), several at once.
//   mains_designs [PROCESSES]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/shortest_number.h"
#include "calc/calculate.h"
#include "catalogue/memory_catalogue.h"
#include "catalogue/sqlite_catalogue.h"
#include "cli/cli_host.h"
#include "design_grid.h"
#include "forked_jobs.h"
#include "simulation/part_ratings.h"
#include "table_figures.h"

namespace {

// The method's own mains first, as the reference.
constexpr MainsSupply mainsAsked[] = {{220, 50}, {230, 50}, {120, 60}, {100, 50},
                                      {100, 60}, {240, 50}, {220, 60}};

// A few designs across the range, each on both core kinds.
std::vector<GridDesign> designs()
{
    std::vector<GridDesign> out;
    for (const GridDesign& d :
         {GridDesign{12, 1, 0.05, 1, CoreKind::plate, 2}, GridDesign{5, 0.5, 0.05, 1, CoreKind::plate, 2},
          GridDesign{24, 2, 0.03, 1, CoreKind::plate, 2}, GridDesign{48, 0.3, 0.02, 0.7, CoreKind::plate, 2}})
        for (const CoreKind kind : {CoreKind::plate, CoreKind::tape}) {
            GridDesign k = d;
            k.kind = kind;
            out.push_back(k);
        }
    return out;
}

std::string mainsName(const MainsSupply& m)
{
    return number(m.voltage, 0) + " V / " + number(m.frequency, 0) + " Hz";
}

std::string rated(const Rating& r, int digits)
{
    return r.rating ? number(*r.rating, digits) : "**none**";
}

// What a design's process reports: whether it was corrected, its Uo's share off the asked one, the peak
// induction; then the row.
struct Outcome {
    bool corrected = false;
    double offShare = 0, induction = 0;
    std::string row;
};

std::string header()
{
    return tableHead({"mains",
                      "Uo",
                      "Io",
                      "core",
                      "method at",
                      "method Marka",
                      "method Uoм",
                      "Marka",
                      "ws / ws2",
                      "Uoм",
                      "off Uo %",
                      "B̂ T (method Bm)",
                      "Cф µF",
                      "−10 %: mean / min",
                      "+10 % no load",
                      "Ucн V",
                      "Iвкл A",
                      "Iпрн / Uобрн",
                      "I1д A",
                      "fuse A",
                      "U1 / U2хх V",
                      "S VA",
                      "t40 °C"});
}

Outcome checkAt(const MainsSupply& mains, const GridDesign& in, Catalogue& catalogue)
{
    Outcome out;
    std::string row = "| " + mainsName(mains) + " | " + number(in.Uo, 1) + " | " + number(in.Io, 2) + " | " +
                      (in.kind == CoreKind::tape ? "tape" : "plate") + " | ";
    std::ostringstream messages;
    // The host keeps a reference to its arguments: they live as long as it does.
    Arguments arguments = argumentsOf(in);
    arguments.mainsVoltage = shortestNumber(mains.voltage);
    arguments.mainsFrequency = mains.frequency;
    CliHost host(arguments, '.', messages);
    RunOutcome outcome = calculate(host, catalogue, ReportLines::skipped);
    if (outcome.ending.kind != Ending::complete) {
        out.row = row + "method not complete: " +
                  oneLine(outcome.ending.message.empty() ? messages.str() : outcome.ending.message) + " |\n";
        return out;
    }
    DesignState& method = outcome.design;
    row += number(method.Kt * method.U2, 0) + " V / " + number(method.fog / 2, 0) + " Hz | " + method.Marka +
           " | ";
    try {
        CheckBudget budget;
        const PhysicalCheck check = checkDesign(method, catalogue, budget);
        row += number(check.method.supply.figures.outputVoltageMean, 3) + " | ";
        const CorrectedDesign& c = check.corrected;
        if (!c.complete) {
            out.row = row + "not corrected: " + oneLine(c.reason) + " |\n";
            return out;
        }
        const DesignState& d = c.design;
        const double V = c.run.supply.figures.outputVoltageMean;
        out.offShare = V / d.Uo - 1;
        out.induction = mains.voltage * std::numbers::sqrt2 /
                        (2 * std::numbers::pi * mains.frequency * d.ws * d.Sst * 1e-4);
        const SupplyCorners corners = supplyCorners(c, budget);
        const PartRatings r = partRatings(c, corners);
        out.corrected = true;
        row += d.Marka + " | " + number(d.ws, 0) + " / " + number(d.ws2, 0) + " | " + number(V, 3) + " | " +
               number(100 * out.offShare, 2) + " | " + number(out.induction, 3) + " (" +
               number(method.Bm, 3) + ") | " + number(r.capacitance, 0) + " | " +
               number(r.lowMainsOutputVoltage, 3) + " / " + number(r.lowMainsOutputMinimum, 3) + " | " +
               number(r.noLoadOutputVoltage, 3) + " | " + rated(r.capacitorVoltage, 1) + " | " +
               number(r.switchOnPeakCurrent, 2) + " | " + rated(r.diodeCurrent, 1) + " A / " +
               rated(r.diodeVoltage, 0) + " V | " + number(r.primaryCurrentRms, 3) + " | " +
               rated(r.fuse, 3) + " | " + number(r.primaryVoltage, 1) + " / " +
               number(r.secondaryNoLoadVoltage, 2) + " | " + number(r.transformerPower, 1) + " | " +
               number(r.windingTemperatureAtHighestAmbient, 1) + (r.overheated() ? " **hot**" : "") + " |\n";
        out.row = std::move(row);
    } catch (const std::exception& error) {
        out.row = row + "check failed: " + oneLine(error.what()) + " |\n";
    }
    return out;
}

std::string serialised(const Outcome& o)
{
    char head[96];
    std::snprintf(head, sizeof head, "%d %.17g %.17g\n", o.corrected, o.offShare, o.induction);
    return head + o.row;
}

Outcome parsed(const std::string& text)
{
    Outcome o;
    std::istringstream in(text);
    in >> o.corrected >> o.offShare >> o.induction;
    in.ignore(1);
    std::getline(in, o.row, '\0');
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t processes =
        argc > 1 ? std::stoul(argv[1]) : std::max(1u, std::thread::hardware_concurrency());
    const std::vector<GridDesign> grid = designs();
    struct Job {
        MainsSupply mains;
        GridDesign design;
    };
    std::vector<Job> jobs;
    for (const MainsSupply& m : mainsAsked)
        for (const GridDesign& d : grid)
            jobs.push_back({m, d});
    MemoryCatalogue catalogue(aliasesAt(PSU_BENCH_CATALOGUE));

    const std::vector<ForkedJob> ran = runForked(jobs.size(), processes, [&](std::size_t n) {
        return serialised(checkAt(jobs[n].mains, jobs[n].design, catalogue));
    });
    std::vector<Outcome> outcomes(jobs.size());
    bool failed = false;
    for (std::size_t n = 0; n < jobs.size(); ++n) {
        if (ran[n].failed) {
            failed = true;
            const GridDesign& d = jobs[n].design;
            outcomes[n].row = "| " + mainsName(jobs[n].mains) + " | " + number(d.Uo, 1) + " | " +
                              number(d.Io, 2) + " | " + (d.kind == CoreKind::tape ? "tape" : "plate") +
                              " | the design's process failed: " + ran[n].text + " |\n";
        } else
            outcomes[n] = parsed(ran[n].text);
    }

    std::cout << header();
    for (const Outcome& o : outcomes)
        std::cout << o.row;
    std::cout << "\n## Summary\n\n";
    for (const MainsSupply& m : mainsAsked) {
        int corrected = 0, within = 0;
        double worst = 0, highest = 0;
        for (std::size_t n = 0; n < jobs.size(); ++n) {
            if (!(jobs[n].mains == m) || !outcomes[n].corrected)
                continue;
            ++corrected;
            within += std::abs(outcomes[n].offShare) <= outputTolerance;
            worst = std::max(worst, std::abs(outcomes[n].offShare));
            highest = std::max(highest, outcomes[n].induction);
        }
        std::cout << "- " << mainsName(m) << ": corrected " << corrected << " of " << grid.size()
                  << ", Uo within 1 % " << within << ", largest deviation " << number(100 * worst, 2)
                  << " %, highest peak induction without load " << number(highest, 3) << " T\n";
    }
    return failed ? 1 : 0;
}
