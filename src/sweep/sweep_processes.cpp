#include "sweep/sweep_processes.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "base/whole_write.h"

extern char** environ;

namespace {

// Every message between the coordinator and a worker is a frame: this header, then `size` bytes
// (none for a job, whose size is its count of jobs).
enum class FrameKind : std::uint32_t { setup = 1, jobs = 2, answer = 3, failure = 4 };

struct FrameHeader {
    std::uint32_t mark;
    FrameKind kind;
    std::uint64_t index; // the first job of a chunk, or the job answered
    std::uint64_t size;
};

constexpr std::uint32_t frameMark = 0x57555350; // "PSUW"
// A row is some kilobytes; anything far beyond is not one.
constexpr std::uint64_t answerAtMost = std::uint64_t(64) << 20;
constexpr std::uint64_t setupAtMost = std::uint64_t(4) << 30;
constexpr auto pollPeriod = std::chrono::milliseconds(50);
// How long a worker that closed its socket has to end before it is killed; and how long after the last
// chunk, when all is well.
constexpr auto endingGrace = std::chrono::milliseconds(500);
constexpr auto finishingGrace = std::chrono::seconds(5);

void appendFrame(std::string& out, FrameKind kind, std::uint64_t index, std::uint64_t size,
                 std::string_view payload = {})
{
    const FrameHeader header{frameMark, kind, index, size};
    out.append(reinterpret_cast<const char*>(&header), sizeof header);
    out += payload;
}

std::string describeStatus(int status)
{
    if (WIFEXITED(status))
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const char* name = sigabbrev_np(WTERMSIG(status));
        return "was ended by signal " + (name ? "SIG" + std::string(name) : std::to_string(WTERMSIG(status)));
    }
    return "ended";
}

class Coordinator {
public:
    Coordinator(const WorkerProcesses& processes, const OrderedRun& run)
        : run_(run), chunks_((run.count + run.chunk - 1) / run.chunk),
          chunksPerWorker_(1 + processes.chunksQueued), slots_(run.window * run.chunk)
    {
        const std::size_t count = std::max<std::size_t>(1, std::min<std::size_t>(run.threads, chunks_));
        workers_.resize(count);
        try {
            for (Worker& worker : workers_)
                start(worker, processes);
        } catch (...) {
            endAll(false);
            throw;
        }
    }

    ~Coordinator() { endAll(false); }
    Coordinator(const Coordinator&) = delete;
    Coordinator& operator=(const Coordinator&) = delete;

    std::size_t run(const std::function<void(std::size_t, std::string&&)>& deliver,
                    const std::function<void(std::size_t)>& progress)
    {
        auto lastProgress = std::chrono::steady_clock::now();
        while (delivered_ < run_.count && !cancelled()) {
            handOut();
            wait();
            bool chunkDone = false;
            while (delivered_ < run_.count && slots_[delivered_ % slots_.size()]) {
                std::string text = std::move(*slots_[delivered_ % slots_.size()]);
                slots_[delivered_ % slots_.size()].reset();
                deliver(delivered_, std::move(text));
                ++delivered_;
                chunkDone = chunkDone || delivered_ % run_.chunk == 0 || delivered_ == run_.count;
                if (cancelled())
                    break;
            }
            const auto now = std::chrono::steady_clock::now();
            if (progress && (chunkDone || now - lastProgress >= pollPeriod)) {
                lastProgress = now;
                progress(delivered_);
            }
        }
        endAll(delivered_ == run_.count);
        return delivered_;
    }

private:
    struct Worker {
        pid_t pid = -1;
        int fd = -1;
        std::string out;                // bytes not yet sent
        std::string in;                 // bytes received that do not make a whole frame yet
        std::deque<std::size_t> chunks; // handed to it and not answered whole, in order
        std::size_t answered = 0;       // jobs of the first of them answered
    };

    bool cancelled() const { return run_.cancel && run_.cancel->load(); }

    std::size_t chunkSize(std::size_t chunk) const
    {
        return std::min(run_.chunk, run_.count - chunk * run_.chunk);
    }

