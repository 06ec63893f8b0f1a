/*
 * Ends a failed run with its message on stderr and an abort, and turns raw bytes into plain ASCII
 * for such messages.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string shown(std::string_view bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string text;
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        // A backslash is escaped too, as \x5C, so it cannot pass for an escape.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            text += ch;
        } else {
            text += "\\x";
            text += hex[byte >> 4];
            text += hex[byte & 0xF];
        }
    }
    return text;
}

} // namespace fuzz
