// The command "Моделирование" and its window: enabled by a complete calculation, the method's design
// beside the corrected one and the parts to buy as psu-calc's record has them, a window that follows
// the next design and shows none once the main window has none, the waves to chart, a window that
// fits a small screen, the netlist saved, and what it shows in the language chosen, at once.
#include <clocale>
#include <cmath>
#include <functional>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QLineSeries>
#include <nlohmann/json.hpp>

#include "app/language.h"
#include "app/simulation/simulation_window.h"
#include "calc/calculate.h"
#include "designer_fixture.h"
#include "report/format_fixed.h"
#include "report_dialogs.h"
#include "simulation/rating_fields.h"
#include "simulation/section_language.h"
#include "support/scripted_host.h"
#include "window_texts.h"

using namespace option_button;
using nlohmann::json;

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

// psu-calc's record of the simulated check of the same inputs.
json checkRecord(const QStringList& inputs, const QStringList& moreArguments = {})
{
    DialogAnswers none;
    const PsuCalcRun run =
        runPsuCalcFor(inputs, {}, none, '.', QStringList{"--simulate", "--format", "json"} + moreArguments);
    return json::parse(run.report.join(QLatin1Char('\n')).toStdString());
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

// A row of the table and where psu-calc's record has its two values: a simulated figure in
// "simulation" and in the corrected design's "simulation", any other in "correctedDesign" and, for
// the method's, in "simulation" (the windings) or in "design" (the record), unless `method` derives it.
enum class Kind { figure, winding, marka, field };
struct ExpectedRow {
    const char* quantity;
    Kind kind;
    const char* member;
    int digits;
    bool whole = false;
    double (*method)(const json& design) = nullptr;
};

double efficiencyOf(const json& figures)
{
    return 100 * figures["outputPower"].get<double>() / figures["inputPower"].get<double>();
}

// clang-format off
const ExpectedRow expectedRows[] = {
    {"Среднее значение выходного напряжения, В", Kind::figure, "outputVoltageMean", 3},
    {"Коэффициент пульсаций напряжения", Kind::figure, "rippleCoefficient", 3},
    {"Размах пульсаций выходного напряжения, В", Kind::figure, "rippleVoltagePeakToPeak", 3},
    {"Действующее значение тока вторичной обмотки, А", Kind::figure, "secondaryCurrentRms", 3},
    {"Действующее значение тока первичной обмотки, А", Kind::figure, "primaryCurrentRms", 3},
    {"Амплитудное значение тока диода, А", Kind::figure, "diodeCurrentPeak", 3},
    {"Мощность, потребляемая от сети, Вт", Kind::figure, "inputPower", 3},
    {"Мощность нагрузки, Вт", Kind::figure, "outputPower", 3},
    {"КПД блока питания, %", Kind::figure, nullptr, 1},
    {"Температура обмоток (20 C^0 и перегрев), C^0", Kind::winding, "windingTemperature", 1},
    {"Сопротивление меди первичной обмотки, Ом", Kind::winding, "primaryResistance", 3},
    {"Сопротивление меди вторичной обмотки, Ом", Kind::winding, "secondaryResistance", 3},
    {"Индуктивность рассеяния (к вторичной обмотке), Гн", Kind::winding, "leakageInductance", 6},
    {"Марка магнитопровода", Kind::marka, "Marka", 0},
    {"Принятое сечение магнитопровода", Kind::field, "SstSok12", 3},
    {"Число витков первичной обмотки", Kind::field, "ws", 1, true},
    {"Число витков вторичной обмотки", Kind::field, "ws2", 1, true},
    {"Принятое сечение проводов обмоток Spr11, мм^2", Kind::field, "Spr11", 5},
    {"Принятое сечение проводов обмоток Spr22, мм^2", Kind::field, "Spr22", 5},
    {"Диаметр провода первичной обмотки по меди, мм", Kind::field, "dm1", 3},
    {"Диаметр провода вторичной обмотки по меди, мм", Kind::field, "dm2", 3},
    {"Диаметр провода по изоляции diz1, мм", Kind::field, "diz1", 3},
    {"Диаметр провода по изоляции diz2, мм", Kind::field, "diz2", 3},
    {"Число витков в одном слое первичной обмотки, в/с", Kind::field, "wc1", 1, true},
    {"Число витков в одном слое вторичной обмотки, в/с", Kind::field, "wc2", 1, true},
    {"Число слоев обмотки N1", Kind::field, "N1", 1, true},
    {"Число слоев обмотки N2", Kind::field, "N2", 1, true},
    {"Средняя длина витка первичной обмотки, м", Kind::field, "lm1", 4},
    {"Средняя длина витка вторичной обмотки, м", Kind::field, "lm2", 4},
    {"Зазор между катушкой и окном (не менее 2 мм), мм", Kind::field, "gap", 3, false,
     [](const json& d) { return d["c"].get<double>() - d["tcoil"].get<double>(); }},
    {"Плотность тока первичной обмотки, А/мм^2", Kind::field, "currentDensity1", 3, false,
     [](const json& d) { return d["I1"].get<double>() / d["Spr11"].get<double>(); }},
    {"Плотность тока вторичной обмотки, А/мм^2", Kind::field, "currentDensity2", 3, false,
     [](const json& d) { return d["I2"].get<double>() / d["Spr22"].get<double>(); }},
    {"Cуммарные потери в меди катушки, Вт", Kind::field, "Psym", 3},
    {"Поверхность охлаждения катушки, м^2", Kind::field, "Soxl", 5},
    {"Средняя температура перегрева катушки, C^0", Kind::field, "tr", 1},
    {"КПД трансформатора, %", Kind::field, "KPDtr", 1},
    {"Емкость конденсатора фильтра, мкФ", Kind::field, "C", 1, true},
    // 220 V over the reactive no-load current at 50 Hz
    {"Индуктивность намагничивания первичной обмотки, Гн", Kind::field, "magnetizingInductance", 3, false,
     [](const json& d) { return 220 / (2 * std::acos(-1.0) * 50 * d["Ior"].get<double>()); }},
};
// clang-format on
constexpr int rowCount = static_cast<int>(std::size(expectedRows));

// The two values of `row` as psu-calc's text writes them; the corrected one "—" when there is none.
std::pair<QString, QString> expectedValues(const ExpectedRow& row, const json& record, char separator)
{
    const json& corrected = record["correctedDesign"];
    const bool complete = corrected["complete"].get<bool>();
    const auto number = [&row, separator](double value) {
        return QString::fromStdString(
            formatFixed(row.whole ? roundHalfToEven(value) : value, 5, row.digits, separator));
    };
    const auto figure = [&row, &number](const json& figures) {
        return number(row.member ? figures[row.member].get<double>() : efficiencyOf(figures));
    };
    const QString none = QStringLiteral("—");
    switch (row.kind) {
    case Kind::figure:
        return {figure(record["simulation"]), complete ? figure(corrected["simulation"]) : none};
    case Kind::winding:
        return {number(record["simulation"][row.member].get<double>()),
                complete ? number(corrected[row.member].get<double>()) : none};
    case Kind::marka:
        return {QString::fromStdString(record["design"]["Marka"].get<std::string>()),
                complete ? QString::fromStdString(corrected["Marka"].get<std::string>()) : none};
    case Kind::field:
        break;
    }
    const json& design = record["design"];
    return {number(row.method ? row.method(design) : design[row.member].get<double>()),
            complete ? number(corrected[row.member].get<double>()) : none};
}

// Each row of the window's table against psu-calc's record: its quantity, the method's value, the
// corrected one, and the mark where the two differ.
void compareWithRecord(const SimulationWindow& window, const json& record, char separator = '.')
{
    QCOMPARE(window.Figures->rowCount(), rowCount);
    for (int r = 0; r < rowCount; ++r) {
        const ExpectedRow& row = expectedRows[r];
        const auto [method, corrected] = expectedValues(row, record, separator);
        const QString at = QStringLiteral("row %1, %2").arg(r).arg(QString::fromUtf8(row.quantity));
        QVERIFY2(cell(window, r, 0) == QString::fromUtf8(row.quantity),
                 qPrintable(at + ": " + cell(window, r, 0)));
        QVERIFY2(cell(window, r, 1) == method, qPrintable(at + ": " + cell(window, r, 1) + " != " + method));
        QVERIFY2(cell(window, r, 2) == corrected,
                 qPrintable(at + ": " + cell(window, r, 2) + " != " + corrected));
        const bool changed = corrected != QStringLiteral("—") && corrected != method;
        QVERIFY2(cell(window, r, 3) == (changed ? QStringLiteral("изменено") : QString()), qPrintable(at));
    }
}

// The mean of the chart's output voltage over its points, near enough the simulated mean to tell two
// designs apart.
double chartedVoltage(const SimulationWindow& window)
{
    const auto* voltage = static_cast<QLineSeries*>(window.Chart->chart()->series().at(0));
    double sum = 0;
    for (const QPointF& point : voltage->points())
        sum += point.y();
    return sum / voltage->count();
}

// A line of the parts list: its member of psu-calc's "ratings", and for a standard part the member of
// the figure it is chosen for and that figure's factor as the line writes it.
struct ExpectedPart {
    const char* member;
    const char* figure = nullptr;
    const char* factor = "";
};

// clang-format off
const ExpectedPart expectedParts[] = {
    {"capacitance"},
    {"capacitorVoltage", "diodeReverseVoltage"}, // the highest output, with no factor
    {"capacitorRippleCurrent"},
    {"noLoadOutputVoltage"},
    {"lowMainsOutputVoltage"},
    {"lowMainsOutputMinimum"},
    {"regulation"},
    {"diodeAverageCurrent"},
    {"diodeRmsCurrent"},
    {"diodePeakCurrent"},
    {"diodeReverseVoltage"},
    {"switchOnPeakCurrent"},
    {"diodeCurrentRating", "diodeAverageCurrent", "1.5 × "},
    {"diodeSurgeRating", "switchOnPeakCurrent"},
    {"diodeVoltageRating", "diodeReverseVoltage", "1.5 × "},
    {"primaryCurrentRms"},
    {"fuse", "primaryCurrentRms", "2 × "},
    {"primaryVoltage"},
    {"secondaryNoLoadVoltage"},
    {"secondaryVoltageAtIo"},
    {"secondaryCurrentRms"},
    {"transformerPower"},
    {"windingTemperatureAtHighestAmbient"},
    {"windingTemperatureLimit"},
};
// clang-format on

QString partCell(const SimulationWindow& window, int row, int column)
{
    return window.Parts->item(row, column)->text();
}

// The record's value as a number written with `digits` decimals.
QString recordNumber(const json& value, int digits, char separator)
{
    return QString::fromStdString(formatFixed(value.get<double>(), 5, digits, separator));
}

int decimalsOf(const QString& number, char separator)
{
    const qsizetype point = number.indexOf(QLatin1Char(separator));
    return point < 0 ? 0 : static_cast<int>(number.size() - point - 1);
}

// The parts list against psu-calc's record (each value, and the figure a standard part is chosen for)
// and its text section "Выбор элементов" (each line's label, value and margin) in `language`.
void compareParts(const SimulationWindow& window, const json& ratings, const QStringList& report,
                  char separator, ReportLanguage language = ReportLanguage::ru)
{
    const auto in = [language](std::string_view russian) {
        return QString::fromStdString(sectionText(russian, language));
    };
    const QString marginOpen = in(" (запас ");
    const QString atLeast =
        language == ReportLanguage::ru ? QStringLiteral("не менее ") : QStringLiteral("at least ");
    const auto heading = std::ranges::find(report, in("Выбор элементов:"));
    QVERIFY(heading != report.end());
    const QStringList section = report.mid(heading - report.begin() + 1);
    const int count = static_cast<int>(std::size(expectedParts));
    QCOMPARE(window.Parts->rowCount(), count);
    QCOMPARE(ratings.size(), std::size(expectedParts));
    QVERIFY(section.size() >= count);
    for (int r = 0; r < count; ++r) {
        const ExpectedPart& part = expectedParts[r];
        const QString at = QStringLiteral("row %1, %2").arg(r).arg(QString::fromLatin1(part.member));
        // "Label   name=value unit (запас margin %);"
        QString line = section[r];
        line.chop(1);
        const QString label = line.left(line.indexOf(QLatin1Char('='))).section(QStringLiteral("  "), 0, 0);
        QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1);
        QString margin;
        if (const qsizetype open = value.indexOf(marginOpen); open >= 0) {
            margin = value.mid(open + marginOpen.size()).chopped(1);
            value.truncate(open);
        }
        QVERIFY2(partCell(window, r, 0) == label.trimmed(), qPrintable(at + ": " + partCell(window, r, 0)));
        QVERIFY2(partCell(window, r, 1) == value,
                 qPrintable(at + ": " + partCell(window, r, 1) + " != " + value));
        QVERIFY2(partCell(window, r, 3) == margin,
                 qPrintable(at + ": " + partCell(window, r, 3) + " != " + margin));
        const QString number = value.section(QLatin1Char(' '), 0, 0);
        const QString unit = value.section(QLatin1Char(' '), 1);
        QVERIFY2(number == recordNumber(ratings[part.member], decimalsOf(number, separator), separator),
                 qPrintable(at + ": " + value));
        const QString rule =
            part.figure
                ? atLeast + QString::fromUtf8(part.factor).replace(QLatin1Char('.'), QLatin1Char(separator)) +
                      recordNumber(ratings[part.figure], 3, separator) + QLatin1Char(' ') + unit
                : QString();
        QVERIFY2(partCell(window, r, 2) == rule,
                 qPrintable(at + ": " + partCell(window, r, 2) + " != " + rule));
        QVERIFY2(part.figure ? margin.endsWith(QStringLiteral(" %")) : margin.isEmpty(), qPrintable(at));
    }
}

