// The pool behind a sweep: every job once, handed over in job order whatever the threads and however
// long each job takes; a cancel ends on a whole prefix; a failure comes back to the caller.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "sweep/sweep_pool.h"

namespace {

// Jobs of uneven length, so that they finish out of order.
void unevenWork(std::size_t job)
{
    // Between 0 and 199 microseconds, the same for a job in every run: job 1 sleeps 119 and job 2
    // only 38, so with two threads the later one can finish first.
    std::this_thread::sleep_for(std::chrono::microseconds((job * 7919) % 200));
}

TEST(OrderedPool, DeliversEveryJobOnceInOrderWhateverTheThreads)
{
    for (const unsigned threads : {1u, 2u, 7u, 16u}) {
        for (const std::size_t count : {std::size_t{1}, std::size_t{15}, std::size_t{1000}}) {
            // Chunks of 4 jobs, a window of 3 chunks and no cancel flag. 15 jobs leave a last
            // chunk of 3, and 1 job is fewer than a chunk.
            OrderedRun run{count, threads, 4, 3, nullptr};
            std::mutex lock;
            std::set<unsigned> workers;
            std::vector<int> runs(count);
            // Filled without a lock, unlike workers and runs, which several threads change: the
            // test counts on deliveries not overlapping.
            std::vector<std::size_t> delivered;
            const std::size_t n = runOrdered(
                run,
                [&](unsigned worker, std::size_t job) {
                    unevenWork(job);
                    std::lock_guard guard(lock);
                    workers.insert(worker);
                    ++runs[job];
                },
                [&](std::size_t job) { delivered.push_back(job); }, nullptr);
            std::vector<std::size_t> expected(count);
            for (std::size_t i = 0; i < count; ++i)
                expected[i] = i;
            EXPECT_EQ(n, count);
            EXPECT_EQ(delivered, expected) << threads << " threads, " << count << " jobs";
            // Workers are numbered from 0. A worker may get no job at all, so only the highest
            // number is checked, not how many took part.
            EXPECT_LE(*workers.rbegin(), threads - 1);
            EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), static_cast<long>(count))
                << "each job runs once";
        }
    }
}

TEST(OrderedPool, NoJobRunsFurtherAheadThanTheWindow)
{
    OrderedRun run{400, 8, 5, 4, nullptr};
    std::atomic<std::size_t> delivered{0}, farthest{0};
    runOrdered(
        run,
        [&](unsigned, std::size_t job) {
            // How far this job is ahead of the deliveries so far; std::min keeps the unsigned
            // difference from wrapping below 0.
            const std::size_t ahead = job - std::min(job, delivered.load());
            std::size_t seen = farthest.load();
            // Keeps the maximum over all threads. A failed exchange loads the current value into
            // seen, so the loop ends as soon as another thread has stored one at least as large.
            while (ahead > seen && !farthest.compare_exchange_weak(seen, ahead)) {
            }
            unevenWork(job);
        },
        [&](std::size_t) { ++delivered; }, nullptr);
    // 5 * 4 = 20 jobs.
    EXPECT_LE(farthest.load(), run.chunk * run.window);
}

TEST(OrderedPool, ACancelEndsOnTheJobsDeliveredSoFarInOrder)
{
    std::atomic<bool> cancel{false};
    OrderedRun run{100000, 4, 8, 4, &cancel};
    std::vector<std::size_t> delivered;
    const std::size_t n = runOrdered(
        run, [](unsigned, std::size_t job) { unevenWork(job); },
        [&](std::size_t job) {
            delivered.push_back(job);
            // Set from within the delivery of job 100, so jobs 0 to 100, which is 101 of them, are
            // certain. How many more follow depends on timing, hence only bounds below.
            if (job == 100)
                cancel = true;
        },
        nullptr);
    EXPECT_EQ(n, delivered.size());
    EXPECT_GE(n, 101u);
    EXPECT_LT(n, 100000u);
    for (std::size_t i = 0; i < delivered.size(); ++i)
        ASSERT_EQ(delivered[i], i);
}

TEST(OrderedPool, AFailureOfAJobIsThrownToTheCaller)
{
    OrderedRun run{1000, 4, 8, 4, nullptr};
    std::atomic<std::size_t> delivered{0};
    EXPECT_THROW(runOrdered(
                     run,
                     [](unsigned, std::size_t job) {
                         if (job == 500)
                             throw std::runtime_error("job 500");
                     },
                     [&](std::size_t) { ++delivered; }, nullptr),
                 std::runtime_error);
    // Job 500 never completes, so delivery in order can reach job 499 at most, which makes 500
    // jobs. Fewer is allowed.
    EXPECT_LE(delivered.load(), 500u);
}

TEST(OrderedPool, ReportsProgressAsJobsAreDelivered)
{
    OrderedRun run{100, 3, 10, 4, nullptr};
    std::vector<std::size_t> progress;
    runOrdered(
        run, [](unsigned, std::size_t) {}, [](std::size_t) {},
        [&](std::size_t done) { progress.push_back(done); });
    // One call for each chunk of 10, with the total delivered so far and not the size of the
    // chunk; the last call gives the full count.
    EXPECT_EQ(progress, (std::vector<std::size_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
}

} // namespace
