/*
 * Simulates a design on a worker thread and shows the outcome as a chart, two tables, warnings and
 * a status line. simulate() starts a run or, while one is going, parks the design in pending_; the
 * watcher's finished signal then leads to showResult(), which starts the parked design or keeps
 * the result in the shown... members. The tables and the chart are drawn from these kept values,
 * so a new language, chart choice or check box needs no new run. clearShown() empties them before
 * another design is named, so that results and heading belong together.
 */
#include "app/simulation/simulation_window.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include <QCoreApplication>
#include <QFileDialog>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtConcurrent/QtConcurrentRun>

#include "app/charts/interactive_chart_view.h"
#include "app/close_on_escape.h"
#include "app/command_handler.h"
#include "app/file_dialog.h"
#include "app/language.h"
#include "base/safe_file_writer.h"
#include "report/format_fixed.h"
#include "report/report_language.h"
#include "report/report_writer.h"
#include "simulation/check_fields.h"
#include "simulation/check_warnings.h"
#include "simulation/rating_fields.h"
#include "simulation/section_language.h"
#include "simulation/simulation_lines.h"
#include "simulation/supply_circuit.h"
#include "simulation/supply_corners.h"

namespace {

// Runs on a pool thread, so it touches no widget: what it needs comes in as arguments and
// everything it finds, a failure's message included, goes back in the result. The budget and the
// catalogue are made here and serve this run alone.
DesignSimulation simulateInBackground(const DesignState& design, const CatalogueAliases& aliases)
{
    DesignSimulation result;
    const Ending ending = endingOf([&] {
        CheckBudget budget;
        SqliteCatalogue catalogue(aliases);
        result.check = checkDesign(design, catalogue, budget);
        const CorrectedDesign& corrected = result.check->corrected;
        // Corners and ratings are worked out from a complete corrected design only. Without one
        // the result carries the check alone, and the window then offers neither the switch-on
        // chart nor the parts list.
        if (corrected.complete) {
            SupplyCorners corners = supplyCorners(corrected, budget);
            // Before the next line, which moves switchOn out of corners: partRatings() takes the
            // corners whole.
            result.ratings = partRatings(corrected, corners);
            result.switchOn = std::move(corners.switchOn);
        }
    });
    if (ending.kind == Ending::platformError) {
        // As psu-calc, which writes neither section nor netlist when the corners fail.
        result = {};
        // After the reset above, which would wipe the message as well.
        result.error = QString::fromStdString(ending.message);
    }
    return result;
}

// The points of a wave from the moment "from" on, with the time restarted at zero and turned into
// milliseconds: with from = 0.08 the sample at 0.09 s is drawn at 10 ms. A sign of -1 turns the
// wave upside down. The series has no parent when it is returned; the caller's chart takes it over
// in addSeries().
QLineSeries* seriesOf(const std::vector<double>& time, const std::vector<double>& values, double from,
                      const QString& name, double sign = 1)
{
    auto* series = new QLineSeries;
    series->setName(name);
    QList<QPointF> points;
    // The shorter of the two vectors ends the loop, so a wave with no samples gives an empty curve
    // and not a read past its end.
    for (std::size_t i = 0; i < time.size() && i < values.size(); ++i)
        if (time[i] >= from)
            points.append({(time[i] - from) * 1000, sign * values[i]});
    // Handed over in one piece: the series then reports one change instead of one for each point.
    series->replace(points);
    return series;
}

QString fromUtf8(std::string_view text)
{
    // The length goes along because a string_view need not end in a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text of the sections in the language.
QString sectionString(std::string_view russian, ReportLanguage language)
{
    return QString::fromStdString(sectionText(russian, language));
}

// The window's own words of its tables, in the SimulationWindow context with its other texts.
QString windowText(const char* russian)
{
    // A free function has no tr(), so the context is named here; the callers mark their literals
    // with QT_TRANSLATE_NOOP so that the translation tools find them.
    return QCoreApplication::translate("SimulationWindow", russian);
}

// A label as the text section has it, with its unit after a comma: "Мощность нагрузки, Вт".
QString labelWithUnit(const QString& label, const QString& unit)
{
    return unit.isEmpty() ? label : label + QStringLiteral(", ") + unit;
}

// One row of the table: the method's design and the corrected one.
struct Row {
    QString words, unit;
    QString name; // as the text section writes it: "Uoм", "ws2"
    QString method;
    std::optional<QString> corrected; // none when no corrected design was found
    // Empty for a row whose method value has no designed counterpart; showFigures() then sets no
    // tip.
    QString methodTip{};
};

// A quantity of the report's own line: its label's words, its name and the unit of its suffix, from
// "Число витков в одном слое первичной обмотки          wc1=" and " в/с;".
struct ReportQuantity {
    QString words, name, unit;
};

// Takes a line of the report apart into the pieces the table needs, after its translation, so that
// words, name and unit are in the language asked for.
ReportQuantity reportQuantity(const report_lines::ValueLine& line, ReportLanguage language)
{
    // Trimmed first, or blanks after the "=" would hide it from the test below. chop(0) leaves a
    // label without "=" as it is.
    QString label = QString::fromStdString(labelInLanguage(line.label, language)).trimmed();
    label.chop(label.endsWith(QLatin1Char('=')) ? 1 : 0);
    // The name is what follows the last space: "... обмотки          wc1" gives "wc1", and the run
    // of blanks before it is trimmed off the words. In a label without a space the index is -1,
    // and both left(-1) and mid(0) return the whole label.
    const qsizetype space = label.lastIndexOf(QLatin1Char(' '));
    QString unit = QString::fromStdString(inLanguage(line.suffix, language)).trimmed();
    // The suffix carries the punctuation of the report's sentence: " в/с;" becomes "в/с". One mark
    // at most is taken off.
    if (unit.endsWith(QLatin1Char(';')) || unit.endsWith(QLatin1Char('.')))
        unit.chop(1);
    // Asked of the Russian suffix and not of the translated unit, so the test comes out the same
    // in each language.
    if (fromUtf8(line.suffix).trimmed().startsWith(QStringLiteral("витка"))) // after a count, not a unit
        unit.clear();
    return {label.left(space).trimmed(), label.mid(space + 1), unit};
}

// The number as psu-calc's text writes it: the report line's format where the field has one.
QString fieldNumber(const CheckField& field, double value, char separator)
{
    using enum report_lines::Rounding;
    // Label and suffix stay empty because the row holds the words and the unit itself. A field
    // without a report line uses its own digits, and its wholeNumber flag picks the rounding.
    const report_lines::ValueLine format =
        field.reportLine
            ? report_lines::ValueLine{"", field.reportLine->precision, field.reportLine->digits, "",
                                      field.reportLine->rounding}
            : report_lines::ValueLine{"", 5, field.digits, "", field.wholeNumber ? wholeNumber : asComputed};
    return QString::fromStdString(valueLine(format, value, separator));
}

// Builds the rows in the order they are shown: the simulated figures, the physical fields, the
// core's mark, then the corrected fields. Numbers are already text here, and showFigures()
// compares these texts to find what changed.
std::vector<Row> tableRows(const DesignState& s, const PhysicalCheck& check, char separator,
                           ReportLanguage language)
{
    const auto in = [language](std::string_view russian) { return sectionString(russian, language); };
    const CorrectedDesign& c = check.corrected;
    const auto number = [separator](double value, int digits) {
        return QString::fromStdString(formatFixed(value, 5, digits, separator));
    };
    // Takes a function and not a ready text, so that the corrected design and its run are read
    // only when they are complete; otherwise the row gets no corrected value.
    const auto corrected = [&c](auto text) {
        return c.complete ? std::optional<QString>(text()) : std::nullopt;
    };
    std::vector<Row> rows;
    for (const FigureField& field : figureFields()) {
        Row row{in(field.label), in(field.unit), in(field.name),
                number(figureValue(field, check.method.supply.figures), field.digits),
                corrected([&] { return number(figureValue(field, c.run.supply.figures), field.digits); })};
        // The method column holds the simulated figure. Where the field points to a member of
        // DesignState, the value the design itself arrived at goes into the tip, with the same
        // number of digits for comparison.
        if (field.designed)
            row.methodTip = windowText(QT_TRANSLATE_NOOP("SimulationWindow", "По расчету: ")) +
                            number(s.*field.designed, field.digits);
        rows.push_back(std::move(row));
    }
    // Both columns call the same field.value(), each with a design and the run that belongs to it:
    // s with check.method, c.design with c.run. Crossing the pairs would compile and show figures
    // of no real design.
    const auto fieldRows = [&](std::span<const CheckField> fields) {
        for (const CheckField& field : fields) {
            const ReportQuantity q = field.reportLine
                                         ? reportQuantity(*field.reportLine, language)
                                         : ReportQuantity{in(field.label), in(field.name), in(field.unit)};
            // Row takes words, unit, name, while ReportQuantity has words, name, unit. All are
            // strings, so a swapped order would go unnoticed by the compiler.
            rows.push_back({q.words, q.unit, q.name,
                            fieldNumber(field, field.value({s, check.method}), separator), corrected([&] {
                                return fieldNumber(field, field.value({c.design, c.run}), separator);
                            })});
        }
    };
    fieldRows(physicalFields());
    // The core's mark is text, not a number, so it is added by hand between the two lists of
    // fields.
    rows.push_back({QString::fromStdString(labelInLanguage(report_lines::Marka, language)).trimmed(),
                    QString(), QStringLiteral("Marka"), QString::fromStdString(s.Marka),
                    corrected([&c] { return QString::fromStdString(c.design.Marka); })});
    fieldRows(correctedFields());
    return rows;
}

// A number as short as it is written: a factor in the labels ("1.5", "2"), an input in the design's line.
QString shortText(double number, char separator)
{
    // Without a given precision to_chars() writes the shortest text that reads back as the same
    // double, at most 24 characters, so the buffer suffices. It adds no terminating zero, hence
    // the length below. With a comma as separator 1.5 becomes "1,5" and 2 stays "2".
    char text[32];
    const auto end = std::to_chars(std::begin(text), std::end(text), number).ptr;
    std::replace(text, end, '.', separator);
    return QString::fromLatin1(text, end - text);
}

// One line of the parts list: the field's label, its value with its unit, the figure a standard part
// is chosen for with its factor, and the margin (or why no standard value covers it).
std::array<QString, 4> partCells(const RatingField& field, const PartRatings& ratings, char separator,
                                 ReportLanguage language)
{
    const QString unit = sectionString(field.unit, language);
    const auto number = [separator, &unit](double value, int digits) {
        return QString::fromStdString(formatFixed(value, 5, digits, separator)) + QLatin1Char(' ') + unit;
    };
    // The other three cells start empty; the last two stay so for a field that has no rating.
    std::array<QString, 4> cells{sectionString(field.label, language)};
    // The value may be missing although a rating exists: the second cell then says that there is
    // none, and the last one gives the rating's reason in place of a margin.
    const std::optional<double> value = field.value(ratings);
    cells[1] =
        value ? number(*value, field.digits) : windowText(QT_TRANSLATE_NOOP("SimulationWindow", "нет"));
    if (const Rating* rating = field.rating ? field.rating(ratings) : nullptr) {
        // A factor of 1 says nothing: the rating at or above the figure itself.
        const QString factor =
            rating->factor == 1 ? QString() : shortText(rating->factor, separator) + QStringLiteral(" × ");
        // The product is not worked out: the factor and the figure stand side by side, so the
        // reader sees how much of the demand is reserve.
        cells[2] = windowText(QT_TRANSLATE_NOOP("SimulationWindow", "не менее ")) + factor +
                   number(rating->figure, 3);
        // margin() is a fraction and is shown in per cent: 0.25 is written as 25.
        cells[3] = value ? QString::fromStdString(formatFixed(100 * rating->margin(), 5, 1, separator)) +
                               QStringLiteral(" %")
                         : QString::fromStdString(sentenceText(rating->missing, language));
    }
    return cells;
}

// The line that names the design shown: its four inputs, as short as they are written, and its core.
QString designText(const DesignState& s, char separator)
{
    const auto number = [separator](double value) { return shortText(value, separator); };
    // The five texts go into one arg() call, which fills the places in a single pass; with chained
    // calls a per cent sign in an inserted text could be taken for a place of its own.
    QString text =
        QCoreApplication::translate("SimulationWindow", "Расчет: Uo=%1 В, Io=%2 А, Kz=%3, Upr=%4 В, %5")
            .arg(number(s.Uo), number(s.Io), number(s.Kz), number(s.Upr), QString::fromStdString(s.Marka));
    // Another mains than the method's is part of what names the design.
    if (s.options.mains != MainsSupply{})
        text += QCoreApplication::translate("SimulationWindow", ", сеть %1 В %2 Гц")
                    .arg(number(s.options.mains.voltage), number(s.options.mains.frequency));
    return text;
}

// Only marked for translation here. tr() is applied where the text is shown, so it follows the
// language of that moment.
constexpr char noDesignText[] = QT_TRANSLATE_NOOP("SimulationWindow", "Расчет: —");
constexpr char withdrawnText[] =
    QT_TRANSLATE_NOOP("SimulationWindow", "Расчет изменен: моделирование показывает только полный расчет.");

// The axes of the chart's waves: the output's volts and the currents of the secondary side, as the
// chart had them first, and the mains' own two, whose scales are far from those.
enum class Axis { volts, amperes, mainsVolts, mainsAmperes };
// Indexed by the value of Axis, so the rows must keep the order of its enumerators. A new axis
// needs an entry in both.
constexpr std::pair<const char*, Qt::Alignment> axes[] = {
    {QT_TRANSLATE_NOOP("SimulationWindow", "В"), Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("SimulationWindow", "А"), Qt::AlignRight},
    {QT_TRANSLATE_NOOP("SimulationWindow", "Сеть, В"), Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("SimulationWindow", "Сеть, А"), Qt::AlignRight}};

// What sets one curve apart from another. Check box i, its texts and its curve all come from row i
// of the table below. The wave is a pointer to member, so the same row serves the method's run,
// the corrected one and the switch-on.
struct TraceKind {
    const char* objectName;
    const char* box;    // the check box's text
    const char* series; // the legend's, with the unit
    Axis axis;
    std::vector<double> Waveforms::*wave;
    double sign;
};

// clang-format off
const TraceKind traceKinds[traceCount] = {
    {"TraceOutputVoltage", QT_TRANSLATE_NOOP("SimulationWindow", "Выходное напряжение"), QT_TRANSLATE_NOOP("SimulationWindow", "Выходное напряжение, В"), Axis::volts, &Waveforms::outputVoltage, 1},
    {"TraceSecondaryCurrent", QT_TRANSLATE_NOOP("SimulationWindow", "Ток вторичной обмотки"), QT_TRANSLATE_NOOP("SimulationWindow", "Ток вторичной обмотки, А"), Axis::amperes, &Waveforms::secondaryCurrent, 1},
    // ngspice's current of V1 runs into the source: the primary's is its opposite.
    {"TracePrimaryCurrent", QT_TRANSLATE_NOOP("SimulationWindow", "Ток первичной обмотки"), QT_TRANSLATE_NOOP("SimulationWindow", "Ток первичной обмотки, А"), Axis::mainsAmperes, &Waveforms::mainsCurrent, -1},
    {"TraceDiodeCurrent", QT_TRANSLATE_NOOP("SimulationWindow", "Ток диода"), QT_TRANSLATE_NOOP("SimulationWindow", "Ток диода, А"), Axis::amperes, &Waveforms::diodeCurrent, 1},
    {"TraceCapacitorCurrent", QT_TRANSLATE_NOOP("SimulationWindow", "Ток конденсатора"), QT_TRANSLATE_NOOP("SimulationWindow", "Ток конденсатора, А"), Axis::amperes, &Waveforms::capacitorCurrent, 1},
    {"TraceMainsVoltage", QT_TRANSLATE_NOOP("SimulationWindow", "Напряжение сети"), QT_TRANSLATE_NOOP("SimulationWindow", "Напряжение сети, В"), Axis::mainsVolts, &Waveforms::mainsVoltage, 1},
};
// clang-format on

// The view takes the new chart but only lets go of the one it had.
void replaceChart(QChartView& view, QChart* chart)
{
    // Fetched before setChart(), after which the view no longer knows it, and deleted only when
    // the view has let go. Its series and axes are deleted with it.
    QChart* previous = view.chart();
    view.setChart(chart);
    delete previous;
}

} // namespace

// Makes the widgets without their texts, lays them out and connects them; retranslateUi() comes
// last because it writes to nearly all of them. The initial choices are set before the signals are
// connected, so building the window draws no chart.
SimulationWindow::SimulationWindow(char decimalSeparator, CatalogueAliases aliases, QWidget* parent)
    : QWidget(parent, Qt::Window), decimalSeparator_(decimalSeparator), catalogue_(std::move(aliases))
{
    setObjectName(QStringLiteral("SimulationWindow"));
    resize(900, 700); // within a 1024 x 768 screen with its title bar

    Design = new QLabel(this);
    Design->setObjectName(QStringLiteral("Design"));
    Design->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Chart = new InteractiveChartView(decimalSeparator_, this);
    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->setMinimumHeight(160); // the splitter gives it the rest
    // The three choices have the same parent, which is what makes Qt treat them as one group with
    // a single button checked.
    ChartOfMethod = new QRadioButton(this);
    ChartOfMethod->setObjectName(QStringLiteral("ChartOfMethod"));
    ChartOfMethod->setChecked(true);
    ChartOfCorrected = new QRadioButton(this);
    ChartOfCorrected->setObjectName(QStringLiteral("ChartOfCorrected"));
    // Enabled by showResult() once a result has a corrected design to draw.
    ChartOfCorrected->setEnabled(false);
    ChartOfSwitchOn = new QRadioButton(this);
    ChartOfSwitchOn->setObjectName(QStringLiteral("ChartOfSwitchOn"));
    ChartOfSwitchOn->setEnabled(false);
    for (std::size_t i = 0; i < traceCount; ++i) {
        Traces[i] = new QCheckBox(this);
        Traces[i]->setObjectName(QString::fromLatin1(traceKinds[i].objectName));
    }
    trace(Trace::outputVoltage)->setChecked(true);
    trace(Trace::secondaryCurrent)->setChecked(true);

    Warnings = new QLabel(this);
    Warnings->setObjectName(QStringLiteral("Warnings"));
    Warnings->setWordWrap(true);
    QPalette warning = Warnings->palette();
    warning.setColor(QPalette::WindowText, Qt::darkRed);
    Warnings->setPalette(warning);
    Warnings->hide();
    Figures = new QTableWidget(0, 4, this);
    Figures->setObjectName(QStringLiteral("Figures"));
    // The words take the width that is left over; the other three columns are as wide as their
    // contents.
    Figures->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        Figures->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    Figures->verticalHeader()->hide();
    Figures->verticalHeader()->setSectionResizeMode(
        QHeaderView::ResizeToContents); // 38 rows: no more than the text needs
    Figures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Figures->setTabKeyNavigation(false); // one Tab stop; the arrow keys move between its cells

    Parts = new QTableWidget(0, 4, this);
    Parts->setObjectName(QStringLiteral("Parts"));
    Parts->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        Parts->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    Parts->verticalHeader()->hide();
    Parts->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Parts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Parts->setTabKeyNavigation(false);
    PartsStatus = new QLabel(this);
    PartsStatus->setObjectName(QStringLiteral("PartsStatus"));
    PartsStatus->setWordWrap(true);
    PartsStatus->hide();
    // The label and the table share one tab: showParts() either fills the table or shows the label
    // with the reason for its being empty.
    auto* partsPage = new QWidget(this);
    auto* partsLayout = new QVBoxLayout(partsPage);
    partsLayout->setContentsMargins(0, 0, 0, 0);
    partsLayout->addWidget(PartsStatus);
    partsLayout->addWidget(Parts, 1);
    Tables = new QTabWidget(this);
    Tables->setObjectName(QStringLiteral("Tables"));
    Tables->addTab(Figures, QString());
    Tables->addTab(partsPage, QString());

    Busy = new QProgressBar(this);
    Busy->setObjectName(QStringLiteral("Busy"));
    Busy->setRange(0, 0); // running, for an unknown time
    Busy->hide();
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setWordWrap(true);
    SaveNetlist = new QPushButton(this);
    SaveNetlist->setObjectName(QStringLiteral("SaveNetlist"));
    // There is nothing to write before a result is kept. showResult() enables both save buttons
    // and clearShown() disables them.
    SaveNetlist->setEnabled(false);
    SaveMethodNetlist = new QPushButton(this);
    SaveMethodNetlist->setObjectName(QStringLiteral("SaveMethodNetlist"));
    SaveMethodNetlist->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Design);
    auto* chartChoice = new QHBoxLayout;
    ChartLabel = new QLabel(this);
    chartChoice->addWidget(ChartLabel);
    chartChoice->addWidget(ChartOfMethod);
    chartChoice->addWidget(ChartOfCorrected);
    chartChoice->addWidget(ChartOfSwitchOn);
    chartChoice->addStretch();
    layout->addLayout(chartChoice);
    // A splitter takes widgets and not layouts, so the chart with its check boxes, and below the
    // warnings with the tables, each get a plain widget around them.
    auto* chartPane = new QWidget(this);
    auto* chartLayout = new QHBoxLayout(chartPane);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(Chart, 1);
    auto* traces = new QVBoxLayout;
    TracesLabel = new QLabel(chartPane);
    traces->addWidget(TracesLabel);
    for (QCheckBox* box : Traces)
        traces->addWidget(box);
    traces->addStretch();
    chartLayout->addLayout(traces);
    auto* tablesPane = new QWidget(this);
    auto* tablesLayout = new QVBoxLayout(tablesPane);
    tablesLayout->setContentsMargins(0, 0, 0, 0);
    tablesLayout->addWidget(Warnings);
    tablesLayout->addWidget(Tables, 1);
    Panes = new QSplitter(Qt::Vertical, this);
    Panes->setObjectName(QStringLiteral("Panes"));
    Panes->addWidget(chartPane);
    Panes->addWidget(tablesPane);
    // Neither pane can be dragged down to nothing, which would leave no sign of the chart or of
    // the tables.
    Panes->setChildrenCollapsible(false);
    Panes->setStretchFactor(0, 1);
    Panes->setStretchFactor(1, 1);
    Panes->setSizes({300, 240}); // in proportion to its height: the chart the greater part
    layout->addWidget(Panes, 1);
    layout->addWidget(Busy);
    layout->addWidget(Status);
    auto* saving = new QHBoxLayout;
    saving->addStretch();
    saving->addWidget(SaveMethodNetlist);
    saving->addWidget(SaveNetlist);
    layout->addLayout(saving);
    // Tab as the window reads, top down and left to right: the chart was made before its choice, the
    // tables before their tabs, the right save button before the left one.
    std::vector<QWidget*> order{ChartOfMethod, ChartOfCorrected, ChartOfSwitchOn, Chart};
    order.insert(order.end(), Traces.begin(), Traces.end());
    order.insert(order.end(), {Tables, Figures, Parts, SaveMethodNetlist, SaveNetlist});
    // setTabOrder() links two widgets at a time, so the chain is built from neighbouring pairs,
    // front to back.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    closeOnEscape(*this);

