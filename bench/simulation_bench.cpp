// One physical simulation (of the method's design at its working temperature, and of its corrected
// design), and one whole physical check with its corrected design, of the design of 12 V, 1 A on the
// bundled catalogue, the simulation of the grid's designs whose runs take longest, and the whole check
// of every complete design of the grid (design_grid.h), with the median and the largest time; the corrected
// design of 12 V, 1 A at its four corners.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sstream>
#include <vector>

#include "calc/calculate.h"
#include "catalogue/sqlite_catalogue.h"
#include "cli/cli_host.h"
#include "design_arguments.h"
#include "design_grid.h"
#include "simulation/corrected_design.h"
#include "simulation/supply_corners.h"

namespace {

struct Calculated {
    bool complete = false;
    DesignState design;
};

Calculated calculated(const Arguments& arguments)
{
    std::ostringstream messages;
    CliHost host(arguments, '.', messages);
    SqliteCatalogue catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    const RunOutcome outcome = calculate(host, catalogue, ReportLines::skipped);
    return {outcome.ending.kind == Ending::complete, outcome.design};
}

DesignState design(CoreKind kind)
{
    return calculated(design12V1A(kind)).design;
}

// The method's design at the temperature of its check.
void simulateAtWorkingTemperature(benchmark::State& state, const DesignState& s)
{
    CheckBudget budget;
    const double temperature = runAtWorkingTemperature(s, budget).copper.temperature;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            simulateCircuit(physicalCircuit(s, windingCopper(s, temperature))).figures.outputVoltageMean);
}

void simulation(benchmark::State& state, CoreKind kind)
{
    simulateAtWorkingTemperature(state, design(kind));
}

// A design of the grid by its number in the table.
void gridSimulation(benchmark::State& state, int n)
{
    const Calculated c = calculated(argumentsOf(grid().at(static_cast<std::size_t>(n))));
    if (!c.complete)
        return state.SkipWithError("the method's run of the design is not complete");
    simulateAtWorkingTemperature(state, c.design);
}

// The corrected design, whose output settles at Uo, where its run starts charged.
void correctedSimulation(benchmark::State& state, CoreKind kind)
{
    const DesignState s = design(kind);
    SqliteCatalogue catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    CheckBudget budget;
    const CorrectedDesign c = checkDesign(s, catalogue, budget).corrected;
    if (!c.complete)
        return state.SkipWithError("the design cannot be corrected");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            simulateCircuit(physicalCircuit(c.design, windingCopper(c.design, c.run.copper.temperature)))
                .figures.outputVoltageMean);
}

void correction(benchmark::State& state, CoreKind kind)
{
    const DesignState s = design(kind);
    SqliteCatalogue catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    int simulations = 0;
    for (auto _ : state) {
        CheckBudget budget;
        const PhysicalCheck check = checkDesign(s, catalogue, budget);
        simulations = budget.runs();
        benchmark::DoNotOptimize(check.corrected.design.ws2);
    }
    state.counters["simulations"] = simulations;
}

// The corrected design at its four corners (supply_corners.h: a simulation each), beside its check
// above: the time and the runs of the simulator they add.
void corners(benchmark::State& state, CoreKind kind)
{
    const DesignState s = design(kind);
    SqliteCatalogue catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    CheckBudget checkBudget;
    const CorrectedDesign c = checkDesign(s, catalogue, checkBudget).corrected;
    if (!c.complete)
        return state.SkipWithError("the design cannot be corrected");
    int runs = 0;
    for (auto _ : state) {
        CheckBudget budget;
        benchmark::DoNotOptimize(supplyCorners(c, budget).regulation);
        runs = budget.runs();
    }
    state.counters["runs"] = runs;
}

// Every complete design of the grid checked once; a check that throws counts with its time.
void gridCorrection(benchmark::State& state)
{
    std::vector<DesignState> designs;
    for (const GridDesign& g : grid())
        if (const Calculated c = calculated(argumentsOf(g)); c.complete)
            designs.push_back(c.design);
    SqliteCatalogue catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    std::vector<double> seconds;
    int failed = 0;
    for (auto _ : state) {
        seconds.clear();
        for (const DesignState& s : designs) {
            const auto started = std::chrono::steady_clock::now();
            try {
                CheckBudget budget;
                benchmark::DoNotOptimize(checkDesign(s, catalogue, budget).corrected.design.ws2);
            } catch (const std::exception&) {
                ++failed;
            }
            seconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        }
    }
    std::ranges::sort(seconds);
    const std::size_t n = seconds.size();
    state.counters["designs"] = static_cast<double>(n);
    state.counters["median_s"] = n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
    state.counters["largest_s"] = seconds.back();
    state.counters["above_10_s"] =
        static_cast<double>(std::ranges::count_if(seconds, [](double t) { return t > 10; }));
    state.counters["failed"] = failed;
}

BENCHMARK_CAPTURE(simulation, plate, CoreKind::plate)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(simulation, tape, CoreKind::tape)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(correctedSimulation, plate, CoreKind::plate)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(correctedSimulation, tape, CoreKind::tape)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// The grid's designs of the longest runs: 4 V at 0.1 A (Kz 0.02, plate, step 1), 12 V at 0.3 A (Kz 0.01,
// plate, step 3).
BENCHMARK_CAPTURE(gridSimulation, 4V_0.1A_plate_step1, 10)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(gridSimulation, 12V_0.3A_plate_step3, 14)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(correction, plate, CoreKind::plate)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(correction, tape, CoreKind::tape)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(corners, plate, CoreKind::plate)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(corners, tape, CoreKind::tape)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(gridCorrection)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