// The points of the chart's wave named `name`; none when it is not shown.
QList<QPointF> chartWave(const SimulationWindow& window, const QString& name)
{
    for (QAbstractSeries* series : window.Chart->chart()->series())
        if (series->name() == name)
            return static_cast<QLineSeries*>(series)->points();
    return {};
}

// The mean of f(y) over the points by the trapezoid rule, as the figures are measured.
double meanOf(
    const QList<QPointF>& points, const std::function<double(double)>& f = [](double y) { return y; })
{
    double sum = 0;
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        sum += 0.5 * (f(points[i].y()) + f(points[i + 1].y())) * (points[i + 1].x() - points[i].x());
    return sum / (points.last().x() - points.first().x());
}

double rmsOf(const QList<QPointF>& points)
{
    return std::sqrt(meanOf(points, [](double y) { return y * y; }));
}

QStringList seriesNames(const SimulationWindow& window)
{
    QStringList names;
    for (const QAbstractSeries* series : window.Chart->chart()->series())
        names << series->name();
    return names;
}

const QString withdrawnStatus =
    QStringLiteral("Расчет изменен: моделирование показывает только полный расчет.");

// The window shows no design: no figures, parts, chart or warnings, nothing to save, and the status
// says why.
void verifyEmpty(const SimulationWindow& window, const QString& at)
{
    QVERIFY2(window.Status->text() == withdrawnStatus, qPrintable(at + ": " + window.Status->text()));
    QVERIFY2(window.Design->text() == QStringLiteral("Расчет: —"),
             qPrintable(at + ": " + window.Design->text()));
    QVERIFY2(window.Figures->rowCount() == 0, qPrintable(at));
    QVERIFY2(window.Parts->rowCount() == 0, qPrintable(at));
    QVERIFY2(window.Chart->chart()->series().isEmpty(), qPrintable(at));
    QVERIFY2(window.Warnings->isHidden(), qPrintable(at));
    QVERIFY2(window.Busy->isHidden(), qPrintable(at));
    QVERIFY2(!window.SaveNetlist->isEnabled() && !window.SaveMethodNetlist->isEnabled(), qPrintable(at));
}

