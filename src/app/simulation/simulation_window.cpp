#include "app/simulation/simulation_window.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QVBoxLayout>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtConcurrent/QtConcurrentRun>

#include "app/command_handler.h"
#include "app/file_dialog.h"
#include "base/safe_file_writer.h"
#include "report/format_fixed.h"
#include "simulation/check_fields.h"
#include "simulation/simulation_lines.h"
#include "simulation/supply_circuit.h"

namespace {

DesignSimulation simulateInBackground(const DesignState& design, const CatalogueAliases& aliases)
{
    DesignSimulation result;
    const Ending ending = endingOf([&] {
        CheckBudget budget;
        SqliteCatalogue catalogue(aliases);
        result.check = checkDesign(design, catalogue, budget);
    });
    if (ending.kind == Ending::platformError)
        result.error = QString::fromStdString(ending.message);
    return result;
}

QLineSeries* seriesOf(const std::vector<double>& time, const std::vector<double>& values, double from,
                      const QString& name)
{
    auto* series = new QLineSeries;
    series->setName(name);
    QList<QPointF> points;
    for (std::size_t i = 0; i < time.size(); ++i)
        if (time[i] >= from)
            points.append({(time[i] - from) * 1000, values[i]});
    series->replace(points);
    return series;
}

// A figure's label as the text section has it, with its unit after a comma: "Мощность нагрузки, Вт".
QString labelWithUnit(std::string_view label, std::string_view unit)
{
    QString text = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    if (!unit.empty())
        text += QStringLiteral(", ") + QString::fromUtf8(unit.data(), static_cast<qsizetype>(unit.size()));
    return text;
}

// The view takes the new chart but only lets go of the one it had.
void replaceChart(QChartView& view, QChart* chart)
{
    QChart* previous = view.chart();
    view.setChart(chart);
    delete previous;
}

} // namespace

SimulationWindow::SimulationWindow(char decimalSeparator, CatalogueAliases aliases, QWidget* parent)
    : QWidget(parent, Qt::Window), decimalSeparator_(decimalSeparator), catalogue_(std::move(aliases))
{
    setObjectName(QStringLiteral("SimulationWindow"));
    setWindowTitle(QStringLiteral("Моделирование схемы блока питания"));
    resize(760, 760);

    Chart = new QChartView(this);
    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->setRenderHint(QPainter::Antialiasing);
    Chart->setMinimumHeight(300);

    Figures = new QTableWidget(0, 3, this);
    Figures->setObjectName(QStringLiteral("Figures"));
    Figures->setHorizontalHeaderLabels(
        {QStringLiteral("Величина"), QStringLiteral("Расчет"), QStringLiteral("Моделирование")});
    Figures->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Figures->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    Figures->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    Figures->verticalHeader()->hide();
    Figures->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Busy = new QProgressBar(this);
    Busy->setObjectName(QStringLiteral("Busy"));
    Busy->setRange(0, 0); // running, for an unknown time
    Busy->hide();
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setWordWrap(true);
    SaveNetlist = new QPushButton(QStringLiteral("Сохранить схему SPICE..."), this);
    SaveNetlist->setObjectName(QStringLiteral("SaveNetlist"));
    SaveNetlist->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Chart, 3);
    layout->addWidget(Figures, 2);
    layout->addWidget(Busy);
    layout->addWidget(Status);
    layout->addWidget(SaveNetlist, 0, Qt::AlignRight);

    connect(&watcher_, &QFutureWatcher<DesignSimulation>::finished, this, &SimulationWindow::showResult);
    connect(SaveNetlist, &QPushButton::clicked, this,
            [this] { runCommand(this, [this] { saveNetlist(); }); });
}

bool SimulationWindow::isBusy() const
{
    return watcher_.isRunning();
}

void SimulationWindow::simulate(const DesignState& design)
{
    show();
    raise();
    if (isBusy()) {
        pending_ = design;
        return;
    }
    start(design);
}

