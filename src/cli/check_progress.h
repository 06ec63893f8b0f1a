// The progress of a design's simulated check on the terminal, once it has taken a second: the run
// and the share of it done, and the time so far, on one line of standard error that is redrawn and
// wiped at the end. Nothing when standard error is not a terminal.
#pragma once

#include <chrono>
#include <mutex>
#include <ostream>

#include "simulation/simulation.h"

class CheckProgressLine {
public:
    // `terminal`: whether `err` is a terminal, on which the line can be redrawn.
    CheckProgressLine(std::ostream& err, bool terminal);

    // From the checking thread and from ngspice's: one at a time.
    void show(const CheckProgress& progress);
    void clear();

private:
    std::ostream& err_;
    const bool terminal_;
    std::mutex mutex_;
    bool drawn_ = false;
    std::chrono::steady_clock::duration lastDrawn_{};
};
