/*
 * Runs the whole command, from the argument list to an exit status. A worker start, a usage error,
 * --help, --version and a sweep each return early; what remains is a single calculation. Its
 * outcome feeds the optional physical check, whose result then feeds the netlists, the text report
 * and the JSON record. Every output step runs even if an earlier one failed: failures are
 * collected in PlatformErrors and turn the status into a platform error. The JSON record comes
 * last because it reports that status and those messages.
 */
#include "cli/psu_calc.h"

#include <iostream>
#include <unistd.h>

#include "base/safe_file_writer.h"
#include "base/version.h"
#include "calc/calculate.h"
#include "calc/run_record.h"
#include "catalogue/sqlite_catalogue.h"
#include "cli/arguments.h"
#include "cli/check_progress.h"
#include "cli/cli_host.h"
#include "cli/design_arguments.h"
#include "cli/sweep_command.h"
#include "report/report_file.h"
#include "simulation/check_fields.h"
#include "simulation/check_netlist.h"
#include "simulation/rating_fields.h"
#include "simulation/section_language.h"
#include "simulation/simulation_lines.h"
#include "sweep/sweep_processes.h"

namespace {

constexpr const char* stdoutFailureText = "Cannot write the report to standard output.";
constexpr const char* netlistStdoutFailureText = "Cannot write the netlist to standard output.";

// A platform error after the run's own messages: on stderr, and in the record's messages.
class PlatformErrors {
public:
    explicit PlatformErrors(std::ostream& err) : err_(err) {}

