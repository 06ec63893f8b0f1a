#include "cli/sweep_command.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unistd.h>
#include <utility>
#include <variant>

#include "base/whole_write.h"
#include "calc/run_record.h"
#include "catalogue/memory_catalogue.h"
#include "cli/cli_host.h"
#include "cli/psu_calc.h"
#include "cli/sweep_check.h"
#include "report/json_record.h"
#include "report/report_language.h"
#include "simulation/section_language.h"
#include "sweep/sweep_csv.h"
#include "sweep/sweep_processes.h"
#include "sweep/sweep_run.h"

namespace {

constexpr const char* stdoutFailureText = "Cannot write the rows to standard output.";
// Rows are written in blocks of at most this size, each ending at a row's end.
constexpr std::size_t writeBlock = 1 << 16;

std::atomic<bool> interrupted{false};
std::atomic<int> stopSignal{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "set from a signal handler");

extern "C" void onInterrupt(int signal)
{
    stopSignal.store(signal);
    interrupted.store(true);
}

// SIGINT and SIGTERM set the flag while the sweep runs; the previous handling comes back after it. A
// second signal gets the default handling at once, so that a writer blocked on a reader that never
// reads can still be ended.
class InterruptFlag {
public:
    InterruptFlag()
    {
        interrupted.store(false);
        stopSignal.store(0);
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < signals.size(); ++i)
            sigaction(signals[i], &action, &previous_[i]);
    }
    ~InterruptFlag()
    {
        for (std::size_t i = 0; i < signals.size(); ++i)
            sigaction(signals[i], &previous_[i], nullptr);
    }
    InterruptFlag(const InterruptFlag&) = delete;
    InterruptFlag& operator=(const InterruptFlag&) = delete;

private:
    static constexpr std::array<int, 2> signals{SIGINT, SIGTERM};
    std::array<struct sigaction, 2> previous_{};
};

// The rows on their way out, in blocks that end at a row's end. Standard output gets each block with
// write(2), retried after a signal and continued after a partial write: stdio hands a block to the
// kernel in pieces that end mid-row, and gives up at EINTR, so that a signal, or a second sweep
// appending to the same file, cut rows.
class RowOutput {
public:
    // The header goes out first, with the first rows.
    RowOutput(std::ostream& out, std::string header)
        : out_(out), direct_(&out == &std::cout), pending_(std::move(header))
    {
        if (direct_)
            std::cout.flush();
    }

    // False once a write failed.
    bool add(std::string_view row)
    {
        if (pending_.size() + row.size() > writeBlock)
            flush();
        pending_ += row;
        ++pendingRows_;
        return !failed_;
    }

    bool flush()
    {
        if (!failed_ && !pending_.empty()) {
            failed_ = !(direct_ ? writeAll(pending_) : writeStream(pending_));
            if (!failed_)
                rowsWritten_ += pendingRows_;
        }
        pending_.clear();
        pendingRows_ = 0;
        return !failed_;
    }

    bool failed() const { return failed_; }
    std::size_t rowsWritten() const { return rowsWritten_; }

private:
    static bool writeAll(std::string_view bytes) { return writeWhole(STDOUT_FILENO, bytes); }

    bool writeStream(std::string_view bytes)
    {
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out_.flush();
        return static_cast<bool>(out_);
    }

    std::ostream& out_;
    const bool direct_;
    std::string pending_;
    std::size_t pendingRows_ = 0, rowsWritten_ = 0;
    bool failed_ = false;
};

int exitStatusOf(const SweepRow& row)
{
    return row.needsData ? exit_status::aborted : exitStatusOf(row.outcome.ending);
}

// The JSON record of a design as psu-calc's single run writes it, without the report lines, and with
// the check's members that have a value.
std::string jsonLine(const SweepRow& row, std::span<const SweepExtraField> check)
{
    RunRecord record = runRecord(row.outcome);
    for (std::size_t i = 0; i < check.size(); ++i)
        std::visit(
            [&](const auto& value) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                    record.members.push_back({sweepCheckColumns()[i], value});
            },
            check[i]);
    record.endingKind = sweepEndingName(row);
    record.exitStatus = exitStatusOf(row);
    if (row.needsData)
        record.needsData = RecordedDataRequest{dialogName(row.needsData->dialog), row.needsData->keyName,
                                               row.needsData->key};
    for (const ShownNotice& message : row.messages)
        record.messages.push_back({messageNames(message.kind).recordKind, message.text});
    if (row.outcome.ending.kind == Ending::platformError)
        record.messages.push_back({platformErrorNames.recordKind, row.outcome.ending.message});
    return jsonRecord(record) + '\n';
}

