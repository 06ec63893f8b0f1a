#include "cli/psu_calc.h"

#include "calc/calculate.h"
#include "calc/errors.h"
#include "catalogue/sqlite_catalogue.h"
#include "cli/arguments.h"
#include "cli/cli_host.h"
#include "report/report_file.h"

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
    int status = exit_status::complete;
    try {
        calculate(host, catalogue);
    } catch (const EAbort&) {
        status = exit_status::aborted;
    } catch (const PlatformError& error) {
        err << "Platform error: " << platformErrorText(error) << '\n';
        status = exit_status::platformError;
    }

    for (const auto& line : host.report())
        out << line << '\n';

    if (arguments.output) {
        try {
            writeReportFile(*arguments.output, host.report());
        } catch (const PlatformError& error) {
            err << "Platform error: " << platformErrorText(error) << '\n';
            status = exit_status::platformError;
        }
    }
    return status;
}
