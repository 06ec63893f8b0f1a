// A pool of worker threads that runs numbered jobs and hands their results over in number order.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

struct OrderedRun {
    std::size_t count = 0; // jobs 0 .. count - 1
    unsigned threads = 1;
    // Jobs are handed out in chunks of this many, and at most `window` chunks run ahead of the last one
    // handed over, which bounds what waits in memory.
    std::size_t chunk = 16;
    std::size_t window = 64;
    const std::atomic<bool>* cancel = nullptr;
};

// `run` with a chunk and a window of at least one.
OrderedRun atLeastOneChunk(const OrderedRun& run);

// Runs work(worker, job) on the workers (worker 0 .. threads - 1, each job on one of them) and then
// deliver(job) on the calling thread, in job order; progress(delivered) after each chunk. When
// `cancel` becomes true no further chunk is started, and the delivered jobs are the first ones, up to
// the first that did not run. An exception of work() or deliver() stops the run and is thrown here
// after every worker has ended. Returns how many jobs were delivered.
std::size_t runOrdered(const OrderedRun& run,
                       const std::function<void(unsigned worker, std::size_t job)>& work,
                       const std::function<void(std::size_t job)>& deliver,
                       const std::function<void(std::size_t delivered)>& progress);
