// One whole process of a program, started and waited for, as the benchmarks that time psu-calc from
// outside run it: what it writes goes to /dev/null, so that a pipe's reader is not timed with it.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

class SpawnedProcess {
public:
    enum class End { notStarted, failed, completed };

    // args[0] is the program's path. Standard error is dropped too when `dropErrors`.
    explicit SpawnedProcess(std::vector<std::string> args, bool dropErrors = false) : args_(std::move(args))
    {
        for (std::string& arg : args_)
            argv_.push_back(arg.data());
        argv_.push_back(nullptr);
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (dropErrors)
            posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    ~SpawnedProcess() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnedProcess(const SpawnedProcess&) = delete;
    SpawnedProcess& operator=(const SpawnedProcess&) = delete;

    // One run to its end: completed when it exited with status 0.
    End run() const
    {
        pid_t pid = 0;
        if (posix_spawn(&pid, args_.front().c_str(), &actions_, nullptr, argv_.data(), environ) != 0)
            return End::notStarted;
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid)
            return End::failed;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? End::completed : End::failed;
    }

private:
    std::vector<std::string> args_;
    std::vector<char*> argv_;
    posix_spawn_file_actions_t actions_;
};
