/*
 * Throws the exceptions for a checked stop and for a text that is not a number.
 */
#include "calc/errors.h"

void abortCalculation(CalculationHost& host, const std::string& text, MessageKind kind)
{
    host.showMessage(kind, text);
    throw EAbort(kind, text);
}

void throwNotANumber(const std::string& text)
{
    throw PlatformError("'" + text + "' is not a valid floating point value");
}