    // The watcher lives in the window's thread and delivers the signal there, so showResult() may
    // touch widgets although the work was done on another thread.
    connect(&watcher_, &QFutureWatcher<DesignSimulation>::finished, this, &SimulationWindow::showResult);
    // A change of choice toggles two buttons, the one left and the one taken. Only the one now
    // checked draws, so the chart is built once.
    for (QRadioButton* choice : {ChartOfMethod, ChartOfCorrected, ChartOfSwitchOn})
        connect(choice, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                showChart();
        });
    // Here both directions count: clearing a box takes its curve away, and its axis too when no
    // other shown curve uses it.
    for (QCheckBox* box : Traces)
        connect(box, &QCheckBox::toggled, this, &SimulationWindow::showChart);
    connect(SaveNetlist, &QPushButton::clicked, this,
            [this] { runCommand(this, [this] { saveNetlist(NetlistOf::corrected); }); });
    connect(SaveMethodNetlist, &QPushButton::clicked, this,
            [this] { runCommand(this, [this] { saveNetlist(NetlistOf::method); }); });
    retranslateUi();
}

void SimulationWindow::retranslateUi()
{
    setWindowTitle(tr("Моделирование схемы блока питания"));
    // A parked design is the one the user asked for last, so the heading names it and not the one
    // still running. Both operands are members of one type, so the reference binds to one of them
    // without a copy.
    const std::optional<DesignState>& named = pending_ ? pending_ : shown_;
    Design->setText(named && !withdrawn_ ? designText(*named, decimalSeparator_) : tr(noDesignText));
    ChartOfMethod->setText(tr("Расчет"));
    ChartOfCorrected->setText(tr("Исправленный расчет"));
    ChartOfSwitchOn->setText(tr("Включение"));
    for (std::size_t i = 0; i < traceCount; ++i)
        Traces[i]->setText(tr(traceKinds[i].box));
    Figures->setHorizontalHeaderLabels({tr("Величина"), tr("Расчет"), tr("Исправленный"), tr("Изменение")});
    Parts->setHorizontalHeaderLabels({tr("Элемент"), tr("Значение"), tr("Норма"), tr("Запас")});
    Tables->setTabText(0, tr("Расчет и исправленный расчет"));
    Tables->setTabText(1, tr("Выбор элементов"));
    SaveNetlist->setText(tr("Сохранить схему SPICE..."));
    SaveMethodNetlist->setText(tr("Сохранить схему SPICE расчета..."));
    ChartLabel->setText(tr("График:"));
    TracesLabel->setText(tr("Кривые:"));
}

void SimulationWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // What is shown anew from the kept result, in the new language; nothing is simulated again.
        showStatus();
        // Without a kept result there are no rows and no curves to write anew.
        if (shownCheck_) {
            showChecked();
            showChart();
        }
    }
    QWidget::changeEvent(event);
}

bool SimulationWindow::isBusy() const
{
    // Still true after withdrawDesign(), which does not stop the run: an empty window can be busy.
    return watcher_.isRunning();
}

ReportLanguage SimulationWindow::language() const
{
    // Asked at each use and not kept, so the next text drawn follows a change of language.
    return reportLanguageOf(calculationLanguage());
}

// Shows the window and runs the design now or after the current run, which is not interrupted.
// There is room for one waiting design: if B and then C are asked for while A runs, C replaces B
// and follows A.
void SimulationWindow::simulate(const DesignState& design)
{
    show();
    raise();
    // Before showStatus(), which would otherwise go on reporting the withdrawal.
    withdrawn_ = false;
    if (isBusy()) {
        pending_ = design;
        // What the window shows is of neither design.
        clearShown();
        Design->setText(designText(design, decimalSeparator_));
        Busy->show();
        showStatus();
        return;
    }
    start(design);
}

// Empties the window for a design that no longer holds. A run in progress goes on; withdrawn_
// makes showResult() drop its result, and clearing pending_ keeps a parked design from being
// started then.
void SimulationWindow::withdrawDesign()
{
    withdrawn_ = true;
    shown_.reset();
    pending_.reset();
    clearShown();
    Design->setText(tr(noDesignText));
    Busy->hide();
    showStatus();
}

