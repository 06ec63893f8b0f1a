// One whole psu-calc process, from its start to its exit (loading, catalogue, report, exit), for the
// runs a user types: an automatic design, --version, a design typed by hand, the JSON record and a
// simulated check. PSU_CALC_BASELINE names another build's psu-calc (a previous one) to time beside
// it; with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true the two take turns,
// so that both see the same load, and each gives its median, min and max.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "spawned_process.h"

namespace {

const std::vector<std::string> design{
    "--catalogue", PSU_BENCH_CATALOGUE, "--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1"};

struct Run {
    const char* name;
    std::vector<std::string> flags; // after the design's, when `designed`
    bool designed;
};

const Run runs[] = {
    {"automatic", {}, true},
    {"version", {"--version"}, false},
    {"manual",
     {"--core-search", "manual", "--wire-search", "manual", "--core", "Ш14x15;14;35;14;15;2.1;190.3",
      "--wire1", "0.16;0.179;0.18", "--wire2", "0.57;2.27;0.616"},
     true},
    {"json", {"--format", "json"}, true},
    {"simulate", {"--simulate"}, true},
};

void process(benchmark::State& state, const std::string& program, const Run& run)
{
    std::vector<std::string> args{program};
    if (run.designed)
        args.insert(args.end(), design.begin(), design.end());
    args.insert(args.end(), run.flags.begin(), run.flags.end());
    const SpawnedProcess psuCalc(std::move(args), true);
    for (auto _ : state) {
        const SpawnedProcess::End end = psuCalc.run();
        if (end == SpawnedProcess::End::notStarted) {
            state.SkipWithError("psu-calc does not start");
            break;
        }
        if (end != SpawnedProcess::End::completed) {
            state.SkipWithError("psu-calc did not complete the run");
            break;
        }
    }
}

double fewest(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

double most(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

void add(const std::string& label, const std::string& program)
{
    for (const Run& run : runs)
        benchmark::RegisterBenchmark(
            (label + "/" + run.name).c_str(),
            [program, &run](benchmark::State& state) { process(state, program, run); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(run.flags == std::vector<std::string>{"--simulate"} ? 2 : 20)
            ->ComputeStatistics("min", fewest)
            ->ComputeStatistics("max", most);
}

} // namespace

int main(int argc, char** argv)
{
    add("psu-calc", PSU_CALC_PROGRAM);
    if (const char* baseline = std::getenv("PSU_CALC_BASELINE"); baseline && *baseline)
        add("baseline", baseline);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
