/*
 * Runs numbered jobs on threads and passes them to the caller in number order. Workers take chunks
 * from a shared counter and leave each chunk's outcome in a ring of slots, while the calling
 * thread walks the chunks in order, empties each slot and delivers its jobs. One mutex guards the
 * counters, slots and failure, with one condition variable for waiting workers and another for the
 * caller. Delivering a chunk moves the window and so lets workers take a further one.
 */
#include "sweep/sweep_pool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct ChunkState {
    bool finished = false;
    std::size_t ran = 0; // jobs of the chunk that ran, from its first
};

// Serves a single deliver() call, as the counters and stopping_ are never reset.
class Pool {
public:
    // The chunk count is rounded up: 100 jobs in chunks of 16 give (100 + 15) / 16 = 7, the last
    // holding 4.
    Pool(const OrderedRun& run, const std::function<void(unsigned, std::size_t)>& work)
        : run_(run), work_(work), chunks_((run.count + run.chunk - 1) / run.chunk), states_(run.window)
    {
    }

    std::size_t deliver(const std::function<void(std::size_t)>& deliver,
                        const std::function<void(std::size_t)>& progress)
    {
        const unsigned threads =
            static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(run_.threads, chunks_)));
        std::vector<std::thread> workers;
        for (unsigned w = 0; w < threads; ++w)
            workers.emplace_back([this, w] { workLoop(w); });
        std::size_t delivered = 0;
        // An exception must not leave here before the joins, since destroying a joinable
        // std::thread terminates the program. It is stored and rethrown below.
        try {
            delivered = deliverLoop(deliver, progress);
        } catch (...) {
            fail(std::current_exception());
        }
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        workChanged_.notify_all();
        for (std::thread& worker : workers)
            worker.join();
        // Read without the lock, as every worker has been joined.
        if (failure_)
            std::rethrow_exception(failure_);
        return delivered;
    }

private:
    // The cancel flag is set from outside without a notification: it is looked at now and then.
    template <class Done>
    static void waitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, Done done)
    {
        while (!done())
            changed.wait_for(lock, std::chrono::milliseconds(20));
    }

    bool cancelled() const { return run_.cancel && run_.cancel->load(); }

    std::size_t chunkSize(std::size_t chunk) const
    {
        return std::min(run_.chunk, run_.count - chunk * run_.chunk);
    }

    // Keeps the first exception and wakes both sides, since workers and the caller may be asleep.
    void fail(std::exception_ptr error)
    {
        std::lock_guard lock(mutex_);
        if (!failure_)
            failure_ = error;
        stopping_ = true;
        workChanged_.notify_all();
        chunkDone_.notify_all();
    }

    void workLoop(unsigned worker)
    {
        for (;;) {
            std::size_t chunk;
            {
                std::unique_lock lock(mutex_);
                ++waitingWorkers_;
                // The window keeps slots apart: with 64, chunk 64 shares slot 0 with chunk 0 and
                // is not taken until chunk 0 has been delivered.
                waitUntil(workChanged_, lock, [&] {
                    return stopping_ || cancelled() || next_ >= chunks_ || next_ < handedOver_ + run_.window;
                });
                --waitingWorkers_;
                if (stopping_ || cancelled() || next_ >= chunks_)
                    return;
                chunk = next_++;
            }
            std::size_t ran = 0;
            try {
                for (; ran < chunkSize(chunk) && !cancelled(); ++ran)
                    work_(worker, chunk * run_.chunk + ran);
            } catch (...) {
                fail(std::current_exception());
                return;
            }
            bool wanted;
            {
                std::lock_guard lock(mutex_);
                // A chunk cut short by cancelling is stored as finished too, even with 0 jobs run,
                // so the caller does not wait for it forever.
                states_[chunk % run_.window] = {true, ran};
                // Compared under the lock that stores the state: a caller that asks for this chunk
                // later finds it finished before it sleeps.
                wanted = chunk == wanted_;
            }
            // Only the chunk that the caller waits for wakes it: many wake-ups would cost more than the
            // designs.
            if (wanted)
                chunkDone_.notify_one();
        }
    }

    std::size_t deliverLoop(const std::function<void(std::size_t)>& deliver,
                            const std::function<void(std::size_t)>& progress)
    {
        std::size_t delivered = 0;
        for (std::size_t chunk = 0; chunk < chunks_; ++chunk) {
            ChunkState state;
            {
                std::unique_lock lock(mutex_);
                wanted_ = chunk;
                // A cancelled run ends at the first chunk that no worker took.
                waitUntil(chunkDone_, lock, [&] {
                    return states_[chunk % run_.window].finished || failure_ ||
                           (cancelled() && chunk >= next_);
                });
                if (failure_ || !states_[chunk % run_.window].finished)
                    return delivered;
                state = states_[chunk % run_.window];
                // Cleared before handedOver_ grows, because from then on another chunk may use
                // this slot.
                states_[chunk % run_.window] = {};
            }
            // Delivered without the lock, so workers carry on during a slow deliver().
            for (std::size_t i = 0; i < state.ran; ++i)
                deliver(chunk * run_.chunk + i);
            delivered += state.ran;
            bool waiting;
            {
                std::lock_guard lock(mutex_);
                ++handedOver_;
                waiting = waitingWorkers_ > 0;
            }
            // One delivered chunk makes room for one more, so one worker is enough to wake.
            if (waiting)
                workChanged_.notify_one();
            if (progress)
                progress(delivered);
            // A short chunk means the run was cancelled; later chunks may have run, but delivering
            // them would leave a gap.
            if (state.ran < chunkSize(chunk))
                return delivered;
        }
        return delivered;
    }

    const OrderedRun& run_;
    const std::function<void(unsigned, std::size_t)>& work_;
    const std::size_t chunks_;
    std::mutex mutex_;
    std::condition_variable workChanged_, chunkDone_;
    std::vector<ChunkState> states_; // by chunk number modulo the window
    std::size_t next_ = 0;           // the next chunk to hand out
    std::size_t handedOver_ = 0;     // chunks delivered
    std::size_t wanted_ = 0;         // the chunk the caller waits for
    unsigned waitingWorkers_ = 0;    // workers waiting for the window to move
    bool stopping_ = false;
    std::exception_ptr failure_;
};

} // namespace

// A chunk of 0 would divide by zero in the chunk count, and a window of 0 in the slot number.
OrderedRun atLeastOneChunk(const OrderedRun& run)
{
    OrderedRun checked = run;
    checked.chunk = std::max<std::size_t>(1, run.chunk);
    checked.window = std::max<std::size_t>(1, run.window);
    return checked;
}

std::size_t runOrdered(const OrderedRun& run, const std::function<void(unsigned, std::size_t)>& work,
                       const std::function<void(std::size_t)>& deliver,
                       const std::function<void(std::size_t)>& progress)
{
    if (run.count == 0)
        return 0;
    const OrderedRun checked = atLeastOneChunk(run); // the pool keeps a reference
    Pool pool(checked, work);
    return pool.deliver(deliver, progress);
}
