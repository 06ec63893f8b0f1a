// One exact-key lookup in the bundled catalogue, through the SQLite store and through the store that
// holds the tables in memory. In the SQLite store a found row opens the table and closes it again
// (open, column check, prepare, step), and a miss runs on the table it leaves open; the memory store
// reads each table once, and a calculation's first lookup looks at the file (one stat).
#include <benchmark/benchmark.h>

#include "catalogue/memory_catalogue.h"
#include "catalogue/sqlite_catalogue.h"

namespace {

constexpr const char* plateFields = "1;2;3;4;5;6;7;8;9;10;11;12";
constexpr const char* tapeFields = "1;2;3;4;5;6;7;8;9;10;11";

template <class Store> void lookupFoundPlateCore(benchmark::State& state)
{
    Store catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue.lookup(CatalogueTable::plateCores, "SstSok", 64, plateFields));
}
BENCHMARK(lookupFoundPlateCore<SqliteCatalogue>);
BENCHMARK(lookupFoundPlateCore<MemoryCatalogue>);

template <class Store> void lookupFoundWire(benchmark::State& state)
{
    Store catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue.lookup(CatalogueTable::wires, "Rassech", 0.2043, "11;22;33"));
}
BENCHMARK(lookupFoundWire<SqliteCatalogue>);
BENCHMARK(lookupFoundWire<MemoryCatalogue>);

template <class Store> void lookupMissOnOpenTable(benchmark::State& state)
{
    Store catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue.lookup(CatalogueTable::tapeCores, "SstSok", 0.0, tapeFields));
}
BENCHMARK(lookupMissOnOpenTable<SqliteCatalogue>);
BENCHMARK(lookupMissOnOpenTable<MemoryCatalogue>);

// The first lookup of a calculation in the memory store: the look at the file comes with it.
void lookupFoundPlateCoreFirstOfACalculation(benchmark::State& state)
{
    MemoryCatalogue catalogue(aliasesAt(PSU_BENCH_CATALOGUE));
    for (auto _ : state) {
        catalogue.beginCalculation();
        benchmark::DoNotOptimize(catalogue.lookup(CatalogueTable::plateCores, "SstSok", 64, plateFields));
    }
}
BENCHMARK(lookupFoundPlateCoreFirstOfACalculation);

} // namespace
