// The "Обзор вариантов" window on a large sweep, on the offscreen platform: Uo 4...100 V at 1 A over
// both core kinds, pressed "Расчет" as the user does. Per sweep: the wall time to the window showing
// its end, the peak resident memory of the whole process (VmHWM, reset at the start), and the longest
// gap between the ticks of a 10 ms timer on the GUI thread while the sweep runs and as its end is
// shown. And "Отмена" after 1.3 s of a sweep of 9,600,002 designs: the time from the click to the
// window saying it stopped. And a click on a heading after a whole sweep: the time until the rows are
// sorted. Run one benchmark per process (--benchmark_filter) for a clean peak.
#include <benchmark/benchmark.h>
#include <string>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QTimer>

#include "support/process_memory.h"
#include "sweep_window_runs.h"

namespace {

// The window's end of a sweep, watched from before "Расчет" is pressed: a sweep that ends before it is
// waited for is not waited for in vain.
class EndWatch {
public:
    explicit EndWatch(SweepWindow& window)
        : connection_(QObject::connect(&window, &SweepWindow::sweepEnded, [this] {
              ended_ = true;
              loop_.quit();
          }))
    {
    }
    ~EndWatch() { QObject::disconnect(connection_); }
    bool ended() const { return ended_; }
    // Runs the event loop until the end, at most `milliseconds`.
    bool wait(int milliseconds)
    {
        if (!ended_) {
            QTimer::singleShot(milliseconds, &loop_, &QEventLoop::quit);
            loop_.exec();
        }
        return ended_;
    }

private:
    QEventLoop loop_;
    bool ended_ = false;
    QMetaObject::Connection connection_;
};

// Uo 4...100 V by the step: 0.001 gives 192,002 designs, 0.0001 1,920,002, 0.00002 9,600,002.
const char* const steps[] = {"0.001", "0.0001", "0.00002"};

void sweepWindow(benchmark::State& state)
{
    for (auto _ : state) {
        Sweep sweep = openSweep(steps[state.range(0)]);
        const double before = statusMegabytes("VmRSS");
        resetPeakMemory();
        TickGaps gaps;
        EndWatch end(*sweep.window);
        QElapsedTimer wall;
        wall.start();
        sweep.window->start->click();
        if (!end.wait(600000)) {
            state.SkipWithError("the sweep did not end");
            break;
        }
        const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        runEventLoop(300); // the end drawn
        state.SetIterationTime(seconds);
        state.counters["designs"] = sweep.window->rows->rowCount();
        state.counters["rss_before_MB"] = before;
        state.counters["peak_rss_MB"] = statusMegabytes("VmHWM");
        state.counters["longest_tick_gap_ms"] = static_cast<double>(gaps.longest());
    }
}
BENCHMARK(sweepWindow)->DenseRange(0, 2)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

void cancelSweep(benchmark::State& state)
{
    for (auto _ : state) {
        // 9,600,002 designs: a sweep that outlasts the 1.3 s on any machine. One that ended all the same
        // is said, not waited for.
        Sweep sweep = openSweep("0.00002");
        resetPeakMemory();
        TickGaps gaps;
        EndWatch end(*sweep.window);
        sweep.window->start->click();
        runEventLoop(1300);
        if (end.ended()) {
            state.SkipWithError("the sweep ended before the cancel");
            break;
        }
        QElapsedTimer sinceCancel;
        sinceCancel.start();
        sweep.window->cancel->click();
        if (!end.wait(600000)) {
            state.SkipWithError("the sweep did not end");
            break;
        }
        const double seconds = static_cast<double>(sinceCancel.nsecsElapsed()) / 1e9;
        runEventLoop(300);
        state.SetIterationTime(seconds);
        if (!sweep.window->status->text().startsWith(QStringLiteral("Остановлено")))
            state.SkipWithError("the window does not say that the sweep stopped");
        state.counters["cancel_to_shown_ms"] = seconds * 1000;
        state.counters["rows_shown"] = sweep.window->rows->rowCount();
        state.counters["peak_rss_MB"] = statusMegabytes("VmHWM");
        state.counters["longest_tick_gap_ms"] = static_cast<double>(gaps.longest());
    }
}
BENCHMARK(cancelSweep)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// A click on "Psym, Вт" after a sweep of 1,920,002 or 9,600,002 designs: the time until the rows are in their
// new order, the peak memory and the longest stall of the GUI thread meanwhile.
void sortRows(benchmark::State& state)
{
    for (auto _ : state) {
        Sweep sweep = openSweep(steps[state.range(0)]);
        EndWatch end(*sweep.window);
        sweep.window->start->click();
        if (!end.wait(600000)) {
            state.SkipWithError("the sweep did not end");
            break;
        }
        runEventLoop(300);
        resetPeakMemory();
        TickGaps gaps;
        QEventLoop loop;
        QObject::connect(sweep.window->rows, &SweepRowsModel::sorted, &loop, &QEventLoop::quit);
        QElapsedTimer wall;
        wall.start();
        sweep.window->table->horizontalHeader()->setSortIndicator(20, Qt::AscendingOrder);
        QTimer::singleShot(600000, &loop, &QEventLoop::quit);
        loop.exec();
        const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        runEventLoop(300);
        state.SetIterationTime(seconds);
        state.counters["designs"] = sweep.window->rows->rowCount();
        state.counters["peak_rss_MB"] = statusMegabytes("VmHWM");
        state.counters["longest_tick_gap_ms"] = static_cast<double>(gaps.longest());
    }
}
BENCHMARK(sortRows)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksOffscreen(argc, argv);
}