    void start(Worker& worker, const WorkerProcesses& processes)
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            throw SweepWorkerError(std::string("A sweep's worker process could not be started: ") +
                                   std::strerror(errno));
        worker.fd = ends[0];
        // The worker's end becomes its descriptor 3 by dup2, which clears close-on-exec only when the
        // descriptor changes: it must not already be 3.
        int child = ends[1];
        if (child <= sweepWorkerSocket) {
            child = ::fcntl(ends[1], F_DUPFD_CLOEXEC, sweepWorkerSocket + 1);
            ::close(ends[1]);
        }
        ::fcntl(worker.fd, F_SETFL, ::fcntl(worker.fd, F_GETFL) | O_NONBLOCK);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, child, sweepWorkerSocket);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // A group of its own: Ctrl+C at the terminal is the coordinator's to handle. The signals that the
        // coordinator catches or ignores have their default handling in the worker.
        posix_spawnattr_setflags(&attributes,
                                 POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        posix_spawnattr_setpgroup(&attributes, 0);
        sigset_t none, defaults;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        sigemptyset(&defaults);
        for (const int signal : {SIGINT, SIGTERM, SIGPIPE, SIGHUP, SIGQUIT})
            sigaddset(&defaults, signal);
        posix_spawnattr_setsigdefault(&attributes, &defaults);

        std::vector<std::string> args{processes.program};
        args.insert(args.end(), processes.arguments.begin(), processes.arguments.end());
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const int failed = ::posix_spawn(&worker.pid, processes.program.c_str(), &actions, &attributes,
                                         argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        ::close(child);
        if (failed != 0) {
            worker.pid = -1;
            throw SweepWorkerError("A sweep's worker process could not be started: " + processes.program +
                                   ": " + std::strerror(failed));
        }
        appendFrame(worker.out, FrameKind::setup, 0, processes.setup.size(), processes.setup);
    }

    // Chunks to each worker, one round after another so that all get work, within the window of chunks
    // that may run ahead of the rows delivered.
    void handOut()
    {
        for (std::size_t depth = 1; depth <= chunksPerWorker_; ++depth)
            for (Worker& worker : workers_) {
                if (worker.fd < 0 || worker.chunks.size() >= depth || next_ >= chunks_ ||
                    next_ >= delivered_ / run_.chunk + run_.window)
                    continue;
                appendFrame(worker.out, FrameKind::jobs, next_ * run_.chunk, chunkSize(next_));
                worker.chunks.push_back(next_++);
            }
    }

    void wait()
    {
        std::vector<pollfd> polled;
        std::vector<Worker*> of;
        for (Worker& worker : workers_)
            if (worker.fd >= 0) {
                polled.push_back(
                    {worker.fd, static_cast<short>(POLLIN | (worker.out.empty() ? 0 : POLLOUT)), 0});
                of.push_back(&worker);
            }
        const int ready = ::poll(polled.data(), polled.size(), static_cast<int>(pollPeriod.count()));
        if (ready < 0 && errno != EINTR)
            throw SweepWorkerError(std::string("The sweep could not wait for its workers: ") +
                                   std::strerror(errno));
        for (std::size_t i = 0; ready > 0 && i < polled.size(); ++i) {
            Worker& worker = *of[i];
            if (polled[i].revents & POLLOUT)
                send(worker);
            if (polled[i].revents & (POLLIN | POLLHUP | POLLERR))
                receive(worker);
        }
    }

    void send(Worker& worker)
    {
        while (!worker.out.empty()) {
            const ssize_t n = ::send(worker.fd, worker.out.data(), worker.out.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (n <= 0) {
                // What it sent before it went may say why (a failure of its own).
                receive(worker);
                fail(worker, "ended before it took its designs");
            }
            worker.out.erase(0, static_cast<std::size_t>(n));
        }
    }

    void receive(Worker& worker)
    {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::recv(worker.fd, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            // A worker ends when its socket is closed, and never before: also one that owes no row is
            // a fault.
            if (n <= 0)
                fail(worker,
                     worker.chunks.empty() ? "ended while the sweep ran" : "ended before it sent its rows");
            worker.in.append(buffer, static_cast<std::size_t>(n));
            // Frames are read as they come, so that the bytes held stay a few rows.
            readFrames(worker);
        }
    }

    void readFrames(Worker& worker)
    {
        std::size_t at = 0;
        while (worker.in.size() - at >= sizeof(FrameHeader)) {
            FrameHeader header;
            std::memcpy(&header, worker.in.data() + at, sizeof header);
            const bool answer = header.kind == FrameKind::answer, failure = header.kind == FrameKind::failure;
            if (header.mark != frameMark || (!answer && !failure) || header.size > answerAtMost)
                fail(worker, "sent what is not a row");
            if (worker.in.size() - at - sizeof header < header.size)
                break;
            std::string text = worker.in.substr(at + sizeof header, header.size);
            at += sizeof header + header.size;
            if (failure) // the worker's own, as it would have ended the sweep on a thread
                throw SweepWorkerError(text);
            if (worker.chunks.empty() || header.index != worker.chunks.front() * run_.chunk + worker.answered)
                fail(worker, "sent a row that it was not asked for");
            slots_[header.index % slots_.size()] = std::move(text);
            if (++worker.answered == chunkSize(worker.chunks.front())) {
                worker.chunks.pop_front();
                worker.answered = 0;
            }
        }
        worker.in.erase(0, at);
    }

    // How a worker ended, when it ends within `grace`; killed otherwise.
    static std::string reap(pid_t pid, std::chrono::steady_clock::duration grace)
    {
        const auto until = std::chrono::steady_clock::now() + grace;
        int status = 0;
        for (;;) {
            const pid_t ended = ::waitpid(pid, &status, WNOHANG);
            if (ended == pid)
                return describeStatus(status);
            if (ended < 0 && errno != EINTR)
                return "ended"; // reaped elsewhere (SIGCHLD ignored)
            if (std::chrono::steady_clock::now() >= until)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return "did not end, and was killed";
    }

    [[noreturn]] void fail(Worker& worker, const std::string& what)
    {
        const pid_t pid = worker.pid;
        ::close(worker.fd);
        worker.fd = -1;
        worker.pid = -1;
        const std::string ending = reap(pid, endingGrace);
        throw SweepWorkerError("The sweep's worker process " + std::to_string(pid) + " " + what + ": it " +
                               ending);
    }

    // Closes the sockets and waits for every worker: after the last row they end by themselves (at the
    // end of their socket), else they are killed at once.
    void endAll(bool finished)
    {
        for (Worker& worker : workers_) {
            if (worker.fd >= 0)
                ::close(worker.fd);
            worker.fd = -1;
            if (worker.pid > 0 && !finished)
                ::kill(worker.pid, SIGKILL);
        }
        for (Worker& worker : workers_)
            if (worker.pid > 0) {
                reap(worker.pid, finished ? std::chrono::steady_clock::duration(finishingGrace)
                                          : std::chrono::steady_clock::duration::zero());
                worker.pid = -1;
            }
    }

    const OrderedRun& run_;
    const std::size_t chunks_;
    const std::size_t chunksPerWorker_; // handed to it and not answered whole
    std::vector<Worker> workers_;
    std::vector<std::optional<std::string>> slots_; // by job modulo their count
    std::size_t next_ = 0;                          // the next chunk to hand out
    std::size_t delivered_ = 0;
};

// The worker's side: blocking reads and writes on its socket.
bool readExactly(int fd, char* into, std::size_t size, bool& atEnd)
{
    std::size_t got = 0;
    atEnd = false;
    while (got < size) {
        const ssize_t n = ::recv(fd, into + got, size - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            atEnd = got == 0;
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool sendAll(int fd, std::string_view bytes)
{
    return writeWhole(fd, bytes, Descriptor::socket);
}

} // namespace

std::size_t runInWorkerProcesses(const WorkerProcesses& workers, const OrderedRun& run,
                                 const std::function<void(std::size_t, std::string&&)>& deliver,
                                 const std::function<void(std::size_t)>& progress)
{
    if (run.count == 0)
        return 0;
    const OrderedRun checked = atLeastOneChunk(run); // the coordinator keeps a reference
    Coordinator coordinator(workers, checked);
    return coordinator.run(deliver, progress);
}

bool startedAsSweepWorker()
{
    struct stat status {};
    if (::fstat(sweepWorkerSocket, &status) != 0 || !S_ISSOCK(status.st_mode))
        return false;
    int domain = 0, type = 0;
    socklen_t size = sizeof domain;
    if (::getsockopt(sweepWorkerSocket, SOL_SOCKET, SO_DOMAIN, &domain, &size) != 0 || domain != AF_UNIX)
        return false;
    size = sizeof type;
    return ::getsockopt(sweepWorkerSocket, SOL_SOCKET, SO_TYPE, &type, &size) == 0 && type == SOCK_STREAM;
}

int serveSweepJobs(const std::function<void(std::string_view)>& setup,
                   const std::function<std::string(std::size_t)>& text)
{
    constexpr int fd = sweepWorkerSocket;
    // A coordinator killed outright takes its workers with it, even in the middle of a design.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const auto readFrame = [&](FrameHeader& header, bool& atEnd) {
        return readExactly(fd, reinterpret_cast<char*>(&header), sizeof header, atEnd) &&
               header.mark == frameMark;
    };
    try {
        FrameHeader header;
        bool atEnd = false;
        if (!readFrame(header, atEnd) || header.kind != FrameKind::setup || header.size > setupAtMost)
            return 3;
        std::string bytes(header.size, '\0');
        if (!readExactly(fd, bytes.data(), bytes.size(), atEnd))
            return 3;
        setup(bytes);
        for (;;) {
            if (!readFrame(header, atEnd))
                return atEnd ? 0 : 3;
            if (header.kind != FrameKind::jobs)
                return 3;
            std::string answers;
            for (std::uint64_t job = header.index; job < header.index + header.size; ++job) {
                const std::string row = text(job);
                appendFrame(answers, FrameKind::answer, job, row.size(), row);
            }
            if (!sendAll(fd, answers))
                return 3;
        }
    } catch (const std::exception& error) {
        std::string failure;
        const std::string_view what = error.what();
        appendFrame(failure, FrameKind::failure, 0, what.size(), what);
        sendAll(fd, failure);
    } catch (...) {
        std::string failure;
        constexpr std::string_view what = "The sweep's worker process failed.";
        appendFrame(failure, FrameKind::failure, 0, what.size(), what);
        sendAll(fd, failure);
    }
    return 3;
}
