// One whole automatic calculation through psu-calc's host, on the bundled catalogue: with the
// report lines, and the stages alone.
#include <benchmark/benchmark.h>
#include <sstream>

#include "calc/calculate.h"
#include "catalogue/memory_catalogue.h"
#include "catalogue/sqlite_catalogue.h"
#include "cli/cli_host.h"
#include "design_arguments.h"
#include "report/report_lines.h"
#include "support/remembering_catalogue.h"

namespace {

void calculateRepeatedly(benchmark::State& state, TableCatalogue& catalogue, CoreKind kind, ReportLines lines)
{
    const Arguments arguments = design12V1A(kind);
    std::ostringstream messages;
    const std::size_t expectedLines = lines == ReportLines::written ? report_lines::length::complete : 0;
    for (auto _ : state) {
        CliHost host(arguments, '.', messages);
        const RunOutcome outcome = calculate(host, catalogue, lines);
        if (outcome.ending.kind != Ending::complete || host.report().size() != expectedLines)
            state.SkipWithError("the design is not complete");
        benchmark::DoNotOptimize(outcome.design.Oshtr);
    }
}

// The bundled catalogue through SQLite: a table is opened again after every found row.
void automaticCalculation(benchmark::State& state, CoreKind kind)
{
    SqliteCatalogue catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    calculateRepeatedly(state, catalogue, kind, ReportLines::written);
}

// The bundled catalogue as the program uses it now: the tables read into memory once, the file
// looked at once per calculation.
void automaticCalculationMemoryStore(benchmark::State& state, CoreKind kind)
{
    MemoryCatalogue catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    calculateRepeatedly(state, catalogue, kind, ReportLines::written);
}

// The same rows answered from memory: the cost of the calculation and the report alone.
void automaticCalculationRowsInMemory(benchmark::State& state, CoreKind kind)
{
    SqliteCatalogue bundled(aliasesAt(PSU_BENCH_CATALOGUE));
    RememberingCatalogue catalogue(bundled);
    calculateRepeatedly(state, catalogue, kind, ReportLines::written);
}

// The stages alone, rows from memory and no line formatted: the cost of one design in a sweep.
void automaticDesignWithoutReport(benchmark::State& state, CoreKind kind)
{
    SqliteCatalogue bundled(aliasesAt(PSU_BENCH_CATALOGUE));
    RememberingCatalogue catalogue(bundled);
    calculateRepeatedly(state, catalogue, kind, ReportLines::skipped);
}

BENCHMARK_CAPTURE(automaticCalculation, plate, CoreKind::plate)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(automaticCalculation, tape, CoreKind::tape)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(automaticCalculationMemoryStore, plate, CoreKind::plate)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(automaticCalculationMemoryStore, tape, CoreKind::tape)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(automaticCalculationRowsInMemory, plate, CoreKind::plate)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(automaticCalculationRowsInMemory, tape, CoreKind::tape)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(automaticDesignWithoutReport, plate, CoreKind::plate)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(automaticDesignWithoutReport, tape, CoreKind::tape)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
