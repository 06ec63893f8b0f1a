#include "report/report_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <memory>

#include "calc/errors.h"

namespace {

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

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

} // namespace

std::string encodeReportFile(const std::vector<std::string>& lines, bool* replaced)
{
    std::unique_ptr<void, IconvCloser> cd(iconv_open("CP1251", "UTF-8"));
    if (cd.get() == reinterpret_cast<void*>(-1))
        throw PlatformError("The code page Windows-1251 is not available");
    if (replaced)
        *replaced = false;

    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    std::string bytes;
    bytes.reserve(text.size());
    char* in = text.data();
    std::size_t inLeft = text.size();
    std::string chunk(256, '\0');
    while (inLeft > 0) {
        char* out = chunk.data();
        std::size_t outLeft = chunk.size();
        const std::size_t rc = iconv(static_cast<iconv_t>(cd.get()), &in, &inLeft, &out, &outLeft);
        bytes.append(chunk.data(), chunk.size() - outLeft);
        if (rc != static_cast<std::size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // Not representable, or not valid UTF-8: one "?" for the character.
        const std::size_t skip = std::min(inLeft, utf8SequenceLength(static_cast<unsigned char>(*in)));
        in += skip;
        inLeft -= skip;
        bytes += '?';
        if (replaced)
            *replaced = true;
    }
    return bytes;
}

void writeReportFile(const std::string& path, const std::vector<std::string>& lines)
{
    const std::string bytes = encodeReportFile(lines);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file)
        file.close();
    if (!file) {
        std::error_code ignored;
        throw PlatformError("Cannot create file " + std::filesystem::absolute(path, ignored).string());
    }
}