int rowOf(const char* member)
{
    for (int r = 0; r < rowCount; ++r)
        if (expectedRows[r].member && std::string_view(expectedRows[r].member) == member)
            return r;
    return -1;
}

// Every text the window shows of a simulation: the design line, the status, the warnings, the tables'
// cells with their tips and headings, and the chart's titles and legend.
QStringList shownTexts(const SimulationWindow& window)
{
    QStringList texts{window.Design->text(), window.Status->text(), window.Warnings->text(),
                      window.PartsStatus->text()};
    for (const QTableWidget* table : {window.Figures, window.Parts}) {
        for (int column = 0; column < table->columnCount(); ++column)
            texts << table->horizontalHeaderItem(column)->text();
        for (int r = 0; r < table->rowCount(); ++r)
            for (int column = 0; column < table->columnCount(); ++column)
                texts << table->item(r, column)->text() << table->item(r, column)->toolTip();
    }
    return texts << chartTexts(*window.Chart->chart());
}

void switchLanguage(Language language)
{
    QVERIFY(applyLanguage(language));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// Russian again when a test that switches the language ends, however it ends.
struct RussianAgain {
    ~RussianAgain() { switchLanguage(Language::russian); }
};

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

        QCOMPARE(window.Figures->horizontalHeaderItem(1)->text(), QStringLiteral("Расчет"));
        QCOMPARE(window.Figures->horizontalHeaderItem(2)->text(), QStringLiteral("Исправленный"));
        const json record = checkRecord(typical);
        QVERIFY(record["correctedDesign"]["complete"].get<bool>());
        compareWithRecord(window, record);
        if (QTest::currentTestFailed())
            return;
        // The corrected design changes some of the method's quantities and keeps others.
        int marked = 0;
        for (int r = 0; r < rowCount; ++r)
            marked += cell(window, r, 3).isEmpty() ? 0 : 1;
        QVERIFY2(marked > 0 && marked < rowCount, qPrintable(QString::number(marked)));
        // The status says, as psu-calc's section does, where the corrected design lies past the method's
        // overheating curve.
        const QStringList section = runPsuCalcFor(typical, {}, none, '.', {"--simulate"}).report;
        const auto beyond = std::ranges::find_if(section, [](const QString& line) {
            return line.startsWith(QStringLiteral("Плотность потерь "));
        });
        QCOMPARE(window.Status->text(),
                 QStringLiteral("Моделирование закончено.") +
                     (beyond == section.end() ? QString()
                                              : QStringLiteral(" Исправленный расчет: п") + beyond->mid(1)));
        // The designed value beside the simulated one.
        QCOMPARE(window.Figures->item(0, 1)->toolTip(), QStringLiteral("По расчету: 12.000"));
        QCOMPARE(window.Figures->item(0, 0)->toolTip(), QStringLiteral("Uoм"));
        const auto series = window.Chart->chart()->series();
        QCOMPARE(series.size(), 2);
        for (QAbstractSeries* wave : series)
            QVERIFY(static_cast<QLineSeries*>(wave)->count() > 500);
        // The method's design falls below Uo, and its wires carry more than j at the simulated currents.
        const double methodUo = record["simulation"]["outputVoltageMean"].get<double>();
        QVERIFY(window.Warnings->isVisible());
        const QStringList warnings = window.Warnings->text().split(QLatin1Char('\n'));
        QCOMPARE(warnings.size(), 4);
        QCOMPARE(warnings[0], QStringLiteral("Выходное напряжение Uoм=%1 В ниже заданного Uo=12.000 В.")
                                  .arg(QString::fromStdString(formatFixed(methodUo, 5, 3, '.'))));
        QVERIFY(warnings[1].startsWith(QStringLiteral("Плотность тока первичной обмотки при токе I1м=")));
        QVERIFY(warnings[2].startsWith(QStringLiteral("Плотность тока вторичной обмотки при токе I2м=")));
        // The corrected design's windings run hotter than their enamel allows, as the parts section says.
        QVERIFY2(section.last().startsWith(QStringLiteral("Внимание: температура обмоток при 40 C^0 ")),
                 qPrintable(section.last()));
        QCOMPARE(warnings[3], section.last());

        // The chart shows the method's design, and the corrected one when asked.
        const double correctedUo = record["correctedDesign"]["simulation"]["outputVoltageMean"].get<double>();
        QVERIFY(window.ChartOfMethod->isChecked());
        QVERIFY(window.ChartOfCorrected->isEnabled());
        QVERIFY2(std::abs(chartedVoltage(window) - methodUo) < 0.2,
                 qPrintable(QString::number(chartedVoltage(window))));
        QTest::mouseClick(window.ChartOfCorrected, Qt::LeftButton);
        QVERIFY(window.ChartOfCorrected->isChecked());
        QCOMPARE(window.Chart->chart()->series().size(), 2);
        QVERIFY2(std::abs(chartedVoltage(window) - correctedUo) < 0.2,
                 qPrintable(QString::number(chartedVoltage(window))));
        // At switch-on the capacitor charges from empty over the first cycles, and the secondary carries
        // the surge the parts list rates the diodes for.
        QVERIFY(window.ChartOfSwitchOn->isEnabled());
        QTest::mouseClick(window.ChartOfSwitchOn, Qt::LeftButton);
        QVERIFY(window.ChartOfSwitchOn->isChecked());
        {
            const auto waves = window.Chart->chart()->series();
            QCOMPARE(waves.size(), 2);
            const QList<QPointF> voltage = static_cast<QLineSeries*>(waves[0])->points();
            const QList<QPointF> current = static_cast<QLineSeries*>(waves[1])->points();
            QVERIFY(voltage.first().y() < 0.1 * correctedUo);
            QVERIFY2(voltage.last().x() > 190,
                     qPrintable(QString::number(voltage.last().x()))); // ten cycles, ms
            double surge = 0;
            for (const QPointF& point : current)
                surge = std::max(surge, std::abs(point.y()));
            const double rated = record["ratings"]["switchOnPeakCurrent"].get<double>();
            QVERIFY2(std::abs(surge - rated) < 0.02 * rated,
                     qPrintable(QString::number(surge) + " against " + QString::number(rated)));
        }
        QTest::mouseClick(window.ChartOfMethod, Qt::LeftButton);
        QVERIFY(std::abs(chartedVoltage(window) - methodUo) < 0.2);
        QCOMPARE(window.Tables->currentWidget(), window.Figures); // the design table, not the parts list
        if (const QString folder = qEnvironmentVariable("PSU_SCREENSHOT_DIR"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            QCoreApplication::processEvents(); // laid out again for the texts just shown
            QVERIFY(window.grab().save(folder + QStringLiteral("/simulation-window.png")));
        }

        // The open window follows the next complete design: a tape core has other turns.
        runCalculation(*windows, answerer, typical, optionButtonNames({tapeCore}), none);
        QVERIFY(waitForSimulation(window));
        const DesignState tape = designOf(typical, {tapeCore});
        QCOMPARE(cell(window, rowOf("Marka"), 1), QString::fromStdString(tape.Marka));
        // The tape core's design gives far more than Uo.
        QVERIFY2(window.Warnings->text().startsWith(QStringLiteral("Выходное напряжение Uoм=")) &&
                     window.Warnings->text().contains(
                         QStringLiteral(" В выше заданного Uo=12.000 В более чем на 10 %.\n")),
                 qPrintable(window.Warnings->text()));
        QVERIFY(answerer.unexpected.isEmpty());
    }

    void aDesignThatCannotBeCorrectedAndACircuitThatIsNotPhysicalAreSaidSo()
    {
        // In the decimal separator of the window.
        SimulationWindow window(',', aliasesAt(PSU_TEST_CATALOGUE), nullptr);
        // The method's primary has 0.006 turns: one secondary turn already gives thousands of volts.
        window.simulate(designOnCore("1e6"));
        QVERIFY(waitForSimulation(window));
        const json record =
            checkRecord(typical, {"--core-search", "manual", "--core", "X;14;35;14;15;1e6;190.3"});
        QVERIFY(!record["correctedDesign"]["complete"].get<bool>());
        compareWithRecord(window, record, ',');
        if (QTest::currentTestFailed())
            return;
        QVERIFY(cell(window, 0, 1).contains(QLatin1Char(',')));
        QVERIFY(!record.contains("ratings"));
        QCOMPARE(window.Parts->rowCount(), 0);
        QVERIFY(!window.PartsStatus->isHidden());
        QCOMPARE(window.PartsStatus->text(), QString::fromUtf8(noRatingsText));
        QCOMPARE(window.Status->text(),
                 QStringLiteral("Моделирование закончено. Исправленный расчет невозможен: "
                                "выходное напряжение больше Uo уже при 1 витке вторичной "
                                "обмотки."));

        window.simulate(designOnCore("1e18"));
        QVERIFY(waitForSimulation(window));
        QCOMPARE(window.Figures->rowCount(), 0);
        QCOMPARE(window.Parts->rowCount(), 0);
        QVERIFY(window.PartsStatus->isHidden()); // the status says why
        QVERIFY(window.Warnings->isHidden());
        QVERIFY2(window.Status->text().startsWith(QStringLiteral(
                     "The simulation failed: the primary winding resistance (element R1) is ")),
                 qPrintable(window.Status->text()));
    }

    // Each line of the parts list as psu-calc's record and its section "Выбор элементов" have it, in
    // the window's decimal separator.
    void thePartsListIsPsuCalcsRatings()
    {
        for (const char separator : {'.', ','}) {
            const QString at = QStringLiteral("separator ") + QLatin1Char(separator);
            SimulationWindow window(separator, aliasesAt(PSU_TEST_CATALOGUE), nullptr);
            window.simulate(designOf(typical, {}));
            QVERIFY2(waitForSimulation(window), qPrintable(at));
            const QStringList header{"Элемент", "Значение", "Норма", "Запас"};
            for (int column = 0; column < 4; ++column)
                QCOMPARE(window.Parts->horizontalHeaderItem(column)->text(), header[column]);
            QVERIFY(window.PartsStatus->isHidden());
            const json record = checkRecord(typical);
            DialogAnswers none;
            QStringList inputs = typical;
            inputs.replaceInStrings(QStringLiteral("."), QString(QLatin1Char(separator)));
            const PsuCalcRun text = runPsuCalcFor(inputs, {}, none, separator, {"--simulate"});
            QCOMPARE(text.status, 0);
            compareParts(window, record["ratings"], text.report, separator);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The window names the design it shows, and is emptied as soon as the main window's design goes:
    // by each way it can go. The next complete design fills it again.
    void theWindowShowsNoDesignOnceTheMainWindowHasNone()
    {
        auto windows = makeWindows(',');
        TSDIAppForm& main = windows->SDIAppForm;
        SimulationWindow& window = windows->simulationWindow();
        main.show();
        ModalAnswerer answerer;
        DialogAnswers none;
        QTemporaryDir folder;
        const QString report = folder.filePath(QStringLiteral("report.txt"));
        {
            QFile file(report);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Uo=12\r\n");
        }
        const QStringList inputs{"12", "1", "0,05", "1"};
        const QString named = QStringLiteral("Расчет: Uo=12 В, Io=1 А, Kz=0,05, Upr=1 В, ") +
                              QString::fromStdString(designOf(typical, {}).Marka);
        struct Way {
            const char* name;
            std::function<void()> leave;
        };
        const Way ways[] = {
            {"a calculation stopped in the core dialog",
             [&] {
                 DialogAnswers closed; // the core dialog closed without an answer
                 runCalculation(*windows, answerer, inputs, optionButtonNames({coreSearchManual}), closed);
             }},
            {"an input error",
             [&] {
                 runCalculation(*windows, answerer, {"3", "1", "0,05", "1"}, {}, none);
             }},
            {"Новый", [&] { main.FileNew1->trigger(); }},
            {"Открыть",
             [&] {
                 ReportDialogReplies replies{.fileName = report};
                 answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
                 main.FileOpen1->trigger();
                 answerer.answerDialog = nullptr;
                 QCOMPARE(memoLines(main), QStringList{"Uo=12"});
             }},
        };
        for (const Way& way : ways) {
            const QString at = QString::fromUtf8(way.name);
            runCalculation(*windows, answerer, inputs, optionButtonNames({coreSearchAutomatic}), none);
            if (!window.isVisible())
                main.Simulate1->trigger();
            QVERIFY2(waitForSimulation(window), qPrintable(at));
            QVERIFY2(window.Design->text() == named, qPrintable(at + ": " + window.Design->text()));
            QVERIFY(window.Status->text().startsWith(QStringLiteral("Моделирование закончено.")));
            QCOMPARE(window.Figures->rowCount(), rowCount);
            QVERIFY(window.SaveNetlist->isEnabled());

            way.leave();
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(!main.Simulate1->isEnabled(), qPrintable(at));
            QVERIFY(window.isVisible());
            verifyEmpty(window, at);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // While a new design runs, the one before is not shown as current; a run whose design goes before
    // it ends is dropped.
    void aRunShowsNothingOfTheDesignBefore()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        SimulationWindow& window = windows->simulationWindow();
        main.show();
        ModalAnswerer answerer;
        DialogAnswers none;
        runCalculation(*windows, answerer, typical, {}, none);
        main.Simulate1->trigger();
        QVERIFY(waitForSimulation(window));
        QCOMPARE(window.Figures->rowCount(), rowCount);

        runCalculation(*windows, answerer, typical, optionButtonNames({tapeCore}), none);
        const DesignState tape = designOf(typical, {tapeCore});
        QVERIFY(window.isBusy());
        QVERIFY(window.Busy->isVisible());
        QCOMPARE(window.Status->text(), QStringLiteral("Идет моделирование..."));
        QCOMPARE(window.Design->text(), QStringLiteral("Расчет: Uo=12 В, Io=1 А, Kz=0.05, Upr=1 В, ") +
                                            QString::fromStdString(tape.Marka));
        QCOMPARE(window.Figures->rowCount(), 0);
        QCOMPARE(window.Parts->rowCount(), 0);
        QVERIFY(window.Chart->chart()->series().isEmpty());
        QVERIFY(window.Warnings->isHidden());
        QVERIFY(!window.SaveNetlist->isEnabled() && !window.SaveMethodNetlist->isEnabled());
        QVERIFY(waitForSimulation(window));
        QCOMPARE(cell(window, rowOf("Marka"), 1), QString::fromStdString(tape.Marka));

        runCalculation(*windows, answerer, typical, optionButtonNames({plateCore}), none);
        QVERIFY(window.isBusy());
        QSignalSpy shown(&window, &SimulationWindow::simulationShown);
        main.FileNew1->trigger();
        verifyEmpty(window, QStringLiteral("while it runs"));
        QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 60000);
        QTest::qWait(200); // the run's end delivered
        QCOMPARE(shown.count(), 0);
        verifyEmpty(window, QStringLiteral("after it ran"));
    }

    // Each wave the chart offers is the simulated one: its figure where the record has one, and the
    // circuit's own laws where it has none.
    void eachTraceIsTheSimulatedWave()
    {
        SimulationWindow window('.', aliasesAt(PSU_TEST_CATALOGUE), nullptr);
        window.simulate(designOf(typical, {}));
        QVERIFY(waitForSimulation(window));
        const QString output = QStringLiteral("Выходное напряжение, В"),
                      secondary = QStringLiteral("Ток вторичной обмотки, А"),
                      primary = QStringLiteral("Ток первичной обмотки, А"),
                      diode = QStringLiteral("Ток диода, А"),
                      capacitor = QStringLiteral("Ток конденсатора, А"),
                      mains = QStringLiteral("Напряжение сети, В");
        // The two waves the chart always had, unless told otherwise.
        QCOMPARE(seriesNames(window), (QStringList{output, secondary}));
        for (QCheckBox* box : window.Traces)
            if (!box->isChecked())
                box->click(); // one after another: mouse clicks would make double clicks
        QCOMPARE(seriesNames(window), (QStringList{output, secondary, primary, diode, capacitor, mains}));
        // Each on the axis of its own scale.
        const QStringList axisTitles{"В", "А", "Сеть, А", "А", "А", "Сеть, В"};
        const auto series = window.Chart->chart()->series();
        for (int i = 0; i < series.size(); ++i) {
            const auto attached = series[i]->attachedAxes();
            QCOMPARE(attached.size(), 2);
            QCOMPARE(attached[1]->titleText(), axisTitles[i]);
        }

        const json figures = checkRecord(typical)["simulation"];
        const auto near = [](double value, double expected, double share) {
            return std::abs(value - expected) <= share * std::abs(expected);
        };
        const auto says = [](double value, double expected) {
            return qPrintable(QString::number(value) + " against " + QString::number(expected));
        };
        const QList<QPointF> v = chartWave(window, output), is = chartWave(window, secondary),
                             ip = chartWave(window, primary), id = chartWave(window, diode),
                             ic = chartWave(window, capacitor), vm = chartWave(window, mains);
        for (const QList<QPointF>* wave : {&is, &ip, &id, &ic, &vm})
            QCOMPARE(wave->size(), v.size());
        const double Uo = figures["outputVoltageMean"].get<double>();
        QVERIFY2(near(meanOf(v), Uo, 0.002), says(meanOf(v), Uo));
        const double I2 = figures["secondaryCurrentRms"].get<double>();
        QVERIFY2(near(rmsOf(is), I2, 0.01), says(rmsOf(is), I2));
        const double I1 = figures["primaryCurrentRms"].get<double>();
        QVERIFY2(near(rmsOf(ip), I1, 0.01), says(rmsOf(ip), I1));
        // The primary's current as drawn from the mains: the mains voltage times it is the input power.
        double power = 0;
        for (qsizetype i = 0; i + 1 < v.size(); ++i)
            power +=
                0.5 * (vm[i].y() * ip[i].y() + vm[i + 1].y() * ip[i + 1].y()) * (v[i + 1].x() - v[i].x());
        power /= v.last().x() - v.first().x();
        const double Pin = figures["inputPower"].get<double>();
        QVERIFY2(near(power, Pin, 0.01), says(power, Pin));
        QVERIFY2(near(rmsOf(vm), 220, 0.005), says(rmsOf(vm), 220));
        // The diode conducts forward only, up to the peak the record has.
        const double peak = figures["diodeCurrentPeak"].get<double>();
        double highest = 0, lowest = 0;
        for (const QPointF& point : id) {
            highest = std::max(highest, point.y());
            lowest = std::min(lowest, point.y());
        }
        QVERIFY2(near(highest, peak, 0.005), says(highest, peak));
        QVERIFY2(lowest >= -1e-3 * peak, says(lowest, 0));
        // The capacitor's charge comes back each cycle, and it takes what the bridge gives beyond the
        // load's 1 A.
        QVERIFY2(std::abs(meanOf(ic)) < 0.01 * rmsOf(ic), says(meanOf(ic), rmsOf(ic)));
        double largest = 0, apart = 0;
        for (qsizetype i = 0; i < ic.size(); ++i) {
            const double load = std::min(1.0, 2 * v[i].y() / 12);
            largest = std::max(largest, std::abs(ic[i].y()));
            apart = std::max(apart, std::abs(ic[i].y() - (std::abs(is[i].y()) - load)));
        }
        QVERIFY2(largest > 1 && apart < 0.02 * largest, says(apart, largest));

        // A wave unchecked leaves the chart, and the choice holds for the other design's chart.
        QTest::mouseClick(window.trace(Trace::outputVoltage), Qt::LeftButton);
        QCOMPARE(seriesNames(window), (QStringList{secondary, primary, diode, capacitor, mains}));
        QTest::mouseClick(window.ChartOfCorrected, Qt::LeftButton);
        QCOMPARE(seriesNames(window), (QStringList{secondary, primary, diode, capacitor, mains}));
    }

    // On a 1024 x 768 screen with a title bar the window opens within the screen, and at 1024 x 700
    // every part of it is inside; the chart and the tables share the height.
    // The program runs in the user's locale, in Russia one of decimal commas: the window simulates
    // there as in the C locale, figure for figure.
    // A switch of the language shows the result kept in the new language at once, without simulating
    // again: the design line, the status, the warnings and both tables as psu-calc's English has them,
    // the same numbers; and back in Russian every text as it was.
    void theShownSimulationFollowsTheLanguageAtOnce()
    {
        const RussianAgain russianAgain;
        SimulationWindow window('.', aliasesAt(PSU_TEST_CATALOGUE), nullptr);
        ScriptedHost host;
        host.withInputs("12", "1", "0.05", "1");
        host.mains = {120, 60};
        SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
        const DesignState design = calculate(host, catalogue).design;
        window.simulate(design);
        QVERIFY(waitForSimulation(window));
        const QStringList mains{"--mains-voltage", "120", "--mains-frequency", "60"};
        const json record = checkRecord(typical, mains);
        QCOMPARE(window.Figures->rowCount(), rowCount);
        const QStringList russian = shownTexts(window);
        QVERIFY(window.Warnings->isVisible());
        QVERIFY(window.Parts->rowCount() > 0);

        QSignalSpy shown(&window, &SimulationWindow::simulationShown);
        switchLanguage(Language::english);
        QVERIFY(!window.isBusy());
        QCOMPARE(shown.count(), 0);
        const QStringList english = shownTexts(window);
        QVERIFY2(cyrillicBesideTheDesignation(english).isEmpty(),
                 qPrintable(cyrillicBesideTheDesignation(english).join('\n')));
        QCOMPARE(window.Design->text(), QStringLiteral("Design: Uo=12 V, Io=1 A, Kz=0.05, Upr=1 V, ") +
                                            QString::fromStdString(design.Marka) +
                                            QStringLiteral(", mains 120 V 60 Hz"));
        // The same numbers in the same cells; the quantities in the English of psu-calc's sections.
        QCOMPARE(window.Figures->rowCount(), rowCount);
        for (int r = 0; r < rowCount; ++r) {
            QCOMPARE(cell(window, r, 1), russian[4 + 4 + 8 * r + 2]);
            QCOMPARE(cell(window, r, 2), russian[4 + 4 + 8 * r + 4]);
            QCOMPARE(cell(window, r, 3), cell(window, r, 2) != cell(window, r, 1) && cell(window, r, 2) != "—"
                                             ? QStringLiteral("changed")
                                             : QString());
        }
        QCOMPARE(cell(window, 0, 0), QStringLiteral("Mean output voltage, V"));
        QCOMPARE(window.Figures->item(0, 0)->toolTip(), QStringLiteral("Uos"));
        QCOMPARE(window.Figures->item(0, 1)->toolTip(), QStringLiteral("By the design: 12.000"));
        QCOMPARE(cell(window, rowOf("Marka"), 0), QStringLiteral("Core type"));
        QCOMPARE(cell(window, rowOf("ws"), 0), QStringLiteral("Primary winding turns"));
        QCOMPARE(cell(window, rowOf("wc1"), 0), QStringLiteral("Turns per layer, primary, t/l"));
        QCOMPARE(cell(window, rowOf("Spr22"), 0), QStringLiteral("Accepted wire section Spr22, mm^2"));
        DialogAnswers none;
        const PsuCalcRun text =
            runPsuCalcFor(typical, {}, none, '.', QStringList{"--simulate", "--language", "en"} + mains);
        QCOMPARE(text.status, 0);
        compareParts(window, record["ratings"], text.report, '.', ReportLanguage::en);
        if (QTest::currentTestFailed())
            return;
        // The warnings: the method's, then the parts list's last line.
        const QStringList warnings = window.Warnings->text().split(QLatin1Char('\n'));
        QVERIFY2(warnings.size() >= 2, qPrintable(window.Warnings->text()));
        QVERIFY2(warnings[0].startsWith(QStringLiteral("The output voltage Uos=")), qPrintable(warnings[0]));
        if (text.report.last().startsWith(QStringLiteral("Caution: ")))
            QCOMPARE(warnings.last(), text.report.last());
        const auto beyond = std::ranges::find_if(text.report, [](const QString& line) {
            return line.startsWith(QStringLiteral("The loss density "));
        });
        QCOMPARE(window.Status->text(),
                 QStringLiteral("Simulation finished.") +
                     (beyond == text.report.end() ? QString()
                                                  : QStringLiteral(" Corrected design: t") + beyond->mid(1)));
        if (const QString folder = qEnvironmentVariable("PSU_SCREENSHOT_DIR"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            window.show();
            QCoreApplication::processEvents(); // laid out for the texts just shown
            QVERIFY(window.grab().save(folder + QStringLiteral("/simulation-window-en.png")));
        }

        switchLanguage(Language::russian);
        QCOMPARE(shown.count(), 0);
        QCOMPARE(shownTexts(window), russian);
    }

    // Whatever the window is doing, its status follows the language: a run going, a design that cannot
    // be corrected, a design withdrawn.
    void theStatusFollowsTheLanguageAtOnce()
    {
        const RussianAgain russianAgain;
        SimulationWindow window(',', aliasesAt(PSU_TEST_CATALOGUE), nullptr);
        window.simulate(designOnCore("1e6"));
        QVERIFY(window.isBusy());
        switchLanguage(Language::english);
        QCOMPARE(window.Status->text(), QStringLiteral("Simulating..."));
        QVERIFY(waitForSimulation(window));
        QCOMPARE(window.Status->text(), QStringLiteral("Simulation finished. No corrected design: the output "
                                                       "voltage is above Uo already at 1 secondary turn."));
        QCOMPARE(window.PartsStatus->text(),
                 QStringLiteral("No choice of parts: there is no corrected design."));
        QVERIFY2(cyrillicBesideTheDesignation(shownTexts(window)).isEmpty(),
                 qPrintable(cyrillicBesideTheDesignation(shownTexts(window)).join('\n')));

        switchLanguage(Language::russian);
        QCOMPARE(window.Status->text(),
                 QStringLiteral("Моделирование закончено. Исправленный расчет невозможен: "
                                "выходное напряжение больше Uo уже при 1 витке вторичной "
                                "обмотки."));
        QCOMPARE(window.PartsStatus->text(), QString::fromUtf8(noRatingsText));
        const json record =
            checkRecord(typical, {"--core-search", "manual", "--core", "X;14;35;14;15;1e6;190.3"});
        compareWithRecord(window, record, ',');

        window.withdrawDesign();
        switchLanguage(Language::english);
        QCOMPARE(window.Status->text(),
                 QStringLiteral("The design has changed: the simulation shows only a complete design."));
        QCOMPARE(window.Design->text(), QStringLiteral("Design: —"));
        switchLanguage(Language::russian);
        verifyEmpty(window, QStringLiteral("withdrawn"));
    }

    void theWindowSimulatesInALocaleOfDecimalCommas()
    {
        SimulationWindow window(',', aliasesAt(PSU_TEST_CATALOGUE), nullptr);
        const DesignState design = designOf(typical, {});
        auto table = [&window] {
            QStringList cells;
            for (int r = 0; r < window.Figures->rowCount(); ++r)
                for (int column = 0; column < window.Figures->columnCount(); ++column)
                    cells << cell(window, r, column);
            return cells;
        };
        window.simulate(design);
        QVERIFY(waitForSimulation(window));
        const QStringList inC = table();
        QVERIFY(inC.size() > 4 * 10);
        const std::string before = std::setlocale(LC_NUMERIC, nullptr);
        if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"))
            QSKIP("no Russian locale (LOCPATH)");
        window.simulate(design);
        const bool shown = waitForSimulation(window);
        std::setlocale(LC_NUMERIC, before.c_str());
        QVERIFY(shown);
        QVERIFY2(window.Status->text().startsWith(QStringLiteral("Моделирование закончено.")),
                 qPrintable(window.Status->text()));
        QCOMPARE(table(), inC);
    }

    void theWindowFitsASmallScreen()
    {
        SimulationWindow window('.', aliasesAt(PSU_TEST_CATALOGUE), nullptr);
        window.simulate(designOf(typical, {}));
        QVERIFY(waitForSimulation(window));
        QVERIFY(window.Warnings->isVisible()); // the most the window holds: four warnings
        QVERIFY2(window.width() <= 1024 && window.height() <= 730,
                 qPrintable(QStringLiteral("%1 x %2").arg(window.width()).arg(window.height())));
        window.resize(1024, 700);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QCOMPARE(window.size(), QSize(1024, 700));
        QList<QWidget*> parts{window.Design,          window.ChartOfMethod, window.ChartOfCorrected,
                              window.ChartOfSwitchOn, window.Chart,         window.Warnings,
                              window.Tables,          window.Status,        window.SaveMethodNetlist,
                              window.SaveNetlist};
        for (QCheckBox* box : window.Traces)
            parts << box;
        for (const QWidget* part : parts) {
            const QRect at(part->mapTo(&window, QPoint(0, 0)), part->size());
            QVERIFY2(part->isVisible() && window.rect().contains(at),
                     qPrintable(part->objectName() + QStringLiteral(" at %1, %2, %3 x %4")
                                                         .arg(at.x())
                                                         .arg(at.y())
                                                         .arg(at.width())
                                                         .arg(at.height())));
        }
        // A plot of a few ticks on each axis, and a few rows of the table.
        const double plot = window.Chart->chart()->plotArea().height();
        QVERIFY2(plot >= 150, qPrintable(QString::number(plot)));
        QVERIFY2(window.Figures->viewport()->height() >= 100,
                 qPrintable(QString::number(window.Figures->viewport()->height())));
        // Dragged toward the chart, the splitter gives the tables its room.
        const int tables = window.Tables->height();
        window.Panes->setSizes({0, 10000});
        QVERIFY2(window.Tables->height() > tables + 50,
                 qPrintable(QStringLiteral("%1 against %2").arg(window.Tables->height()).arg(tables)));
        QVERIFY(window.Chart->height() >= 150); // not collapsed
        if (const QString folder = qEnvironmentVariable("PSU_SCREENSHOT_DIR"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            window.Panes->setSizes({300, 240}); // as it opens
            QVERIFY(window.grab().save(folder + QStringLiteral("/simulation-window-1024x700.png")));
        }
    }

    // The corrected design's netlist by default, the method's own on the second button: each the
    // file psu-calc writes for the same inputs.
    void theNetlistsAreSavedAsTheFilesNamedAsPsuCalcWritesThem()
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
        const auto read = [&folder](const char* name) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const PsuCalcRun written =
            runPsuCalcFor(typical, {}, none, '.',
                          {"--netlist", folder.filePath(QStringLiteral("psu-calc.cir")), "--method-netlist",
                           folder.filePath(QStringLiteral("psu-calc-method.cir"))});
        QCOMPARE(written.status, 0);
        QVERIFY(read("psu-calc.cir") != read("psu-calc-method.cir"));

        struct Saving {
            QPushButton* button;
            const char* dialog;
            const char* title;
            const char* file;
            const char* psuCalcFile;
        };
        const Saving savings[] = {
            {window.SaveNetlist, "NetlistDialog", "Сохранить схему SPICE", "design", "psu-calc.cir"},
            {window.SaveMethodNetlist, "MethodNetlistDialog", "Сохранить схему SPICE расчета", "method",
             "psu-calc-method.cir"},
        };
        for (const Saving& saving : savings) {
            QStringList settings;
            ReportDialogReplies replies{
                .fileName = folder.filePath(QString::fromLatin1(saving.file)),
                .inspect = [&](QDialog& shown) { settings = fileDialogSettings(shown); }};
            answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
            QTest::mouseClick(saving.button, Qt::LeftButton);
            QCOMPARE(replies.shown, QStringList{QString::fromLatin1(saving.dialog)});
            // Asks before it replaces a file, in the platform's own dialog where there is one.
            QCOMPARE(settings,
                     (QStringList{QString::fromUtf8(saving.title), "*.cir", "cir", "asks", "native"}));
            const QByteArray saved = read((std::string(saving.file) + ".cir").c_str());
            QVERIFY(!saved.isEmpty());
            QCOMPARE(saved, read(saving.psuCalcFile));
        }
        QVERIFY(answerer.unexpected.isEmpty());
    }
};

QTEST_MAIN(SimulationWindowTest)
#include "simulation_window_test.moc"
