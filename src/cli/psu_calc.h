// psu-calc as a function, so that tests run it in-process.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "calc/ending.h"

namespace exit_status {
inline constexpr int complete = 0;
inline constexpr int aborted = 1;
inline constexpr int usage = 2;
inline constexpr int platformError = 3;
} // namespace exit_status

// Why --netlist wrote nothing: only a complete design has a circuit.
inline constexpr const char* netlistNotWrittenText =
    "Схема SPICE записывается только для законченного расчета.";

// The status of a run that ended so: complete 0, stopped 1, platform error 3.
int exitStatusOf(const Ending& ending);

// `localeSeparator` is the decimal separator when --decimal-separator is absent; `executableDir`
// finds the bundled catalogue; `workerProgram` is psu-calc's own executable, whose processes do a
// simulated sweep's designs (empty: the sweep does them in this process).
int runPsuCalc(const std::vector<std::string>& args, char localeSeparator, const std::string& executableDir,
               std::ostream& out, std::ostream& err, const std::string& workerProgram = {});
