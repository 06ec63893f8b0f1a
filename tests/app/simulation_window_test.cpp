// The command "Моделирование" and its window: enabled by a complete calculation, the simulated
// figures of that design, a window that follows the next design, and the netlist saved.
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QLineSeries>

#include "app/simulation/simulation_window.h"
#include "calc/calculate.h"
#include "designer_fixture.h"
#include "report/format_fixed.h"
#include "report_dialogs.h"
#include "simulation/supply_circuit.h"
#include "support/scripted_host.h"

using namespace option_button;

namespace {

const QStringList typical{"12", "1", "0.05", "1"};

// The design of the same inputs, calculated apart from the window.
DesignState designOf(const QStringList& inputs, std::initializer_list<OptionButton> options)
{
    ScriptedHost host;
    host.withInputs(inputs[0].toStdString(), inputs[1].toStdString(), inputs[2].toStdString(),
                    inputs[3].toStdString());
    for (const OptionButton button : options)
        host.check(button);
    SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    return calculate(host, catalogue).design;
}

// 12 V, 1 A on a typed core of the given section (cm^2).
DesignState designOnCore(const char* section)
{
    ScriptedHost host;
    host.withInputs("12", "1", "0.05", "1");
    host.check(option_button::coreSearchManual);
    host.coreAnswers.push_back({"X", "14", "35", "14", "15", section, "190.3"});
    SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    return calculate(host, catalogue).design;
}

QString cell(const SimulationWindow& window, int row, int column)
{
    return window.Figures->item(row, column)->text();
}

bool waitForSimulation(SimulationWindow& window)
{
    QSignalSpy shown(&window, &SimulationWindow::simulationShown);
    return shown.wait(60000);
}

} // namespace

class SimulationWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theCommandIsThereOnlyForACompleteDesign()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        ModalAnswerer answerer;
        DialogAnswers none;
        QVERIFY(!main.Simulate1->isEnabled());
        runCalculation(*windows, answerer, typical, {}, none);
        QVERIFY(main.Simulate1->isEnabled());
        runCalculation(*windows, answerer, {"3", "1", "0.05", "1"}, {}, none); // an input out of range
        QVERIFY(!main.Simulate1->isEnabled());
        runCalculation(*windows, answerer, typical, {}, none);
        QVERIFY(main.Simulate1->isEnabled());
        main.FileNew1->trigger();
        QVERIFY(!main.Simulate1->isEnabled());
        QVERIFY(!windows->simulationWindowShown());
    }

    void theWindowShowsTheSimulationAndFollowsTheNextDesign()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        SimulationWindow& window = windows->simulationWindow();
        main.show();
        ModalAnswerer answerer;
        DialogAnswers none;
        runCalculation(*windows, answerer, typical, {}, none);
        main.Simulate1->trigger();
        QVERIFY(window.isVisible());
        QVERIFY(window.isBusy());
        QVERIFY(window.Busy->isVisible());
        QVERIFY(waitForSimulation(window));
        QVERIFY(!window.Busy->isVisible());

        const DesignState plate = designOf(typical, {});
        const SimulatedFigures figures = simulateDesign(plate).figures;
        QCOMPARE(window.Figures->rowCount(), 11);
        // The text section's wording, with the unit after a comma.
        const QString labels[] = {
            QStringLiteral("Среднее значение выходного напряжения, В"),
            QStringLiteral("Коэффициент пульсаций напряжения"),
            QStringLiteral("Размах пульсаций выходного напряжения, В"),
            QStringLiteral("Действующее значение тока вторичной обмотки, А"),
            QStringLiteral("Действующее значение тока первичной обмотки, А"),
            QStringLiteral("Амплитудное значение тока диода, А"),
            QStringLiteral("Мощность, потребляемая от сети, Вт"),
            QStringLiteral("Мощность нагрузки, Вт"),
            QStringLiteral("КПД блока питания, %"),
            QStringLiteral("Число витков вторичной обмотки для заданного Uo"),
            QStringLiteral("Среднее выходное напряжение при ws2к, В"),
        };
        for (int row = 0; row < 11; ++row)
            QCOMPARE(cell(window, row, 0), labels[row]);
        // No designed value beside the ripple, the input power and the efficiency.
        for (int row : {2, 6, 8})
            QCOMPARE(cell(window, row, 1), QStringLiteral("—"));
        QCOMPARE(cell(window, 7, 1), QString::fromStdString(formatFixed(plate.Po, 5, 3, '.')));
        QCOMPARE(cell(window, 8, 2), QString::fromStdString(formatFixed(figures.efficiency(), 5, 1, '.')));
        QCOMPARE(cell(window, 0, 1), QStringLiteral("12.000"));
        QCOMPARE(cell(window, 0, 2),
                 QString::fromStdString(formatFixed(figures.outputVoltageMean, 5, 3, '.')));
        QCOMPARE(cell(window, 9, 1),
                 QString::fromStdString(formatFixed(roundHalfToEven(plate.ws2), 5, 0, '.')));
        const double corrected = correctSecondaryTurns(plate).secondaryTurns;
        QCOMPARE(cell(window, 9, 2), QString::number(corrected, 'f', 0));
        const auto series = window.Chart->chart()->series();
        QCOMPARE(series.size(), 2);
        for (QAbstractSeries* wave : series)
            QVERIFY(static_cast<QLineSeries*>(wave)->count() > 500);
        if (const QString folder = qEnvironmentVariable("PSU_SCREENSHOT_DIR"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            QVERIFY(window.grab().save(folder + QStringLiteral("/simulation-window.png")));
        }

        // The open window follows the next complete design: a tape core has other turns.
        runCalculation(*windows, answerer, typical, optionButtonNames({tapeCore}), none);
        QVERIFY(waitForSimulation(window));
        const DesignState tape = designOf(typical, {tapeCore});
        QCOMPARE(cell(window, 9, 1),
                 QString::fromStdString(formatFixed(roundHalfToEven(tape.ws2), 5, 0, '.')));
        QVERIFY(answerer.unexpected.isEmpty());
    }

    void turnsThatCannotGiveUoAndACircuitThatIsNotPhysicalAreSaidSo()
    {
        SimulationWindow window('.', nullptr);
        window.simulate(designOnCore("1e6"));
        QVERIFY(waitForSimulation(window));
        QCOMPARE(window.Figures->rowCount(), 11);
        QCOMPARE(cell(window, 9, 2), QStringLiteral("—"));
        QCOMPARE(cell(window, 10, 2), QStringLiteral("—"));
        QVERIFY2(window.Status->text().endsWith(
                     QStringLiteral(" Число витков для заданного Uo не найдено: выходное "
                                    "напряжение больше Uo уже при 1 витке (35424.000 В).")),
                 qPrintable(window.Status->text()));

        window.simulate(designOnCore("1e18"));
        QVERIFY(waitForSimulation(window));
        QCOMPARE(window.Figures->rowCount(), 0);
        QVERIFY2(window.Status->text().startsWith(QStringLiteral(
                     "The simulation failed: the primary winding resistance (element R1) is ")),
                 qPrintable(window.Status->text()));
    }

    void theNetlistIsSavedAsTheFileNamed()
    {
        auto windows = makeWindows();
        SimulationWindow& window = windows->simulationWindow();
        windows->SDIAppForm.show();
        ModalAnswerer answerer;
        DialogAnswers none;
        runCalculation(*windows, answerer, typical, {}, none);
        windows->SDIAppForm.Simulate1->trigger();
        QVERIFY(waitForSimulation(window));

        QTemporaryDir folder;
        QStringList settings;
        ReportDialogReplies replies{.fileName = folder.filePath(QStringLiteral("design")),
                                    .inspect = [&](QDialog& shown) { settings = fileDialogSettings(shown); }};
        answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
        QTest::mouseClick(window.SaveNetlist, Qt::LeftButton);
        QCOMPARE(replies.shown, QStringList{"NetlistDialog"});
        // Asks before it replaces a file, in the platform's own dialog where there is one.
        QCOMPARE(settings, (QStringList{"Сохранить схему SPICE", "*.cir", "cir", "asks", "native"}));
        QFile file(folder.filePath(QStringLiteral("design.cir")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().toStdString(), designNetlist(designOf(typical, {})));
    }
};

QTEST_MAIN(SimulationWindowTest)
#include "simulation_window_test.moc"
