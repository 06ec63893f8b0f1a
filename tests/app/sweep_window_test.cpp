// The "Обзор вариантов" window on the offscreen platform: opened from its menu item, it sweeps one
// input of the main window with the main window's other inputs and options, off the GUI thread, and
// shows the rows that psu-calc --sweep writes for the same inputs; its chart draws the four curves, or
// the quantities chosen, with a mark where the designation changes, labels that leave each other room,
// and marks where designs stop or need data; "Отмена" stops it after whole rows; a range that cannot
// be swept, or an input of the main window that the calculation would refuse, is named in Russian and
// nothing runs; a splitter shares the height; "Сохранить CSV..." writes psu-calc's table byte for byte.
#include <clocale>
#include <map>
#include <set>
#include <sstream>

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include "app/charts/interactive_chart_view.h"
#include "cli/psu_calc.h"
#include "designer_fixture.h"
#include "report/format_fixed.h"
#include "report/report_lines.h"
#include "report_dialogs.h"
#include "support/address_sanitizer.h"
#include "support/process_memory.h"
#include "sweep/sweep_csv.h"
#include "sweep_steps.h"

using namespace option_button;

namespace {

// psu-calc --sweep on the same catalogue: its CSV table.
std::string psuCalcSweep(const std::vector<std::string>& sweepArgs)
{
    std::vector<std::string> args{"--catalogue", PSU_TEST_CATALOGUE, "--decimal-separator", "."};
    args.insert(args.end(), sweepArgs.begin(), sweepArgs.end());
    std::ostringstream out, err;
    const int status = runPsuCalc(args, '.', ".", out, err);
    if (status != 0)
        qWarning("psu-calc: %s", err.str().c_str());
    return out.str();
}

// The table of the window as psu-calc would write it.
std::string tableText(const SweepWindow& window)
{
    return window.rows->csvTable();
}

// The fields of a CSV line as psu-calc writes them (a quoted field may hold commas and quotes).
std::vector<std::string> csvFields(const std::string& line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += line[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else if (c != '\r' || quoted)
            fields.back() += c;
    }
    return fields;
}

// The CSV fields of every row shown, in sweep order (the window keeps none: each is run again).
std::vector<std::vector<std::string>> allRowFields(const SweepWindow& window)
{
    std::vector<std::vector<std::string>> rows;
    for (std::size_t row = 0; row < window.rows->size(); ++row)
        rows.push_back(window.rows->fields(row));
    return rows;
}

// The largest x that the chart's curves reach.
double lastX(const QChart& chart)
{
    double last = 0;
    for (QAbstractSeries* series : chart.series())
        if (series->type() == QAbstractSeries::SeriesTypeLine)
            last = std::max(last, static_cast<QLineSeries*>(series)->points().back().x());
    return last;
}

} // namespace

class SweepWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensFromItsMenuItemOverTheMainWindow()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        QMenu* tools = nullptr;
        for (QAction* entry : main.menuBar()->actions())
            if (entry->text() == "&Анализ")
                tools = entry->menu();
        QVERIFY(tools);
        QTest::mouseClick(main.menuBar(), Qt::LeftButton, {},
                          main.menuBar()->actionGeometry(tools->menuAction()).center());
        QVERIFY(QTest::qWaitForWindowExposed(tools));
        QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(main.N4).center());
        SweepWindow& window = windows->sweepWindow();
        QTRY_VERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Обзор вариантов"));
        QCOMPARE(window.from->text(), QStringLiteral("4")); // Uo, 4...100 V by 1 V to begin with
        QCOMPARE(window.to->text(), QStringLiteral("100"));
    }

    // Uo over its whole range at 1 A, both core kinds: the rows of psu-calc --sweep, and the chart.
    void showsTheRowsOfPsuCalcAndTheirCurves()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        typeInputs(main, {"", "1", "0.05", "1"});
        SweepWindow& window = windows->sweepWindow();
        window.show();
        setRange(window, 0, "4", "100", "1");
        window.bothKinds->setChecked(true);
        QVERIFY(runSweep(window));

        QCOMPARE(window.rows->rowCount(), 97 * 2);
        QCOMPARE(window.progress->value(), 97 * 2);
        const std::string expected = psuCalcSweep({"--sweep", "uo=4:100:1", "--sweep", "core-kind=plate,tape",
                                                   "--io", "1", "--kz", "0.05", "--upr", "1"});
        QCOMPARE(QString::fromStdString(tableText(window)), QString::fromStdString(expected));

        // A curve per quantity and kind, through the complete designs; a mark per change of designation.
        const auto columns = sweepCsvColumns();
        const auto column = [&](std::string_view name) {
            return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) -
                                            columns.begin());
        };
        QStringList changes;
        int complete = 0;
        for (const char* kind : {"plate", "tape"}) {
            std::string last;
            for (std::size_t row = 0; row < window.rows->size(); ++row) {
                const std::vector<std::string> fields = window.rows->fields(row);
                if (fields[column("coreKind")] != kind || fields[column("ending")] != "complete")
                    continue;
                ++complete;
                const std::string& marka = fields[column("Marka")];
                if (!last.empty() && marka != last)
                    changes << QString::fromStdString(marka);
                last = marka;
            }
        }
        QChart& chart = *window.chartView->chart();
        QCOMPARE(markedDesignations(chart), changes);
        QVERIFY(changes.size() > 4);
        int curves = 0, points = 0;
        for (QAbstractSeries* series : chart.series())
            if (auto* line = qobject_cast<QLineSeries*>(series);
                line && series->type() == QAbstractSeries::SeriesTypeLine) {
                ++curves;
                points += static_cast<int>(line->count());
            }
        QCOMPARE(curves, 8);
        QCOMPARE(points, 4 * complete);

        // The picture of the README: build/screenshots/sweep-uo.png.
        if (const QByteArray folder = qgetenv("PSU_SCREENSHOT_DIR"); !folder.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(folder));
            window.resize(1000, 760);
            QTest::qWait(100); // the chart lays its axes and legend out from the event loop
            QVERIFY(window.chartView->grab().save(QString::fromLocal8Bit(folder) + "/sweep-uo.png"));
        }
    }

    void theChartTakesTheRowsNumbersWhateverTheNumericLocale()
    {
        // Qt takes the C library's locale from the environment: a decimal comma there.
        const std::string before = std::setlocale(LC_NUMERIC, nullptr);
        if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"))
            QSKIP("no Russian locale (LOCPATH)");
        auto windows = makeWindows();
        typeInputs(windows->SDIAppForm, {"24", "", "0.02", "0.8"});
        SweepWindow& window = windows->sweepWindow();
        window.show();
        setRange(window, 1, "0.5", "4", "0.5");
        const bool ran = runSweep(window);
        std::setlocale(LC_NUMERIC, before.c_str());
        QVERIFY(ran);
        QList<qreal> xs;
        for (QAbstractSeries* series : window.chartView->chart()->series())
            if (auto* line = qobject_cast<QLineSeries*>(series);
                line && series->type() == QAbstractSeries::SeriesTypeLine && xs.isEmpty())
                for (const QPointF& point : line->points())
                    xs << point.x();
        QCOMPARE(xs, (QList<qreal>{0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4}));
    }

    void takesTheOtherInputsAndTheOptionsFromTheMainWindow()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        typeInputs(main, {"24", "", "0.02", "0.8"});
        clickOption(main.RadioButton9); // tape
        clickOption(main.RadioButton4); // step 4
        clickOption(main.RadioButton6); // a manual core search: the sweep searches all the same
        SweepWindow& window = windows->sweepWindow();
        window.show();
        setRange(window, 1, "0.5", "4", "0.5");
        QVERIFY(runSweep(window));
        const std::string expected = psuCalcSweep({"--sweep", "io=0.5:4:0.5", "--uo", "24", "--kz", "0.02",
                                                   "--upr", "0.8", "--step", "4", "--core-kind", "tape"});
        QCOMPARE(QString::fromStdString(tableText(window)), QString::fromStdString(expected));
        QCOMPARE(window.rows->rowCount(), 8);
    }

    // A zoom or a pan made while the sweep runs holds through the drawings that follow, and the end's;
    // a reset shows the whole of what was drawn last, and the next sweep starts unzoomed.
    void aZoomMadeWhileTheSweepRunsHoldsAsItDrawsAgain()
    {
        auto windows = makeWindows();
        typeInputs(windows->SDIAppForm, {"", "1", "0.05", "1"});
        SweepWindow& window = windows->sweepWindow();
        window.show();
        setRange(window, 0, "4", "100", "0.00001"); // 9,600,001 designs: it runs on as the test zooms
        auto* view = static_cast<InteractiveChartView*>(window.chartView);
        QChart& chart = *view->chart();
        const auto ranges = [&chart] {
            QList<std::pair<double, double>> all;
            for (QAbstractAxis* axis : chart.axes())
                all << std::pair(static_cast<QValueAxis*>(axis)->min(),
                                 static_cast<QValueAxis*>(axis)->max());
            return all;
        };
        QSignalSpy ended(&window, &SweepWindow::sweepEnded);
        QTest::mouseClick(window.start, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(lastX(chart) > 5, 60000);
        QVERIFY(window.running());
        const QRectF plot = view->mapFromScene(chart.mapToScene(chart.plotArea())).boundingRect();
        view->zoomAt(plot.center(), 0.5);
        // And the x axis panned by a tenth of the plot.
        const QPoint from = (plot.center() + QPointF(0, plot.height() / 4)).toPoint();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view->viewport(), from - QPoint(static_cast<int>(plot.width() / 10), 0));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {},
                            from - QPoint(static_cast<int>(plot.width() / 10), 0));
        const QList<std::pair<double, double>> chosen = ranges();
        const double drawnTo = lastX(chart);
        QTRY_VERIFY_WITH_TIMEOUT(lastX(chart) > drawnTo || !window.running(), 60000);
        QVERIFY2(lastX(chart) > drawnTo, "the sweep ended before it drew again");
        QCOMPARE(ranges(), chosen);
        view->grab();
        QCOMPARE(ranges(), chosen);
        QTest::mouseClick(window.cancel, Qt::LeftButton);
        QVERIFY(ended.count() > 0 || ended.wait(60000));
        QCOMPARE(ranges(), chosen);
        // No designation's label stands outside the plot zoomed into, where its mark is out of sight.
        view->grab();
        for (QAbstractSeries* series : chart.series())
            if (auto* mark = qobject_cast<QScatterSeries*>(series); mark && mark->pointLabelsVisible())
                QVERIFY2(mark->pointLabelsClipping(), qPrintable(mark->property("psuMark").toString()));

        QTest::keyClick(view, Qt::Key_Home);
        const auto x = static_cast<QValueAxis*>(chart.axes(Qt::Horizontal).front());
        QVERIFY2(x->min() <= 4 && x->max() >= lastX(chart),
                 qPrintable(QString("%1...%2").arg(x->min()).arg(x->max())));
        view->zoomAt(plot.center(), 0.5);
        setRange(window, 0, "4", "100", "1");
        QVERIFY(runSweep(window));
        const auto after = static_cast<QValueAxis*>(chart.axes(Qt::Horizontal).front());
        QVERIFY2(after->min() <= 4 && after->max() >= 100,
                 qPrintable(QString("%1...%2").arg(after->min()).arg(after->max())));
    }

    void cancelStopsAfterWholeRowsAndKeepsTheWindowResponsive()
    {
        auto windows = makeWindows();
        typeInputs(windows->SDIAppForm, {"", "1", "0.05", "1"});
        SweepWindow& window = windows->sweepWindow();
        window.show();
        setRange(window, 0, "4", "100", "0.0001"); // 960,001 designs
        QSignalSpy ended(&window, &SweepWindow::sweepEnded);
        QTest::mouseClick(window.start, Qt::LeftButton);
        QVERIFY(window.running());
        QVERIFY(!window.start->isEnabled());
        QTRY_VERIFY(window.progress->value() > 0); // the event loop runs while the designs do
        QTest::mouseClick(window.cancel, Qt::LeftButton);
        QVERIFY(ended.wait(60000));
        QVERIFY(!window.running());
        const int shown = window.rows->rowCount();
        QVERIFY(shown > 0);
        QVERIFY(shown < 960001);
        QVERIFY2(window.status->text().startsWith("Остановлено"), qPrintable(window.status->text()));
        // The first rows in order, each whole: Uo 4, 4.0001, ...
        for (const int i : {0, shown / 2, shown - 1}) {
            const std::vector<std::string> fields = window.rows->fields(static_cast<std::size_t>(i));
            QCOMPARE(fields.size(), sweepCsvColumns().size());
            QCOMPARE(std::stod(fields[0]), std::stod("4") + i * 0.0001);
        }
        QVERIFY(window.start->isEnabled());
        // The chart ends where the table does (every design of the range is complete), not with
        // designs that were done but not yet shown.
        double lastDrawn = 0;
        for (QAbstractSeries* series : window.chartView->chart()->series())
            if (auto* line = qobject_cast<QLineSeries*>(series);
                line && series->type() == QAbstractSeries::SeriesTypeLine)
                for (const QPointF& point : line->points())
                    lastDrawn = std::max(lastDrawn, point.x());
        const double lastShown = std::stod(window.rows->fields(static_cast<std::size_t>(shown - 1))[0]);
        QVERIFY2(lastDrawn <= lastShown && lastDrawn > lastShown - 0.01,
                 qPrintable(QString("drawn to %1 V, shown to %2 V").arg(lastDrawn).arg(lastShown)));
    }

    // Uo by 1 mV over both kinds, 192,002 designs: the rows appear batch by batch while the sweep runs,
    // the window holds none of them (the peak memory grows by a small part of what their CSV takes),
    // and the chart draws a few thousand points with the extremes and the marks of all of them.
    void aLargeSweepIsShownAsItRunsAndKeepsNoRow()
    {
        auto windows = makeWindows();
        typeInputs(windows->SDIAppForm, {"", "1", "0.05", "1"});
        SweepWindow& window = windows->sweepWindow();
        window.show();
        setRange(window, 0, "4", "100", "0.001");
        window.bothKinds->setChecked(true);
        const double before = statusMegabytes("VmRSS");
        resetPeakMemory();
        int insertions = 0, endedAt = 0;
        connect(window.rows, &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
        connect(&window, &SweepWindow::sweepEnded, [&] { endedAt = insertions; });
        QVERIFY(runSweep(window));
        const double grown = statusMegabytes("VmHWM") - before;
        QCOMPARE(window.rows->rowCount(), 192002);
        QVERIFY2(endedAt > 2, qPrintable(QString::number(endedAt)));

        // Less than half of what their CSV text takes (the rows as records took ten times as much).
        const std::string table = window.rows->csvTable();
        const double csvMegabytes = static_cast<double>(table.size()) / (1 << 20);
        if (!addressSanitizer) // whose own memory is not the window's
            QVERIFY2(grown < csvMegabytes / 2,
                     qPrintable(QString("%1 MB, the CSV %2 MB").arg(grown).arg(csvMegabytes)));
        QCOMPARE(QString::fromStdString(table),
                 QString::fromStdString(
                     psuCalcSweep({"--sweep", "uo=4:100:0.001", "--sweep", "core-kind=plate,tape", "--io",
                                   "1", "--kz", "0.05", "--upr", "1"})));
        // Per kind: the designations where they change, and the greatest core weight.
        const auto columns = sweepCsvColumns();
        const auto column = [&](std::string_view name) {
            return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) -
                                            columns.begin());
        };
        std::map<std::string, std::string> lastMarka;
        std::map<std::string, double> heaviest;
        QStringList changes[2];
        std::istringstream lines(table);
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            std::vector<std::string> fields;
            std::istringstream cells(line.substr(0, line.size() - 1));
            for (std::string cell; std::getline(cells, cell, ',');)
                fields.push_back(cell);
            if (fields[column("ending")] != "complete")
                continue;
            const std::string& kind = fields[column("coreKind")];
            const std::string& marka = fields[column("Marka")];
            if (!lastMarka[kind].empty() && marka != lastMarka[kind])
                changes[kind == "tape"] << QString::fromStdString(marka);
            lastMarka[kind] = marka;
            heaviest[kind] = std::max(heaviest[kind], std::stod(fields[column("Gst")]));
        }
        QChart& chart = *window.chartView->chart();
        QCOMPARE(markedDesignations(chart), changes[0] + changes[1]);
        QList<double> drawnHeaviest;
        for (QAbstractSeries* series : chart.series())
            if (auto* curve = qobject_cast<QLineSeries*>(series);
                curve && series->type() == QAbstractSeries::SeriesTypeLine) {
                QVERIFY2(curve->count() < 5000, qPrintable(QString::number(curve->count())));
                if (series->name() == QStringLiteral("Масса магнитопровода, г")) {
                    double most = 0;
                    for (const QPointF& point : curve->points())
                        most = std::max(most, point.y());
                    drawnHeaviest << most;
                }
            }
        QCOMPARE(drawnHeaviest, (QList<double>{heaviest["plate"], heaviest["tape"]}));
    }

    // Uo by 1 mV at Kz 0.01 with Io 1 and 4 A as the second input, 192,002 designs, the capacitance C
    // chosen: each value's curve is drawn from a few thousand points with the least and greatest C of
    // its designs, the designs that need data (many at 4 A) are marked at their column of the plot,
    // and the window still keeps no row.
    void aLargeFamilyKeepsItsExtremesAndMarksPerColumn()
    {
        auto windows = makeWindows();
        typeInputs(windows->SDIAppForm, {"", "", "0.01", "1"});
        SweepWindow& window = windows->sweepWindow();
        window.show();
        setRange(window, 0, "4", "100", "0.001");
        window.family->setChecked(true);
        window.familyInput->setCurrentIndex(1);
        window.familyFrom->setText("1");
        window.familyTo->setText("4");
        window.familyStep->setText("3");
        for (QAction* quantity : window.quantities->menu()->actions())
            if (quantity->isChecked() != (quantity->text() == QStringLiteral("Емкость C, мкФ")))
                quantity->trigger();
        const double before = statusMegabytes("VmRSS");
        resetPeakMemory();
        QVERIFY(runSweep(window));
        const double grown = statusMegabytes("VmHWM") - before;
        QCOMPARE(window.rows->rowCount(), 192002);
        const std::string table = window.rows->csvTable();
        const double csvMegabytes = static_cast<double>(table.size()) / (1 << 20);
        if (!addressSanitizer)
            QVERIFY2(grown < csvMegabytes / 2,
                     qPrintable(QString("%1 MB, the CSV %2 MB").arg(grown).arg(csvMegabytes)));

        const auto columns = sweepCsvColumns();
        const auto column = [&](std::string_view name) {
            return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) -
                                            columns.begin());
        };
        // The least and greatest C and U2 by curve.
        std::map<std::string, std::map<QString, std::pair<double, double>>> range;
        std::vector<double> needsData;
        std::istringstream lines(table);
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            const std::vector<std::string> fields = csvFields(line);
            QCOMPARE(fields.size(), columns.size());
            const std::string& ending = fields[column("ending")];
            if (ending == "needs-data")
                needsData.push_back(std::stod(fields[column("Uo")]));
            if (ending != "complete")
                continue;
            const QString name =
                QStringLiteral("Io = %1 А").arg(QString::fromStdString(fields[column("Io")]));
            for (const std::string quantity : {"C", "U2"}) {
                const double y = std::stod(fields[column(quantity)]);
                auto [at, added] = range[quantity].try_emplace(name, y, y);
                at->second = {std::min(at->second.first, y), std::max(at->second.second, y)};
            }
        }
        QVERIFY(needsData.size() > 1000);

        QList<double> marked;
        const auto drawn = [&] {
            std::map<QString, std::pair<double, double>> extremes;
            marked.clear();
            for (QAbstractSeries* series : window.chartView->chart()->series()) {
                auto* points = static_cast<QXYSeries*>(series);
                if (series->name() == QStringLiteral("нужны данные"))
                    for (const QPointF& point : points->points())
                        marked << point.x();
                if (series->type() != QAbstractSeries::SeriesTypeLine)
                    continue;
                if (points->count() >= 5000)
                    return decltype(extremes){}; // not decimated
                for (const QPointF& point : points->points()) {
                    auto [at, added] = extremes.try_emplace(series->name(), point.y(), point.y());
                    at->second = {std::min(at->second.first, point.y()),
                                  std::max(at->second.second, point.y())};
                }
            }
            return extremes;
        };
        QCOMPARE(range["C"].size(), std::size_t{2});
        QVERIFY(drawn() == range["C"]);
        // Another quantity chosen after the sweep has its own extremes.
        for (QAction* quantity : window.quantities->menu()->actions())
            if (quantity->isChecked() != (quantity->text() == QStringLiteral("Напряжение U2, В")))
                quantity->trigger();
        QVERIFY(drawn() == range["U2"]);
        // A mark in each column that holds such a design: none further from one than a column, of
        // at most 256 over the range.
        QVERIFY2(marked.size() < 5000, qPrintable(QString::number(marked.size())));
        std::sort(marked.begin(), marked.end());
        for (const double x : needsData) {
            const auto next = std::lower_bound(marked.begin(), marked.end(), x);
            const double nearest = std::min(next == marked.end() ? 1e300 : *next - x,
                                            next == marked.begin() ? 1e300 : x - *(next - 1));
            QVERIFY2(nearest <= 96.0 / 256, qPrintable(QString("%1 V").arg(x)));
        }
    }

    // The decimated sweep keeps, per kind, value of the second input and column, each quantity's least
    // and greatest point, a design that stopped and one that needs data however few, and the
    // complete points beside a change of designation; no more than that.
    void theDecimatedSweepKeepsEachColumnsExtremesAndEndings()
    {
        const int columns = 16;
        DecimatedSweep sweep(0, 1600, columns);
        std::vector<SweepPoint> all;
        std::size_t index = 0;
        for (int x = 0; x < 1600; ++x)
            for (const double family : {1.0, 2.0}) {
                SweepPoint p{CoreKind::plate, static_cast<double>(x), SweepPointEnding::complete, {}, "A",
                             family};
                for (std::size_t q = 0; q < sweepQuantityCount; ++q)
                    p.values[q] = std::sin(x * 0.37 + q) * (q + 1) + family;
                if (x % 100 == 37 && family == 1) // one a column, amid complete designs
                    p.ending = SweepPointEnding::stopped;
                if (x % 100 == 71 && family == 2)
                    p.ending = SweepPointEnding::needsData;
                if (p.ending != SweepPointEnding::complete) {
                    p.values.fill(std::numeric_limits<double>::quiet_NaN());
                    p.Marka.clear();
                }
                if (x >= 555 && p.ending == SweepPointEnding::complete)
                    p.Marka = "B";
                sweep.add(index++, p);
                all.push_back(p);
            }
        const std::vector<std::size_t> drawn{4, 17};
        const std::vector<SweepPoint> kept = sweep.points(drawn);
        // first, last, two extremes of each quantity drawn, the endings, and the change: per column
        QVERIFY2(kept.size() <= 2 * columns * (2 + 2 * drawn.size() + 1) + 2,
                 qPrintable(QString::number(kept.size())));
        QVERIFY(std::is_sorted(kept.begin(), kept.end(),
                               [](const SweepPoint& a, const SweepPoint& b) { return a.x < b.x; }));
        const auto columnOf = [](double x) { return static_cast<int>(x / 100); };
        for (const double family : {1.0, 2.0})
            for (int c = 0; c < columns; ++c) {
                const auto inColumn = [&](const std::vector<SweepPoint>& points) {
                    std::vector<SweepPoint> in;
                    for (const SweepPoint& p : points)
                        if (p.family == family && columnOf(p.x) == c)
                            in.push_back(p);
                    return in;
                };
                const std::vector<SweepPoint> from = inColumn(all), of = inColumn(kept);
                for (const std::size_t q : drawn) {
                    const auto extremes = [q](const std::vector<SweepPoint>& points) {
                        double low = 1e300, high = -1e300;
                        for (const SweepPoint& p : points)
                            if (!std::isnan(p.values[q])) {
                                low = std::min(low, p.values[q]);
                                high = std::max(high, p.values[q]);
                            }
                        return std::pair(low, high);
                    };
                    QCOMPARE(extremes(of), extremes(from));
                }
                const auto endings = [](const std::vector<SweepPoint>& points) {
                    std::set<int> found;
                    for (const SweepPoint& p : points)
                        found.insert(static_cast<int>(p.ending));
                    return found;
                };
                QCOMPARE(endings(of), endings(from));
            }
        // The change of designation at 555, in each curve: the last "A" and the first "B".
        for (const double family : {1.0, 2.0})
            for (const double x : {554.0, 555.0})
                QVERIFY(std::any_of(kept.begin(), kept.end(),
                                    [&](const SweepPoint& p) { return p.family == family && p.x == x; }));
    }

    // A drawing of more designs of the same curves, as the sweep's redrawing every half second makes,
    // gives the series and axes that the chart has their new points and ranges: none is made again,
    // which laid out every axis and the legend anew each time; the marks of the designations take the
    // new ones in order. Another choice of quantities makes the whole chart again.
    void aRedrawingOfTheSameCurvesKeepsTheirSeriesAndAxes()
    {
        // "A", from 30 on "B", and from `third` on "C".
        const auto sweepTo = [](int last, int third = 1000) {
            std::vector<SweepPoint> points;
            for (int x = 0; x <= last; ++x)
                for (const CoreKind kind : {CoreKind::plate, CoreKind::tape}) {
                    SweepPoint p{kind,
                                 4.0 + x,
                                 SweepPointEnding::complete,
                                 {},
                                 x < 30      ? "A"
                                 : x < third ? "B"
                                             : "C"};
                    for (std::size_t q = 0; q < sweepQuantityCount; ++q)
                        p.values[q] = x * (q + 1.0) + (kind == CoreKind::tape);
                    if (x == 10) {
                        p.ending = SweepPointEnding::stopped;
                        p.values.fill(std::numeric_limits<double>::quiet_NaN());
                    }
                    points.push_back(p);
                }
            return points;
        };
        QChart chart;
        const auto objects = [&chart] {
            QList<QObject*> all;
            for (QAbstractSeries* series : chart.series())
                if (series->type() == QAbstractSeries::SeriesTypeLine)
                    all << series;
            for (QAbstractAxis* axis : chart.axes())
                all << axis;
            return all;
        };
        const auto marks = [&chart] {
            QList<QObject*> all;
            for (QAbstractSeries* series : chart.series())
                if (series->property("psuMark").isValid())
                    all << series;
            return all;
        };
        const auto xRange = [&chart] {
            auto* x = static_cast<QValueAxis*>(chart.axes(Qt::Horizontal).front());
            return std::pair(x->min(), x->max());
        };
        drawSweep(chart, sweepTo(20), QStringLiteral("Uo, В"));
        const QList<QObject*> first = objects();
        // None deleted, whose place a new one could take.
        QList<QPointer<QObject>> kept;
        for (QObject* each : first)
            kept << each;
        const auto allKept = [&kept] {
            return std::all_of(kept.begin(), kept.end(),
                               [](const QPointer<QObject>& each) { return !each.isNull(); });
        };
        // 4 quantities of 2 kinds broken at the stopped designs, the x and both y axes.
        QCOMPARE(first.size(), 4 * 2 * 2 + 3);
        QVERIFY(marks().isEmpty());
        drawSweep(chart, sweepTo(25), QStringLiteral("Uo, В"));
        QVERIFY(allKept());
        QCOMPARE(objects(), first);
        QCOMPARE(lastX(chart), 29.0);
        QCOMPARE(xRange(), std::pair(0.0, 30.0)); // 4...29 in round numbers

        drawSweep(chart, sweepTo(40), QStringLiteral("Uo, В"));
        QVERIFY(allKept());
        QCOMPARE(objects(), first);
        QCOMPARE(lastX(chart), 44.0);
        QCOMPARE(markedDesignations(chart), (QStringList{"B", "B"}));
        const QList<QObject*> marked = marks();
        drawSweep(chart, sweepTo(45), QStringLiteral("Uo, В"));
        QVERIFY(allKept());
        QCOMPARE(objects(), first);
        QCOMPARE(marks(), marked);
        const QPointer<QObject> firstMark = marked.front();
        drawSweep(chart, sweepTo(50, 42), QStringLiteral("Uo, В"));
        QCOMPARE(markedDesignations(chart), (QStringList{"B", "C", "B", "C"}));
        QVERIFY(firstMark && marks().front() == firstMark);
        QVERIFY(allKept());

        drawSweep(chart, sweepTo(45), QStringLiteral("Uo, В"), {4});
        // C alone: its curves, the stopped designs' and the designations' marks.
        QCOMPARE(chart.series().size(), 2 * 2 + 1 + 2);
        QCOMPARE(chart.axes().size(), 2);

        // A chart made anew with the marks left for later: its curves now, the marks at the next drawing.
        QChart later;
        QVERIFY(drawSweep(later, sweepTo(45), QStringLiteral("Uo, В"), defaultSweepQuantities(), {}, true));
        QVERIFY(markedDesignations(later).isEmpty());
        QCOMPARE(later.series().size(), 4 * 2 * 2 + 1);
        QVERIFY(!drawSweep(later, sweepTo(45), QStringLiteral("Uo, В"), defaultSweepQuantities(), {}, true));
        QCOMPARE(markedDesignations(later), (QStringList{"B", "B"}));
    }

    // Io 0.1...4 A at 100 V with a decimal comma: complete designs and ones that need data. The cells
    // are the report's numbers for the same design, under Russian headings with units; the core kind
    // and the ending in words; a click on a heading sorts by it as numbers, the next one the other
    // way, and the CSV keeps psu-calc's columns, numbers and order.
    void showsTheRowsAsTheReportWritesThemAndSortsThem()
    {
        auto windows = makeWindows(',');
        typeInputs(windows->SDIAppForm, {"100", "", "0,05", "1"});
        SweepWindow& window = windows->sweepWindow();
        window.show();
        setRange(window, 1, "0,1", "4", "0,3");
        QVERIFY(runSweep(window));
        SweepRowsModel& rows = *window.rows;
        QCOMPARE(rows.rowCount(), 14);
        QStringList headings;
        for (int c = 0; c < rows.columnCount(); ++c)
            headings << rows.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(headings, (QStringList{"Uo, В",       "Io, А",      "Kz",
                                        "Upr, В",      "Шаг поиска", "Магнитопровод",
                                        "Расчет",      "Сообщение",  "Марка магнитопровода",
                                        "a, мм",       "b, мм",      "Gst, г",
                                        "ws, витка",   "ws2, витка", "Spr11, мм^2",
                                        "Spr22, мм^2", "dm1, мм",    "dm2, мм",
                                        "Gm1, кг",     "Gm2, кг",    "Psym, Вт",
                                        "tr, C^0",     "KPDtr, %",   "Oshtr, %",
                                        "C, мкФ",      "U2, В"}));
        const auto cell = [&](int row, const QString& heading) {
            return rows.data(rows.index(row, static_cast<int>(headings.indexOf(heading))), Qt::DisplayRole)
                .toString();
        };

        // The first design, 0.1 A, against psu-calc's report of it.
        std::ostringstream out, err;
        QCOMPARE(runPsuCalc({"--catalogue", PSU_TEST_CATALOGUE, "--decimal-separator", ",", "--uo", "100",
                             "--io", "0,1", "--kz", "0,05", "--upr", "1"},
                            ',', ",", out, err),
                 0);
        QStringList report = QString::fromStdString(out.str()).split('\n');
        const auto reported = [&](const report_lines::ValueLine& line) {
            const QString label =
                QString::fromUtf8(line.label.data(), static_cast<qsizetype>(line.label.size()));
            const QString suffix =
                QString::fromUtf8(line.suffix.data(), static_cast<qsizetype>(line.suffix.size()));
            for (const QString& text : report)
                if (text.startsWith(label) && text.endsWith(suffix))
                    return text.mid(label.size(), text.size() - label.size() - suffix.size()).trimmed();
            return QString("not in the report");
        };
        const std::pair<const char*, const report_lines::ValueLine*> quantities[] = {
            {"Uo, В", &report_lines::Uo},
            {"Io, А", &report_lines::Io},
            {"Kz", &report_lines::Kz},
            {"Upr, В", &report_lines::Upr},
            {"U2, В", &report_lines::U2},
            {"C, мкФ", &report_lines::C},
            {"ws, витка", &report_lines::ws},
            {"ws2, витка", &report_lines::ws2},
            {"Spr11, мм^2", &report_lines::Spr11},
            {"Spr22, мм^2", &report_lines::Spr22},
            {"Psym, Вт", &report_lines::Psym},
            {"tr, C^0", &report_lines::tr},
            {"KPDtr, %", &report_lines::KPDtr},
            {"Oshtr, %", &report_lines::Oshtr},
        };
        for (const auto& [heading, line] : quantities)
            QCOMPARE(cell(0, heading), reported(*line));
        QVERIFY(report.contains(QString::fromUtf8(report_lines::Marka.data(),
                                                  static_cast<qsizetype>(report_lines::Marka.size())) +
                                cell(0, "Марка магнитопровода")));

        // The kind and the ending in words, the message of a design that needs data too.
        const std::map<std::string, QString> endings{{"complete", "полный"},
                                                     {"needs-data", "нужны данные"},
                                                     {"stopped", "остановлен"},
                                                     {"input-error", "ошибка ввода"}};
        std::set<std::string> seen;
        for (int row = 0; row < rows.rowCount(); ++row) {
            const std::vector<std::string> fields = rows.fields(static_cast<std::size_t>(row));
            seen.insert(fields[6]);
            QCOMPARE(cell(row, "Расчет"), endings.at(fields[6]));
            QCOMPARE(cell(row, "Магнитопровод"), QStringLiteral("пластинчатый"));
            if (fields[6] == "needs-data")
                QVERIFY2(cell(row, "Сообщение").startsWith("данные провода вторичной обмотки: Spr22="),
                         qPrintable(cell(row, "Сообщение")));
        }
        QCOMPARE(seen, (std::set<std::string>{"complete", "needs-data"}));

        // Sorted by Psym, then the other way: as numbers, the empty cells last, each row the design its
        // number names.
        const std::string csv =
            psuCalcSweep({"--sweep", "io=0.1:4:0.3", "--uo", "100", "--kz", "0.05", "--upr", "1"});
        QHeaderView& header = *window.table->horizontalHeader();
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            QSignalSpy sorted(&rows, &SweepRowsModel::sorted);
            const int psym = static_cast<int>(headings.indexOf("Psym, Вт"));
            window.table->scrollTo(rows.index(0, psym));
            QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                              QPoint(header.sectionViewportPosition(psym) + header.sectionSize(psym) / 2,
                                     header.height() / 2));
            QVERIFY(sorted.wait(10000));
            QCOMPARE(header.sortIndicatorOrder(), order);
            QList<double> values;
            bool emptyCells = false;
            QSet<int> designs;
            for (int row = 0; row < rows.rowCount(); ++row) {
                const QString text = cell(row, "Psym, Вт");
                const int design = rows.headerData(row, Qt::Vertical, Qt::DisplayRole).toInt();
                designs << design;
                QCOMPARE(cell(row, "Io, А"),
                         QString::fromStdString(formatFixed(0.1 + (design - 1) * 0.3, 5, 3, ',')));
                if (text.isEmpty()) {
                    emptyCells = true;
                    continue;
                }
                QVERIFY(!emptyCells);
                values << QString(text).replace(',', '.').toDouble();
            }
            QCOMPARE(designs.size(), 14);
            QVERIFY(emptyCells);
            QList<double> ordered = values;
            std::sort(ordered.begin(), ordered.end());
            if (order == Qt::DescendingOrder)
                std::reverse(ordered.begin(), ordered.end());
            QCOMPARE(values, ordered);
            QVERIFY(values.front() != values.back());
            QCOMPARE(QString::fromStdString(tableText(window)), QString::fromStdString(csv));
        }
    }

    // A range that cannot be swept is named in the window's words, with the main window's decimal
    // separator; what the window showed for other inputs goes, and nothing runs.
    void aRangeThatCannotBeSweptIsNamedAndNothingRuns()
    {
        const QString zeros(70, '0');
        const struct {
            char separator;
            int input;
            QStringList range;
            bool bothKinds;
            QString reason;
        } cases[] = {
            {'.', 0, {"4", "100", "0"}, false, "Шаг должен быть больше нуля."},
            {'.', 0, {"50", "10", "1"}, false, "Начало диапазона больше конца."},
            {'.',
             0,
             {"2", "10", "1"},
             false,
             "Значение 2 вне пределов: выходное напряжение Uo от 4 до 100 В."},
            {',',
             2,
             {"0,01", "0,2", "0,01"},
             false,
             "Значение 0,2 вне пределов: коэффициент пульсаций Kz от 0,01 до 0,11 (без 0,11)."},
            {'.',
             0,
             {"4", "abc", "1"},
             false,
             "Не число в поле «до»: «abc» (нужно число вида 5 или 0.05, не более 15 цифр)."},
            {'.',
             1,
             {"0,5", "2", "0.5"},
             false,
             "Не число в поле «от»: «0,5» (нужно число вида 5 или 0.05, не более 15 цифр)."},
            {',',
             1,
             {"0,5", "2", "0.5"},
             false,
             "Не число в поле «шаг»: «0.5» (нужно число вида 5 или 0,05, не более 15 цифр)."},
            {'.', 0, {"4", "", "1"}, false, "Поле «до» пусто."},
            // Beyond the decimal counting: the step of 71 decimals once ended the program with SIGFPE.
            {'.', 0, {"4", "5", "0." + zeros + "1"}, false, "Больше 18 цифр в дробной части поля «шаг»."},
            {',', 0, {"4", "5", "0," + zeros + "1"}, false, "Больше 18 цифр в дробной части поля «шаг»."},
            {'.',
             0,
             {"4", "5", "0.000000000000000001"},
             false,
             "Слишком длинные числа при таком числе знаков дробной части: от старшей цифры до последнего "
             "знака — не более 18 цифр."},
            {'.',
             0,
             {"4", "100", "0.00000001"},
             false,
             "Слишком много вариантов: 9 600 000 001 (не более 10 000 000)."},
            // The range alone is within the most, both kinds are not; and a range beyond it twice over.
            {'.',
             0,
             {"4", "100", "0.00001"},
             true,
             "Слишком много вариантов: 19 200 002 (не более 10 000 000)."},
            {'.',
             0,
             {"4", "100", "0.000001"},
             true,
             "Слишком много вариантов: 192 000 002 (не более 10 000 000)."},
        };
        for (const auto& each : cases) {
            auto windows = makeWindows(each.separator);
            typeInputs(windows->SDIAppForm, each.separator == ',' ? QStringList{"12", "1", "0,05", "1"}
                                                                  : QStringList{"12", "1", "0.05", "1"});
            SweepWindow& window = windows->sweepWindow();
            window.show();
            // A sweep shown before, that the refused range no longer matches.
            setRange(window, 0, "10", "20", "5");
            QVERIFY(runSweep(window));
            QVERIFY(window.saveCsv->isEnabled());
            QVERIFY(!window.chartView->chart()->series().isEmpty());

            setRange(window, each.input, each.range[0], each.range[1], each.range[2]);
            window.bothKinds->setChecked(each.bothKinds);
            QTest::mouseClick(window.start, Qt::LeftButton);
            QVERIFY(!window.running());
            QCOMPARE(window.status->text(), each.reason);
            QCOMPARE(window.rows->rowCount(), 0);
            QVERIFY(window.chartView->chart()->series().isEmpty());
            QCOMPARE(window.progress->value(), 0);
            QVERIFY(!window.saveCsv->isEnabled());
            QVERIFY(window.start->isEnabled());
            if (const QByteArray folder = qgetenv("PSU_SCREENSHOT_DIR");
                !folder.isEmpty() && each.reason.startsWith("Не число")) {
                QDir().mkpath(QString::fromLocal8Bit(folder));
                QTest::qWait(50); // the layout takes the status's new height from the event loop
                QVERIFY(window.grab().save(QString::fromLocal8Bit(folder) + "/sweep-refused.png"));
            }
        }
    }

    // An input of the main window that the calculation would refuse before it starts (empty, not a
    // number) is named at once, and nothing runs; the swept input's own box may be empty.
    void anInputThatTheCalculationWouldRefuseIsNamedAndNothingRuns()
    {
        const struct {
            char separator;
            int swept;
            QStringList inputs;
            QString reason;
        } cases[] = {
            {'.', 0, {"", "", "", ""}, "Введите в главном окне ток нагрузки Io."},
            {'.', 1, {"", "", "", ""}, "Введите в главном окне выходное напряжение Uo."},
            {'.', 0, {"", "1", "", "1"}, "Введите в главном окне коэффициент пульсаций Kz."},
            {'.', 0, {"", "1", "0.05", ""}, "Введите в главном окне падение напряжения на диоде Upr."},
            {'.', 0, {"", "abc", "0.05", "1"}, "Ток нагрузки Io в главном окне — не число: «abc»."},
            {',', 0, {"", "1", "0.05", "1"}, "Коэффициент пульсаций Kz в главном окне — не число: «0.05»."},
            {'.',
             3,
             {"12", "1e999", "0.05", ""},
             "Ток нагрузки Io в главном окне — слишком большое число: «1e999»."},
        };
        for (const auto& each : cases) {
            auto windows = makeWindows(each.separator);
            typeInputs(windows->SDIAppForm, each.inputs);
            SweepWindow& window = windows->sweepWindow();
            window.show();
            window.input->setCurrentIndex(each.swept);
            QTest::mouseClick(window.start, Qt::LeftButton);
            QVERIFY(!window.running());
            QCOMPARE(window.status->text(), each.reason);
            QCOMPARE(window.rows->rowCount(), 0);
            QVERIFY(!window.saveCsv->isEnabled());
        }
    }

    // Every column is as wide as its heading needs, with the sort mark, and as its values need as the
    // report rounds them (the messages aside, which may be of any length); after a sweep too, which
    // makes the model anew.
    void theColumnsAreWideEnoughForTheirHeadingsAndValues()
    {
        struct Case {
            char separator;
            QStringList inputs;
            int swept;
            QString from, to, step;
        };
        const Case cases[] = {
            {'.', {"", "1", "0.05", "1"}, 0, "4", "100", "8"},
            {',', {"100", "", "0,1", "1,5"}, 1, "0,1", "4", "0,3"},
        };
        for (const Case& each : cases) {
            auto windows = makeWindows(each.separator);
            typeInputs(windows->SDIAppForm, each.inputs);
            SweepWindow& window = windows->sweepWindow();
            window.show();
            QTableView& table = *window.table;
            QHeaderView& header = *table.horizontalHeader();
            const auto headingsFit = [&] {
                // The header's own measure of each heading, as a header that sizes to its headings has it.
                QHeaderView probe(Qt::Horizontal);
                probe.setModel(window.rows);
                probe.setFont(header.font());
                probe.setSortIndicatorShown(true);
                probe.ensurePolished();
                probe.resizeSections(QHeaderView::ResizeToContents);
                for (int column = 0; column < window.rows->columnCount(); ++column) {
                    const QString heading =
                        window.rows->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
                    QVERIFY(probe.sectionSize(column) > header.fontMetrics().horizontalAdvance(heading));
                    QVERIFY2(header.sectionSize(column) >= probe.sectionSize(column),
                             qPrintable(QStringLiteral("%1: %2 < %3")
                                            .arg(heading)
                                            .arg(header.sectionSize(column))
                                            .arg(probe.sectionSize(column))));
                }
            };
            headingsFit();
            if (QTest::currentTestFailed())
                return;
            setRange(window, each.swept, each.from, each.to, each.step);
            window.bothKinds->setChecked(true);
            QVERIFY(runSweep(window));
            QVERIFY(window.rows->rowCount() > 20);
            headingsFit();
            if (QTest::currentTestFailed())
                return;
            QStyleOptionViewItem option;
            option.initFrom(&table);
            option.font = table.font();
            const int grid = table.showGrid() ? 1 : 0;
            for (int column = 0; column < window.rows->columnCount(); ++column) {
                if (window.rows->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() ==
                    QStringLiteral("Сообщение"))
                    continue;
                for (int row = 0; row < window.rows->rowCount(); ++row) {
                    const QModelIndex cell = window.rows->index(row, column);
                    const int needed = table.itemDelegate()->sizeHint(option, cell).width() + grid;
                    QVERIFY2(table.columnWidth(column) >= needed,
                             qPrintable(QStringLiteral("«%1»: %2 < %3")
                                            .arg(cell.data().toString())
                                            .arg(table.columnWidth(column))
                                            .arg(needed)));
                }
            }
        }
    }

    // On a 1024 x 768 screen with a title bar the window and its least size fit, with rows to read
    // below the chart, and a splitter between them gives the rows more of the height.
    void fitsASmallScreenAndSharesItsHeightBetweenTheChartAndTheRows()
    {
        auto windows = makeWindows();
        typeInputs(windows->SDIAppForm, {"", "1", "0.05", "1"});
        SweepWindow& window = windows->sweepWindow();
        window.show();
        const QSize screen(1024, 768 - 40); // a title bar and a frame
        QVERIFY2(window.width() <= screen.width() && window.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(window.width()).arg(window.height())));
        const QSize least = window.minimumSizeHint();
        QVERIFY2(least.width() <= screen.width() && least.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
        setRange(window, 0, "4", "100", "1");
        QVERIFY(runSweep(window));
        window.resize(screen);
        QTest::qWait(50);

        const auto shownRows = [&] {
            QTableView& table = *window.table;
            return table.rowAt(table.viewport()->height() - 1) - table.rowAt(0) + 1;
        };
        const int rowsBefore = shownRows(), chartBefore = window.chartView->height();
        QVERIFY2(rowsBefore >= 5, qPrintable(QString::number(rowsBefore)));
        auto* splitter = window.findChild<QSplitter*>(QStringLiteral("ChartAndRows"));
        QVERIFY(splitter);
        QCOMPARE(splitter->widget(0), window.chartView);
        QCOMPARE(splitter->widget(1), window.table);
        // The handle dragged 150 px up.
        QSplitterHandle* handle = splitter->handle(1);
        const QPoint middle = handle->rect().center();
        const QPoint up = middle - QPoint(0, 150);
        QTest::mousePress(handle, Qt::LeftButton, {}, middle);
        // With the button held, which QTest::mouseMove does not say.
        QMouseEvent move(QEvent::MouseMove, up, handle->mapToGlobal(up), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, up);
        QTRY_VERIFY(window.chartView->height() <= chartBefore - 140);
        QVERIFY2(shownRows() >= rowsBefore + 6, qPrintable(QString::number(shownRows())));
        if (const QByteArray folder = qgetenv("PSU_SCREENSHOT_DIR"); !folder.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(folder));
            QVERIFY(window.grab().save(QString::fromLocal8Bit(folder) + "/sweep-window-small.png"));
        }
    }

    // The splitter stops the chart at a height where its axes keep their numbers and titles whole: a
    // family of curves, of one core kind and of both, with the handle dragged to the top.
    void theChartKeepsARoomWhereItsAxesAreReadable()
    {
        for (const bool bothKinds : {false, true}) {
            auto windows = makeWindows();
            typeInputs(windows->SDIAppForm, {"", "", "0.05", "1"});
            SweepWindow& window = windows->sweepWindow();
            window.show();
            window.resize(1024, 768 - 40);
            setRange(window, 0, "4", "100", "1");
            window.bothKinds->setChecked(bothKinds);
            window.family->setChecked(true);
            window.familyInput->setCurrentIndex(1);
            window.familyFrom->setText("0.5");
            window.familyTo->setText("4");
            window.familyStep->setText("0.5");
            QVERIFY(runSweep(window));
            auto* splitter = window.findChild<QSplitter*>(QStringLiteral("ChartAndRows"));
            QVERIFY(splitter);
            splitter->setSizes({0, splitter->height()}); // as far up as the handle goes
            QTRY_COMPARE(window.chartView->height(), window.chartView->minimumHeight());
            QTest::qWait(100); // the chart lays itself out, then its marks, from the event loop
            QStringList elided;
            int labels = 0;
            for (const QGraphicsItem* item : window.chartView->scene()->items()) {
                QString text;
                if (const auto* rich = dynamic_cast<const QGraphicsTextItem*>(item))
                    text = rich->toPlainText();
                else if (const auto* plain = dynamic_cast<const QGraphicsSimpleTextItem*>(item))
                    text = plain->text();
                labels += item->isVisible() && !text.isEmpty();
                // Qt Charts cuts a label that has no room to three dots.
                if (item->isVisible() &&
                    (text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026))))
                    elided << text;
            }
            QVERIFY(labels > 10); // the ticks' numbers, the titles, the legend
            QVERIFY2(elided.isEmpty(), qPrintable(elided.join(QStringLiteral(" | "))));
        }
    }

    // The designations are labelled where there is room, in pixels: no label covers another or a
    // mark, and each one left out would; at the window's size and on a narrow chart.
    void designationLabelsNeitherOverlapNorCoverTheMarks()
    {
        auto windows = makeWindows();
        typeInputs(windows->SDIAppForm, {"", "1", "0.05", "1"});
        SweepWindow& window = windows->sweepWindow();
        window.show();
        setRange(window, 0, "4", "100", "1");
        window.bothKinds->setChecked(true);
        QVERIFY(runSweep(window));
        QChart& chart = *window.chartView->chart();
        for (const QSize size : {QSize(1000, 680), QSize(640, 600)}) {
            window.resize(size);
            QTest::qWait(100); // the chart lays itself out, then the labels, from the event loop
            std::vector<std::pair<QRectF, QScatterSeries*>> labels;
            std::vector<QRectF> dots;
            for (QAbstractSeries* series : chart.series()) {
                auto* mark = qobject_cast<QScatterSeries*>(series);
                if (!mark || !series->property("psuMark").isValid())
                    continue;
                // Qt Charts writes a point's label centred above its marker, the baseline 2 px above.
                const QPointF at = chart.mapToPosition(mark->at(0), mark);
                const QFontMetricsF metrics(mark->pointLabelsFont());
                const double width = metrics.horizontalAdvance(mark->pointLabelsFormat());
                const double baseline = at.y() - mark->markerSize() / 2 - mark->pen().widthF() - 2;
                labels.push_back({QRectF(at.x() - width / 2, baseline - metrics.ascent(), width,
                                         metrics.ascent() + metrics.descent()),
                                  mark});
                const double half = mark->markerSize() / 2;
                dots.push_back(QRectF(at - QPointF(half, half), at + QPointF(half, half)));
            }
            QVERIFY(labels.size() > 10);
            int shown = 0;
            for (const auto& [rect, mark] : labels) {
                bool covers = std::any_of(dots.begin(), dots.end(),
                                          [&](const QRectF& dot) { return dot.intersects(rect); });
                for (const auto& [other, otherMark] : labels)
                    if (otherMark != mark && otherMark->pointLabelsVisible() && other.intersects(rect))
                        covers = true;
                if (mark->pointLabelsVisible()) {
                    ++shown;
                    QVERIFY2(!covers, qPrintable(mark->pointLabelsFormat()));
                } else {
                    QVERIFY2(covers, qPrintable(mark->pointLabelsFormat()));
                }
            }
            QVERIFY(shown >= 5);
        }
    }

    // Where designs need data or stop, the curves end and a mark on the foot of the chart says so at
    // each such design.
    void designsThatNeedDataOrStopAreMarked()
    {
        const struct {
            QStringList inputs;
            int coreKind; // 0: none checked
            QString mark;
            QString ending;
        } cases[] = {
            {{"", "4", "0.01", "1"}, 0, "нужны данные", "needs-data"},
            {{"", "0.1", "0.05", "1"}, 2, "расчет остановлен", "stopped"},
        };
        for (const auto& each : cases) {
            auto windows = makeWindows();
            TSDIAppForm& main = windows->SDIAppForm;
            main.show();
            typeInputs(main, each.inputs);
            if (each.coreKind == 2)
                clickOption(main.RadioButton9); // tape
            SweepWindow& window = windows->sweepWindow();
            window.show();
            setRange(window, 0, "4", "100", "1");
            QVERIFY(runSweep(window));
            const auto columns = sweepCsvColumns();
            const auto column = static_cast<std::size_t>(
                std::find(columns.begin(), columns.end(), std::string_view("ending")) - columns.begin());
            QList<qreal> ended;
            const std::vector<std::vector<std::string>> shown = allRowFields(window);
            for (const auto& fields : shown)
                if (fields[column] == each.ending.toStdString())
                    ended << std::stod(fields[0]);
            QVERIFY(!ended.isEmpty());
            QList<qreal> marked, drawn;
            for (QAbstractSeries* series : window.chartView->chart()->series()) {
                auto* points = qobject_cast<QXYSeries*>(series);
                if (series->name() == each.mark)
                    for (const QPointF& point : points->points())
                        marked << point.x();
                if (series->type() == QAbstractSeries::SeriesTypeLine)
                    for (const QPointF& point : points->points())
                        drawn << point.x();
            }
            if (const QByteArray folder = qgetenv("PSU_SCREENSHOT_DIR"); !folder.isEmpty()) {
                QDir().mkpath(QString::fromLocal8Bit(folder));
                QTest::qWait(100);
                QVERIFY(
                    window.grab().save(QString::fromLocal8Bit(folder) + "/sweep-" + each.ending + ".png"));
            }
            QCOMPARE(marked, ended);
            for (const qreal x : ended)
                QVERIFY(!drawn.contains(x));
            QVERIFY(!drawn.isEmpty());
            const auto whole = std::count_if(
                shown.begin(), shown.end(), [&](const auto& fields) { return fields[column] == "complete"; });
            QCOMPARE(window.status->text(), QStringLiteral("Вариантов: 97, из них полных: %1").arg(whole));
        }
    }

    // Any quantity of the table can be drawn: a Kz sweep changes the capacitance C, and U2 on its own
    // axis beside it.
    void drawsTheQuantitiesChosen()
    {
        auto windows = makeWindows();
        typeInputs(windows->SDIAppForm, {"12", "1", "", "1"});
        SweepWindow& window = windows->sweepWindow();
        window.show();
        setRange(window, 2, "0.01", "0.1", "0.01");
        QVERIFY(runSweep(window));
        const auto choose = [&](const QStringList& names) {
            for (QAction* quantity : window.quantities->menu()->actions())
                if (quantity->isChecked() != names.contains(quantity->text()))
                    quantity->trigger();
        };
        const auto columnOf = [](std::string_view name) {
            const auto columns = sweepCsvColumns();
            return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) -
                                            columns.begin());
        };
        QChart& chart = *window.chartView->chart();
        const auto curve = [&](const QString& name) {
            QList<QPointF> points;
            for (QAbstractSeries* series : chart.series())
                if (series->type() == QAbstractSeries::SeriesTypeLine && series->name() == name)
                    points << static_cast<QLineSeries*>(series)->points();
            return points;
        };
        const auto titles = [&] {
            QStringList all;
            for (QAbstractAxis* axis : chart.axes(Qt::Vertical))
                all << axis->titleText();
            return all;
        };
        const auto expected = [&](std::string_view name) {
            QList<QPointF> points;
            for (const auto& fields : allRowFields(window))
                points << QPointF(std::stod(fields[columnOf("Kz")]), std::stod(fields[columnOf(name)]));
            return points;
        };

        choose({"Емкость C, мкФ"});
        QCOMPARE(curve("Емкость C, мкФ"), expected("C"));
        QCOMPARE(curve("Масса магнитопровода, г"), QList<QPointF>());
        QCOMPARE(titles(), QStringList{"Емкость, мкФ"});
        // Without the core weight the designations mark the curve drawn.
        for (QAbstractSeries* series : chart.series())
            if (series->property("psuMark").isValid())
                QVERIFY(curve("Емкость C, мкФ").contains(static_cast<QScatterSeries*>(series)->at(0)));

        choose({"Емкость C, мкФ", "Напряжение U2, В"});
        QCOMPARE(curve("Емкость C, мкФ"), expected("C"));
        QCOMPARE(curve("Напряжение U2, В"), expected("U2"));
        QCOMPARE(titles(), (QStringList{"Емкость, мкФ", "Напряжение, В"}));
        QCOMPARE(sweepQuantityNames().size(), 18);
    }

    // A second input swept makes a family of curves of the first quantity chosen, one for each of its
    // values, through that value's complete designs; the table is psu-calc's with both sweeps.
    void aSecondInputDrawsAFamilyOfCurves()
    {
        auto windows = makeWindows(',');
        typeInputs(windows->SDIAppForm, {"", "", "0,05", "1"});
        SweepWindow& window = windows->sweepWindow();
        window.show();
        setRange(window, 0, "4", "100", "4");
        window.family->setChecked(true);
        window.familyInput->setCurrentIndex(1);
        window.familyFrom->setText("0,5");
        window.familyTo->setText("2");
        window.familyStep->setText("0,5");
        QVERIFY(runSweep(window));
        const std::string expected = psuCalcSweep({"--sweep", "uo=4:100:4", "--sweep", "io=0,5:2:0,5", "--kz",
                                                   "0,05", "--upr", "1", "--decimal-separator", ","});
        QCOMPARE(QString::fromStdString(tableText(window)), QString::fromStdString(expected));

        const auto columns = sweepCsvColumns();
        const auto column = [&](std::string_view name) {
            return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) -
                                            columns.begin());
        };
        const auto number = [](std::string text) {
            std::replace(text.begin(), text.end(), ',', '.');
            return QString::fromStdString(text).toDouble();
        };
        std::map<QString, QList<QPointF>> expectedCurves;
        for (const auto& fields : allRowFields(window))
            if (fields[column("ending")] == "complete")
                expectedCurves[QStringLiteral("Io = %1 А")
                                   .arg(QString::fromStdString(fields[column("Io")]).replace('.', ','))]
                    << QPointF(number(fields[column("Uo")]), number(fields[column("Gst")]));
        std::map<QString, QList<QPointF>> curves;
        for (QAbstractSeries* series : window.chartView->chart()->series())
            if (series->type() == QAbstractSeries::SeriesTypeLine)
                curves[series->name()] << static_cast<QLineSeries*>(series)->points();
        QCOMPARE(curves.size(), std::size_t{4});
        QVERIFY(curves.count("Io = 0,5 А") && curves.count("Io = 2 А"));
        QVERIFY(curves == expectedCurves);

        // The same input twice, or a second range that cannot be swept, is named, and nothing runs.
        const struct {
            int input;
            QStringList range;
            QString reason;
        } refused[] = {
            {0, {"12", "48", "12"}, "Вторая величина та же, что и первая."},
            {1, {"1", "2", "0"}, "Вторая величина: Шаг должен быть больше нуля."},
            {1,
             {"0,1", "4", "0,0000001"},
             "Вторая величина: Слишком много вариантов: 975 000 025 (не более 10 000 000)."},
            {1, {"1", "2", "0,000001"}, "Слишком много вариантов: 25 000 025 (не более 10 000 000)."},
        };
        for (const auto& each : refused) {
            window.familyInput->setCurrentIndex(each.input);
            window.familyFrom->setText(each.range[0]);
            window.familyTo->setText(each.range[1]);
            window.familyStep->setText(each.range[2]);
            QTest::mouseClick(window.start, Qt::LeftButton);
            QVERIFY(!window.running());
            QCOMPARE(window.status->text(), each.reason);
            QCOMPARE(window.rows->rowCount(), 0);
        }
        if (const QByteArray folder = qgetenv("PSU_SCREENSHOT_DIR"); !folder.isEmpty()) {
            window.familyInput->setCurrentIndex(1);
            window.familyFrom->setText("0,5");
            window.familyTo->setText("2");
            window.familyStep->setText("0,5");
            QVERIFY(runSweep(window));
            QDir().mkpath(QString::fromLocal8Bit(folder));
            QTest::qWait(100);
            QVERIFY(window.grab().save(QString::fromLocal8Bit(folder) + "/sweep-uo-io.png"));
        }
    }

    void savesTheTableAsPsuCalcWritesIt()
    {
        auto windows = makeWindows(',');
        typeInputs(windows->SDIAppForm, {"12", "1", "", "1"});
        SweepWindow& window = windows->sweepWindow();
        window.show();
        QCOMPARE(window.from->text(), QStringLiteral("4"));
        setRange(window, 2, "0,01", "0,1", "0,01");
        QVERIFY(runSweep(window));
        QTemporaryDir folder;
        const QString file = folder.path() + "/kz.csv";
        ModalAnswerer answerer;
        QStringList settings;
        ReportDialogReplies replies{.fileName = file,
                                    .inspect = [&](QDialog& shown) { settings = fileDialogSettings(shown); }};
        answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
        QSignalSpy savingEnded(&window, &SweepWindow::savingEnded);
        QTest::mouseClick(window.saveCsv, Qt::LeftButton);
        answerer.answerDialog = nullptr;
        QVERIFY(savingEnded.wait(60000)); // written off the GUI thread
        QCOMPARE(replies.shown, QStringList{"SaveCsvDialog"});
        QCOMPARE(settings, (QStringList{"Сохранить CSV", "CSV (*.csv)", "csv", "asks", "Qt's own"}));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const std::string expected = psuCalcSweep({"--sweep", "kz=0.01:0.1:0.01", "--uo", "12", "--io", "1",
                                                   "--upr", "1", "--decimal-separator", ","});
        QCOMPARE(saved.readAll().toStdString(), expected);
        QVERIFY(answerer.boxes.empty());
    }
};

QTEST_MAIN(SweepWindowTest)
#include "sweep_window_test.moc"