    // Goes to the stream at once and into the list as well, because the record is built only at
    // the end of the run.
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
    // Output may sit in a buffer, so a failure such as a full disk can surface only at the flush;
    // testing the stream before it could miss that.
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

std::vector<RecordedNumber> figureNumbers(const SimulatedFigures& f)
{
    std::vector<RecordedNumber> numbers;
    // A figure without a record name has no place in the record and is skipped.
    for (const FigureField& field : figureFields())
        if (!field.recordName.empty())
            numbers.push_back({field.recordName, figureValue(field, f), field.recordUnit});
    return numbers;
}

std::vector<RecordedNumber> fieldNumbers(std::span<const CheckField> fields, const CheckedDesign& design)
{
    std::vector<RecordedNumber> numbers;
    for (const CheckField& field : fields)
        numbers.push_back({field.recordName, field.value(design), field.recordUnit});
    return numbers;
}

// "simulation": the method's design in the physical circuit, with the corrected turns and output.
std::vector<RecordedNumber> simulationNumbers(const DesignState& method, const PhysicalCheck& check)
{
    std::vector<RecordedNumber> numbers = figureNumbers(check.method.supply.figures);
    const std::vector<RecordedNumber> physical = fieldNumbers(physicalFields(), {method, check.method});
    numbers.insert(numbers.end(), physical.begin(), physical.end());
    // The corrected figures are added only for a complete correction, so a reader of the record
    // must expect them to be absent.
    if (check.corrected.complete) {
        numbers.push_back({"correctedSecondaryTurns", check.corrected.design.ws2, ""});
        numbers.push_back(
            {"correctedOutputVoltageMean", check.corrected.run.supply.figures.outputVoltageMean, "V"});
    }
    return numbers;
}

RecordedCorrection correctionRecord(const PhysicalCheck& check, ReportLanguage language)
{
    const CorrectedDesign& c = check.corrected;
    // The completeness, the reason and the Marka are recorded in either case; the number lists
    // stay empty unless the correction is complete.
    RecordedCorrection record{c.complete, sentenceText(c.reason, language), c.design.Marka, {}, {}};
    if (c.complete) {
        const CheckedDesign corrected{c.design, c.run};
        record.numbers = fieldNumbers(correctedFields(), corrected);
        const std::vector<RecordedNumber> physical = fieldNumbers(physicalFields(), corrected);
        record.numbers.insert(record.numbers.end(), physical.begin(), physical.end());
        record.simulation = figureNumbers(c.run.supply.figures);
    }
    return record;
}

// The physical check of a complete design.
struct Checked {
    // A reference into the run's outcome, which must therefore outlive this object and its copies.
    const DesignState& method;
    PhysicalCheck check;
    std::optional<PartRatings> ratings; // of a corrected design, with --simulate
};

std::vector<RecordedNumber> ratingNumbers(const PartRatings& ratings)
{
    std::vector<RecordedNumber> numbers;
    // A rating that yields no value is left out rather than recorded as zero.
    for (const RatingField& field : ratingFields())
        if (const std::optional<double> value = field.value(ratings))
            numbers.push_back({field.recordName, *value, field.recordUnit});
    return numbers;
}

std::string jsonText(const RunOutcome& outcome, const CliHost& host, const PlatformErrors& errors, int status,
                     const std::optional<Checked>& checked)
{
    RunRecord record = runRecord(outcome);
    if (checked) {
        record.simulation = simulationNumbers(checked->method, checked->check);
        record.correctedDesign = correctionRecord(checked->check, host.language());
        if (checked->ratings)
            record.ratings = ratingNumbers(*checked->ratings);
    }
    // A calculation may have completed and a later output still have failed. The ending kind then
    // follows the status, so the two do not contradict each other in the record.
    if (status == exit_status::platformError)
        record.endingKind = platformErrorNames.recordKind;
    record.exitStatus = status;
    record.messages = host.messages();
    // The platform errors are placed after all of the host's messages, whatever the order in which
    // they arose.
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
        // Leaves the switch for the return below, which also covers a kind that no case names.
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
    std::optional<DesignFile> savedDesign;
    // DesignFileUsageError derives from UsageError, so its handler has to stand first; the other
    // way round the base would catch both and add the hint about --help.
    try {
        arguments = parseArguments(args);
        const char separator = arguments.decimalSeparator.value_or(localeSeparator);
        // Called only for its check; the result is dropped. CliHost makes the same call with the
        // same separator outside this try block, so a voltage text that is not a number has to be
        // caught here to become a usage error.
        mainsSupplyOf(arguments, separator);
        // The design is built and checked before any calculation, so one that a file cannot keep
        // is refused at once. It is written only near the end.
        if (arguments.saveDesign) {
            savedDesign = designOfArguments(arguments, separator);
            if (const std::optional<std::string> problem = designFileProblem(*savedDesign))
                throw UsageError("--save-design: a design file cannot keep this design: " + *problem);
        }
    } catch (const DesignFileUsageError& error) {
        // The file is at fault, not the flags: --help would not help.
        err << "psu-calc: " << error.what() << '\n';
        return exit_status::usage;
    } catch (const UsageError& error) {
        err << "psu-calc: " << error.what() << "\nTry 'psu-calc --help'.\n";
        return exit_status::usage;
    } catch (const DesignFileUnreadable& error) {
        err << platformErrorNames.caption << ": " << platformErrorText(error) << '\n';
        return exit_status::platformError;
    }
    if (arguments.help || arguments.version) {
        // With both options set, the help text is printed.
        const std::string text =
            arguments.help ? usageText : std::string("psu-calc ") + programVersion + '\n';
        if (written(out, text))
            return exit_status::complete;
        err << "psu-calc: cannot write to standard output\n";
        return exit_status::platformError;
    }

    if (!arguments.sweeps.empty()) {
        // The workers set up the design from flags, not from the file, which may change meanwhile.
        std::vector<std::string> sweepArgs =
            arguments.design ? sweepDesignFlags(arguments) : std::vector<std::string>();
        // The design's flags go in front and the user's own arguments follow unchanged; without
        // --design the latter are the whole list.
        sweepArgs.insert(sweepArgs.end(), args.begin(), args.end());
        return runSweepCommand(arguments, sweepArgs, arguments.decimalSeparator.value_or(localeSeparator),
                               executableDir, workerProgram, out, err);
    }

    CliHost host(arguments, arguments.decimalSeparator.value_or(localeSeparator), err);
    // One calculation asks for a few rows: reading whole tables into memory pays off over many (a sweep).
    SqliteCatalogue catalogue(arguments.catalogue ? aliasesAt(*arguments.catalogue)
                                                  : configuredAliases(executableDir));
    const RunOutcome outcome = calculate(host, catalogue);
    PlatformErrors errors(err);
    if (outcome.ending.kind == Ending::platformError)
        errors.report(outcome.ending.message);
    // The status starts from the calculation's ending, and from here on fail is the only thing
    // that changes it. A complete run whose netlist cannot be written thus ends as a platform
    // error, and no later success takes that back.
    int status = exitStatusOf(outcome.ending);
    const auto fail = [&](const std::string& text) {
        errors.report(text);
        status = exit_status::platformError;
    };

    const bool complete = outcome.ending.kind == Ending::complete;
    if (arguments.simulate && !complete)
        host.showMessage(MessageKind::information, sectionText(notSimulatedText, host.language()));
    if ((arguments.netlist || arguments.methodNetlist) && !complete)
        host.showMessage(MessageKind::information, sectionText(netlistNotWrittenText, host.language()));
    std::optional<Checked> checked;
    if (complete && (arguments.simulate || arguments.netlist || arguments.methodNetlist)) {
        // isatty answers for descriptor 2 only, so any other stream counts as no terminal and gets
        // no progress line.
        CheckProgressLine progress(err, &err == &std::cerr && ::isatty(STDERR_FILENO));
        // endingOf turns a failure of the check into an Ending, so the report can still be written
        // afterwards.
        const Ending run = endingOf([&] {
            // One budget serves both the check and the supply corners, so they draw on the same
            // limit. Its callback refers to the progress line, which is declared outside and
            // outlives it.
            CheckBudget budget(designCheckLimit, [&progress](const CheckProgress& p) { progress.show(p); });
            checked.emplace(Checked{outcome.design, checkDesign(outcome.design, catalogue, budget), {}});
            const CorrectedDesign& corrected = checked->check.corrected;
            if (arguments.simulate && corrected.complete)
                checked->ratings = partRatings(corrected, supplyCorners(corrected, budget));
        });
        // Wipes the line before fail can print, so that the message does not run on after the
        // progress text.
        progress.clear();
        if (run.kind == Ending::platformError) {
            // The failure may have come from the ratings, after the check was already stored.
            // Dropping both keeps a half-done result out of the netlists, the report and the
            // record.
            checked.reset();
            fail(run.message);
        }
    }
    // On standard output a netlist takes the place of the report lines.
    const bool netlistToStdout = arguments.netlist == "-" || arguments.methodNetlist == "-";
    // The corrected design's netlist comes first, which also settles their order if both go to
    // standard output.
    const std::pair<const std::optional<std::string>&, NetlistOf> netlists[] = {
        {arguments.netlist, NetlistOf::corrected}, {arguments.methodNetlist, NetlistOf::method}};
    for (const auto& entry : netlists) {
        // Named apart: a lambda may not capture a structured binding in every compiler we build with.
        const std::optional<std::string>& path = entry.first;
        const NetlistOf design = entry.second;
        if (!path || !checked)
            continue;
        std::string netlist;
        const Ending saved = endingOf([&] {
            // The netlist is built inside endingOf as well, so a failure there is reported like a
            // failed write and the next netlist still gets its turn.
            netlist = checkedNetlist(checked->check, design);
            if (*path != "-")
                writeFileBytes(*path, netlist);
        });
        if (saved.kind == Ending::platformError)
            fail(saved.message);
        else if (*path == "-" && !written(out, netlist))
            fail(netlistStdoutFailureText);
    }
    // The conditional yields a temporary copy, kept alive by the reference. When the check ran
    // only for a netlist it is empty, so neither the text nor the record shows a simulation nobody
    // asked for.
    const std::optional<Checked>& simulated = arguments.simulate ? checked : std::nullopt;

    const bool toStdout = arguments.output == "-";
    // A run that ended at the input check has no line to write, so it cannot fail to write one.
    if (arguments.format == OutputFormat::text && !toStdout && !netlistToStdout && !host.report().empty()) {
        std::string text = reportText(host.report());
        if (simulated) {
            // Each section begins with an empty line. Where there are no ratings, a sentence
            // saying so takes their place.
            text += '\n' + reportText(physicalCheckLines(simulated->method, simulated->check,
                                                         host.decimalSeparator(), host.language()));
            text +=
                '\n' +
                (simulated->ratings
                     ? reportText(ratingLines(*simulated->ratings, host.decimalSeparator(), host.language()))
                     : sectionText(noRatingsText, host.language()) + '\n');
        }
        if (!written(out, text))
            fail(stdoutFailureText);
    }

    if (arguments.output) {
        std::string bytes;
        const Ending file = endingOf([&] {
            // For standard output the bytes are only encoded here and written below, so that a
            // failed write gets its own message.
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

    if (savedDesign) {
        const Ending saved = endingOf([&] { writeDesignFile(*arguments.saveDesign, *savedDesign); });
        if (saved.kind == Ending::platformError)
            fail(saved.message);
    }

    if (arguments.format == OutputFormat::json) {
        // The status is passed by value before the write, so a failure to write the record changes
        // the exit status but cannot appear in the record itself.
        const Ending record = endingOf([&] {
            if (!written(out, jsonText(outcome, host, errors, status, simulated)))
                fail(stdoutFailureText);
        });
        if (record.kind == Ending::platformError)
            fail(record.message);
    }
    return status;
}
