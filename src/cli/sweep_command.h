// psu-calc --sweep: the designs of the sweep on every core, their rows on standard output in input
// order (a CSV table with its header, or one JSON record per line), a progress bar on standard error
// when that is a terminal, and Ctrl+C or SIGTERM stopping the sweep after whole rows.
#pragma once

#include <ostream>
#include <string>

#include "cli/arguments.h"

// The exit status of a sweep that Ctrl+C or SIGTERM stopped: 128 + SIGINT or SIGTERM, as a shell
// reports it.
inline constexpr int interruptedStatus = 130;
inline constexpr int terminatedStatus = 143;

int runSweepCommand(const Arguments& arguments, char decimalSeparator, const std::string& executableDir,
                    std::ostream& out, std::ostream& err);
