// Jobs each in a process of its own, several at once: the simulator's library holds one circuit per
// process. What a job returns is its text, sent back through a pipe; the table programs over designs
// (rated_designs, mains_designs) run a design a job.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "base/whole_write.h"

// A job's text, or why its process gave none.
struct ForkedJob {
    bool failed = false;
    std::string text; // the job's text; when it failed, why ("exit status 1", "signal 11", "fork: …")
};

namespace forked_jobs_detail {

inline std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

inline std::string endOf(int status)
{
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

} // namespace forked_jobs_detail

// job(0) .. job(count - 1), each in a forked process, at most `processes` at once; their texts in job
// order. A job whose process could not be started, or did not end with status 0 once its whole text
// was written, is failed.
inline std::vector<ForkedJob> runForked(std::size_t count, std::size_t processes,
                                        const std::function<std::string(std::size_t)>& job)
{
    struct Running {
        std::size_t n;
        pid_t pid;
        int pipe;
    };
    std::vector<ForkedJob> jobs(count);
    std::vector<Running> running;
    const auto reap = [&] {
        const Running done = running.front();
        running.erase(running.begin());
        std::string text = forked_jobs_detail::readAll(done.pipe);
        int status = 0;
        if (::waitpid(done.pid, &status, 0) != done.pid)
            jobs[done.n] = {true, std::string("waitpid: ") + std::strerror(errno)};
        else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            jobs[done.n] = {true, forked_jobs_detail::endOf(status)};
        else
            jobs[done.n] = {false, std::move(text)};
    };
    for (std::size_t n = 0; n < count; ++n) {
        if (running.size() >= std::max<std::size_t>(1, processes))
            reap();
        int ends[2];
        if (::pipe(ends) != 0) {
            jobs[n] = {true, std::string("pipe: ") + std::strerror(errno)};
            continue;
        }
        // What is buffered would be written again by a child that flushed it.
        std::cout.flush();
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ends[0]);
            const bool written = writeWhole(ends[1], job(n));
            ::_exit(written ? 0 : 1);
        }
        ::close(ends[1]);
        if (pid < 0) {
            jobs[n] = {true, std::string("fork: ") + std::strerror(errno)};
            ::close(ends[0]);
            continue;
        }
        running.push_back({n, pid, ends[0]});
    }
    while (!running.empty())
        reap();
    return jobs;
}
