// The mains of the main window: "Параметры" > "Сеть питания..." sets the voltage and the frequency of
// the next designs, a wrong voltage keeps the dialog open with the window's input error, "Новый" sets
// 220 V at 50 Hz again, the schematic writes another mains beside U1, and the analysis windows design
// for the mains set.
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <QSignalSpy>

#include "app/dialogs/mains_dialog.h"
#include "app/language.h"
#include "app/schematic_picture.h"
#include "app/simulation/simulation_window.h"
#include "app/sweep/sweep_window.h"
#include "designer_fixture.h"
#include "report/messages.h"
#include "report/report_lines.h"

namespace {

const QStringList typical{"12", "1", "0.05", "1"};

// Opens the dialog from its menu item, types `voltage`, picks the frequency and presses "OK"; then,
// when the dialog is still open, "Отмена". Whether "OK" closed it.
bool setMains(ApplicationWindows& windows, ModalAnswerer& answerer, const QString& voltage, bool sixty)
{
    bool closedByOk = false;
    answerer.answerDialog = [&](QDialog& shown) {
        auto& dialog = dynamic_cast<MainsDialog&>(shown);
        dialog.voltage->clear();
        typeText(dialog.voltage, voltage);
        clickOption(sixty ? dialog.sixty : dialog.fifty);
        QTest::mouseClick(dialog.ok, Qt::LeftButton);
        closedByOk = !dialog.isVisible();
        if (!closedByOk)
            QTest::mouseClick(dialog.cancel, Qt::LeftButton);
    };
    windows.SDIAppForm.MainsSupply1->trigger();
    answerer.answerDialog = nullptr;
    return closedByOk;
}

QString mainsLineStart()
{
    return QString::fromUtf8(report_lines::mainsVoltage.label).left(20);
}

} // namespace

class MainsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theCommandIsInItsOwnMenu()
    {
        auto windows = makeWindows();
        QMenu* settings = windows->SDIAppForm.findChild<QMenu*>("Settings1");
        QVERIFY(settings);
        QCOMPARE(settings->title(), QString("&Параметры"));
        QCOMPARE(settings->actions(), QList<QAction*>{windows->SDIAppForm.MainsSupply1});
        QCOMPARE(windows->SDIAppForm.MainsSupply1->text(), QString("&Сеть питания..."));
    }

    // The dialog opens with the mains in use, in the window's separator.
    void theDialogShowsTheMainsInUse()
    {
        auto windows = makeWindows(',');
        ModalAnswerer answerer;
        QVERIFY(setMains(*windows, answerer, "117,5", true));
        QString shownVoltage;
        bool sixtyChecked = false;
        answerer.answerDialog = [&](QDialog& shown) {
            auto& dialog = dynamic_cast<MainsDialog&>(shown);
            shownVoltage = dialog.voltage->text();
            sixtyChecked = dialog.sixty->isChecked();
            dialog.reject();
        };
        windows->SDIAppForm.MainsSupply1->trigger();
        QCOMPARE(shownVoltage, QString("117,5"));
        QVERIFY(sixtyChecked);
        QCOMPARE(windows->SDIAppForm.mains(), (MainsSupply{117.5, 60}));
    }

    void aDesignIsForTheMainsSetAndNewSetsTheMethodsAgain()
    {
        auto windows = makeWindows();
        ModalAnswerer answerer;
        DialogAnswers none;
        QVERIFY(setMains(*windows, answerer, "120", true));
        runCalculation(*windows, answerer, typical, {}, none);
        const QStringList at120 = memoLines(windows->SDIAppForm);
        QCOMPARE(at120.size(), int(report_lines::length::complete) + 1);
        QVERIFY2(at120[6].startsWith(mainsLineStart()), qPrintable(at120[6]));
        QVERIFY(at120[6].contains("U1=120,000 В") || at120[6].contains("U1=120.000 В"));
        QVERIFY(at120[6].contains("f=60"));

        windows->SDIAppForm.FileNew1Execute();
        QCOMPARE(windows->SDIAppForm.mains(), MainsSupply{});
        runCalculation(*windows, answerer, typical, {}, none);
        const QStringList at220 = memoLines(windows->SDIAppForm);
        QCOMPARE(at220.size(), int(report_lines::length::complete));
        QVERIFY(!at220.join('\n').contains(mainsLineStart()));
    }

    // The report is psu-calc's at the same mains, line for line.
    void theReportIsPsuCalcsAtThatMains()
    {
        auto windows = makeWindows(',');
        ModalAnswerer answerer;
        DialogAnswers none;
        QVERIFY(setMains(*windows, answerer, "117,5", true));
        const QStringList inputs{"12", "1", "0,05", "1"};
        runCalculation(*windows, answerer, inputs, {}, none);
        const PsuCalcRun run =
            runPsuCalcFor(inputs, {}, none, ',', {"--mains-voltage", "117,5", "--mains-frequency", "60"});
        QCOMPARE(run.status, 0);
        QCOMPARE(memoLines(windows->SDIAppForm), run.report);
        QVERIFY(answerer.boxes.empty());
    }

    // The sweep's designs and the simulated design are for the main window's mains, and the simulation
    // window says which.
    void theAnalysisWindowsTakeTheMains()
    {
        auto windows = makeWindows('.');
        TSDIAppForm& main = windows->SDIAppForm;
        ModalAnswerer answerer;
        DialogAnswers none;
        QVERIFY(setMains(*windows, answerer, "120", true));
        runCalculation(*windows, answerer, typical, {}, none);

        SweepWindow& sweep = windows->sweepWindow();
        sweep.input->setCurrentIndex(0);
        sweep.from->setText("10");
        sweep.to->setText("12");
        sweep.step->setText("1");
        const SweepPlan plan = sweep.plan();
        QCOMPARE(plan.size(), std::size_t(3));
        for (std::size_t i = 0; i < plan.size(); ++i)
            QCOMPARE(plan.design(i).mains, (MainsSupply{120, 60}));

        SimulationWindow& simulation = windows->simulationWindow();
        QSignalSpy shown(&simulation, &SimulationWindow::simulationShown);
        main.Simulate1->trigger();
        QVERIFY(shown.wait(60000));
        QVERIFY2(simulation.Design->text().endsWith(", сеть 120 В 60 Гц"),
                 qPrintable(simulation.Design->text()));
    }

    // A voltage that is no number or outside 100...250 V: the window's input error, the dialog stays
    // open, and the mains stays as it was.
    void aWrongVoltageKeepsTheMains_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("not a number") << "сто";
        QTest::newRow("the other separator") << "120,5";
        QTest::newRow("below") << "99.99";
        QTest::newRow("above") << "250.01";
        QTest::newRow("beyond a double") << "1e999";
    }
    void aWrongVoltageKeepsTheMains()
    {
        QFETCH(QString, typed);
        auto windows = makeWindows('.');
        ModalAnswerer answerer;
        QVERIFY(setMains(*windows, answerer, "230", false));
        QVERIFY(!setMains(*windows, answerer, typed, true));
        QCOMPARE(answerer.psuCalcLines(), QStringList{QString("Error: ") + messages::badMainsVoltage});
        QCOMPARE(windows->SDIAppForm.mains(), (MainsSupply{230, 50}));
    }

    // In English the refusal is the report's English of the same message.
    void aWrongVoltageIsRefusedInEnglish()
    {
        QVERIFY(applyLanguage(Language::english));
        auto windows = makeWindows('.');
        ModalAnswerer answerer;
        const bool closed = setMains(*windows, answerer, "99", false);
        applyLanguage(Language::russian);
        QVERIFY(!closed);
        QCOMPARE(answerer.psuCalcLines(), QStringList{"Error: Invalid input of the mains voltage."});
    }

    // The limits themselves are mains one may design for.
    void theLimitsAreAccepted()
    {
        auto windows = makeWindows('.');
        ModalAnswerer answerer;
        QVERIFY(setMains(*windows, answerer, "100", true));
        QVERIFY(setMains(*windows, answerer, "250", false));
        QCOMPARE(windows->SDIAppForm.mains(), (MainsSupply{250, 50}));
        QVERIFY(answerer.boxes.empty());
    }

    // The method's mains keeps the picture as it is; another is written left of U1's arrow, between the
    // plug and the arrow, and nowhere else.
    void theSchematicWritesAnotherMains()
    {
        const QImage standard = drawSchematic();
        QCOMPARE(drawSchematic(MainsSupply{220, 50}, '.'), standard);
        const QImage other = drawSchematic(MainsSupply{127.5, 60}, ',');
        QRect changed;
        for (int y = 0; y < other.height(); ++y)
            for (int x = 0; x < other.width(); ++x)
                if (other.pixel(x, y) != standard.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        QVERIFY(!changed.isEmpty());
        QVERIFY2(changed.left() > 44 && changed.right() < 136 && changed.top() > 64 && changed.bottom() < 184,
                 qPrintable(QString("changed %1,%2 %3x%4")
                                .arg(changed.x())
                                .arg(changed.y())
                                .arg(changed.width())
                                .arg(changed.height())));

        auto windows = makeWindows(',');
        ModalAnswerer answerer;
        QVERIFY(setMains(*windows, answerer, "127,5", true));
        QCOMPARE(windows->Form1.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB888), other);
        windows->SDIAppForm.FileNew1Execute();
        QCOMPARE(windows->Form1.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB888), standard);
    }
};

QTEST_MAIN(MainsWindowTest)
#include "mains_window_test.moc"
