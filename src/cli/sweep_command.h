// psu-calc --sweep: the designs of the sweep on every core, their rows on standard output in input
// order (a CSV table with its header, or one JSON record per line), a progress bar on standard error
// when that is a terminal, and Ctrl+C or SIGTERM stopping the sweep after whole rows. A simulated sweep
// runs its designs in worker processes of psu-calc, one per core (sweep/sweep_processes.h).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/arguments.h"

// The exit status of a sweep that Ctrl+C or SIGTERM stopped: 128 + SIGINT or SIGTERM, as a shell
// reports it.
inline constexpr int interruptedStatus = 130;
inline constexpr int terminatedStatus = 143;

// `args` are psu-calc's own; `workerProgram` is psu-calc's executable, which a simulated sweep runs as
// its worker processes (empty: this process is not psu-calc, and the sweep runs in it).
int runSweepCommand(const Arguments& arguments, const std::vector<std::string>& args, char decimalSeparator,
                    const std::string& executableDir, const std::string& workerProgram, std::ostream& out,
                    std::ostream& err);

// The first argument of a worker process of a sweep, which psu-calc is only when its coordinator
// started it (sweep/sweep_processes.h); never shown in the usage.
inline constexpr const char* sweepWorkerArgument = "--sweep-worker";

// A worker process: the designs of the sweep that `args` make, handed out by its coordinator.
int runSweepWorker(const std::vector<std::string>& args, char localeSeparator);
