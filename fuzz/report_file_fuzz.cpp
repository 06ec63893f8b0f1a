// The report file over any bytes. Read: a line per CR LF, lone CR or lone LF, each byte one character
// (ASCII as it is, the undefined 0x98 as U+FFFD). Written and read again: the same lines, but for
// U+FFFD, which the code page lacks and which comes back as '?'. The same bytes taken as lines of
// UTF-8, valid or not, and written: every line comes back, its ASCII characters kept in order.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "report/report_file.h"

namespace {

using fuzz::require;
using fuzz::shown;

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";
constexpr unsigned char undefinedByte = 0x98; // the one byte that Windows-1251 leaves undefined

// The code points of valid UTF-8, or nothing.
std::optional<std::vector<char32_t>> codePoints(std::string_view text)
{
    // An invalid lead byte, a cut-off sequence, a wrong continuation byte or a value outside
    // Unicode gives nothing for the whole text. An empty text gives an empty list.
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms,
        // and from 0xF5 on the value would exceed U+10FFFF, so these lead bytes get length 0.
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                 : 0;
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        // 0x7F >> length keeps the payload bits of the lead byte: 0x1F, 0x0F and 0x07 for lengths
        // 2, 3 and 4. The bytes D0 96 give 0x10, then 0x10 << 6 | 0x16 = 0x416.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by length: the least value that needs so many bytes. E0 80 80 passes the tests
        // above but yields 0, below 0x800, so it is refused as overlong; surrogates are refused
        // too.
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000))
            return std::nullopt;
        points.push_back(point);
        i += length;
    }
    return points;
}

// The raw bytes of each line of the file, split as decodeReportFile splits them.
std::vector<std::string_view> rawLines(std::string_view bytes)
{
    // A line end closes a line and opens none after it: "a\r\n" gives one line, "a\n\nb" three,
    // and empty bytes none.
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        lines.push_back(bytes.substr(0, end));
        if (end == bytes.size())
            break;
        // CR LF goes as one end, otherwise one byte is dropped. A CR as the last byte compares
        // unequal, since compare stops at the end of the view.
        bytes.remove_prefix(bytes.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1);
    }
    return lines;
}

// What a decoded line must look like after a round trip: each three-byte U+FFFD becomes one '?',
// so a, U+FFFD, b turns into "a?b".
std::string withQuestionMarks(std::string_view line)
{
    std::string marked;
    for (std::size_t at; (at = line.find(replacementCharacter)) != std::string_view::npos;) {
        marked += line.substr(0, at);
        marked += '?';
        line.remove_prefix(at + replacementCharacter.size());
    }
    marked += line;
    return marked;
}

// The ASCII characters of a text but '?', which stands for what the code page lacks.
std::string asciiOf(std::string_view text)
{
    // With '?' dropped on both sides of the comparison, a replaced character can add one without a
    // mismatch.
    std::string ascii;
    for (const char ch : text)
        if (static_cast<unsigned char>(ch) < 0x80 && ch != '?')
            ascii += ch;
    return ascii;
}

// Decodes, compares each character with its byte, then encodes and decodes again. Later steps
// index and dereference by what earlier ones established, so they count on require not returning
// when its condition is false.
void checkReading(const std::string& bytes)
{
    const std::vector<std::string> lines = decodeReportFile(bytes);
    const std::vector<std::string_view> raw = rawLines(bytes);
    require(lines.size() == raw.size(), [&] {
        return "read " + std::to_string(lines.size()) + " lines instead of " + std::to_string(raw.size());
    });
    bool anyUndefined = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto points = codePoints(lines[n]);
        require(points.has_value(),
                [&] { return "line " + std::to_string(n) + " is not valid UTF-8: " + shown(lines[n]); });
        require(points->size() == raw[n].size(), [&] {
            return "line " + std::to_string(n) + " has " + std::to_string(points->size()) +
                   " characters for " + std::to_string(raw[n].size()) + " bytes";
        });
        for (std::size_t k = 0; k < raw[n].size(); ++k) {
            const auto byte = static_cast<unsigned char>(raw[n][k]);
            const char32_t point = (*points)[k];
            if (byte < 0x80)
                require(point == byte, [&] { return "an ASCII byte changed in line " + std::to_string(n); });
            else if (byte == undefinedByte)
                require(point == 0xFFFD, [&] { return "0x98 is not U+FFFD in line " + std::to_string(n); });
            else
                require(point >= 0x80 && point != 0xFFFD,
                        [&] { return "byte " + std::to_string(byte) + " read as " + std::to_string(point); });
            anyUndefined = anyUndefined || byte == undefinedByte;
        }
    }

    // Starts as true so that encodeReportFile has to clear it when no character was replaced.
    bool replaced = true;
    const std::string written = encodeReportFile(lines, &replaced);
    require(replaced == anyUndefined, "the replacement was told wrongly");
    // Each line is expected to end in CR LF, whatever ended it in the input: a, 0x98, LF, b
    // becomes "a?\r\nb\r\n".
    std::string expectedBytes;
    for (const std::string_view line : raw) {
        for (const char ch : line)
            expectedBytes += static_cast<unsigned char>(ch) == undefinedByte ? '?' : ch;
        expectedBytes += "\r\n";
    }
    require(written == expectedBytes, [&] { return "written again, the bytes differ: " + shown(written); });

    const std::vector<std::string> reread = decodeReportFile(written);
    require(reread.size() == lines.size(), "read again, the number of lines differs");
    for (std::size_t n = 0; n < lines.size(); ++n)
        require(reread[n] == withQuestionMarks(lines[n]),
                [&] { return "read again, line " + std::to_string(n) + " differs"; });
}

void checkWritingAnyText(const std::string& bytes)
{
    // Only LF splits here and CR is dropped, so no line holds a line end that would divide it on
    // reading. Starting with one line, "a\n" gives "a" and an empty line, and that empty line must
    // come back as well.
    std::vector<std::string> lines(1);
    for (const char ch : bytes) {
        if (ch == '\n')
            lines.emplace_back();
        else if (ch != '\r')
            lines.back() += ch;
    }
    bool replaced = false;
    const std::vector<std::string> reread = decodeReportFile(encodeReportFile(lines, &replaced));
    require(reread.size() == lines.size(), [&] {
        return "a text of " + std::to_string(lines.size()) + " lines came back as " +
               std::to_string(reread.size());
    });
    bool allAscii = true;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        require(asciiOf(reread[n]) == asciiOf(lines[n]),
                [&] { return "line " + shown(lines[n]) + " came back as " + shown(reread[n]); });
        // asciiOf ignores '?', so a line purely of ASCII is also compared whole; there a lost or
        // added '?' would show.
        bool ascii = true;
        for (const char ch : lines[n])
            ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
        if (ascii)
            require(reread[n] == lines[n], [&] { return "an ASCII line changed: " + shown(lines[n]); });
        allAscii = allAscii && ascii;
    }
    if (allAscii)
        require(!replaced, "ASCII lines were told replaced");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkReading(bytes);
    checkWritingAnyText(bytes);
    return 0;
}
