// The worker processes' coordinator against workers that fail: one that ends at once, one killed,
// one that writes what is not a row, a program that does not start. Each is a clear failure, thrown
// at once, and no process is left behind. (psu-calc's own workers are tried in tests/cli.)
#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "sweep/sweep_processes.h"

namespace {

struct FaultyWorker {
    const char* name;
    std::string program;
    std::vector<std::string> arguments;
    const char* failure; // in the error's text
};

// Shell workers: descriptor 3 is their socket.
const FaultyWorker faultyWorkers[] = {
    {"endsAtOnce", "/bin/sh", {"-c", "exit 7"}, "ended before it sent its rows: it exited with status 7"},
    {"killed",
     "/bin/sh",
     {"-c", "kill -KILL $$"},
     "ended before it sent its rows: it was ended by signal SIGKILL"},
    {"writesGarbage",
     "/bin/sh",
     {"-c", "printf 'this is not a frame of the sweep, and it goes on and on' >&3; exec sleep 60"},
     "sent what is not a row"},
    {"doesNotStart", "/nonexistent/psu-calc", {}, "could not be started: /nonexistent/psu-calc"},
};

class SweepWorkerFaultTest : public ::testing::TestWithParam<FaultyWorker> {};

TEST_P(SweepWorkerFaultTest, IsAFailureThatLeavesNoProcess)
{
    const FaultyWorker& worker = GetParam();
    OrderedRun run;
    run.count = 100;
    run.threads = 3;
    run.chunk = 4;
    run.window = 8;
    std::size_t delivered = 0;
    std::string failure;
    try {
        runInWorkerProcesses({worker.program, worker.arguments, "setup"}, run,
                             [&](std::size_t, std::string&&) { ++delivered; }, {});
    } catch (const SweepWorkerError& error) {
        failure = error.what();
    }
    EXPECT_NE(failure.find(worker.failure), std::string::npos) << failure;
    EXPECT_EQ(delivered, 0u);
    // Every worker was waited for: this process has no child left, running or a zombie.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

INSTANTIATE_TEST_SUITE_P(SweepProcesses, SweepWorkerFaultTest, ::testing::ValuesIn(faultyWorkers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SweepProcesses, AProcessStartedByHandIsNoWorker)
{
    // This test's descriptor 3, if any, is no socket of a coordinator.
    EXPECT_FALSE(startedAsSweepWorker());
}

} // namespace
