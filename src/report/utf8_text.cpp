#include "report/utf8_text.h"

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence at the start of `text` (not empty), or 0 with `bad` the
// length of the part that must be replaced (at least 1): the bytes of Table 3-7 of the standard.
std::size_t sequenceLength(std::string_view text, std::size_t& bad)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        bad = 1;
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const bool fits =
            i < text.size() && byte(i) >= (i == 1 ? low : 0x80) && byte(i) <= (i == 1 ? high : 0xBF);
        if (!fits) {
            bad = i;
            return 0;
        }
    }
    return length;
}

} // namespace

std::string validUtf8(std::string_view text)
{
    std::string out;
    std::size_t copied = 0; // bytes of `text` that are in `out`
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t bad = 0;
        if (const std::size_t length = sequenceLength(text.substr(i), bad)) {
            i += length;
            continue;
        }
        if (out.empty())
            out.reserve(text.size() + 2 * replacement.size());
        out.append(text.substr(copied, i - copied)).append(replacement);
        i += bad;
        copied = i;
    }
    if (copied == 0)
        return std::string(text);
    return out.append(text.substr(copied));
}

bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        std::size_t bad = 0;
        const std::size_t length = sequenceLength(text.substr(i), bad);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}
