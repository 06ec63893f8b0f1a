// What the benchmarks of the "Обзор вариантов" window share: the window over Uo 4...100 V at 1 A on
// both core kinds, ready for "Расчет"; the event loop run for a while; and the longest gap between the
// ticks of a timer on the GUI thread, the stall that a user sees; and the program's benchmarks run on
// the offscreen platform.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "app/application_windows.h"
#include "catalogue/sqlite_catalogue.h"

// The longest interval between the ticks of a 10 ms timer, in ms.
class TickGaps {
public:
    TickGaps()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, since_.restart()); });
        since_.start();
        timer_.start();
    }
    qint64 longest() const { return longest_; }

private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

inline void runEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Sweep {
    std::unique_ptr<ApplicationWindows> windows;
    SweepWindow* window;
};

// The window shown and laid out, set to sweep Uo from 4 to 100 V by `step` at Io 1 A, Kz 0.05 and
// Upr 1 V, both core kinds.
inline Sweep openSweep(const char* step)
{
    Sweep sweep{std::make_unique<ApplicationWindows>(aliasesAt(PSU_BENCH_CATALOGUE), '.'), nullptr};
    TSDIAppForm& main = sweep.windows->SDIAppForm;
    main.Edit1->setText(QString());
    main.Edit2->setText(QStringLiteral("1"));
    main.Edit3->setText(QStringLiteral("0.05"));
    main.Edit4->setText(QStringLiteral("1"));
    sweep.window = &sweep.windows->sweepWindow();
    sweep.window->show();
    sweep.window->input->setCurrentIndex(0);
    sweep.window->from->setText(QStringLiteral("4"));
    sweep.window->to->setText(QStringLiteral("100"));
    sweep.window->step->setText(QString::fromLatin1(step));
    sweep.window->bothKinds->setChecked(true);
    runEventLoop(200);
    return sweep;
}

// The benchmarks that the command line asks for, on the offscreen platform unless another is set.
inline int runBenchmarksOffscreen(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
