/*
 * Carries the report's lines to a Windows-1251 file and back. Writing joins the lines into one
 * UTF-8 text, converts it and hands the finished bytes to the file writer; reading collects the
 * bytes up to a limit, converts them and only then splits them into lines. Both directions share
 * one iconv loop, which differs only in how many bytes a bad character takes and what is written
 * in its place.
 */
#include "report/report_file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <iconv.h>
#include <memory>
#include <unistd.h>

#include "base/platform_error.h"
#include "base/safe_file_writer.h"

namespace {

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using Converter = std::unique_ptr<void, IconvCloser>;

Converter openConverter(const char* to, const char* from)
{
    Converter cd(iconv_open(to, from));
    // iconv_open() reports failure as -1, not null, so the pointer counts as set. It is released
    // first, or the deleter would call iconv_close() on a descriptor that was never opened.
    if (cd.get() == reinterpret_cast<void*>(-1)) {
        cd.release();
        throw PlatformError("The code page Windows-1251 is not available");
    }
    return cd;
}

// The bytes of the UTF-8 character that begins at `in` (`left` bytes on): its lead byte and as many of
// the continuation bytes it asks for as follow it. A bad sequence ends before the first byte that is
// no continuation, so that the line break or the character after it is kept.
std::size_t utf8SequenceLength(const char* in, std::size_t left)
{
    const auto lead = static_cast<unsigned char>(*in);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t n = 1;
    // At least 1 is returned and at most left, so the caller moves on and stays inside the text.
    // For E2 82 followed by a line feed, three bytes are asked for but 2 returned, and the line
    // feed survives.
    while (n < length && n < left && (static_cast<unsigned char>(in[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// Converts `text`; each character that cannot be converted is skipped (`skipLength` bytes from its
// first) and `replacement` written in its place.
std::string convert(const Converter& cd, std::string text,
                    std::size_t (*skipLength)(const char*, std::size_t), const std::string& replacement,
                    bool* replaced)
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
        // Even a call that stops early has moved in and out past what it converted; that part must
        // be stored before the replacement, or the order of the text would change.
        result.append(chunk.data(), chunk.size() - outLeft);
        if (rc != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        // Left are a character without a counterpart, a bad sequence and one cut off at the end of
        // the text; in points at its first byte.
        const std::size_t skip = skipLength(in, inLeft);
        in += skip;
        inLeft -= skip;
        result += replacement;
        if (replaced)
            *replaced = true;
    }
    return result;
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
        cd, bytes, [](const char*, std::size_t) -> std::size_t { return 1; }, "\uFFFD", nullptr);

    std::vector<std::string> lines;
    std::string line;
    // Keeps a final break from adding an empty line: "a\r\n" gives one line, "a\r\nb" two, "\r\n"
    // one empty line and an empty file none.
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
    // The whole text is encoded before the writer is called, so a missing code page throws with
    // the file untouched.
    writeFileBytes(path, encodeReportFile(lines, replaced));
}

std::vector<std::string> readReportFile(const std::string& path)
{
    const std::string name = absoluteFileName(path);
    const auto fail = [&] { throw PlatformError("Cannot open file " + name); };
    std::error_code error;
    // On Linux open() for reading succeeds on a directory. An error of this query counts as "not a
    // directory" and is left for open() to meet.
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
        // Counted as the bytes arrive, so a file that grows meanwhile is stopped too. A file of
        // exactly the limit passes.
        if (bytes.size() > maxReportFileBytes) {
            ::close(fd);
            throw PlatformError("Text exceeds memo capacity");
        }
    }
    ::close(fd);
    return decodeReportFile(bytes);
}
