// psu-calc: the calculate command without the window (see --help).
#include <clocale>
#include <filesystem>
#include <iostream>
#include <langinfo.h>
#include <string>
#include <vector>

#include "calc/ending.h"
#include "cli/cli_host.h"
#include "cli/psu_calc.h"

namespace {

char localeDecimalSeparator()
{
    // Only the numeric category: one that names a missing locale would make LC_ALL fail as a whole.
    std::setlocale(LC_NUMERIC, "");
    const char* radix = nl_langinfo(RADIXCHAR);
    return radix && radix[0] == ',' && radix[1] == '\0' ? ',' : '.';
}

std::string executableDirectory(const char* argv0)
{
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        exe = std::filesystem::absolute(argv0, error);
    return exe.parent_path().string();
}

} // namespace

int main(int argc, char** argv)
{
    int status = exit_status::platformError;
    // The run classifies its own endings; this keeps anything else from ending the process unreported.
    const Ending ending = endingOf([&] {
        const std::vector<std::string> args(argv + 1, argv + argc);
        // The very file that runs, also when it was replaced since: a sweep's workers are this program.
        status = runPsuCalc(args, localeDecimalSeparator(), executableDirectory(argv[0]), std::cout,
                            std::cerr, "/proc/self/exe");
    });
    if (ending.kind == Ending::platformError) {
        std::cerr << platformErrorNames.caption << ": " << ending.message << '\n';
        return exit_status::platformError;
    }
    return status;
}
