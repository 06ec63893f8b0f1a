// The chart view of the analysis windows on the offscreen platform: round ticks whatever range an
// axis shows, the wheel zooms about the cursor, a drag pans, Shift and a drag zooms to the band, each
// way of resetting brings back the window's range, the box beside the cursor gives each curve's value
// in the window's numbers, and the chart is saved as PNG and as SVG.
#include <cmath>

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>
#include <QtCharts/QLineSeries>

#include "app/charts/interactive_chart_view.h"
#include "app/simulation/simulation_window.h"
#include "app/sweep/sweep_window.h"
#include "calc/calculate.h"
#include "designer_fixture.h"
#include "report_dialogs.h"
#include "support/scripted_host.h"

namespace {

// y = 2x + 1 over 0...10 on the left axis, and a falling line on the right one.
struct TestChart {
    explicit TestChart(char separator = ',')
    {
        auto* chart = new QChart;
        rising = new QLineSeries;
        rising->setName(QStringLiteral("Напряжение, В"));
        falling = new QLineSeries;
        falling->setName(QStringLiteral("Ток, А"));
        for (int i = 0; i <= 100; ++i) {
            rising->append(i / 10.0, 2 * i / 10.0 + 1);
            falling->append(i / 10.0, 3 - i / 100.0);
        }
        chart->addSeries(rising);
        chart->addSeries(falling);
        x = new QValueAxis;
        x->setTitleText(QStringLiteral("t, мс"));
        left = new QValueAxis;
        auto* right = new QValueAxis;
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(left, Qt::AlignLeft);
        chart->addAxis(right, Qt::AlignRight);
        for (QLineSeries* series : {rising, falling})
            series->attachAxis(x);
        rising->attachAxis(left);
        falling->attachAxis(right);
        x->setRange(0, 10);
        left->setRange(0, 21);
        right->setRange(2, 3);
        view = std::make_unique<InteractiveChartView>(chart, separator, nullptr);
        view->resize(700, 450);
        view->show();
    }

    bool laidOut() const { return QTest::qWaitForWindowExposed(view.get()) && plot().width() > 300; }

    // The plot area in the view's coordinates.
    QRectF plot() const
    {
        QChart* chart = view->chart();
        return view->mapFromScene(chart->mapToScene(chart->plotArea())).boundingRect();
    }

    // Where the point (x, y) of the left axis is in the view.
    QPoint at(double xValue, double yValue) const
    {
        QChart* chart = view->chart();
        return view->mapFromScene(chart->mapToScene(chart->mapToPosition({xValue, yValue}, rising)));
    }

    std::unique_ptr<InteractiveChartView> view;
    QLineSeries *rising, *falling;
    QValueAxis *x, *left;
};

void wheel(QChartView* view, QPoint at, int delta, Qt::KeyboardModifiers modifiers = {})
{
    QWheelEvent event(at, view->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(view->viewport(), &event);
}

void drag(QChartView* view, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mousePress(view->viewport(), Qt::LeftButton, modifiers, from);
    QTest::mouseMove(view->viewport(), (from + to) / 2);
    QTest::mouseMove(view->viewport(), to);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, modifiers, to);
}

// Whether the step is 1, 2 or 5 times a power of ten.
bool isRound(double step)
{
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    return std::abs(mantissa - 1) < 1e-6 || std::abs(mantissa - 2) < 1e-6 || std::abs(mantissa - 5) < 1e-6;
}

// The ticks of every value axis of the chart: at round steps from zero.
void compareTicksRound(const QChart& chart)
{
    const QList<QAbstractAxis*> axes = chart.axes();
    QVERIFY(!axes.isEmpty());
    for (QAbstractAxis* each : axes) {
        auto* axis = qobject_cast<QValueAxis*>(each);
        QVERIFY(axis);
        QCOMPARE(axis->tickType(), QValueAxis::TicksDynamic);
        QCOMPARE(axis->tickAnchor(), 0.0);
        QVERIFY2(isRound(axis->tickInterval()), qPrintable(QString::number(axis->tickInterval())));
        const double ticks = (axis->max() - axis->min()) / axis->tickInterval();
        QVERIFY2(ticks >= 1.5 && ticks <= 13, qPrintable(QString::number(ticks)));
    }
}

std::pair<double, double> rangeOf(const QValueAxis& axis)
{
    return {axis.min(), axis.max()};
}

// The numbers of the readout's lines, read with the window's decimal separator.
QList<double> readoutNumbers(const QLabel& readout, char separator = ',')
{
    const QChar other = separator == ',' ? QLatin1Char('.') : QLatin1Char(',');
    QList<double> numbers;
    const QString text = QTextDocumentFragment::fromHtml(readout.text()).toPlainText();
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QString number = line.section(QStringLiteral(": "), -1);
        if (number.contains(other))
            return {}; // not the window's separator
        numbers << number.replace(QLatin1Char(separator), QLatin1Char('.')).toDouble();
    }
    return numbers;
}