void SimulationWindow::start(const DesignState& design)
{
    shown_ = design;
    pending_.reset();
    clearShown();
    Design->setText(designText(design, decimalSeparator_));
    Busy->show();
    watcher_.setFuture(QtConcurrent::run(simulateInBackground, design, catalogue_));
    // After setFuture(): the status asks isBusy(), which looks at the future the watcher now
    // holds.
    showStatus();
}

// Drops the kept result and what was drawn from it. Which design is named, the heading, the
// progress bar and the status are left to the callers, since these differ between a new run, a
// waiting one and a withdrawal.
void SimulationWindow::clearShown()
{
    shownCheck_.reset();
    shownSwitchOn_.reset();
    shownRatings_.reset();
    shownError_.clear();
    SaveNetlist->setEnabled(false);
    SaveMethodNetlist->setEnabled(false);
    Figures->setRowCount(0);
    // Empties the table but also shows the label about missing ratings, which is why the label is
    // hidden again on the next line.
    showParts(std::nullopt);
    PartsStatus->hide(); // the status says why
    Warnings->hide();
    // The choice of chart stays for the next design.
    ChartOfCorrected->setEnabled(false);
    ChartOfSwitchOn->setEnabled(false);
    // An empty chart in place of the old one, so that no curves of the previous design remain.
    replaceChart(*Chart, new QChart);
}

