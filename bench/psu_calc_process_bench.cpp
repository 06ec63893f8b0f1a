// One whole psu-calc process, from its start to its exit (loading, catalogue, report, exit), for the
// runs a user types: an automatic design, --version, a design typed by hand, the JSON record and a
// simulated check. PSU_CALC_BASELINE names another build's psu-calc (a previous one) to time beside
// it; with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true the two take turns,
// so that both see the same load, and each gives its median, min and max.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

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
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("psu-calc does not start");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("psu-calc did not complete the run");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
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