// What an X server shows of the view's viewport: it keeps its pixels and takes new ones only where
// the viewport is painted, not the whole picture that a grab draws anew.
class Screen : public QObject {
public:
    explicit Screen(QWidget* viewport) : viewport_(viewport)
    {
        viewport_->installEventFilter(this);
        settle();
        shown_ = viewport_->grab().toImage();
    }

    // The paints the last events asked for, each taking the viewport's pixels in its region.
    void settle()
    {
        for (int pass = 0; pass < 5; ++pass)
            QTest::qWait(20);
        if (painted_.isEmpty() || shown_.isNull())
            return;
        const QImage now = grabbed();
        QPainter painter(&shown_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setClipRegion(painted_);
        painter.drawImage(0, 0, now);
        painter.end();
        painted_ = {};
    }

    // The pixels where the screen differs from the viewport's whole picture.
    int stalePixels()
    {
        const QImage now = grabbed();
        int stale = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                stale += shown_.pixel(x, y) != now.pixel(x, y);
        return stale;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == viewport_ && event->type() == QEvent::Paint && !grabbing_)
            painted_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QImage grabbed()
    {
        grabbing_ = true;
        QImage image = viewport_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        grabbing_ = false;
        return image;
    }

    QWidget* viewport_;
    QImage shown_;
    QRegion painted_;
    bool grabbing_ = false;
};

void moveTo(QChartView* view, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
}

// The dashed vertical lines shown in the view's scene: the cursor's.
int cursorLinesShown(const QChartView& view)
{
    int shown = 0;
    for (QGraphicsItem* item : view.scene()->items())
        if (auto* line = dynamic_cast<QGraphicsLineItem*>(item);
            line && line->isVisible() && line->pen().style() == Qt::DashLine && line->line().dx() == 0)
            ++shown;
    return shown;
}

} // namespace

class InteractiveChartTest : public QObject {
    Q_OBJECT

private slots:
    void roundTickIntervals()
    {
        const std::pair<double, double> cases[] = {{0.61, 1}, {1, 1},          {1.2, 2}, {2.5, 5},
                                                   {7, 10},   {0.0013, 0.002}, {43, 50}, {160, 200}};
        for (const auto& [rough, round] : cases)
            QCOMPARE(roundTickInterval(rough), round);
    }

