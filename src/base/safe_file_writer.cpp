#include "base/safe_file_writer.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "base/platform_error.h"
#include "base/whole_write.h"

namespace {

namespace fs = std::filesystem;

// Ignores a signal while it lives, so that the call that would raise it fails with an error instead:
// the file size limit gives EFBIG rather than SIGXFSZ, a FIFO whose reader has gone EPIPE rather than
// SIGPIPE. Both end the program by default. The disposition belongs to the process while a streamed
// write may last seconds on a thread of its own beside another write: the first one in sets it, the
// last one out puts back what was there before.
class IgnoredSignal {
public:
    explicit IgnoredSignal(int signal) : signal_(signal)
    {
        const std::lock_guard lock(mutex());
        Holders& holders = holdersOf(signal_);
        if (holders.count++ > 0)
            return;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(signal_, &ignore, &holders.saved);
    }
    ~IgnoredSignal()
    {
        const std::lock_guard lock(mutex());
        Holders& holders = holdersOf(signal_);
        if (--holders.count == 0)
            ::sigaction(signal_, &holders.saved, nullptr);
    }
    IgnoredSignal(const IgnoredSignal&) = delete;
    IgnoredSignal& operator=(const IgnoredSignal&) = delete;

private:
    struct Holders {
        int count = 0;
        struct sigaction saved {};
    };
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static Holders& holdersOf(int signal)
    {
        static std::map<int, Holders> all;
        return all[signal];
    }
    int signal_;
};

// A file descriptor, closed when it goes unless close() did it and told whether that succeeded.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool valid() const { return fd_ >= 0; }
    int get() const { return fd_; }
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

// The name that a class outside this file can use: whole_write.h's Descriptor is another.
using FileDescriptor = Descriptor;

bool clearNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// A device or a FIFO is the thing itself, not a file to replace: it is written as it is, without the
// fsync that a FIFO or a terminal refuses.
bool writeToDevice(const std::string& name, const std::string& bytes)
{
    // Without O_NONBLOCK, opening a FIFO that nobody reads would wait for a reader; with it, it fails
    // at once (ENXIO). The writes then block, so that a full FIFO is waited for rather than given up.
    Descriptor fd(::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    return fd.valid() && clearNonBlocking(fd.get()) && writeWhole(fd.get(), bytes) && fd.close();
}

// Rewrites the file under its own name, so that its other names (hard links) see the new text and its
// owner and permissions stay. Unlike a replacement, a failure part-way leaves it cut short: the old text
// is lost.
bool writeInPlace(const std::string& name, const std::string& bytes)
{
    Descriptor fd(::open(name.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC));
    return fd.valid() && writeWhole(fd.get(), bytes) && ::fsync(fd.get()) == 0 && fd.close();
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A file in `folder` under a short hidden name of its own, removed when it goes unless it has taken
// the name of the file it replaces.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& folder)
        : folder_(folder), name_((folder / ".psu-XXXXXX").string()), fd_(::mkstemp(name_.data())),
          created_(fd_.valid()), error_(errno)
    {
    }
    ~TemporaryFile()
    {
        if (created_ && !renamed_)
            ::unlink(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool created() const { return created_; }
    // Why it could not be created.
    int error() const { return error_; }

    bool fill(const std::string& bytes, mode_t mode)
    {
        setMode(mode);
        return add(bytes) && finish();
    }
    // The same in steps: the mode, the bytes piece by piece, and the end of writing.
    void setMode(mode_t mode)
    {
        // A file system without Unix permissions refuses fchmod; the file is good all the same.
        ::fchmod(fd_.get(), mode);
    }
    bool add(std::string_view bytes) { return writeWhole(fd_.get(), bytes); }
    bool finish() { return ::fsync(fd_.get()) == 0 && fd_.close(); }

    // The folder is synced after the rename, or the new name may not survive a power cut.
    bool replace(const fs::path& file)
    {
        Descriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder.valid() || ::rename(name_.c_str(), file.c_str()) != 0)
            return false;
        renamed_ = true;
        return ::fsync(folder.get()) == 0 && folder.close();
    }

private:
    fs::path folder_;
    std::string name_;
    Descriptor fd_;
    bool created_;
    int error_;
    bool renamed_ = false;
};

// The folder may not take new files while a file in it may still be written.
bool folderRefusesNewFiles(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// Writes a temporary file beside `file` that takes its name only when complete, so that a failure
// leaves the old file whole. `oldMode` is the old file's permission bits, none for a new file.
bool writeRegularFile(const fs::path& file, std::optional<mode_t> oldMode, const std::string& bytes)
{
    TemporaryFile temporary(file.parent_path());
    if (!temporary.created())
        return oldMode && folderRefusesNewFiles(temporary.error()) && writeInPlace(file, bytes);
    return temporary.fill(bytes, oldMode.value_or(newFileMode())) && temporary.replace(file);
}

// As many links in a row as the kernel follows.
constexpr int maxLinksFollowed = 40;

// The name that `name` leads to through symbolic links in its last part, whether or not a file has it;
// none for a loop of links or a name that cannot be looked at. A text of a link is relative to the
// link's folder.
std::optional<fs::path> nameLinksLeadTo(fs::path name)
{
    for (int followed = 0; followed <= maxLinksFollowed; ++followed) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(name, error);
        if (status.type() == fs::file_type::not_found)
            return name;
        if (error)
            return std::nullopt;
        if (!fs::is_symlink(status))
            return name;
        const fs::path text = fs::read_symlink(name, error);
        if (error)
            return std::nullopt;
        name = name.parent_path() / text;
    }
    return std::nullopt;
}

bool isFile(const fs::path& name, const struct stat& file)
{
    struct stat other {};
    return ::stat(name.c_str(), &other) == 0 && other.st_dev == file.st_dev && other.st_ino == file.st_ino;
}

// How a name takes its bytes.
enum class Way {
    replacement, // a temporary file beside it takes its name
    inPlace,     // rewritten under its own name
    device,      // a device or a FIFO, written as it is
};

struct Target {
    Way way;
    fs::path file;                 // the name written, links followed for a replacement
    std::optional<mode_t> oldMode; // of the file a replacement replaces: none for a new file
};

// None for a name that can take no bytes: empty, ending in "/", a folder, a loop of links, or one that
// cannot be looked at.
std::optional<Target> targetOf(const std::string& name)
{
    if (name.empty() || name.back() == '/')
        return std::nullopt;
    struct stat existing {};
    if (::stat(name.c_str(), &existing) != 0) {
        if (errno != ENOENT)
            return std::nullopt;
        const auto file = nameLinksLeadTo(name);
        if (!file)
            return std::nullopt;
        return Target{Way::replacement, *file, std::nullopt};
    }
    if (S_ISDIR(existing.st_mode))
        return std::nullopt;
    if (!S_ISREG(existing.st_mode))
        return Target{Way::device, name, std::nullopt};
    // A replacement would take the name away from the other links.
    if (existing.st_nlink > 1)
        return Target{Way::inPlace, name, std::nullopt};
    const auto file = nameLinksLeadTo(name);
    // A link in /proc to an open file may give a text that names no file ("NAME (deleted)") or another.
    if (!file || !isFile(*file, existing))
        return Target{Way::inPlace, name, std::nullopt};
    return Target{Way::replacement, *file, existing.st_mode & 07777};
}

bool writeFile(const std::string& name, const std::string& bytes)
{
    const std::optional<Target> target = targetOf(name);
    if (!target)
        return false;
    switch (target->way) {
    case Way::replacement:
        return writeRegularFile(target->file, target->oldMode, bytes);
    case Way::inPlace:
        return writeInPlace(target->file, bytes);
    case Way::device:
        return writeToDevice(target->file, bytes);
    }
    return false;
}

// Where a streamed write that goes in place keeps its bytes until they are whole: a file of the
// temporary folder without a name, which goes when its descriptor does.
int spoolFile()
{
    std::error_code ignored;
    std::string name = (fs::temp_directory_path(ignored) / "psu-spool-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd >= 0)
        ::unlink(name.c_str());
    return fd;
}

// Copies what `from` holds from its start to `to` a block at a time.
bool copyWhole(int from, int to)
{
    std::string block(1 << 20, '\0');
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(from, block.data(), block.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!writeWhole(to, std::string_view(block.data(), static_cast<std::size_t>(n))))
            return false;
        at += n;
    }
}

} // namespace

// Where the pieces of one streamed write go until commit().
struct StreamedFileWriter::Stream {
    IgnoredSignal sizeLimit{SIGXFSZ};
    IgnoredSignal readerGone{SIGPIPE};
    Way way = Way::replacement;
    fs::path file;
    std::unique_ptr<TemporaryFile> temporary; // a replacement
    std::optional<FileDescriptor> out;        // a device, or the file rewritten in place
    std::optional<FileDescriptor> spool;      // in place: the bytes until they are whole
    bool failed = false;

    // False when the name cannot take the bytes.
    bool open(const std::string& name)
    {
        const std::optional<Target> target = targetOf(name);
        if (!target)
            return false;
        way = target->way;
        file = target->file;
        if (way == Way::replacement) {
            temporary = std::make_unique<TemporaryFile>(file.parent_path());
            if (temporary->created()) {
                temporary->setMode(target->oldMode.value_or(newFileMode()));
                return true;
            }
            // As writeRegularFile: an old file in a folder that takes no new files is rewritten in place.
            if (!target->oldMode || !folderRefusesNewFiles(temporary->error()))
                return false;
            temporary.reset();
            way = Way::inPlace;
        }
        if (way == Way::device) {
            // As writeToDevice: a FIFO without a reader fails at once, a full one is waited for.
            out.emplace(::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            return out->valid() && clearNonBlocking(out->get());
        }
        // Opened now, so that a file that cannot be written fails at once, but cut only when the bytes
        // are whole: until then the old text stays.
        out.emplace(::open(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
        spool.emplace(spoolFile());
        return out->valid() && spool->valid();
    }

    bool add(std::string_view bytes)
    {
        switch (way) {
        case Way::replacement:
            return temporary->add(bytes);
        case Way::inPlace:
            return writeWhole(spool->get(), bytes);
        case Way::device:
            return writeWhole(out->get(), bytes);
        }
        return false;
    }

    bool finish()
    {
        switch (way) {
        case Way::replacement:
            return temporary->finish() && temporary->replace(file);
        case Way::inPlace:
            return ::ftruncate(out->get(), 0) == 0 && copyWhole(spool->get(), out->get()) &&
                   ::fsync(out->get()) == 0 && out->close();
        case Way::device:
            return out->close();
        }
        return false;
    }
};

StreamedFileWriter::StreamedFileWriter(const std::string& path)
    : target_(absoluteFileName(path)), stream_(std::make_unique<Stream>())
{
    if (!stream_->open(target_))
        throw PlatformError("Cannot create file " + target_);
}

StreamedFileWriter::~StreamedFileWriter() = default;

void StreamedFileWriter::write(std::string_view bytes)
{
    if (!stream_ || stream_->failed || !stream_->add(bytes)) {
        if (stream_)
            stream_->failed = true;
        throw PlatformError("Cannot create file " + target_);
    }
}

void StreamedFileWriter::commit()
{
    const bool done = stream_ && !stream_->failed && stream_->finish();
    stream_.reset();
    if (!done)
        throw PlatformError("Cannot create file " + target_);
}

std::string absoluteFileName(const std::string& path)
{
    std::error_code ignored;
    // An empty name is the working folder, which is no file: the message still names something.
    const auto absolute =
        path.empty() ? std::filesystem::current_path(ignored) : std::filesystem::absolute(path, ignored);
    return absolute.empty() ? path : absolute.lexically_normal().string();
}

void writeFileBytes(const std::string& path, const std::string& bytes)
{
    const std::string target = absoluteFileName(path);
    const IgnoredSignal sizeLimit(SIGXFSZ);
    const IgnoredSignal readerGone(SIGPIPE);
    if (!writeFile(target, bytes))
        throw PlatformError("Cannot create file " + target);
}
