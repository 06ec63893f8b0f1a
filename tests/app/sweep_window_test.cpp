// The "Обзор вариантов" window on the offscreen platform: opened from its menu item, it sweeps one
// input of the main window with the main window's other inputs and options, off the GUI thread, and
// shows the rows that psu-calc --sweep writes for the same inputs; its chart draws the four curves
// with a mark where the designation changes; "Отмена" stops it after whole rows; a range that cannot
// be swept is named and nothing runs; "Сохранить CSV..." writes psu-calc's table byte for byte.
#include <clocale>
#include <fstream>
#include <malloc.h>
#include <map>
#include <set>
#include <sstream>

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineSeries>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "cli/psu_calc.h"
#include "designer_fixture.h"
#include "report/format_fixed.h"
#include "report/report_lines.h"
#include "report_dialogs.h"
#include "sweep/sweep_csv.h"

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

// The test is built as the window is.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool addressSanitizer = true;
#else
constexpr bool addressSanitizer = false;
#endif
#else
constexpr bool addressSanitizer = false;
#endif

// VmRSS or VmHWM of this process, in MB; and the peak set back to what is resident now.
double statusMegabytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1)) / 1024;
    return 0;
}

void resetPeakMemory()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

void typeInputs(TSDIAppForm& main, const QStringList& inputs)
{
    QLineEdit* const boxes[] = {main.Edit1, main.Edit2, main.Edit3, main.Edit4};
    for (int i = 0; i < 4; ++i)
        boxes[i]->setText(inputs[i]);
}

void setRange(SweepWindow& window, int input, const QString& from, const QString& to, const QString& step)
{
    window.input->setCurrentIndex(input);
    window.from->setText(from);
    window.to->setText(to);
    window.step->setText(step);
}

// Presses "Расчет" and waits until the rows are shown.
bool runSweep(SweepWindow& window)
{
    QSignalSpy ended(&window, &SweepWindow::sweepEnded);
    QTest::mouseClick(window.start, Qt::LeftButton);
    return ended.wait(60000);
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

    void aRangeThatCannotBeSweptIsNamedAndNothingRuns()
    {
        auto windows = makeWindows();
        SweepWindow& window = windows->sweepWindow();
        window.show();
        const std::pair<QStringList, QString> ranges[] = {
            {{"4", "100", "0"}, "the step must be above 0"},
            {{"50", "10", "1"}, "FROM must not be above TO"},
            {{"2", "10", "1"}, "2 is outside the limits of uo, 4...100"},
            {{"4", "abc", "1"}, "must be numbers"},
            // Beyond the decimal counting: the step of 71 decimals once ended the program with SIGFPE.
            {{"4", "5", "0," + QString(70, '0') + "1"}, "FROM, TO and STEP must have at most 18 decimals"},
            {{"4", "5", "0.000000000000000001"},
             "too many digits between the largest number and the finest decimal"},
        };
        for (const auto& [range, reason] : ranges) {
            setRange(window, 0, range[0], range[1], range[2]);
            QTest::mouseClick(window.start, Qt::LeftButton);
            QVERIFY(!window.running());
            QVERIFY2(window.status->text().contains(reason), qPrintable(window.status->text()));
            QCOMPARE(window.rows->rowCount(), 0);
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
        QTest::mouseClick(window.saveCsv, Qt::LeftButton);
        answerer.answerDialog = nullptr;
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
