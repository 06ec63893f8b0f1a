// How a command of a window ended, told apart in one place for every host: the GUI's command
// handlers, psu-calc and the tests.
#pragma once

#include <functional>
#include <string>

#include "calc/calculation_host.h"

struct Ending {
    enum Kind {
        complete,      // ran to its end
        stopped,       // abortCalculation: its message has been shown
        platformError, // to be shown in the host's standard error box
    };
    Kind kind = complete;
    MessageKind messageKind = MessageKind::stop; // of a stop: an input error or a stop
    // A stop's message, or the platform error's text with the full-stop rule. Any other exception
    // counts as a platform error with its own text.
    std::string message;
};

// Runs `command` and tells how it ended; no exception leaves it.
Ending endingOf(const std::function<void()>& command);
