/*
 * Runs psu-calc inside the test process, with the test catalogue put before the caller's arguments
 * and both output streams caught as text, and splits such text into lines.
 */
#include "cli_run.h"

#include <sstream>

#include "cli/psu_calc.h"

CliRun psuCalc(std::vector<std::string> args, char localeSeparator)
{
    args.insert(args.begin(), {"--catalogue", PSU_TEST_CATALOGUE});
    std::ostringstream out, err;
    const int status = runPsuCalc(args, localeSeparator, ".", out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    // A final newline adds no empty line at the end.
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}
