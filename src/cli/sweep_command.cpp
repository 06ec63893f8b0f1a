#include "cli/sweep_command.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <unistd.h>

#include "calc/run_record.h"
#include "catalogue/memory_catalogue.h"
#include "cli/cli_host.h"
#include "cli/psu_calc.h"
#include "report/json_record.h"
#include "sweep/sweep_csv.h"
#include "sweep/sweep_run.h"

namespace {

constexpr const char* stdoutFailureText = "Cannot write the rows to standard output.";
// Rows are written in blocks of about this size.
constexpr std::size_t writeBlock = 1 << 16;

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void onInterrupt(int)
{
    interrupted.store(true);
}

// SIGINT sets the flag while the sweep runs; the previous handling comes back after it.
class InterruptFlag {
public:
    InterruptFlag()
    {
        interrupted.store(false);
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previous_);
    }
    ~InterruptFlag() { sigaction(SIGINT, &previous_, nullptr); }
    InterruptFlag(const InterruptFlag&) = delete;
    InterruptFlag& operator=(const InterruptFlag&) = delete;

private:
    struct sigaction previous_ {};
};

int exitStatusOf(const SweepRow& row)
{
    return row.needsData ? exit_status::aborted : exitStatusOf(row.outcome.ending);
}

// The JSON record of a design as psu-calc's single run writes it, without the report lines.
std::string jsonLine(const SweepRow& row)
{
    RunRecord record = runRecord(row.outcome);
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

} // namespace

int runSweepCommand(const Arguments& a, char decimalSeparator, const std::string& executableDir,
                    std::ostream& out, std::ostream& err)
{
    const DesignSettings base{
        {a.uo.value_or(""), a.io.value_or(""), a.kz.value_or(""), a.upr.value_or("")}, a.step, a.coreKind};
    const SweepPlan plan(base, a.sweeps, decimalSeparator);
    const CatalogueAliases aliases = a.catalogue ? aliasesAt(*a.catalogue) : configuredAliases(executableDir);
    const bool csv = a.format == OutputFormat::csv;

    std::atomic<bool> stop{false};
    bool outputFailed = false;
    std::string pending = csv ? sweepCsvHeader() : std::string();
    const auto flush = [&] {
        if (!outputFailed && !pending.empty()) {
            out.write(pending.data(), static_cast<std::streamsize>(pending.size()));
            out.flush();
            outputFailed = !out;
        }
        pending.clear();
        if (outputFailed)
            stop = true;
    };

    InterruptFlag interruptFlag;
    ProgressBar bar(err, plan.size(), &err == &std::cerr && ::isatty(STDERR_FILENO));
    SweepRunOptions options;
    options.threads = a.threads.value_or(0);
    options.catalogue = aliases;
    options.cancel = &stop;
    options.progress = [&](std::size_t done) {
        if (interrupted.load())
            stop = true;
        bar.show(done);
    };
    const std::size_t written = runSweep<std::string>(
        plan, options,
        [csv](std::size_t, SweepRow&& row) { return csv ? sweepCsvRecord(row) : jsonLine(row); },
        [&](std::size_t, std::string&& line) {
            pending += line;
            if (pending.size() >= writeBlock)
                flush();
        });
    flush();
    bar.clear();

    if (outputFailed) {
        err << platformErrorNames.caption << ": " << stdoutFailureText << '\n';
        return exit_status::platformError;
    }
    if (written < plan.size()) {
        err << "psu-calc: stopped after " << written << " of " << plan.size() << " designs\n";
        return interruptedStatus;
    }
    return exit_status::complete;
}
