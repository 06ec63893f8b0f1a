// The safe writing of a file: a replacement that is whole or none, links followed, devices and FIFOs
// written as they are, file size limits and folders that take no new files.
#include "base/safe_file_writer.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "base/platform_error.h"
#include "support/platform_error_of.h"
#include "written_files.h"

namespace {

TEST_F(SafeFileWriterTest, SaveReplacesAnExistingFileAndLeavesNoTemporaryFile)
{
    const auto file = dir / "old.txt";
    // The old text is longer than the new one, so bytes written over it without cutting the file
    // would leave a tail.
    writeBytes(file, "old contents that are longer than the new ones");
    writeFileBytes(file.string(), "new\r\n");
    EXPECT_EQ(readBytes(file), "new\r\n");
    // The one entry is old.txt itself; a temporary file left behind would make two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SafeFileWriterTest, AFailedWriteLeavesTheOldFileByteForByte)
{
    const auto file = dir / "kept.txt";
    const std::string old = "the old report\r\n";
    writeBytes(file, old);

    // A file size limit makes the write fail part-way, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit goes down, since a process without privileges could not raise the hard
    // one again. The write is 100 lines of 21 bytes, 2100 in all, so the limit of 64 falls inside
    // the fourth line.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error =
        platformErrorOf([&] { writeFileBytes(file.string(), manyBytes(100, "a long line of text")); });
    // The limit holds for the whole process, so it is lifted before anything else has to write a
    // file.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(error, "Cannot create file " + file.string() + ".");
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SafeFileWriterTest, ALinkIsWrittenThroughToTheFileItNamesAndStaysALink)
{
    struct Case {
        const char* what;
        // Made in this order; a text starting with "/" is absolute within the case's folder.
        std::vector<std::pair<std::string, std::string>> links;
        std::string file; // where the links lead
        bool fileExists;
    };
    // Each case writes to "r.txt". In the third one r.txt leads to sub/hop.txt, whose text
    // "real.txt" counts from sub, so the bytes belong in sub/real.txt and not in a real.txt beside
    // r.txt.
    const std::vector<Case> cases{
        {"a relative link", {{"r.txt", "sub/real.txt"}}, "sub/real.txt", true},
        {"an absolute link", {{"r.txt", "/sub/real.txt"}}, "sub/real.txt", true},
        {"a link to a link, each relative to its own folder",
         {{"sub/hop.txt", "real.txt"}, {"r.txt", "sub/hop.txt"}},
         "sub/real.txt",
         true},
        {"a link through a linked folder",
         {{"alias", "sub"}, {"r.txt", "alias/real.txt"}},
         "sub/real.txt",
         true},
        {"a dangling link", {{"r.txt", "sub/new.txt"}}, "sub/new.txt", false},
        {"a dangling link to a link",
         {{"sub/hop.txt", "new.txt"}, {"r.txt", "sub/hop.txt"}},
         "sub/new.txt",
         false},
    };
    // Letters of two bytes and CR LF show that the bytes pass through unconverted.
    const std::string bytes = "новый отчет\r\nIo=1.000 А;\r\n";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const auto folder = caseFolder(i);
        fs::create_directory(folder / "sub");
        if (c.fileExists)
            writeBytes(folder / c.file, "the old report, longer than the new one\r\n");
        for (const auto& [name, text] : c.links)
            fs::create_symlink(text.starts_with('/') ? folder.string() + text : text, folder / name);
        // The expected folder is the one before the write with a single entry changed, or added
        // for a dangling link. A link replaced by a file, or a leftover temporary file, therefore
        // breaks the comparison.
        auto expected = folderContents(folder);
        expected[c.file] = "file: " + bytes;

        EXPECT_EQ(platformErrorOf([&] { writeFileBytes((folder / "r.txt").string(), bytes); }), "(no error)");
        EXPECT_EQ(folderContents(folder), expected);
    }
}

TEST_F(SafeFileWriterTest, NamesThatCannotTakeTheBytesFailAndChangeNothing)
{
    struct Case {
        const char* what;
        std::string written;
        std::function<void(const fs::path&)> prepare;
    };
    // The returned function outlives this call, so it captures by value; the pointers it copies
    // are to string literals, which last.
    const auto link = [](const char* text, const char* name) {
        return [=](const fs::path& folder) { fs::create_symlink(text, folder / name); };
    };
    // The FIFO case also guards against a hang: opening a FIFO to write waits for a reader unless
    // the open is non-blocking, in which case it fails at once.
    const std::vector<Case> cases{
        {"a folder", "sub", [](const fs::path& folder) { fs::create_directory(folder / "sub"); }},
        {"a link to a folder", "l",
         [](const fs::path& folder) {
             fs::create_directory(folder / "sub");
             fs::create_symlink("sub", folder / "l");
         }},
        {"a file's name with a final slash", "f.txt/",
         [](const fs::path& folder) { writeBytes(folder / "f.txt", "old"); }},
        {"a new name with a final slash", "new/", [](const fs::path&) {}},
        {"a FIFO without a reader", "pipe",
         [](const fs::path& folder) { ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0); }},
        {"a dangling link into a missing folder", "r.txt", link("missing/new.txt", "r.txt")},
        {"a loop of links", "a",
         [](const fs::path& folder) {
             // A link may be made before its target exists, which lets the two name each other;
             // following either one ends in an error of the system.
             fs::create_symlink("b", folder / "a");
             fs::create_symlink("a", folder / "b");
         }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const auto folder = caseFolder(i);
        c.prepare(folder);
        const auto before = folderContents(folder);
        const std::string name = folder.string() + "/" + c.written;

        // The message must carry the name as the caller gave it, with its final slash, and not the
        // place a link leads to.
        EXPECT_EQ(platformErrorOf([&] { writeFileBytes(name, "x\r\n"); }), cannotCreate(name));
        EXPECT_EQ(folderContents(folder), before);
    }
}

// More than a FIFO holds, so that the writer has to wait for the reader.
TEST_F(SafeFileWriterTest, AFifoWithAReaderGetsTheBytesAndStaysAFifo)
{
    const auto fifo = dir / "pipe";
    OpenFifo open(fifo);
    ASSERT_TRUE(open.ready());
    std::string received;
    // The reader has to run beside the write: the bytes come to over a megabyte, and with nobody
    // emptying the FIFO the writer would wait forever.
    std::thread reader([&] {
        char buffer[65536];
        for (ssize_t n; (n = ::read(open.readEnd, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(n));
    });
    const std::string bytes = manyBytes(20000);
    const std::string error = platformErrorOf([&] { writeFileBytes(fifo.string(), bytes); });
    // The reader stops only when read() returns 0, which needs every write end closed. Joining
    // before this call would never return.
    open.closeSpareWriter();
    reader.join();

    EXPECT_EQ(error, "(no error)");
    // Compared inside EXPECT_TRUE so that a failure prints the size and not the whole text.
    EXPECT_TRUE(received == bytes) << received.size() << " bytes received";
    EXPECT_TRUE(S_ISFIFO(statusOf(fifo).st_mode));
    EXPECT_EQ(folderContents(dir).size(), 1u);
}

TEST_F(SafeFileWriterTest, AFifoWhoseReaderGoesAwayFailsInsteadOfEndingTheProgram)
{
    const auto fifo = dir / "pipe";
    const ChildOutcome child = runInChild([&] {
        // The default action of SIGPIPE ends the process, so a writer that leaves the signal alone
        // is seen in the child's status. A child inherits the parent's setting, hence the explicit
        // reset.
        std::signal(SIGPIPE, SIG_DFL);
        OpenFifo open(fifo);
        if (!open.ready())
            return std::string("(no FIFO)");
        ssize_t readByReader = 0;
        std::thread reader([&] {
            char first;
            // One byte proves that the writer had begun. Closing the read end then breaks the
            // write, which is far larger than the FIFO and so still under way; the exchange to -1
            // keeps the destructor of OpenFifo from closing the descriptor twice.
            readByReader = ::read(open.readEnd, &first, 1);
            ::close(std::exchange(open.readEnd, -1));
        });
        std::string error = platformErrorOf([&] { writeFileBytes(fifo.string(), manyBytes(40000)); });
        // If the writer failed before sending anything, the reader is still waiting for its byte;
        // closing the spare writer ends that wait, and the returned text says that the reader got
        // nothing.
        open.closeSpareWriter();
        reader.join();
        return readByReader == 1 ? error : error + " (the reader got nothing)";
    });
    EXPECT_TRUE(endedNormally(child.status)) << howItEnded(child.status);
    EXPECT_EQ(child.text, cannotCreate(fifo));
    EXPECT_TRUE(S_ISFIFO(statusOf(fifo).st_mode));
}

TEST_F(SafeFileWriterTest, ADeviceIsWrittenAndNotReplaced)
{
    const struct stat before = statusOf("/dev/null");
    ASSERT_TRUE(S_ISCHR(before.st_mode));
    EXPECT_EQ(platformErrorOf([&] { writeFileBytes("/dev/null", manyBytes(2000)); }), "(no error)");
    const struct stat after = statusOf("/dev/null");
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    // The same device number and inode show that no new file was renamed over the device, which
    // root would be able to do.
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(SafeFileWriterTest, AFileWithSeveralNamesIsRewrittenSoThatEveryNameShowsTheNewBytes)
{
    const auto file = dir / "a.txt";
    writeBytes(file, "the old report, longer than the new one\r\n");
    fs::create_hard_link(file, dir / "b.txt");
    // A rename over a.txt would give that name a new inode and leave b.txt with the old bytes, so
    // the inode and the link count of 2 must both survive.
    const ino_t inode = statusOf(file).st_ino;

    writeFileBytes(file.string(), "new\r\n");
    EXPECT_EQ(folderContents(dir),
              (std::map<std::string, std::string>{{"a.txt", "file: new\r\n"}, {"b.txt", "file: new\r\n"}}));
    EXPECT_EQ(statusOf(dir / "b.txt").st_ino, inode);
    EXPECT_EQ(statusOf(file).st_nlink, 2u);
}

// In a child with the default SIGXFSZ, which ends the program when the writer does not ignore it.
TEST_F(SafeFileWriterTest, AFileSizeLimitFailsTheWriteAndLeavesTheFolderAsItWas)
{
    for (const bool oldFileExists : {true, false}) {
        SCOPED_TRACE(oldFileExists ? "replacing a file" : "a new file");
        // The flag serves as the index: case-1 for the replaced file, case-0 for the new one.
        const auto folder = caseFolder(oldFileExists);
        const auto file = folder / "kept.txt";
        if (oldFileExists)
            writeBytes(file, "the old report\r\n");
        const auto before = folderContents(folder);

        const ChildOutcome child = runInChild([&] {
            std::signal(SIGXFSZ, SIG_DFL);
            // The limit applies to files and not to pipes, so the child can still send its text
            // back.
            const rlimit small{512, 512};
            if (setrlimit(RLIMIT_FSIZE, &small) != 0)
                return std::string("(no limit set)");
            std::string error = platformErrorOf([&] { writeFileBytes(file.string(), manyBytes(100)); });
            // With no new action given, sigaction only reads the current one: the writer has to
            // put the default back after its work.
            struct sigaction after {};
            ::sigaction(SIGXFSZ, nullptr, &after);
            if (after.sa_handler != SIG_DFL)
                error += " (SIGXFSZ left changed)";
            return error;
        });
        EXPECT_TRUE(endedNormally(child.status)) << howItEnded(child.status);
        EXPECT_EQ(child.text, cannotCreate(file));
        EXPECT_EQ(folderContents(folder), before);
    }
}

// The folder belongs to another user (root's, with the test in a child as nobody) or is read-only.
TEST_F(SafeFileWriterTest, AWritableFileInAFolderThatTakesNoNewFilesIsWrittenInPlace)
{
    const auto folder = dir / "locked";
    const auto file = folder / "r.txt";
    fs::create_directory(folder);
    writeBytes(file, "the old report, longer than the new one\r\n");
    // Comes after the file is written, since the folder takes no new entries from here on.
    lockFolder(dir, folder, file);
    const ino_t inode = statusOf(file).st_ino;

    // Giving up root cannot be undone, so it happens in a child.
    const ChildOutcome child = runInChild([&] {
        if (!becameNobody())
            return cannotBecomeNobody;
        const std::string written = platformErrorOf([&] { writeFileBytes(file.string(), "new\r\n"); });
        // The second write must fail. It proves that the folder really refuses new files, so that
        // the first cannot have succeeded through a temporary file there.
        const std::string created =
            platformErrorOf([&] { writeFileBytes((folder / "new.txt").string(), "new\r\n"); });
        return written + "; " + created;
    });
    // TearDown could not delete r.txt from a read-only folder. This stands before GTEST_SKIP,
    // which leaves the test.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    if (child.text == cannotBecomeNobody)
        GTEST_SKIP() << "Running as root, which any folder lets write, and " << cannotBecomeNobody;

    EXPECT_TRUE(endedNormally(child.status)) << howItEnded(child.status);
    EXPECT_EQ(child.text, "(no error); " + cannotCreate(folder / "new.txt"));
    EXPECT_EQ(folderContents(folder), (std::map<std::string, std::string>{{"r.txt", "file: new\r\n"}}));
    EXPECT_EQ(statusOf(file).st_ino, inode);
}

TEST_F(SafeFileWriterTest, ANameAsLongAsTheFolderAllowsIsWrittenAndReplaced)
{
    ASSERT_GE(::pathconf(dir.c_str(), _PC_NAME_MAX), 255);
    // 251 letters and ".txt" make 255 bytes, so a temporary name formed by adding to this one
    // would be too long. The first write creates the file and the second replaces it.
    const std::string name = std::string(251, 'n') + ".txt";
    writeFileBytes((dir / name).string(), "first\r\n");
    writeFileBytes((dir / name).string(), "second\r\n");
    EXPECT_EQ(folderContents(dir), (std::map<std::string, std::string>{{name, "file: second\r\n"}}));
}

TEST_F(SafeFileWriterTest, AReplacedFileKeepsItsPermissionsAndANewOneHasThoseTheUmaskLeaves)
{
    const auto old = dir / "old.txt";
    writeBytes(old, "old");
    // 0604 is a mode that the usual umasks do not produce, so it can only come from the old file.
    ASSERT_EQ(::chmod(old.c_str(), 0604), 0);
    writeFileBytes(old.string(), "new\r\n");
    EXPECT_EQ(statusOf(old).st_mode & 07777, 0604u);

    // A new file gets 0666 without the bits of the umask: 0666 & ~027 is 0640. The umask belongs
    // to the process, so it is put back at once.
    const mode_t saved = ::umask(027);
    writeFileBytes((dir / "new.txt").string(), "new\r\n");
    ::umask(saved);
    EXPECT_EQ(statusOf(dir / "new.txt").st_mode & 07777, 0640u);
}

} // namespace
