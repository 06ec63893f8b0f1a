// A sweep of about 100,000 automatic designs against one whole psu-calc process, in one run: the
// sweep's wall time per design (on every core, the catalogue read once as psu-calc reads it, CSV
// records made and dropped) beside the time of one process that designs once (start, catalogue,
// report, exit). And a simulated sweep of 100 designs over the whole input range (psu-calc --sweep
// ... --simulate, its rows dropped) on 1 worker process and on 15: the speed-up is the ratio of their
// times. All on the bundled catalogue.
#include <benchmark/benchmark.h>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/sqlite_catalogue.h"
#include "spawned_process.h"
#include "sweep/sweep_csv.h"
#include "sweep/sweep_run.h"

namespace {

// 101 * 101 * 2 * 5 = 102,010 designs.
SweepPlan hundredThousandDesigns()
{
    return SweepPlan({{"", "", "0.05", "1"}, std::nullopt, std::nullopt, {}},
                     {parseSweepAxis("uo=4:100:0.96"), parseSweepAxis("io=0.1:4:0.039"),
                      parseSweepAxis("core-kind=plate,tape"), parseSweepAxis("step=1,2,3,4,5")},
                     '.');
}

void sweep(benchmark::State& state)
{
    const SweepPlan plan = hundredThousandDesigns();
    SweepRunOptions options;
    options.threads = static_cast<unsigned>(state.range(0));
    // As psu-calc sweeps: the tables read once at the start, every worker on what was read.
    options.catalogue = aliasesAt(PSU_BENCH_CATALOGUE);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::size_t rows = runSweep<std::string>(
            plan, options, [](std::size_t, SweepRow&& row) { return sweepCsvRecord(row); },
            [&](std::size_t, std::string&& record) { bytes += record.size(); });
        if (rows != plan.size())
            state.SkipWithError("not every design ran");
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["designs"] = static_cast<double>(plan.size());
    state.counters["per_design"] =
        benchmark::Counter(static_cast<double>(plan.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// 0: one thread per core.
BENCHMARK(sweep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void psuCalcProcess(benchmark::State& state)
{
    std::vector<std::string> args{PSU_CALC_PROGRAM,
                                  "--catalogue",
                                  PSU_BENCH_CATALOGUE,
                                  "--uo",
                                  "12",
                                  "--io",
                                  "1",
                                  "--kz",
                                  "0.05",
                                  "--upr",
                                  "1"};
    const SpawnedProcess psuCalc(std::move(args));
    for (auto _ : state) {
        const SpawnedProcess::End end = psuCalc.run();
        if (end == SpawnedProcess::End::notStarted) {
            state.SkipWithError("psu-calc does not start");
            break;
        }
        if (end != SpawnedProcess::End::completed)
            state.SkipWithError("psu-calc did not complete the design");
    }
}
BENCHMARK(psuCalcProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// 10 * 5 * 2 = 100 designs: Uo 10...100 V, Io 0.4...4 A, both core kinds.
const std::vector<std::string> hundredSimulatedDesigns{
    "--sweep", "uo=10:100:10", "--sweep", "io=0.4:4:0.9", "--sweep", "core-kind=plate,tape", "--kz",
    "0.05",    "--upr",        "1",       "--simulate"};

// The designs of one worker take the time of them all; on more, the slowest design bounds the time.
void simulatedSweep(benchmark::State& state)
{
    std::vector<std::string> args{PSU_CALC_PROGRAM, "--catalogue", PSU_BENCH_CATALOGUE, "--threads",
                                  std::to_string(state.range(0))};
    args.insert(args.end(), hundredSimulatedDesigns.begin(), hundredSimulatedDesigns.end());
    const SpawnedProcess psuCalc(std::move(args));
    for (auto _ : state) {
        const SpawnedProcess::End end = psuCalc.run();
        if (end == SpawnedProcess::End::notStarted) {
            state.SkipWithError("psu-calc does not start");
            break;
        }
        if (end != SpawnedProcess::End::completed)
            state.SkipWithError("the sweep did not run every design");
    }
    state.counters["designs"] = 100;
    state.counters["per_design"] =
        benchmark::Counter(100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The workers: 1 and 15.
BENCHMARK(simulatedSweep)->Arg(1)->Arg(15)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