// "[#########.........]  45 %  45000/100000" on one line of the terminal, redrawn now and then.
class ProgressBar {
public:
    ProgressBar(std::ostream& err, std::size_t total, bool shown) : err_(err), total_(total), shown_(shown) {}

    void show(std::size_t done)
    {
        if (!shown_)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (done < total_ && now - last_ < std::chrono::milliseconds(100))
            return;
        last_ = now;
        constexpr std::size_t width = 40;
        const std::size_t filled = total_ ? done * width / total_ : width;
        err_ << "\r[" << std::string(filled, '#') << std::string(width - filled, '.') << "] "
             << (total_ ? done * 100 / total_ : 100) << " %  " << done << '/' << total_ << std::flush;
    }

    void clear()
    {
        if (shown_)
            err_ << "\r\033[K" << std::flush;
    }

private:
    std::ostream& err_;
    std::size_t total_;
    bool shown_;
    std::chrono::steady_clock::time_point last_{};
};

// The run shows its messages in Russian; the row's texts are in the sweep's language.
std::string rowText(bool csv, SweepRow row, ReportLanguage language,
                    std::span<const SweepExtraField> check = {})
{
    for (ShownNotice& message : row.messages)
        message.text = inLanguage(message.text, language);
    row.outcome.ending.message = inLanguage(row.outcome.ending.message, language);
    return csv ? sweepCsvRecord(row, check) : jsonLine(row, check);
}

SweepPlan planOf(const Arguments& a, char decimalSeparator)
{
    DesignSettings base{{}, a.step, a.coreKind, mainsSupplyOf(a, decimalSeparator)};
    for (const DesignInput& input : designInputs)
        base.inputs[input.box] = a.inputs[input.box].value_or("");
    return SweepPlan(base, a.sweeps, decimalSeparator);
}

// Set only by tests: the sweep without a simulation in worker processes too, so that they are tried on
// the quick designs.
bool processesAsked()
{
    const char* value = std::getenv("PSU_SWEEP_PROCESSES");
    return value && std::string_view(value) == "1";
}

// A worker's arguments: the coordinator's own, after the decimal separator that the coordinator took
// from its locale (a --decimal-separator among them says the same, later).
std::vector<std::string> workerArguments(const std::vector<std::string>& args, char decimalSeparator)
{
    std::vector<std::string> worker{sweepWorkerArgument, "--decimal-separator",
                                    std::string(1, decimalSeparator)};
    worker.insert(worker.end(), args.begin(), args.end());
    return worker;
}

// The rows of a sweep's designs one by one, the same in a worker process and in the coordinator's own:
// the design, and with --simulate its check, on a store of the catalogue as the sweep read it.
class DesignRows {
public:
    DesignRows(const Arguments& a, char decimalSeparator)
        : plan_(planOf(a, decimalSeparator)), decimalSeparator_(decimalSeparator),
          csv_(a.format == OutputFormat::csv), simulate_(a.simulate), language_(a.language)
    {
    }

    void useCatalogue(std::shared_ptr<const MemoryCatalogue::Snapshot> tables)
    {
        catalogue_ = std::make_unique<MemoryCatalogue>(std::move(tables));
        // Once for the whole sweep, as a worker thread's store is told.
        catalogue_->beginCalculation();
    }

    std::string text(std::size_t index)
    {
        if (index >= plan_.size() || !catalogue_)
            throw PlatformError("The sweep has no design " + std::to_string(index) + ".");
        SweepRow row = runDesign(plan_.design(index), decimalSeparator_, *catalogue_);
        if (!simulate_)
            return rowText(csv_, row, language_);
        std::vector<SweepExtraField> check = sweepCheckFields(row, *catalogue_);
        for (std::size_t i = 0; i < check.size(); ++i)
            if (std::string* reason = std::get_if<std::string>(&check[i]);
                reason && sweepCheckColumns()[i] == "correctedReason")
                *reason = sentenceText(*reason, language_);
        return rowText(csv_, row, language_, check);
    }

private:
    SweepPlan plan_;
    char decimalSeparator_;
    bool csv_, simulate_;
    ReportLanguage language_;
    std::unique_ptr<MemoryCatalogue> catalogue_;
};

} // namespace

