#include "cli/psu_calc.h"

#include <iostream>
#include <unistd.h>

#include "base/safe_file_writer.h"
#include "base/version.h"
#include "calc/calculate.h"
#include "calc/run_record.h"
#include "catalogue/memory_catalogue.h"
#include "cli/arguments.h"
#include "cli/check_progress.h"
#include "cli/cli_host.h"
#include "cli/sweep_command.h"
#include "report/report_file.h"
#include "simulation/simulation_lines.h"
#include "sweep/sweep_processes.h"

namespace {

constexpr const char* stdoutFailureText = "Cannot write the report to standard output.";
constexpr const char* netlistStdoutFailureText = "Cannot write the netlist to standard output.";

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

// The simulated figures of a complete design and the turns that give its Uo.
struct Simulated {
    SimulatedFigures figures;
    TurnsCorrection correction;
};

std::vector<RecordedNumber> simulationNumbers(const Simulated& s)
{
    const SimulatedFigures& f = s.figures;
    std::vector<RecordedNumber> numbers;
    for (const FigureField& field : figureFields())
        if (!field.recordName.empty())
            numbers.push_back({field.recordName, figureValue(field, f), field.recordUnit});
    if (s.correction.found())
        for (const CorrectionField& field : correctionFields())
            numbers.push_back({field.recordName, field.value(s.correction), field.recordUnit});
    return numbers;
}

std::string jsonText(const RunOutcome& outcome, const CliHost& host, const PlatformErrors& errors, int status,
                     const std::optional<Simulated>& simulated)
{
    RunRecord record = runRecord(outcome);
    if (simulated)
        record.simulation = simulationNumbers(*simulated);
    if (status == exit_status::platformError)
        record.endingKind = platformErrorNames.recordKind;
    record.exitStatus = status;
    record.messages = host.messages();
    record.messages.insert(record.messages.end(), errors.shown.begin(), errors.shown.end());
    record.report = host.report();
    return jsonRecord(record) + '\n';
}

} // namespace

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

int runPsuCalc(const std::vector<std::string>& args, char localeSeparator, const std::string& executableDir,
               std::ostream& out, std::ostream& err, const std::string& workerProgram)
{
    // Only a coordinator's socket makes a worker: typed by hand, the argument is unknown.
    if (!args.empty() && args.front() == sweepWorkerArgument && startedAsSweepWorker())
        return runSweepWorker({args.begin() + 1, args.end()}, localeSeparator);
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
        return runSweepCommand(arguments, args, arguments.decimalSeparator.value_or(localeSeparator),
                               executableDir, workerProgram, out, err);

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

    std::optional<Simulated> simulated;
    if (arguments.simulate && outcome.ending.kind != Ending::complete)
        host.showMessage(MessageKind::information, notSimulatedText);
    if (arguments.netlist && outcome.ending.kind != Ending::complete)
        host.showMessage(MessageKind::information, netlistNotWrittenText);
    // On standard output the netlist takes the place of the report lines.
    const bool netlistToStdout = arguments.netlist == "-";
    if (arguments.netlist && outcome.ending.kind == Ending::complete) {
        std::string netlist;
        const Ending saved = endingOf([&] {
            netlist = designNetlist(outcome.design);
            if (!netlistToStdout)
                writeFileBytes(*arguments.netlist, netlist);
        });
        if (saved.kind == Ending::platformError)
            fail(saved.message);
        else if (netlistToStdout && !written(out, netlist))
            fail(netlistStdoutFailureText);
    }
    if (arguments.simulate && outcome.ending.kind == Ending::complete) {
        CheckProgressLine progress(err, &err == &std::cerr && ::isatty(STDERR_FILENO));
        const Ending run = endingOf([&] {
            CheckBudget budget(designCheckLimit, [&progress](const CheckProgress& p) { progress.show(p); });
            const DesignCheck check = checkDesign(outcome.design, budget);
            simulated = Simulated{check.asDesigned.figures, check.correction};
        });
        progress.clear();
        if (run.kind == Ending::platformError)
            fail(run.message);
    }

    const bool toStdout = arguments.output == "-";
    // A run that ended at the input check has no line to write, so it cannot fail to write one.
    if (arguments.format == OutputFormat::text && !toStdout && !netlistToStdout && !host.report().empty()) {
        std::string text = reportText(host.report());
        if (simulated)
            text += '\n' + reportText(simulationLines(simulated->figures, simulated->correction,
                                                      host.decimalSeparator()));
        if (!written(out, text))
            fail(stdoutFailureText);
    }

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
            if (!written(out, jsonText(outcome, host, errors, status, simulated)))
                fail(stdoutFailureText);
        });
        if (record.kind == Ending::platformError)
            fail(record.message);
    }
    return status;
}