// Called when a run has ended. Its result is dropped when another design waits or the design was
// withdrawn; the two cannot meet, since simulate() clears withdrawn_ and withdrawDesign() clears
// pending_.
void SimulationWindow::showResult()
{
    if (pending_) { // the shown design is no longer the last one
        start(*pending_);
        return;
    }
    if (withdrawn_) // the window stays empty
        return;
    Busy->hide();
    // The future has finished by now, so result() returns without waiting.
    const DesignSimulation result = watcher_.result();
    if (!result.error.isEmpty()) {
        // Before the message is stored, because clearShown() clears shownError_ too.
        clearShown();
        shownError_ = result.error;
        showStatus();
    } else {
        // Kept before anything is shown: the status, the tables and the chart read the members and
        // not the local result.
        shownCheck_ = result.check;
        shownSwitchOn_ = result.switchOn;
        shownRatings_ = result.ratings;
        SaveNetlist->setEnabled(true);
        SaveMethodNetlist->setEnabled(true);
        const PhysicalCheck& check = *result.check;
        showStatus();
        showChecked();
        // The choice stays for the next design, unless it has no corrected one.
        ChartOfCorrected->setEnabled(check.corrected.complete);
        ChartOfSwitchOn->setEnabled(shownSwitchOn_.has_value());
        // A choice kept from the last design can be checked and yet disabled now. The method's
        // chart is there for any result, so the choice falls back to it.
        if ((ChartOfCorrected->isChecked() && !ChartOfCorrected->isEnabled()) ||
            (ChartOfSwitchOn->isChecked() && !ChartOfSwitchOn->isEnabled()))
            ChartOfMethod->setChecked(true);
        // Needed when the choice has stayed as it was, for then no button is toggled and no signal
        // asks for the chart.
        showChart();
    }
    // Sent for a failed run as well, but not for one whose result was dropped above.
    emit simulationShown();
}

