#include "app/sweep/sweep_window.h"

#include <QChartView>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "app/charts/interactive_chart_view.h"
#include "app/close_on_escape.h"
#include "app/command_handler.h"
#include "app/file_dialog.h"
#include "app/main_window.h"
#include "app/message_box.h"
#include "base/safe_file_writer.h"
#include "calc/design_inputs.h"
#include "sweep/sweep_csv.h"
#include "sweep/sweep_run.h"

namespace {

struct InputChoice {
    InputBox input;
    const char* caption; // with its unit
    const char *from, *to, *step;
};

const InputChoice inputChoices[] = {
    {InputBox::Uo, "Выходное напряжение Uo, В", "4", "100", "1"},
    {InputBox::Io, "Ток нагрузки Io, А", "0.1", "4", "0.1"},
    {InputBox::Kz, "Коэффициент пульсаций Kz", "0.01", "0.1", "0.01"},
    {InputBox::Upr, "Падение напряжения на диоде Upr, В", "0.5", "1.5", "0.1"},
};

QString withSeparator(const char* text, char separator)
{
    QString s = QString::fromLatin1(text);
    s.replace(QLatin1Char('.'), QLatin1Char(separator));
    return s;
}

// The swept input's value as the design took it: a number of the record, never text read back, which
// would follow the C library's numeric locale that Qt takes from the environment.
double sweptValue(const DesignState& s, InputBox swept)
{
    return s.*designInput(swept).member;
}

} // namespace

// What a worker hands to the window: the table's rows and the chart's points, and how far it got.
struct SweepWindow::Result {
    std::vector<std::vector<std::string>> rows;
    std::vector<SweepPoint> points;
    std::size_t total = 0;
    std::string error;
};

SweepWindow::SweepWindow(TSDIAppForm& mainWindow, CatalogueAliases catalogueAliases, char decimalSeparator,
                         QWidget* parent)
    : QWidget(parent, Qt::Window), mainWindow_(mainWindow), catalogueAliases_(std::move(catalogueAliases)),
      decimalSeparator_(decimalSeparator)
{
    setObjectName(QStringLiteral("SweepWindow"));
    setWindowTitle(QStringLiteral("Обзор вариантов"));
    resize(1000, 760);

    input = new QComboBox(this);
    input->setObjectName(QStringLiteral("SweptInput"));
    for (const InputChoice& choice : inputChoices)
        input->addItem(QString::fromUtf8(choice.caption));
    from = new QLineEdit(this);
    from->setObjectName(QStringLiteral("From"));
    to = new QLineEdit(this);
    to->setObjectName(QStringLiteral("To"));
    step = new QLineEdit(this);
    step->setObjectName(QStringLiteral("Step"));
    bothKinds = new QCheckBox(QStringLiteral("оба вида магнитопровода"), this);
    bothKinds->setObjectName(QStringLiteral("BothKinds"));
    start = new QPushButton(QStringLiteral("Расчет"), this);
    start->setObjectName(QStringLiteral("Start"));
    cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setEnabled(false);
    saveCsv = new QPushButton(QStringLiteral("Сохранить CSV..."), this);
    saveCsv->setObjectName(QStringLiteral("SaveCsv"));
    saveCsv->setEnabled(false);
    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("Progress"));
    progress->setValue(0);
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("Status"));
    status->setTextFormat(Qt::PlainText);

    auto* chart = new QChart();
    chart->legend()->setAlignment(Qt::AlignBottom);
    chartView = new InteractiveChartView(chart, decimalSeparator_, this);
    chartView->setObjectName(QStringLiteral("Chart"));
    chartView->setMinimumHeight(420);
    rows = new SweepRowsModel(this);
    table = new QTableView(this);
    table->setObjectName(QStringLiteral("Rows"));
    table->setModel(rows);
    table->verticalHeader()->setDefaultSectionSize(20);
    table->setTabKeyNavigation(false); // one Tab stop; the arrow keys move between its cells

    auto* range = new QGridLayout();
    range->addWidget(new QLabel(QStringLiteral("Величина"), this), 0, 0);
    range->addWidget(input, 0, 1);
    range->addWidget(new QLabel(QStringLiteral("от"), this), 0, 2);
    range->addWidget(from, 0, 3);
    range->addWidget(new QLabel(QStringLiteral("до"), this), 0, 4);
    range->addWidget(to, 0, 5);
    range->addWidget(new QLabel(QStringLiteral("шаг"), this), 0, 6);
    range->addWidget(step, 0, 7);
    range->addWidget(bothKinds, 0, 8);
    range->addWidget(start, 0, 9);
    range->addWidget(cancel, 0, 10);
    auto* bottom = new QHBoxLayout();
    bottom->addWidget(progress, 1);
    bottom->addWidget(status, 2);
    bottom->addWidget(saveCsv);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addWidget(chartView, 3);
    layout->addWidget(table, 2);
    layout->addLayout(bottom);

    connect(input, &QComboBox::currentIndexChanged, this, &SweepWindow::inputChosen);
    connect(start, &QPushButton::clicked, this, &SweepWindow::startSweep);
    for (QLineEdit* box : {from, to, step})
        connect(box, &QLineEdit::returnPressed, this, &SweepWindow::startSweep);
    closeOnEscape(*this);
    connect(cancel, &QPushButton::clicked, this, &SweepWindow::cancelSweep);
    connect(saveCsv, &QPushButton::clicked, this, &SweepWindow::saveTable);
    inputChosen();
}

