// The error that every layer may raise: a failure that the calculation does not check itself (a text
// that is not a number, a catalogue that cannot be read, a floating-point fault, a file that cannot be
// written). A host shows platformErrorText(e) in its standard error box.
#pragma once

#include <stdexcept>
#include <string>

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message as the error box shows it: a full stop is added when the last character's code is
// greater than that of the full stop (a letter, a digit).
std::string platformErrorText(const PlatformError& error);
