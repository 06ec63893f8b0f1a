// One whole automatic calculation: the scripted host, the bundled catalogue, the complete report.
#include <benchmark/benchmark.h>

#include "calc/calculate.h"
#include "catalogue/sqlite_catalogue.h"
#include "support/remembering_catalogue.h"
#include "support/scripted_host.h"

namespace {

void calculateRepeatedly(benchmark::State& state, Catalogue& catalogue, const char* kind)
{
    for (auto _ : state) {
        ScriptedHost host;
        host.withInputs("12", "1", "0.05", "1");
        host.check(std::string_view(kind) == "tape" ? OptionButton::RadioButton9
                                                    : OptionButton::RadioButton8);
        calculate(host, catalogue);
        if (host.report.size() != 49)
            state.SkipWithError("the report is not complete");
        benchmark::DoNotOptimize(host.report.data());
    }
}

// The bundled catalogue as the program uses it: a table is opened again after every found row.
void automaticCalculation(benchmark::State& state, const char* kind)
{
    SqliteCatalogue catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    calculateRepeatedly(state, catalogue, kind);
}

// The same rows answered from memory: the cost of the calculation and the report alone.
void automaticCalculationRowsInMemory(benchmark::State& state, const char* kind)
{
    SqliteCatalogue bundled(aliasesAt(PSU_BENCH_CATALOGUE));
    RememberingCatalogue catalogue(bundled);
    calculateRepeatedly(state, catalogue, kind);
}

BENCHMARK_CAPTURE(automaticCalculation, plate, "plate")->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(automaticCalculation, tape, "tape")->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(automaticCalculationRowsInMemory, plate, "plate")
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(automaticCalculationRowsInMemory, tape, "tape")->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
