// How a command ends early. EAbort is the silent end: the message has been shown already, and the
// host's handler does nothing more. PlatformError (base/platform_error.h) is an error the calculation
// does not check itself; the host shows platformErrorText(e) in its standard error box.
#pragma once

#include <stdexcept>
#include <string>

#include "base/platform_error.h"
#include "calc/calculation_host.h"

// Carries the message that was shown, so that a caller can tell how the run ended.
class EAbort : public std::exception {
public:
    EAbort() = default;
    EAbort(MessageKind kind, std::string message) : kind_(kind), message_(std::move(message)) {}
    const char* what() const noexcept override { return "Operation aborted"; }
    MessageKind kind() const { return kind_; }
    const std::string& message() const { return message_; }

private:
    MessageKind kind_ = MessageKind::stop;
    std::string message_;
};

// Shows the message through the host, then ends the running command silently.
[[noreturn]] void abortCalculation(CalculationHost& host, const std::string& text, MessageKind kind);

// "'TEXT' is not a valid floating point value"
[[noreturn]] void throwNotANumber(const std::string& text);