SweepWindow::~SweepWindow()
{
    cancelled_ = true;
    joinWorker();
}

void SweepWindow::joinWorker()
{
    if (worker_.joinable())
        worker_.join();
}

void SweepWindow::inputChosen()
{
    const InputChoice& choice = inputChoices[std::max(0, input->currentIndex())];
    from->setText(withSeparator(choice.from, decimalSeparator_));
    to->setText(withSeparator(choice.to, decimalSeparator_));
    step->setText(withSeparator(choice.step, decimalSeparator_));
}

SweepPlan SweepWindow::plan() const
{
    const InputChoice& choice = inputChoices[std::max(0, input->currentIndex())];
    DesignSettings base;
    for (const DesignInput& each : designInputs)
        base.inputs[each.box] = mainWindow_.inputBox(each.box)->text().toStdString();
    using namespace option_button;
    for (int n = firstStep; n <= lastStep; ++n)
        if (mainWindow_.optionButton(stepButton(n))->isChecked())
            base.step = n;
    if (mainWindow_.optionButton(plateCore)->isChecked())
        base.coreKind = CoreKind::plate;
    if (mainWindow_.optionButton(tapeCore)->isChecked())
        base.coreKind = CoreKind::tape;
    std::vector<SweepAxis> axes{
        {choice.input, inputRange(choice.input, from->text().toStdString(), to->text().toStdString(),
                                  step->text().toStdString())}};
    if (bothKinds->isChecked())
        axes.push_back(parseSweepAxis("core-kind=plate,tape"));
    return SweepPlan(base, std::move(axes), decimalSeparator_);
}

void SweepWindow::startSweep()
{
    if (running())
        return;
    std::optional<SweepPlan> designs;
    try {
        designs.emplace(plan());
    } catch (const SweepError& error) {
        status->setText(QString::fromStdString(error.what()));
        return;
    }
    start->setEnabled(false);
    cancel->setEnabled(true);
    saveCsv->setEnabled(false);
    progress->setRange(0, static_cast<int>(std::min<std::size_t>(designs->size(), 1u << 30)));
    progress->setValue(0);
    status->setText(QStringLiteral("Расчет вариантов: %1").arg(designs->size()));
    cancelled_ = false;
    const InputBox swept = inputChoices[std::max(0, input->currentIndex())].input;

    worker_ = std::thread([this, plan = std::move(*designs), swept] {
        auto result = std::make_shared<Result>();
        result->total = plan.size();
        SweepRunOptions options;
        options.catalogue = catalogueAliases_; // read as the sweep starts, off the window's thread
        options.cancel = &cancelled_;
        options.progress = [this](std::size_t done) {
            QMetaObject::invokeMethod(
                this, [this, done] { progress->setValue(static_cast<int>(done)); }, Qt::QueuedConnection);
        };
        struct Shaped {
            std::vector<std::string> fields;
            std::optional<SweepPoint> point;
        };
        try {
            runSweep<Shaped>(
                plan, options,
                [swept](std::size_t, SweepRow&& row) {
                    Shaped shaped{sweepCsvFields(row), std::nullopt};
                    const DesignState& s = row.outcome.design;
                    if (row.outcome.ending.kind == Ending::complete && !row.needsData) {
                        shaped.point = SweepPoint{s.options.coreKind,
                                                  sweptValue(s, swept),
                                                  s.Gst,
                                                  (s.Gm1 + s.Gm2) * 1000,
                                                  s.tr,
                                                  s.KPDtr,
                                                  s.Marka};
                    }
                    return shaped;
                },
                [&result](std::size_t, Shaped&& shaped) {
                    result->rows.push_back(std::move(shaped.fields));
                    if (shaped.point)
                        result->points.push_back(std::move(*shaped.point));
                });
        } catch (const std::exception& error) {
            result->error = error.what();
        }
        QMetaObject::invokeMethod(
            this, [this, result] { showResult(result); }, Qt::QueuedConnection);
    });
}

void SweepWindow::cancelSweep()
{
    cancelled_ = true;
}

void SweepWindow::showResult(const std::shared_ptr<Result>& result)
{
    joinWorker();
    const std::size_t done = result->rows.size();
    points_ = std::move(result->points);
    rows->setRows(std::move(result->rows));
    drawSweep(*chartView->chart(), points_, input->currentText());
    progress->setValue(static_cast<int>(std::min<std::size_t>(done, 1u << 30)));
    if (!result->error.empty())
        status->setText(QString::fromStdString(result->error));
    else if (done < result->total)
        status->setText(QStringLiteral("Остановлено: %1 из %2 вариантов").arg(done).arg(result->total));
    else
        status->setText(QStringLiteral("Вариантов: %1, из них полных: %2").arg(done).arg(points_.size()));
    start->setEnabled(true);
    cancel->setEnabled(false);
    saveCsv->setEnabled(done > 0);
    emit sweepEnded();
}

void SweepWindow::saveTable()
{
    runCommand(this, [this] {
        const auto file = askFileName(this, {.objectName = QStringLiteral("SaveCsvDialog"),
                                             .title = QStringLiteral("Сохранить CSV"),
                                             .nameFilter = QStringLiteral("CSV (*.csv)"),
                                             .defaultSuffix = QStringLiteral("csv"),
                                             .options = QFileDialog::DontUseNativeDialog});
        if (!file)
            return;
        std::string text = sweepCsvHeader();
        for (const std::vector<std::string>& fields : rows->rows())
            text += csvRecord(fields);
        writeFileBytes(QFile::encodeName(*file).toStdString(), text);
    });
}
