// A sweep's designs in worker processes instead of threads: a process can hold only one of some things
// at a time (ngspice's circuit), so that threads cannot do its designs side by side.
//
// The coordinator starts the workers by running a program (its own: /proc/self/exe) with the given
// arguments; each talks to it on one socket, its descriptor 3, and nothing else: its standard input,
// output and error are /dev/null. Each worker gets a setup (bytes: the catalogue as the sweep read it)
// and then numbered jobs in chunks, and answers each job with its text; the coordinator hands the
// texts over in job order, with as few waiting as the thread pool lets wait (sweep_pool.h).
//
// The workers run in process groups of their own, so that Ctrl+C at a terminal reaches the
// coordinator alone: it ends them (SIGKILL) when the run is cancelled or fails, and waits for each, so
// that none is left behind. A worker that ends before it has answered its jobs, or sends what is not an
// answer, fails the run with a SweepWorkerError that says so; it never hangs the coordinator.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform_error.h"
#include "sweep/sweep_pool.h"

class SweepWorkerError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

struct WorkerProcesses {
    std::string program;
    std::vector<std::string> arguments; // after the program's name
    std::string setup;                  // what each worker gets first
    // Chunks handed to a worker beyond the one it runs: with quick jobs one, so that it never waits for
    // the coordinator between two; with slow jobs none, so that no chunk waits behind a slow one while
    // another worker is idle.
    std::size_t chunksQueued = 1;
};

// The descriptor of a worker's socket.
inline constexpr int sweepWorkerSocket = 3;

// Runs the jobs of `run` on `run.threads` workers (no more than its chunks) and deliver(job, text) in
// job order on the calling thread, progress(delivered) after each chunk and now and then while it
// waits. When `run.cancel` becomes true it stops at once and ends the workers. An exception of
// deliver(), a failure that a worker reports and a worker's fault are thrown after every worker has
// ended; a worker's failure and fault are SweepWorkerErrors. Returns how many jobs were delivered.
std::size_t runInWorkerProcesses(const WorkerProcesses& workers, const OrderedRun& run,
                                 const std::function<void(std::size_t job, std::string&& text)>& deliver,
                                 const std::function<void(std::size_t delivered)>& progress);

// Whether this process was started as a worker: descriptor 3 is a socket.
bool startedAsSweepWorker();

// The worker's side, on descriptor 3: setup(bytes) once, then text(job) for each job handed to it, until
// the coordinator closes its end. An exception of either is sent to the coordinator, whose run it
// fails, and ends the worker. Returns the exit status: 0, or 3 after a failure.
int serveSweepJobs(const std::function<void(std::string_view setup)>& setup,
                   const std::function<std::string(std::size_t job)>& text);
