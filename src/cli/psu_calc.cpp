#include "cli/psu_calc.h"

#include "calc/calculate.h"
#include "catalogue/sqlite_catalogue.h"
#include "cli/arguments.h"
#include "cli/cli_host.h"
#include "report/report_file.h"

namespace {

void reportPlatformError(std::ostream& err, const Ending& ending)
{
    err << "Platform error: " << ending.message << '\n';
}

} // namespace

int runPsuCalc(const std::vector<std::string>& args, char localeSeparator, const std::string& executableDir,
               std::ostream& out, std::ostream& err)
{
    Arguments arguments;
    try {
        arguments = parseArguments(args);
    } catch (const UsageError& error) {
        err << "psu-calc: " << error.what() << "\nTry 'psu-calc --help'.\n";
        return exit_status::usage;
    }
    if (arguments.help) {
        out << usageText;
        return exit_status::complete;
    }

    CliHost host(arguments, arguments.decimalSeparator.value_or(localeSeparator), err);
    SqliteCatalogue catalogue(arguments.catalogue ? aliasesAt(*arguments.catalogue)
                                                  : configuredAliases(executableDir));
    const Ending ending = calculate(host, catalogue).ending;
    int status = exit_status::complete;
    if (ending.kind == Ending::stopped)
        status = exit_status::aborted;
    if (ending.kind == Ending::platformError) {
        reportPlatformError(err, ending);
        status = exit_status::platformError;
    }

    for (const auto& line : host.report())
        out << line << '\n';

    if (arguments.output) {
        const Ending written = endingOf([&] { writeReportFile(*arguments.output, host.report()); });
        if (written.kind == Ending::platformError) {
            reportPlatformError(err, written);
            status = exit_status::platformError;
        }
    }
    return status;
}
