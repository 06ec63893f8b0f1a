// One physical simulation, and one whole physical check with its corrected design, of the design of
// 12 V, 1 A on the bundled catalogue.
#include <benchmark/benchmark.h>
#include <sstream>

#include "calc/calculate.h"
#include "catalogue/sqlite_catalogue.h"
#include "cli/cli_host.h"
#include "design_arguments.h"
#include "simulation/corrected_design.h"

namespace {

DesignState design(CoreKind kind)
{
    const Arguments arguments = design12V1A(kind);
    std::ostringstream messages;
    CliHost host(arguments, '.', messages);
    SqliteCatalogue catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    return calculate(host, catalogue, ReportLines::skipped).design;
}

void simulation(benchmark::State& state, CoreKind kind)
{
    const DesignState s = design(kind);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            simulateCircuit(physicalCircuit(s, windingCopper(s, 60))).figures.outputVoltageMean);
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

BENCHMARK_CAPTURE(simulation, plate, CoreKind::plate)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(simulation, tape, CoreKind::tape)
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

} // namespace

BENCHMARK_MAIN();
