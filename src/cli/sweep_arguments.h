// psu-calc's arguments of a sweep: --sweep and --threads as they are read, and what a sweep does
// not take.
#pragma once

#include <string>

#include "cli/arguments.h"

// A --sweep value (sweep/sweep_plan.h); UsageError with the reason.
SweepAxis parseSweepFlag(const std::string& value);

// A --threads value: 1...1024.
unsigned parseThreads(const std::string& value);

// After all flags are read. With --sweep: csv unless --format says json; --format text, the answers
// of dialogs (--core, --wire1, --wire2), a manual search, --output, a flag that a --sweep also sets
// (--uo with uo=..., --step with step=..., --core-kind with core-kind=...), a setting swept twice, or
// too many designs are usage errors. Without it, --format csv and --threads are.
void checkSweepArguments(Arguments& parsed);
