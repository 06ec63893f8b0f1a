// psu-calc as a function, so that tests run it in-process.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace exit_status {
inline constexpr int complete = 0;
inline constexpr int aborted = 1;
inline constexpr int usage = 2;
inline constexpr int platformError = 3;
} // namespace exit_status

// `localeSeparator` is the decimal separator when --decimal-separator is absent; `executableDir`
// finds the bundled catalogue.
int runPsuCalc(const std::vector<std::string>& args, char localeSeparator, const std::string& executableDir,
               std::ostream& out, std::ostream& err);