void SimulationWindow::start(const DesignState& design)
{
    shown_ = design;
    pending_.reset();
    Busy->show();
    Status->setText(QStringLiteral("Идет моделирование..."));
    shownCheck_.reset();
    SaveNetlist->setEnabled(false);
    watcher_.setFuture(QtConcurrent::run(simulateInBackground, design, catalogue_));
}

void SimulationWindow::showResult()
{
    if (pending_) { // the shown design is no longer the last one
        start(*pending_);
        return;
    }
    Busy->hide();
    const DesignSimulation result = watcher_.result();
    shownCheck_ = result.check;
    SaveNetlist->setEnabled(shownCheck_.has_value());
    if (!result.error.isEmpty()) {
        Status->setText(result.error);
        Figures->setRowCount(0);
        replaceChart(*Chart, new QChart);
    } else {
        const PhysicalCheck& check = *result.check;
        QString status = QStringLiteral("Моделирование закончено.");
        if (!check.corrected.complete)
            status += QStringLiteral(" Исправленный расчет невозможен: %1.")
                          .arg(QString::fromStdString(check.corrected.reason));
        Status->setText(status);
        showFigures(*shown_, result);
        showWaves(check.method.supply.waves, check.method.supply.span.measuredFrom());
    }
    emit simulationShown();
}

void SimulationWindow::showFigures(const DesignState& s, const DesignSimulation& result)
{
    const PhysicalCheck& check = *result.check;
    const SimulatedFigures& f = check.method.supply.figures;
    const auto number = [&](double value, int digits) {
        return QString::fromStdString(formatFixed(value, 5, digits, decimalSeparator_));
    };
    const QString none = QStringLiteral("—");
    std::vector<QStringList> rows;
    for (const FigureField& field : figureFields())
        rows.push_back({labelWithUnit(field.label, field.unit),
                        field.designed ? number(s.*field.designed, field.digits) : none,
                        number(figureValue(field, f), field.digits)});
    for (const CheckField& field : physicalFields())
        rows.push_back({labelWithUnit(field.label, field.unit), none,
                        number(field.value({s, check.method}), field.digits)});
    Figures->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < Figures->rowCount(); ++row)
        for (int column = 0; column < 3; ++column)
            Figures->setItem(row, column, new QTableWidgetItem(rows[static_cast<std::size_t>(row)][column]));
}

void SimulationWindow::showWaves(const Waveforms& waves, double from)
{
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Последние периоды сети"));
    auto* voltage = seriesOf(waves.time, waves.outputVoltage, from, QStringLiteral("Выходное напряжение, В"));
    auto* current =
        seriesOf(waves.time, waves.secondaryCurrent, from, QStringLiteral("Ток вторичной обмотки, А"));
    chart->addSeries(voltage);
    chart->addSeries(current);
    auto* time = new QValueAxis;
    time->setTitleText(QStringLiteral("t, мс"));
    auto* volts = new QValueAxis;
    volts->setTitleText(QStringLiteral("В"));
    auto* amperes = new QValueAxis;
    amperes->setTitleText(QStringLiteral("А"));
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(volts, Qt::AlignLeft);
    chart->addAxis(amperes, Qt::AlignRight);
    voltage->attachAxis(time);
    voltage->attachAxis(volts);
    current->attachAxis(time);
    current->attachAxis(amperes);
    replaceChart(*Chart, chart);
}

void SimulationWindow::saveNetlist()
{
    if (!shown_ || !shownCheck_)
        return;
    const auto file = askFileName(this, {.objectName = QStringLiteral("NetlistDialog"),
                                         .title = QStringLiteral("Сохранить схему SPICE"),
                                         .nameFilter = QStringLiteral("*.cir"),
                                         .defaultSuffix = QStringLiteral("cir")});
    if (!file)
        return;
    const PhysicalCheck& check = *shownCheck_;
    const CorrectedDesign& c = check.corrected;
    writeFileBytes(QFile::encodeName(*file).toStdString(),
                   c.complete ? runNetlist(c.run.supply) : runNetlist(check.method.supply));
}