int runSweepCommand(const Arguments& a, const std::vector<std::string>& args, char decimalSeparator,
                    const std::string& executableDir, const std::string& workerProgram, std::ostream& out,
                    std::ostream& err)
{
    const SweepPlan plan = planOf(a, decimalSeparator);
    const CatalogueAliases aliases = a.catalogue ? aliasesAt(*a.catalogue) : configuredAliases(executableDir);
    const bool csv = a.format == OutputFormat::csv;
    // ngspice holds one circuit per process: a simulated sweep's designs take turns in a process.
    const bool inProcesses = !workerProgram.empty() && (a.simulate || processesAsked());

    std::atomic<bool> stop{false};
    RowOutput output(
        out, csv ? sweepCsvHeader(a.simulate ? sweepCheckColumns() : std::span<const std::string_view>())
                 : std::string());

    InterruptFlag interruptFlag;
    ProgressBar bar(err, plan.size(), &err == &std::cerr && ::isatty(STDERR_FILENO));
    const auto progress = [&](std::size_t done) {
        if (interrupted.load())
            stop = true;
        bar.show(done);
    };
    const auto take = [&](std::size_t, std::string&& line) {
        // The rows taken after a signal are dropped; those before it go out whole.
        if (interrupted.load() || !output.add(line))
            stop = true;
    };
    try {
        if (inProcesses) {
            OrderedRun run = sweepSchedule(plan, a.threads.value_or(0), a.simulate);
            run.cancel = &stop;
            // A simulated design takes about a second: none waits behind another.
            const WorkerProcesses workers{workerProgram, workerArguments(args, decimalSeparator),
                                          MemoryCatalogue::encode(*MemoryCatalogue::readAll(aliases)),
                                          a.simulate ? 0u : 1u};
            runInWorkerProcesses(workers, run, take, progress);
        } else if (a.simulate) {
            // Not psu-calc's own process (a test's): the designs one after the other, here.
            DesignRows rows(a, decimalSeparator);
            rows.useCatalogue(MemoryCatalogue::readAll(aliases));
            for (std::size_t index = 0; index < plan.size() && !stop; ++index) {
                take(index, rows.text(index));
                progress(index + 1);
            }
        } else {
            SweepRunOptions options;
            options.threads = a.threads.value_or(0);
            options.catalogue = aliases;
            options.cancel = &stop;
            options.progress = progress;
            runSweep<std::string>(
                plan, options,
                [csv, language = a.language](std::size_t, SweepRow&& row) {
                    return rowText(csv, std::move(row), language);
                },
                take);
        }
    } catch (const SweepWorkerError& error) {
        // The rows before the failure go out whole, then the failure.
        output.flush();
        bar.clear();
        err << platformErrorNames.caption << ": " << platformErrorText(error) << '\n';
        return exit_status::platformError;
    }
    output.flush();
    bar.clear();

    if (output.failed()) {
        err << platformErrorNames.caption << ": " << stdoutFailureText << '\n';
        return exit_status::platformError;
    }
    if (interrupted.load()) {
        err << "psu-calc: stopped after " << output.rowsWritten() << " of " << plan.size() << " designs\n";
        return stopSignal.load() == SIGTERM ? terminatedStatus : interruptedStatus;
    }
    return exit_status::complete;
}

int runSweepWorker(const std::vector<std::string>& args, char localeSeparator)
{
    Arguments a;
    try {
        a = parseArguments(args, DesignFileUse::alreadyInFlags);
    } catch (const UsageError&) {
        return exit_status::usage;
    }
    DesignRows rows(a, a.decimalSeparator.value_or(localeSeparator));
    return serveSweepJobs([&](std::string_view setup) { rows.useCatalogue(MemoryCatalogue::decode(setup)); },
                          [&](std::size_t index) { return rows.text(index); });
}
