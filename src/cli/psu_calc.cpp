#include "cli/psu_calc.h"

#include "base/version.h"
#include "calc/calculate.h"
#include "calc/run_record.h"
#include "catalogue/memory_catalogue.h"
#include "cli/arguments.h"
#include "cli/cli_host.h"
#include "cli/sweep_command.h"
#include "report/report_file.h"

namespace {

constexpr const char* stdoutFailureText = "Cannot write the report to standard output.";

int exitStatusOf(const Ending& ending)
{
    switch (ending.kind) {
    case Ending::complete:
        return exit_status::complete;
    case Ending::stopped:
        return exit_status::aborted;
    case Ending::platformError:
        break;
    }
    return exit_status::platformError;
}

// A platform error after the run's own messages: on stderr, and in the record's messages.
class PlatformErrors {
public:
    explicit PlatformErrors(std::ostream& err) : err_(err) {}

    void report(const std::string& text)
    {
        err_ << platformErrorNames.caption << ": " << text << '\n';
        shown.push_back({platformErrorNames.recordKind, text});
    }

    std::vector<RecordedMessage> shown;

private:
    std::ostream& err_;
};

// Writes `text` and flushes: false when standard output did not take it.
bool written(std::ostream& out, const std::string& text)
{
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

std::string reportText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + '\n';
    return text;
}

std::string jsonText(const RunOutcome& outcome, const CliHost& host, const PlatformErrors& errors, int status)
{
    RunRecord record = runRecord(outcome);
    if (status == exit_status::platformError)
        record.endingKind = platformErrorNames.recordKind;
    record.exitStatus = status;
    record.messages = host.messages();
    record.messages.insert(record.messages.end(), errors.shown.begin(), errors.shown.end());
    record.report = host.report();
    return jsonRecord(record) + '\n';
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
    if (arguments.help || arguments.version) {
        const std::string text =
            arguments.help ? usageText : std::string("psu-calc ") + programVersion + '\n';
        if (written(out, text))
            return exit_status::complete;
        err << "psu-calc: cannot write to standard output\n";
        return exit_status::platformError;
    }

    if (!arguments.sweeps.empty())
        return runSweepCommand(arguments, arguments.decimalSeparator.value_or(localeSeparator), executableDir,
                               out, err);

    CliHost host(arguments, arguments.decimalSeparator.value_or(localeSeparator), err);
    MemoryCatalogue catalogue(arguments.catalogue ? aliasesAt(*arguments.catalogue)
                                                  : configuredAliases(executableDir));
    const RunOutcome outcome = calculate(host, catalogue);
    PlatformErrors errors(err);
    if (outcome.ending.kind == Ending::platformError)
        errors.report(outcome.ending.message);
    int status = exitStatusOf(outcome.ending);
    const auto fail = [&](const std::string& text) {
        errors.report(text);
        status = exit_status::platformError;
    };

    const bool toStdout = arguments.output == "-";
    // A run that ended at the input check has no line to write, so it cannot fail to write one.
    if (arguments.format == OutputFormat::text && !toStdout && !host.report().empty() &&
        !written(out, reportText(host.report())))
        fail(stdoutFailureText);

    if (arguments.output) {
        std::string bytes;
        const Ending file = endingOf([&] {
            if (toStdout)
                bytes = encodeReportFile(host.report());
            else
                writeReportFile(*arguments.output, host.report());
        });
        if (file.kind == Ending::platformError)
            fail(file.message);
        else if (toStdout && !written(out, bytes))
            fail(stdoutFailureText);
    }

    if (arguments.format == OutputFormat::json) {
        const Ending record = endingOf([&] {
            if (!written(out, jsonText(outcome, host, errors, status)))
                fail(stdoutFailureText);
        });
        if (record.kind == Ending::platformError)
            fail(record.message);
    }
    return status;
}
