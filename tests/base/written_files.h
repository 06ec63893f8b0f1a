// What the tests of the safe writing of a file share: the bytes and the entries of a folder, a FIFO
// with a reader, a child process to change limits and users in, nobody to become in it, a folder that
// takes no new files, and a fresh folder for each test.
#pragma once

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

inline std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Each entry under `folder`, links not followed, with what it holds: a regular file's bytes, a link's
// text or the kind of the entry. A temporary file left behind shows here too.
inline std::map<std::string, std::string> folderContents(const fs::path& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string& what = contents[entry.path().lexically_relative(folder).string()];
        switch (entry.symlink_status().type()) {
        case fs::file_type::regular:
            what = "file: " + readBytes(entry.path());
            break;
        case fs::file_type::symlink:
            what = "link to " + fs::read_symlink(entry.path()).string();
            break;
        case fs::file_type::directory:
            what = "folder";
            break;
        case fs::file_type::fifo:
            what = "FIFO";
            break;
        default:
            what = "something else";
        }
    }
    return contents;
}

inline struct stat statusOf(const fs::path& name)
{
    struct stat status {};
    EXPECT_EQ(::lstat(name.c_str(), &status), 0) << name;
    return status;
}

// `count` lines of text, some 50 bytes each by default, each ended by CR LF.
inline std::string manyBytes(std::size_t count,
                             const std::string& line = "Uo=12,000 В; Io=1,000 А; длинная строка отчета")
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += line + "\r\n";
    return bytes;
}

// A FIFO whose read end is open (so that opening it to write does not fail) and which also has a
// writer of its own, so that reading waits for the data instead of ending before the writer comes.
struct OpenFifo {
    explicit OpenFifo(const fs::path& name)
    {
        if (::mkfifo(name.c_str(), 0644) != 0)
            return;
        readEnd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK);
        spareWriter = ::open(name.c_str(), O_WRONLY | O_NONBLOCK);
        if (::fcntl(readEnd, F_SETFL, 0) != 0)
            closeSpareWriter();
    }
    ~OpenFifo()
    {
        closeSpareWriter();
        if (readEnd >= 0)
            ::close(readEnd);
    }
    bool ready() const { return readEnd >= 0 && spareWriter >= 0; }
    void closeSpareWriter()
    {
        if (spareWriter >= 0)
            ::close(std::exchange(spareWriter, -1));
    }
    int readEnd = -1;
    int spareWriter = -1;
};

// What `action` returns, passed from a forked child, and how the child ended. The child may change its
// limits, signals and user without touching the test program.
struct ChildOutcome {
    std::string text;
    int status = 0;
};

inline ChildOutcome runInChild(const std::function<std::string()>& action)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {"(no pipe)", 0};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        std::string text;
        try {
            text = action();
        } catch (const std::exception& error) {
            text = std::string("exception: ") + error.what();
        }
        const bool sent = ::write(channel[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    ChildOutcome outcome;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        outcome.text.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    ::waitpid(pid, &outcome.status, 0);
    return outcome;
}

// What a child returns when it runs as root and cannot become nobody.
inline const std::string cannotBecomeNobody = "(cannot drop root's privileges)";

// In a child run as root: becomes nobody, whom a folder's permissions bind as they bind a user. False
// when root cannot.
inline bool becameNobody()
{
    const gid_t nobody = 65534;
    return ::geteuid() != 0 ||
           (::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0);
}

// `folder` read-only and `file` in it writable by any user, `dir` above them open to all: a folder
// that takes no new files, also for nobody.
inline void lockFolder(const fs::path& dir, const fs::path& folder, const fs::path& file)
{
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                              ~fs::perms::others_exec);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

inline std::string howItEnded(int status)
{
    if (WIFSIGNALED(status))
        return std::string("killed by ") + ::strsignal(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

inline bool endedNormally(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline std::string cannotCreate(const fs::path& name)
{
    return "Cannot create file " + name.string() + ".";
}

class SafeFileWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("psu-safe-file-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A fresh folder for each case of a table.
    fs::path caseFolder(std::size_t index)
    {
        const auto folder = dir / ("case-" + std::to_string(index));
        fs::create_directories(folder);
        return folder;
    }
    fs::path dir;
};
