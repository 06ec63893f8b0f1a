// The program from the keyboard: the analysis commands have their keys and the menu its mnemonic, a
// table of the analysis windows is one Tab stop, Esc closes the windows of their own (never the main
// window), and Enter in a range box of the sweep window, of either input, starts the sweep.
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "app/simulation/simulation_window.h"
#include "app/sweep/sweep_window.h"
#include "calc/calculate.h"
#include "designer_fixture.h"
#include "support/scripted_host.h"
#include "sweep_steps.h"

namespace {

const QStringList typical{"12", "1", "0.05", "1"};

DesignState typicalDesign()
{
    ScriptedHost host;
    host.withInputs("12", "1", "0.05", "1");
    SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    return calculate(host, catalogue).design;
}

bool activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}

// The main window's inputs for a short sweep of Uo, and its range.
void prepareSweep(ApplicationWindows& windows)
{
    TSDIAppForm& main = windows.SDIAppForm;
    main.Edit2->setText("1");
    main.Edit3->setText("0.05");
    main.Edit4->setText("1");
    setRange(windows.sweepWindow(), 0, "10", "14", "1");
}

// The widgets the focus goes through from `first` on, `count` of them with `first`, pressing Tab;
// `pressing` sees the widget that has the focus before each press.
QList<QWidget*> walkedWithTab(QWidget* first, qsizetype count,
                              const std::function<void(QWidget*)>& pressing = {})
{
    first->setFocus();
    QList<QWidget*> walked{QApplication::focusWidget()};
    while (walked.size() < count) {
        if (pressing)
            pressing(walked.back());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget();
    }
    return walked;
}

QStringList names(const QList<QWidget*>& widgets)
{
    QStringList list;
    for (QWidget* widget : widgets)
        list << (widget ? widget->objectName() + "/" + widget->metaObject()->className() : "-");
    return list;
}

} // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT

private slots:
    // F9 and Shift+F9 from an input box of the main window, as Ctrl+N is pressed there.
    void theAnalysisCommandsHaveTheirKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("window");
        QTest::newRow("Моделирование") << "F9"
                                       << "SimulationWindow";
        QTest::newRow("Обзор вариантов...") << "Shift+F9"
                                            << "SweepWindow";
    }

    void theAnalysisCommandsHaveTheirKeys()
    {
        QFETCH(QString, keys);
        QFETCH(QString, window);
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        ModalAnswerer answerer;
        DialogAnswers none;
        runCalculation(*windows, answerer, typical, {}, none);
        QVERIFY(activate(main));
        main.Edit1->setFocus();
        const QKeyCombination key = QKeySequence::fromString(keys)[0];
        QTest::keyClick(main.Edit1, key.key(), key.keyboardModifiers());
        const auto* shown = main.findChild<QWidget*>(window);
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(main.Edit1->text(), QStringLiteral("12")); // the box took nothing
        if (auto* simulation = qobject_cast<SimulationWindow*>(main.findChild<QWidget*>(window)))
            QTRY_VERIFY_WITH_TIMEOUT(!simulation->isBusy(), 60000);
    }

    // Every command key of the program is its command's alone, and the analysis and settings menus
    // are reached with Alt and their underlined letters.
    void theKeysClashWithNoneAndTheMenuHasItsMnemonic()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        windows->simulationWindow();
        windows->sweepWindow();
        QMap<QKeySequence, QString> owners;
        for (const QWidget* top : QApplication::topLevelWidgets())
            for (const QAction* action : top->findChildren<QAction*>())
                for (const QKeySequence& key : action->shortcuts()) {
                    QVERIFY2(!owners.contains(key),
                             qPrintable(key.toString() + ": " + owners.value(key) + ", " + action->text()));
                    owners.insert(key, action->text());
                }
        QCOMPARE(owners.value(QKeySequence(Qt::Key_F9)), QStringLiteral("Моделирование"));
        QCOMPARE(owners.value(QKeySequence(Qt::SHIFT | Qt::Key_F9)), QStringLiteral("Обзор вариантов..."));

        QStringList mnemonics;
        for (const QAction* entry : main.menuBar()->actions())
            mnemonics << QKeySequence::mnemonic(entry->text()).toString();
        QCOMPARE(mnemonics, (QStringList{"", "Alt+А", "Alt+П", "", ""}));
        QVERIFY(activate(main));
        // The key of the letter, as a Russian layout gives it (QTest::keyClick knows Latin keys only).
        for (const QTest::KeyAction action : {QTest::Press, QTest::Release})
            QTest::sendKeyEvent(action, main.Edit1, Qt::Key(u'А'), QStringLiteral("а"), Qt::AltModifier);
        QMenu* analysis = main.findChild<QMenu*>(QStringLiteral("Analysis1"));
        QTRY_VERIFY(analysis->isVisible());
        analysis->close();
    }

    // Tab leaves the table for the next control and keeps its current cell; the save buttons get the
    // focus in their turn.
    void aTableIsOneTabStop_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("simulation") << "SimulationWindow";
        QTest::newRow("sweep") << "SweepWindow";
    }

    void aTableIsOneTabStop()
    {
        QFETCH(QString, window);
        auto windows = makeWindows();
        QWidget* shown = nullptr;
        QAbstractItemView* table = nullptr;
        QPushButton* save = nullptr;
        if (window == "SimulationWindow") {
            SimulationWindow& simulation = windows->simulationWindow();
            QSignalSpy done(&simulation, &SimulationWindow::simulationShown);
            simulation.simulate(typicalDesign());
            QVERIFY(done.wait(60000));
            shown = &simulation;
            table = simulation.Figures;
            save = simulation.SaveNetlist;
        } else {
            prepareSweep(*windows);
            SweepWindow& sweep = windows->sweepWindow();
            sweep.show();
            QSignalSpy ended(&sweep, &SweepWindow::sweepEnded);
            sweep.startSweep();
            QVERIFY(ended.wait(60000));
            shown = &sweep;
            table = sweep.table;
            save = sweep.saveCsv;
        }
        QVERIFY(table->model()->rowCount() > 1 && save->isEnabled());
        QVERIFY(activate(*shown));
        table->setCurrentIndex(table->model()->index(0, 0));
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != table);
        QCOMPARE(table->currentIndex(), table->model()->index(0, 0));
        // On around the window, the save button comes before the table again.
        bool saveReached = false;
        for (int presses = 0; presses < 30 && QApplication::focusWidget() != table; ++presses) {
            saveReached = saveReached || QApplication::focusWidget() == save;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), table);
        QVERIFY(saveReached);
    }

    // Tab goes through the simulation window as it is laid out: the chart's choice, the chart, the
    // traces, the tables' tabs, the table, and the save buttons from left to right, then around.
    void theSimulationWindowIsWalkedInTheOrderItIsLaidOut()
    {
        auto windows = makeWindows();
        SimulationWindow& simulation = windows->simulationWindow();
        QSignalSpy done(&simulation, &SimulationWindow::simulationShown);
        simulation.simulate(typicalDesign());
        QVERIFY(done.wait(60000));
        QVERIFY(simulation.SaveNetlist->isEnabled() && simulation.SaveMethodNetlist->isEnabled());
        QVERIFY(activate(simulation));
        QList<QWidget*> expected{simulation.ChartOfMethod, simulation.Chart};
        for (QCheckBox* box : simulation.Traces)
            expected << box;
        expected << simulation.Tables->tabBar() << simulation.Figures << simulation.SaveMethodNetlist
                 << simulation.SaveNetlist << simulation.ChartOfMethod;
        QCOMPARE(names(walkedWithTab(simulation.ChartOfMethod, expected.size())), names(expected));
    }

    // Tab goes through the sweep window as it reads: the first input's row with its buttons, the
    // second input's row, the chart, the rows and the buttons below them, then around; the chart shows
    // that it has the focus, in a frame of the highlight colour.
    void theSweepWindowIsWalkedInTheOrderItIsLaidOut()
    {
        auto windows = makeWindows();
        prepareSweep(*windows);
        SweepWindow& sweep = windows->sweepWindow();
        sweep.family->setChecked(true); // its boxes take the focus only when on
        sweep.familyFrom->setText("1");
        sweep.familyTo->setText("2");
        sweep.familyStep->setText("1");
        QVERIFY(activate(sweep));
        QSignalSpy ended(&sweep, &SweepWindow::sweepEnded);
        sweep.startSweep();
        QVERIFY(ended.wait(60000));
        QVERIFY(sweep.saveCsv->isEnabled() && !sweep.cancel->isEnabled());
        const QList<QWidget*> expected{
            sweep.input,      sweep.from,       sweep.to,         sweep.step,
            sweep.bothKinds,  sweep.start,      sweep.family,     sweep.familyInput,
            sweep.familyFrom, sweep.familyTo,   sweep.familyStep, sweep.chartView,
            sweep.table,      sweep.quantities, sweep.saveCsv,    sweep.input};
        // The chart pictured just before the press that gives it the focus, and just after.
        QImage unfocusedChart, focusedChart;
        const QList<QWidget*> walked = walkedWithTab(sweep.input, expected.size(), [&](QWidget* focused) {
            if (focused == sweep.familyStep)
                unfocusedChart = sweep.chartView->grab().toImage();
            else if (focused == sweep.chartView && focusedChart.isNull())
                focusedChart = sweep.chartView->grab().toImage();
        });
        QCOMPARE(names(walked), names(expected));
        QVERIFY(!unfocusedChart.isNull());
        QCOMPARE(focusedChart.size(), unfocusedChart.size());
        const QColor mark = sweep.chartView->palette().color(QPalette::Highlight);
        // The frame along each edge, away from the chart's own drawing.
        const int w = focusedChart.width(), h = focusedChart.height();
        for (const QPoint at :
             {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)}) {
            QCOMPARE(focusedChart.pixelColor(at), mark);
            QVERIFY(unfocusedChart.pixelColor(at) != mark);
        }
    }

    void escapeClosesTheWindowsOfTheirOwn_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("schematic") << "Form1";
        QTest::newRow("simulation") << "SimulationWindow";
        QTest::newRow("sweep") << "SweepWindow";
    }

    void escapeClosesTheWindowsOfTheirOwn()
    {
        QFETCH(QString, window);
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        windows->simulationWindow();
        windows->sweepWindow();
        QVERIFY(activate(main));
        QTest::keyClick(main.Edit1, Qt::Key_Escape);
        QVERIFY(main.isVisible());

        auto* shown = main.findChild<QWidget*>(window);
        QVERIFY(shown);
        QVERIFY(activate(*shown));
        // From the control that has the focus, whichever it is.
        QWidget* focused = shown->focusWidget() ? shown->focusWidget() : shown;
        QTest::keyClick(focused, Qt::Key_Escape);
        QVERIFY(!shown->isVisible());
        QVERIFY(main.isVisible());
    }

    void enterInARangeBoxStartsTheSweep_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("от") << "From";
        QTest::newRow("до") << "To";
        QTest::newRow("шаг") << "Step";
        QTest::newRow("второй величины от") << "FamilyFrom";
        QTest::newRow("второй величины до") << "FamilyTo";
        QTest::newRow("второй величины шаг") << "FamilyStep";
    }

    void enterInARangeBoxStartsTheSweep()
    {
        QFETCH(QString, box);
        auto windows = makeWindows();
        prepareSweep(*windows);
        SweepWindow& sweep = windows->sweepWindow();
        QVERIFY(activate(sweep));
        auto* input = sweep.findChild<QLineEdit*>(box);
        QVERIFY(input);
        // A box of the second input with its row on: Io 1...2 A by 1 A for each Uo.
        const bool second = box.startsWith("Family");
        if (second) {
            sweep.family->setChecked(true);
            sweep.familyInput->setCurrentIndex(1);
            sweep.familyFrom->setText("1");
            sweep.familyTo->setText("2");
            sweep.familyStep->setText("1");
        }
        QVERIFY(input->isEnabled());
        input->setFocus();
        QSignalSpy ended(&sweep, &SweepWindow::sweepEnded);
        QTest::keyClick(input, Qt::Key_Return);
        QVERIFY(ended.wait(20000));
        QCOMPARE(sweep.rows->rowCount(), second ? 10 : 5); // Uo 10...14 V by 1 V, and Io 1 and 2 A
    }
};

QTEST_MAIN(WindowKeysTest)
#include "window_keys_test.moc"
