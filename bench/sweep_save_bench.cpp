// "Сохранить CSV..." of the "Обзор вариантов" window after a large sweep, on the offscreen platform:
// Uo 4...100 V at 1 A over both core kinds, 960,002 designs (by 0.2 mV) or 9,600,002 (by 0.02 mV).
// Per save: the wall time from the save's start to the window showing its end, the table's size,
// the peak resident memory of the whole process (VmHWM, reset as the save starts) above what was
// resident before, and the longest gap between the ticks of a 10 ms timer on the GUI thread
// meanwhile. And "Отмена" 1 s into a save: the time from the click to the window saying it stopped.
// And, beside them, the save as it was: the whole text built on the GUI thread, then written. The
// file goes to PSU_BENCH_DIR, or the temporary folder. Run one benchmark per process
// (--benchmark_filter) for a clean peak.
#include <benchmark/benchmark.h>
#include <optional>
#include <string>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "base/safe_file_writer.h"
#include "support/process_memory.h"
#include "sweep_window_runs.h"

namespace {

// Waits in the event loop for the window's signal.
template <class Signal> bool waitFor(SweepWindow& window, Signal signal, int milliseconds)
{
    QEventLoop loop;
    bool seen = false;
    const auto connection = QObject::connect(&window, signal, [&] {
        seen = true;
        loop.quit();
    });
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return seen;
}

QString tableFile()
{
    const QString folder = qEnvironmentVariableIsEmpty("PSU_BENCH_DIR")
                               ? QDir::tempPath()
                               : qEnvironmentVariable("PSU_BENCH_DIR");
    return folder + QStringLiteral("/psu-sweep-save-bench.csv");
}

// The window after the sweep by `step`, its end shown; none, and the benchmark skipped, when the
// sweep did not end.
std::optional<Sweep> sweptBy(benchmark::State& state, const char* step)
{
    Sweep sweep = openSweep(step);
    sweep.window->start->click();
    if (!waitFor(*sweep.window, &SweepWindow::sweepEnded, 600000)) {
        state.SkipWithError("the sweep did not end");
        return std::nullopt;
    }
    runEventLoop(300);
    return sweep;
}

const char* const steps[] = {"0.0002", "0.00002"};

// What a save is measured by, beside its time: the table's rows and size, the memory resident before
// it and at the peak since, and the longest stall of the GUI thread.
void countSave(benchmark::State& state, const SweepWindow& window, const QString& file, double rssBefore,
               const TickGaps& gaps)
{
    state.counters["designs"] = static_cast<double>(window.rows->size());
    state.counters["csv_MB"] = static_cast<double>(QFileInfo(file).size()) / (1 << 20);
    state.counters["rss_before_MB"] = rssBefore;
    state.counters["peak_rss_MB"] = statusMegabytes("VmHWM");
    state.counters["longest_tick_gap_ms"] = static_cast<double>(gaps.longest());
}

void saveTable(benchmark::State& state)
{
    for (auto _ : state) {
        std::optional<Sweep> sweep = sweptBy(state, steps[state.range(0)]);
        if (!sweep)
            break;
        const QString file = tableFile();
        const double before = statusMegabytes("VmRSS");
        resetPeakMemory();
        TickGaps gaps;
        QElapsedTimer wall;
        wall.start();
        sweep->window->saveTableAs(file);
        if (!waitFor(*sweep->window, &SweepWindow::savingEnded, 1200000)) {
            state.SkipWithError("the save did not end");
            break;
        }
        state.SetIterationTime(static_cast<double>(wall.nsecsElapsed()) / 1e9);
        countSave(state, *sweep->window, file, before, gaps);
        if (!sweep->window->status->text().endsWith(QStringLiteral("таблица сохранена в файл ") +
                                                    QFileInfo(file).fileName()))
            state.SkipWithError("the window does not say that the table was saved");
        QFile::remove(file);
    }
}
BENCHMARK(saveTable)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

void cancelSave(benchmark::State& state)
{
    for (auto _ : state) {
        std::optional<Sweep> sweep = sweptBy(state, steps[1]);
        if (!sweep)
            break;
        const QString file = tableFile();
        writeFileBytes(file.toStdString(), "the old table\r\n");
        resetPeakMemory();
        TickGaps gaps;
        sweep->window->saveTableAs(file);
        runEventLoop(1000);
        QElapsedTimer sinceCancel;
        sinceCancel.start();
        sweep->window->cancel->click();
        if (!waitFor(*sweep->window, &SweepWindow::savingEnded, 600000)) {
            state.SkipWithError("the save did not end");
            break;
        }
        const double seconds = static_cast<double>(sinceCancel.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        state.counters["cancel_to_shown_ms"] = seconds * 1000;
        state.counters["peak_rss_MB"] = statusMegabytes("VmHWM");
        state.counters["longest_tick_gap_ms"] = static_cast<double>(gaps.longest());
        QFile old(file);
        if (!old.open(QIODevice::ReadOnly) || old.readAll() != "the old table\r\n")
            state.SkipWithError("the old file did not stay as it was");
        QFile::remove(file);
    }
}
BENCHMARK(cancelSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The save as it was: the rows run again on every core into one text on the GUI thread, then written.
void saveWholeText(benchmark::State& state)
{
    for (auto _ : state) {
        std::optional<Sweep> sweep = sweptBy(state, steps[state.range(0)]);
        if (!sweep)
            break;
        const QString file = tableFile();
        const double before = statusMegabytes("VmRSS");
        resetPeakMemory();
        TickGaps gaps;
        double seconds = 0;
        // From the event loop, as the button's click ran it.
        QTimer::singleShot(0, sweep->window, [&] {
            QElapsedTimer wall;
            wall.start();
            writeFileBytes(QFile::encodeName(file).toStdString(), sweep->window->rows->csvTable());
            seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        });
        runEventLoop(50);
        state.SetIterationTime(seconds);
        countSave(state, *sweep->window, file, before, gaps);
        QFile::remove(file);
    }
}
BENCHMARK(saveWholeText)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksOffscreen(argc, argv);
}
