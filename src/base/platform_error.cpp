#include "base/platform_error.h"

std::string platformErrorText(const PlatformError& error)
{
    std::string text = error.what();
    // A UTF-8 text ending in a non-ASCII character ends in a byte >= 0x80, which is greater too.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}