// The order of the tests is their precedence. Withdrawal comes first because a run may still be
// going behind the empty window, and a run comes before an error or a result. When none applies
// the text is left alone.
void SimulationWindow::showStatus()
{
    if (withdrawn_)
        Status->setText(tr(withdrawnText));
    else if (pending_ || isBusy())
        Status->setText(tr("Идет моделирование..."));
    else if (!shownError_.isEmpty())
        Status->setText(shownError_);
    else if (shownCheck_) {
        const CorrectedDesign& corrected = shownCheck_->corrected;
        QString status = tr("Моделирование закончено.");
        if (!corrected.complete)
            status += tr(" Исправленный расчет невозможен: %1.")
                          .arg(QString::fromStdString(sentenceText(corrected.reason, language())));
        else if (const std::string beyond = beyondMethodCurveText(corrected, decimalSeparator_, language());
                 !beyond.empty()) {
            // Not empty, as the condition above has made sure, so its first character may be
            // changed.
            QString text = QString::fromStdString(beyond);
            text[0] = text[0].toLower(); // within the sentence
            status += tr(" Исправленный расчет: ") + text;
        }
        Status->setText(status);
    }
}

// Needs both shown_ and shownCheck_. A result is kept only for a design that start() has put into
// shown_, so testing shownCheck_ is enough for the callers.
void SimulationWindow::showChecked()
{
    const PhysicalCheck& check = *shownCheck_;
    showFigures(*shown_, check);
    showParts(shownRatings_);
    // The warnings come from the figures simulated for the method's design; the one about
    // overheating is added only when there are ratings to judge by.
    std::vector<std::string> warnings =
        methodWarnings(*shown_, check.method.supply.figures, decimalSeparator_, language());
    if (shownRatings_)
        if (std::string hot = overheatingWarning(*shownRatings_, decimalSeparator_, language()); !hot.empty())
            warnings.push_back(std::move(hot));
    showWarnings(warnings);
}

