// How a command ends early. EAbort is the silent end: the message has been shown already, and the
// host's handler does nothing more. PlatformError is an error the calculation does not check itself
// (a text that is not a number, a catalogue that cannot be read, a floating-point fault); the host
// shows platformErrorText(e) in its standard error box.
#pragma once

#include <stdexcept>
#include <string>

#include "calc/calculation_host.h"

class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message as the error box shows it: a full stop is added when the last character's code is
// greater than that of the full stop (a letter, a digit).
std::string platformErrorText(const PlatformError& error);

// Shows the message through the host, then ends the running command silently.
[[noreturn]] void abortCalculation(CalculationHost& host, const std::string& text, MessageKind kind);

// "'TEXT' is not a valid floating point value"
[[noreturn]] void throwNotANumber(const std::string& text);
