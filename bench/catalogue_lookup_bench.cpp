// One exact-key lookup in the bundled catalogue. A found row opens the table and closes it again
// (open, column check, prepare, step); a miss runs on the table it leaves open.
#include <benchmark/benchmark.h>

#include "catalogue/sqlite_catalogue.h"

namespace {

void lookupFoundPlateCore(benchmark::State& state)
{
    SqliteCatalogue catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            catalogue.lookup(CatalogueTable::Table1, "SstSok", 64, "1;2;3;4;5;6;7;8;9;10;11;12"));
}
BENCHMARK(lookupFoundPlateCore);

void lookupFoundWire(benchmark::State& state)
{
    SqliteCatalogue catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue.lookup(CatalogueTable::Table2, "Rassech", 0.2043, "11;22;33"));
}
BENCHMARK(lookupFoundWire);

void lookupMissOnOpenTable(benchmark::State& state)
{
    SqliteCatalogue catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            catalogue.lookup(CatalogueTable::Table3, "SstSok", 0.0, "1;2;3;4;5;6;7;8;9;10;11"));
}
BENCHMARK(lookupMissOnOpenTable);

} // namespace