void SimulationWindow::showFigures(const DesignState& s, const PhysicalCheck& check)
{
    const std::vector<Row> rows = tableRows(s, check, decimalSeparator_, language());
    const QString none = QStringLiteral("—");
    Figures->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < Figures->rowCount(); ++r) {
        const Row& row = rows[static_cast<std::size_t>(r)];
        const QString corrected = row.corrected.value_or(none);
        // Compares the texts as shown and not the numbers: 1.0001 and 1.0002 written with three
        // decimals are both 1.000 and do not count as changed. A missing corrected value is no
        // change either.
        const bool changed = row.corrected && *row.corrected != row.method;
        // Some of the report's lines share their words (Spr11 and Spr22, diz1 and diz2, N1 and N2):
        // their names tell them apart.
        const bool shared = std::ranges::count(rows, row.words, &Row::words) > 1;
        const QString cells[] = {
            labelWithUnit(shared ? row.words + QLatin1Char(' ') + row.name : row.words, row.unit), row.method,
            corrected, changed ? tr("изменено") : QString()};
        // The table takes over the new items and deletes those they replace. The tips below need
        // the items, so they are set after this loop.
        for (int column = 0; column < 4; ++column)
            Figures->setItem(r, column, new QTableWidgetItem(cells[column]));
        Figures->item(r, 0)->setToolTip(row.name);
        if (!row.methodTip.isEmpty())
            Figures->item(r, 1)->setToolTip(row.methodTip);
    }
}

