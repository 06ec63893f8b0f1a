#include "calc/errors.h"

std::string platformErrorText(const PlatformError& error)
{
    std::string text = error.what();
    // A UTF-8 text ending in a non-ASCII character ends in a byte >= 0x80, which is greater too.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}

void abortCalculation(CalculationHost& host, const std::string& text, MessageKind kind)
{
    host.showMessage(kind, text);
    throw EAbort();
}

void throwNotANumber(const std::string& text)
{
    throw PlatformError("'" + text + "' is not a valid floating point value");
}
