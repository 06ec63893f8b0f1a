// The safe writing of a file in pieces: until commit() the old file reads as it was, a writer that
// goes without commit() or that failed leaves the folder byte for byte as it found it, and commit()
// leaves what writeFileBytes would have left for the same bytes.
#include <csignal>
#include <sys/resource.h>

#include "base/safe_file_writer.h"
#include "support/platform_error_of.h"
#include "written_files.h"

namespace {

class StreamedFileWriterTest : public SafeFileWriterTest {};

// The bytes in pieces of uneven sizes, some of them empty.
std::vector<std::string> piecesOf(const std::string& bytes)
{
    std::vector<std::string> pieces;
    for (std::size_t at = 0, size = 0; at < bytes.size(); at += size, size = (size * 7 + 3) % 1000)
        pieces.push_back(bytes.substr(at, size));
    return pieces;
}

// The names a streamed write may be given, and how each one is prepared in its folder; "r.txt" is
// written.
struct NameCase {
    const char* what;
    std::function<void(const fs::path&)> prepare;
};

const std::vector<NameCase> nameCases{
    {"a new file", [](const fs::path&) {}},
    {"an existing file", [](const fs::path& folder) { writeBytes(folder / "r.txt", "the old table\r\n"); }},
    {"a link to a file",
     [](const fs::path& folder) {
         fs::create_directory(folder / "sub");
         writeBytes(folder / "sub/real.txt", "the old table, longer than a piece of the new one\r\n");
         fs::create_symlink("sub/real.txt", folder / "r.txt");
     }},
    {"a dangling link",
     [](const fs::path& folder) {
         fs::create_directory(folder / "sub");
         fs::create_symlink("sub/new.txt", folder / "r.txt");
     }},
    {"a file with another name",
     [](const fs::path& folder) {
         writeBytes(folder / "r.txt", "the old table\r\n");
         fs::create_hard_link(folder / "r.txt", folder / "other.txt");
     }},
};

// Each kind of name, stopped part-way or committed: the folder as before, or as writeFileBytes leaves
// it for the same bytes; the old file reads as it was while the pieces go.
TEST_F(StreamedFileWriterTest, AStopLeavesTheFolderAsItWasAndACommitAsAWholeWriteWould)
{
    const std::string bytes = manyBytes(400, "Uo,Io,Kz;12.5,1,0.05;\"a, quoted\" field");
    std::size_t index = 0;
    for (const NameCase& c : nameCases) {
        SCOPED_TRACE(c.what);
        const auto stopped = caseFolder(index++), committed = caseFolder(index++),
                   whole = caseFolder(index++);
        for (const auto& folder : {stopped, committed, whole})
            c.prepare(folder);
        const auto before = folderContents(stopped);
        writeFileBytes((whole / "r.txt").string(), bytes);
        const auto expected = folderContents(whole);
        const ino_t inode = fs::exists(committed / "r.txt") ? statusOf(committed / "r.txt").st_ino : 0;

        const std::vector<std::string> pieces = piecesOf(bytes);
        {
            StreamedFileWriter writer((stopped / "r.txt").string());
            for (std::size_t i = 0; i < pieces.size() / 2; ++i)
                writer.write(pieces[i]);
        }
        EXPECT_EQ(folderContents(stopped), before);

        StreamedFileWriter writer((committed / "r.txt").string());
        for (const std::string& piece : pieces)
            writer.write(piece);
        std::map<std::string, std::string> beforeCommit;
        for (const auto& [name, what] : folderContents(committed))
            if (!fs::path(name).filename().string().starts_with(".psu-"))
                beforeCommit[name] = what;
        EXPECT_EQ(beforeCommit, before);
        EXPECT_EQ(platformErrorOf([&] { writer.commit(); }), "(no error)");
        EXPECT_EQ(folderContents(committed), expected);
        if (std::string(c.what) == "a file with another name") {
            EXPECT_EQ(statusOf(committed / "r.txt").st_ino, inode);
        }
    }
}

// A file size limit fails a write part-way, as a full disk would; in a child with the default
// SIGXFSZ, which ends the program unless the writer ignores it. A file with another name, which a
// whole write would leave cut short, keeps its old bytes too.
TEST_F(StreamedFileWriterTest, AFailedWriteThrowsAndLeavesTheFolderAsItWas)
{
    for (std::size_t i = 0; i < nameCases.size(); ++i) {
        const NameCase& c = nameCases[i];
        SCOPED_TRACE(c.what);
        const auto folder = caseFolder(i);
        c.prepare(folder);
        const auto before = folderContents(folder);
        const auto file = folder / "r.txt";

        const ChildOutcome child = runInChild([&] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit small{4096, 4096};
            if (setrlimit(RLIMIT_FSIZE, &small) != 0)
                return std::string("(no limit set)");
            StreamedFileWriter writer(file.string());
            std::string error = "(no error)";
            for (int piece = 0; piece < 100 && error == "(no error)"; ++piece)
                error = platformErrorOf([&] { writer.write(manyBytes(10)); });
            struct sigaction during {};
            ::sigaction(SIGXFSZ, nullptr, &during);
            if (during.sa_handler == SIG_DFL)
                error += " (SIGXFSZ not ignored while writing)";
            // A writer that failed takes nothing more, and cannot be committed.
            error += "; " + platformErrorOf([&] { writer.write("x"); });
            error += "; " + platformErrorOf([&] { writer.commit(); });
            return error;
        });
        EXPECT_TRUE(endedNormally(child.status)) << howItEnded(child.status);
        const std::string failed = cannotCreate(file);
        EXPECT_EQ(child.text, failed + "; " + failed + "; " + failed);
        EXPECT_EQ(folderContents(folder), before);
    }
}