void SimulationWindow::showParts(const std::optional<PartRatings>& ratings)
{
    PartsStatus->setText(ratings ? QString() : sectionString(noRatingsText, language()));
    PartsStatus->setVisible(!ratings);
    const std::span<const RatingField> fields = ratingFields();
    // Without ratings there are no rows, so the loop is not entered and *ratings is not read.
    Parts->setRowCount(ratings ? static_cast<int>(fields.size()) : 0);
    for (int r = 0; r < Parts->rowCount(); ++r) {
        const RatingField& field = fields[static_cast<std::size_t>(r)];
        const std::array<QString, 4> cells = partCells(field, *ratings, decimalSeparator_, language());
        for (int column = 0; column < 4; ++column)
            Parts->setItem(r, column, new QTableWidgetItem(cells[static_cast<std::size_t>(column)]));
        Parts->item(r, 0)->setToolTip(sectionString(field.name, language()));
    }
}

void SimulationWindow::showWarnings(const std::vector<std::string>& warnings)
{
    QStringList lines;
    for (const std::string& warning : warnings)
        lines.append(QString::fromStdString(warning));
    // One warning to a line. Without any the label is hidden and leaves its room to the tables.
    Warnings->setText(lines.join(QLatin1Char('\n')));
    Warnings->setVisible(!lines.isEmpty());
}

// Builds a new chart from the kept waves each time. Before there is a result it does nothing, and
// a choice or check box changed by then takes effect when the result arrives.
void SimulationWindow::showChart()
{
    if (!shownCheck_)
        return;
    const CorrectedDesign& c = shownCheck_->corrected;
    // The button alone is not enough: the run must be there too. When it is not, the expression
    // below goes on to the corrected design or the method's, so there is always a supply to draw.
    const bool switchOn = ChartOfSwitchOn->isChecked() && shownSwitchOn_;
    const SimulatedSupply& supply = switchOn ? *shownSwitchOn_
                                    : ChartOfCorrected->isChecked() && c.complete
                                        ? c.run.supply
                                        : shownCheck_->method.supply;
    const Waveforms& waves = supply.waves;
    // The switch-on run from its start; a steady run over the cycles it measured.
    const double from = switchOn ? 0 : supply.span.measuredFrom();
    auto* chart = new QChart;
    // Its room for the plot rather than for a frame around it.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(4, 0, 4, 0));
    chart->setBackgroundRoundness(0);
    chart->setTitle(switchOn ? tr("Включение при сети +10 % с разряженным конденсатором")
                             : tr("Последние периоды сети"));
    auto* time = new QValueAxis;
    time->setTitleText(tr("t, мс"));
    chart->addAxis(time, Qt::AlignBottom);
    // An axis only for the waves shown, made when the first of them is.
    std::array<QValueAxis*, std::size(axes)> values{};
    for (std::size_t i = 0; i < traceCount; ++i) {
        if (!Traces[i]->isChecked())
            continue;
        const TraceKind& kind = traceKinds[i];
        auto* series = seriesOf(waves.time, waves.*kind.wave, from, tr(kind.series), kind.sign);
        chart->addSeries(series);
        // A reference to the slot, so the axis made below is found again by the next wave of the
        // same kind: the currents of the secondary winding, the diode and the capacitor share one
        // scale in amperes.
        QValueAxis*& axis = values[static_cast<std::size_t>(kind.axis)];
        if (!axis) {
            axis = new QValueAxis;
            const auto& [title, side] = axes[static_cast<std::size_t>(kind.axis)];
            axis->setTitleText(tr(title));
            chart->addAxis(axis, side);
        }
        // The series and both axes are in the chart by now; attachAxis() refuses a series or an
        // axis that has not been added to it.
        series->attachAxis(time);
        series->attachAxis(axis);
    }
    // Only now, with the new chart complete, is the old one taken out of the view and deleted.
    replaceChart(*Chart, chart);
}

void SimulationWindow::saveNetlist(NetlistOf design)
{
    // The save buttons are disabled without a result; the test keeps the rule for any other
    // caller.
    if (!shown_ || !shownCheck_)
        return;
    // Picks the dialog's name and title. The netlist is chosen by the design argument, which
    // checkedNetlist() takes together with the kept check, so both buttons save what the window
    // shows and simulate nothing.
    const bool method = design == NetlistOf::method;
    const auto file = askFileName(
        this, {.objectName = method ? QStringLiteral("MethodNetlistDialog") : QStringLiteral("NetlistDialog"),
               .title = method ? tr("Сохранить схему SPICE расчета") : tr("Сохранить схему SPICE"),
               .nameFilter = QStringLiteral("*.cir"),
               .defaultSuffix = QStringLiteral("cir")});
    // No name was chosen, so no file is touched.
    if (!file)
        return;
    // encodeName() turns the name into the 8-bit form Qt uses for file names, since the writer
    // takes a plain byte string and not a QString.
    writeFileBytes(QFile::encodeName(*file).toStdString(), checkedNetlist(*shownCheck_, design));
}