    // The window's ranges, however odd, get ticks at round numbers; so does every range zoomed to.
    void theTicksAreRoundNumbers()
    {
        TestChart chart;
        QVERIFY(chart.laidOut());
        chart.x->setRange(17.11, 23.7);
        compareTicksRound(*chart.view->chart());
        // The right axis' 2...3 in steps of 0.2 or so: its labels with the window's decimal comma.
        chart.view->grab();
        QStringList decimals;
        for (QGraphicsItem* item : chart.view->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item);
                text && text->isVisible() &&
                text->toPlainText().contains(QRegularExpression("^-?\\d+[.,]\\d+$")))
                decimals << text->toPlainText();
        QVERIFY2(!decimals.isEmpty() && decimals.filter(QStringLiteral(".")).isEmpty(),
                 qPrintable(decimals.join(QLatin1Char(' '))));
        for (int notch = 0; notch < 6; ++notch) {
            wheel(chart.view.get(), chart.plot().center().toPoint() + QPoint(37, 11), 120);
            compareTicksRound(*chart.view->chart());
        }
        QVERIFY(chart.x->max() - chart.x->min() < 2);
    }

    // As many ticks as the plot's length has room for, whatever size the view is given after it took
    // the chart, in the first frame of the new size: a picture taken at once shows them.
    void aResizeTakesAsManyTicksAsTheLengthHasRoomFor()
    {
        TestChart chart;
        QVERIFY(chart.laidOut());
        // 0...10 on x, 0...21 on the left axis.
        const struct {
            QSize size;
            double xInterval, leftInterval;
        } sizes[] = {{{1700, 1000}, 1, 2}, {{360, 260}, 5, 10}, {{700, 450}, 2, 5}};
        for (const auto& [size, xInterval, leftInterval] : sizes) {
            chart.view->resize(size);
            chart.view->grab();
            QCOMPARE(chart.view->chart()->size().toSize(), size);
            QCOMPARE(chart.x->tickInterval(), xInterval);
            QCOMPARE(chart.left->tickInterval(), leftInterval);
            compareTicksRound(*chart.view->chart());
        }
    }

    // In both windows, on the charts that they draw.
    void theWindowsDrawTheirChartsInTheView()
    {
        auto windows = makeWindows();
        SimulationWindow& simulation = windows->simulationWindow();
        QSignalSpy simulated(&simulation, &SimulationWindow::simulationShown);
        ScriptedHost host;
        host.withInputs("12", "1", "0.05", "1");
        SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
        simulation.simulate(calculate(host, catalogue).design);
        QVERIFY(simulated.wait(60000));

        TSDIAppForm& main = windows->SDIAppForm;
        main.Edit2->setText("1");
        main.Edit3->setText("0.05");
        main.Edit4->setText("1");
        SweepWindow& sweep = windows->sweepWindow();
        sweep.show();
        QSignalSpy swept(&sweep, &SweepWindow::sweepEnded);
        sweep.startSweep();
        QVERIFY(swept.wait(60000));

        for (QChartView* view : {simulation.Chart, sweep.chartView}) {
            QVERIFY(qobject_cast<InteractiveChartView*>(view));
            QCOMPARE(view->objectName(), QStringLiteral("Chart"));
            QTRY_COMPARE(qobject_cast<QValueAxis*>(view->chart()->axes().front())->tickType(),
                         QValueAxis::TicksDynamic);
            compareTicksRound(*view->chart());
        }

        // The sweep's chart with the values under the cursor, zoomed in a notch about it.
        auto* view = static_cast<InteractiveChartView*>(sweep.chartView);
        const QRectF plot =
            view->mapFromScene(view->chart()->mapToScene(view->chart()->plotArea())).boundingRect();
        const QPoint cursor = (plot.topLeft() + QPointF(plot.width() * 0.45, plot.height() * 0.4)).toPoint();
        wheel(view, cursor, 120);
        QMouseEvent move(QEvent::MouseMove, cursor, view->mapToGlobal(cursor), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QVERIFY(view->readout()->isVisible());
        // x and each of the four curves, with the point of the window's numbers.
        QCOMPARE(readoutNumbers(*view->readout(), '.').size(), 1 + 4);
        if (const QString folder = qEnvironmentVariable("PSU_SCREENSHOT_DIR"); !folder.isEmpty())
            QVERIFY(sweep.grab().save(folder + QStringLiteral("/sweep-readout.png")));
    }

    // Each notch in zooms about the cursor: the value under it stays where it is.
    void theWheelZoomsAboutTheCursor_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("xZoomed");
        QTest::addColumn<bool>("yZoomed");
        QTest::newRow("both axes") << int(Qt::NoModifier) << true << true;
        QTest::newRow("Shift: x only") << int(Qt::ShiftModifier) << true << false;
        QTest::newRow("Ctrl: y only") << int(Qt::ControlModifier) << false << true;
    }

    void theWheelZoomsAboutTheCursor()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, xZoomed);
        QFETCH(bool, yZoomed);
        TestChart chart;
        QVERIFY(chart.laidOut());
        const QPoint cursor = chart.at(3, 7);
        wheel(chart.view.get(), cursor, 2 * 120, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(chart.x->max() - chart.x->min() < 10 * 0.7, xZoomed);
        QCOMPARE(chart.left->max() - chart.left->min() < 21 * 0.7, yZoomed);
        const QPoint after = chart.at(3, 7);
        QVERIFY2((after - cursor).manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2 -> %3,%4")
                                                                         .arg(cursor.x())
                                                                         .arg(cursor.y())
                                                                         .arg(after.x())
                                                                         .arg(after.y())));
        wheel(chart.view.get(), cursor, -2 * 120, Qt::KeyboardModifiers(modifiers));
        QVERIFY(std::abs(chart.x->max() - chart.x->min() - 10) < 1e-6);
    }

    // A drag moves the curves with the cursor; Shift and a drag zooms to the band.
    void aDragPansAndABandZooms()
    {
        TestChart chart;
        QVERIFY(chart.laidOut());
        const QRectF plot = chart.plot();
        drag(chart.view.get(), chart.at(5, 10), chart.at(5, 10) - QPoint(100, 0));
        const double shift = 100 / plot.width() * 10;
        QVERIFY2(std::abs(chart.x->min() - shift) < 0.05 && std::abs(chart.x->max() - 10 - shift) < 0.05,
                 qPrintable(QString::number(chart.x->min())));
        QVERIFY(std::abs(chart.left->min()) < 1e-9 && std::abs(chart.left->max() - 21) < 1e-9);

        chart.view->resetZoom();
        drag(chart.view.get(), chart.at(2, 15), chart.at(4, 5), Qt::ShiftModifier);
        QVERIFY2(std::abs(chart.x->min() - 2) < 0.05 && std::abs(chart.x->max() - 4) < 0.05,
                 qPrintable(QStringLiteral("%1...%2").arg(chart.x->min()).arg(chart.x->max())));
        QVERIFY2(std::abs(chart.left->min() - 5) < 0.1 && std::abs(chart.left->max() - 15) < 0.1,
                 qPrintable(QStringLiteral("%1...%2").arg(chart.left->min()).arg(chart.left->max())));
    }

    // Back to the range the window set, by key, menu or double click, after zooming and panning.
    void eachResetBringsBackTheWindowsRange_data()
    {
        QTest::addColumn<QString>("reset");
        for (const char* way : {"key 0", "key Home", "Сбросить масштаб", "double click"})
            QTest::newRow(way) << QString::fromUtf8(way);
    }

    void eachResetBringsBackTheWindowsRange()
    {
        QFETCH(QString, reset);
        TestChart chart;
        QVERIFY(chart.laidOut());
        chart.x->setRange(1, 9); // the window's own change of range after it drew
        const auto x = rangeOf(*chart.x), y = rangeOf(*chart.left);
        wheel(chart.view.get(), chart.at(6, 4), 3 * 120);
        drag(chart.view.get(), chart.at(6, 4), chart.at(6, 4) + QPoint(40, 30));
        QVERIFY(rangeOf(*chart.x) != x && rangeOf(*chart.left) != y);
        QWidget* view = chart.view.get();
        if (reset == "key 0") {
            QTest::keyClick(view, Qt::Key_0);
        } else if (reset == "key Home") {
            QTest::keyClick(view, Qt::Key_Home);
        } else if (reset == "double click") {
            QTest::mouseDClick(chart.view->viewport(), Qt::LeftButton, {}, chart.at(5, 10));
        } else {
            QContextMenuEvent event(QContextMenuEvent::Mouse, chart.at(5, 10),
                                    view->mapToGlobal(chart.at(5, 10)));
            QApplication::sendEvent(chart.view->viewport(), &event);
            auto* menu = view->findChild<QMenu*>(QStringLiteral("ChartMenu"));
            QVERIFY(menu);
            QAction* item = nullptr;
            for (QAction* each : menu->actions())
                if (each->text() == reset)
                    item = each;
            QVERIFY(item);
            item->trigger();
            menu->close();
        }
        QCOMPARE(rangeOf(*chart.x), x);
        QCOMPARE(rangeOf(*chart.left), y);
    }

    // Beside the cursor: its x and each curve's value there, with the window's decimal comma.
    void theReadoutGivesTheCurvesValuesUnderTheCursor()
    {
        TestChart chart;
        QVERIFY(chart.laidOut());
        QVERIFY(!chart.view->readout()->isVisible());
        QMouseEvent move(QEvent::MouseMove, chart.at(4.2, 12), chart.view->mapToGlobal(chart.at(4.2, 12)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart.view->viewport(), &move);
        QTRY_VERIFY(chart.view->readout()->isVisible());
        const QString text = QTextDocumentFragment::fromHtml(chart.view->readout()->text()).toPlainText();
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith(QStringLiteral("t, мс: ")), qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(QStringLiteral("Напряжение, В: ")), qPrintable(lines[1]));
        QVERIFY2(lines[2].contains(QStringLiteral("Ток, А: ")), qPrintable(lines[2]));
        const QList<double> numbers = readoutNumbers(*chart.view->readout());
        QCOMPARE(numbers.size(), 3);
        const double pixel = 10 / chart.plot().width();
        QVERIFY2(std::abs(numbers[0] - 4.2) <= pixel + 0.01, qPrintable(text));
        QVERIFY2(std::abs(numbers[1] - (2 * numbers[0] + 1)) <= 0.02, qPrintable(text));
        QVERIFY2(std::abs(numbers[2] - (3 - numbers[0] / 10)) <= 0.002, qPrintable(text));

        // Outside the plot there is nothing to read.
        QMouseEvent away(QEvent::MouseMove, QPointF(2, 2), chart.view->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart.view->viewport(), &away);
        QVERIFY(!chart.view->readout()->isVisible());
    }

    // A cursor moved over the plot, and then out of it, leaves no line or box behind on the screen.
    void theCursorLeavesNoTrail()
    {
        TestChart chart;
        QVERIFY(chart.laidOut());
        Screen screen(chart.view->viewport());
        for (const double x : {1.0, 2.5, 4.0, 5.5, 7.0}) {
            moveTo(chart.view.get(), chart.at(x, 12));
            screen.settle();
            QCOMPARE(cursorLinesShown(*chart.view), 1);
            QCOMPARE(screen.stalePixels(), 0);
        }
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(chart.view.get(), &leave);
        screen.settle();
        QCOMPARE(cursorLinesShown(*chart.view), 0);
        QVERIFY(!chart.view->readout()->isVisible());
        QCOMPARE(screen.stalePixels(), 0);
    }

    // The window empties its chart or draws another one under a still cursor: the line and the box
    // of the old chart's values go, from the screen too.
    void anEmptiedOrReplacedChartDropsTheCursor_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("another chart") << 0;
        QTest::newRow("an empty chart") << 1;
        QTest::newRow("series and axes removed") << 2;
        QTest::newRow("another series") << 3;
    }

    void anEmptiedOrReplacedChartDropsTheCursor()
    {
        QFETCH(int, way);
        TestChart chart;
        QVERIFY(chart.laidOut());
        Screen screen(chart.view->viewport());
        moveTo(chart.view.get(), chart.at(4.2, 12));
        screen.settle();
        QVERIFY(chart.view->readout()->isVisible());
        QCOMPARE(cursorLinesShown(*chart.view), 1);

        QChart* old = chart.view->chart();
        if (way == 0 || way == 1) {
            TestChart other;
            QChart* replacement = way == 0 ? other.view->chart() : new QChart;
            if (way == 0)
                other.view->setChart(new QChart);
            chart.view->setChart(replacement);
            delete old;
        } else if (way == 2) {
            old->removeAllSeries();
            for (QAbstractAxis* axis : old->axes()) {
                old->removeAxis(axis);
                delete axis;
            }
        } else {
            old->removeSeries(chart.falling);
            delete chart.falling;
            auto* series = new QLineSeries;
            series->setName(QStringLiteral("Мощность, Вт"));
            series->append({{0, 2}, {10, 3}});
            old->addSeries(series);
            series->attachAxis(chart.x);
            series->attachAxis(old->axes(Qt::Vertical).back());
        }
        screen.settle();
        QVERIFY(!chart.view->readout()->isVisible());
        QCOMPARE(cursorLinesShown(*chart.view), 0);
        QCOMPARE(screen.stalePixels(), 0);
    }

    // As the context menu's item saves it: a PNG of the chart's picture and an SVG that reads back.
    // Tab reaches a chart for its keys, in either window: a frame of the highlight colour along each edge
    // shows that it has the focus, and nothing there while it has not.
    void theChartShowsItHasTheFocus()
    {
        TestChart chart;
        QVERIFY(chart.laidOut());
        chart.view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(chart.view.get()));
        chart.view->clearFocus();
        const QImage unfocused = chart.view->grab().toImage();
        chart.view->setFocus(Qt::TabFocusReason);
        QVERIFY(chart.view->hasFocus());
        const QImage focused = chart.view->grab().toImage();
        const QColor mark = chart.view->palette().color(QPalette::Highlight);
        const int w = focused.width(), h = focused.height();
        for (const QPoint at :
             {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)}) {
            QCOMPARE(focused.pixelColor(at), mark);
            QVERIFY(unfocused.pixelColor(at) != mark);
        }
    }

    void theChartIsSavedAsPngAndSvg()
    {
        TestChart chart;
        QVERIFY(chart.laidOut());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (const QString& name : {QStringLiteral("chart.png"), QStringLiteral("chart.svg")}) {
            const QString file = folder.filePath(name);
            ModalAnswerer answerer;
            ReportDialogReplies replies{.fileName = file};
            answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
            QContextMenuEvent event(QContextMenuEvent::Mouse, chart.at(5, 10),
                                    chart.view->mapToGlobal(chart.at(5, 10)));
            QApplication::sendEvent(chart.view->viewport(), &event);
            QMenu* menu = nullptr;
            for (QMenu* each : chart.view->findChildren<QMenu*>(QStringLiteral("ChartMenu")))
                if (each->isVisible())
                    menu = each;
            QVERIFY(menu);
            QCOMPARE(menu->actions().back()->text(), QStringLiteral("Сохранить график..."));
            menu->actions().back()->trigger();
            menu->close();
            answerer.answerDialog = nullptr;
            QCOMPARE(replies.shown, QStringList{"SaveChartDialog"});
            QVERIFY(answerer.boxes.empty());
        }

        const QImage png(folder.filePath("chart.png"), "PNG");
        QVERIFY(!png.isNull());
        QCOMPARE(png.size(), chart.view->chart()->size().toSize() * 2);
        int dark = 0; // the curves, axes and labels
        for (int y = 0; y < png.height(); y += 2)
            for (int x = 0; x < png.width(); x += 2)
                dark += qGray(png.pixel(x, y)) < 128;
        QVERIFY2(dark > 500, qPrintable(QString::number(dark)));

        QFile svgFile(folder.filePath("chart.svg"));
        QVERIFY(svgFile.open(QIODevice::ReadOnly));
        QXmlStreamReader svg(&svgFile);
        int elements = 0;
        QString root;
        while (!svg.atEnd())
            if (svg.readNext() == QXmlStreamReader::StartElement && elements++ == 0)
                root = svg.name().toString();
        QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
        QCOMPARE(root, QStringLiteral("svg"));
        QVERIFY(elements > 50);
        QSvgRenderer renderer(folder.filePath("chart.svg"));
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), chart.view->chart()->size().toSize()));
    }
};

QTEST_MAIN(InteractiveChartTest)
#include "interactive_chart_test.moc"