// The writer's end puts SIGXFSZ and SIGPIPE back as they were, whichever of two writers on two
// threads goes last.
TEST_F(StreamedFileWriterTest, TheSignalsComeBackWhenTheLastWriterGoes)
{
    const ChildOutcome child = runInChild([&] {
        const auto handler = [](int signal) {
            struct sigaction now {};
            ::sigaction(signal, nullptr, &now);
            return now.sa_handler;
        };
        std::signal(SIGPIPE, SIG_DFL);
        auto first = std::make_unique<StreamedFileWriter>((dir / "a.txt").string());
        std::string seen = handler(SIGPIPE) == SIG_IGN ? "ignored" : "default";
        auto second = std::make_unique<StreamedFileWriter>((dir / "b.txt").string());
        first.reset();
        seen += handler(SIGPIPE) == SIG_IGN ? ", ignored" : ", default";
        writeFileBytes((dir / "c.txt").string(), "c");
        seen += handler(SIGPIPE) == SIG_IGN ? ", ignored" : ", default";
        second.reset();
        seen += handler(SIGPIPE) == SIG_IGN ? ", ignored" : ", default";
        return seen;
    });
    EXPECT_TRUE(endedNormally(child.status)) << howItEnded(child.status);
    EXPECT_EQ(child.text, "ignored, ignored, ignored, default");
}

TEST_F(StreamedFileWriterTest, NamesThatCannotTakeTheBytesFailAtOnceAndChangeNothing)
{
    const std::vector<std::pair<const char*, std::string>> cases{
        {"a folder", "sub"},
        {"a name with a final slash", "new/"},
        {"a file in a missing folder", "missing/new.txt"},
        {"a FIFO without a reader", "pipe"},
    };
    fs::create_directory(dir / "sub");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    const auto before = folderContents(dir);
    for (const auto& [what, written] : cases) {
        SCOPED_TRACE(what);
        const std::string name = dir.string() + "/" + written;
        EXPECT_EQ(platformErrorOf([&] { StreamedFileWriter writer(name); }), cannotCreate(name));
        EXPECT_EQ(folderContents(dir), before);
    }
}

// A FIFO takes each piece as it comes: its reader has the first before the second is written.
TEST_F(StreamedFileWriterTest, AFifoTakesEachPieceAsItComes)
{
    const auto fifo = dir / "pipe";
    OpenFifo open(fifo);
    ASSERT_TRUE(open.ready());
    StreamedFileWriter writer(fifo.string());
    const auto readSome = [&] {
        char buffer[64];
        const ssize_t n = ::read(open.readEnd, buffer, sizeof buffer);
        return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    };
    writer.write("first\r\n");
    EXPECT_EQ(readSome(), "first\r\n");
    writer.write("second\r\n");
    writer.commit();
    EXPECT_EQ(readSome(), "second\r\n");
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
}

// The folder is read-only, with the test in a child as nobody when it runs as root: the old file
// is rewritten in place at commit(), and a stop leaves it as it was.
TEST_F(StreamedFileWriterTest, AFileInAFolderThatTakesNoNewFilesKeepsItsBytesUntilCommit)
{
    const auto folder = dir / "locked";
    const auto file = folder / "r.txt";
    fs::create_directory(folder);
    const std::string old = "the old table, longer than the new one\r\n";
    writeBytes(file, old);
    lockFolder(dir, folder, file);
    const ino_t inode = statusOf(file).st_ino;

    const ChildOutcome child = runInChild([&] {
        if (!becameNobody())
            return cannotBecomeNobody;
        std::string seen;
        {
            StreamedFileWriter stopped(file.string());
            stopped.write("new ");
            stopped.write("text\r\n");
        }
        seen += readBytes(file) == old ? "kept" : "changed";
        StreamedFileWriter writer(file.string());
        writer.write("new ");
        writer.write("text\r\n");
        seen += readBytes(file) == old ? ", kept" : ", changed";
        seen += ", " + platformErrorOf([&] { writer.commit(); });
        return seen;
    });
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    if (child.text == cannotBecomeNobody)
        GTEST_SKIP() << "Running as root, which any folder lets write, and " << cannotBecomeNobody;

    EXPECT_TRUE(endedNormally(child.status)) << howItEnded(child.status);
    EXPECT_EQ(child.text, "kept, kept, (no error)");
    EXPECT_EQ(folderContents(folder), (std::map<std::string, std::string>{{"r.txt", "file: new text\r\n"}}));
    EXPECT_EQ(statusOf(file).st_ino, inode);
}

} // namespace
