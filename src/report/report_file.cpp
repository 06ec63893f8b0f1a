#include "report/report_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <iconv.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "base/platform_error.h"

namespace {

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using Converter = std::unique_ptr<void, IconvCloser>;

Converter openConverter(const char* to, const char* from)
{
    Converter cd(iconv_open(to, from));
    if (cd.get() == reinterpret_cast<void*>(-1)) {
        cd.release();
        throw PlatformError("The code page Windows-1251 is not available");
    }
    return cd;
}

std::size_t utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Converts `text`; each character that cannot be converted is skipped (`skipLength` of its first
// byte) and `replacement` written in its place.
std::string convert(const Converter& cd, std::string text, std::size_t (*skipLength)(unsigned char),
                    const std::string& replacement, bool* replaced)
{
    std::string result;
    result.reserve(text.size() * 2);
    char* in = text.data();
    std::size_t inLeft = text.size();
    std::string chunk(4096, '\0');
    while (inLeft > 0) {
        char* out = chunk.data();
        std::size_t outLeft = chunk.size();
        const std::size_t rc = iconv(static_cast<iconv_t>(cd.get()), &in, &inLeft, &out, &outLeft);
        result.append(chunk.data(), chunk.size() - outLeft);
        if (rc != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        const std::size_t skip = std::min(inLeft, skipLength(static_cast<unsigned char>(*in)));
        in += skip;
        inLeft -= skip;
        result += replacement;
        if (replaced)
            *replaced = true;
    }
    return result;
}

std::string absoluteName(const std::string& path)
{
    std::error_code ignored;
    // An empty name is the working folder, which is no file: the message still names something.
    const auto absolute =
        path.empty() ? std::filesystem::current_path(ignored) : std::filesystem::absolute(path, ignored);
    return absolute.empty() ? path : absolute.lexically_normal().string();
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string encodeReportFile(const std::vector<std::string>& lines, bool* replaced)
{
    if (replaced)
        *replaced = false;
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    const Converter cd = openConverter("CP1251", "UTF-8");
    return convert(cd, std::move(text), utf8SequenceLength, "?", replaced);
}

std::vector<std::string> decodeReportFile(const std::string& bytes)
{
    const Converter cd = openConverter("UTF-8", "CP1251");
    const std::string text = convert(
        cd, bytes, [](unsigned char) -> std::size_t { return 1; }, "\uFFFD", nullptr);

    std::vector<std::string> lines;
    std::string line;
    bool open = false; // a line has begun after the last break
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            open = false;
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += ch;
            open = true;
        }
    }
    if (open)
        lines.push_back(std::move(line));
    return lines;
}

void writeReportFile(const std::string& path, const std::vector<std::string>& lines, bool* replaced)
{
    const std::string bytes = encodeReportFile(lines, replaced);
    const std::string target = absoluteName(path);
    const auto fail = [&] { throw PlatformError("Cannot create file " + target); };

    std::error_code error;
    if (std::filesystem::is_directory(target, error))
        fail();
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        fail();
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Keep the old file's permissions where there is one; a new file gets the usual 0666 & ~umask.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    if (::close(fd) != 0 || !written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        fail();
    }
}

std::vector<std::string> readReportFile(const std::string& path)
{
    const std::string name = absoluteName(path);
    const auto fail = [&] { throw PlatformError("Cannot open file " + name); };
    std::error_code error;
    if (std::filesystem::is_directory(name, error))
        fail();
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail();
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            fail();
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > maxReportFileBytes) {
            ::close(fd);
            throw PlatformError("Text exceeds memo capacity");
        }
    }
    ::close(fd);
    return decodeReportFile(bytes);
}
