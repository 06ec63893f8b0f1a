#include "app/sweep/sweep_window.h"

#include <chrono>
#include <cmath>
#include <mutex>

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

// Between the worker and the window: what the worker has done so far, published now and then, and
// whether a call to take it waits in the window's event queue.
struct SweepWindow::Pipe {
    std::mutex mutex;
    std::shared_ptr<const MemoryCatalogue::Snapshot> tables;
    std::size_t taken = 0, complete = 0, total = 0;
    std::vector<SweepPoint> points; // decimated
    bool ended = false;
    std::string error;
    bool posted = false;
};

namespace {

// How often the worker hands its rows over, and the chart is drawn again while a sweep runs.
constexpr auto handOverEvery = std::chrono::milliseconds(40);
constexpr qint64 drawEveryMs = 500;

} // namespace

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
    // A click on a heading sorts by it, the next click the other way; not while a sweep runs, whose
    // rows come in sweep order.
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, rows,
            [this](int column, Qt::SortOrder order) {
                if (!running())
                    rows->sort(column, order);
            });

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
    const DecimalRange& range = std::get<DecimalRange>(designs->axes().front().values);
    const auto valueAt = [&range](std::size_t i) {
        return static_cast<double>(range.from + static_cast<std::int64_t>(i) * range.step) *
               std::pow(10.0, -range.scale);
    };
    // A column of points per pixel of the plot as it is now: Qt Charts lays out some tens of thousands
    // of points a second, and a curve drawn from more looks no different.
    const int pixels = static_cast<int>(chartView->chart()->plotArea().width());
    DecimatedSweep curves(valueAt(0), valueAt(range.count - 1), std::clamp(pixels, 256, 2048));
    auto shared = std::make_shared<const SweepPlan>(std::move(*designs));
    rows->begin(shared);
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table->horizontalHeader()->setSectionsClickable(false);
    drawSweep(*chartView->chart(), {}, input->currentText());
    lastDrawn_.start();
    pipe_ = std::make_shared<Pipe>();
    pipe_->total = shared->size();

    worker_ = std::thread([this, pipe = pipe_, plan = std::move(shared), swept, curves]() mutable {
        // Publishes what is done and, unless one waits already, queues a call to take it.
        const auto handOver = [&](std::size_t taken, std::size_t complete, bool ended) {
            std::vector<SweepPoint> points = curves.points();
            std::lock_guard lock(pipe->mutex);
            pipe->taken = taken;
            pipe->complete = complete;
            pipe->points = std::move(points);
            pipe->ended = ended;
            if (!std::exchange(pipe->posted, true))
                QMetaObject::invokeMethod(
                    this, [this, pipe] { takeBatch(pipe); }, Qt::QueuedConnection);
        };
        std::size_t taken = 0, complete = 0;
        try {
            auto tables = MemoryCatalogue::readAll(catalogueAliases_); // off the window's thread
            {
                std::lock_guard lock(pipe->mutex);
                pipe->tables = tables;
            }
            SweepRunOptions options;
            options.makeCatalogue = [tables] { return std::make_unique<MemoryCatalogue>(tables); };
            options.cancel = &cancelled_;
            auto last = std::chrono::steady_clock::now();
            runSweep<std::optional<SweepPoint>>(
                *plan, options,
                [swept](std::size_t, SweepRow&& row) -> std::optional<SweepPoint> {
                    const DesignState& s = row.outcome.design;
                    if (row.outcome.ending.kind != Ending::complete || row.needsData)
                        return std::nullopt;
                    return SweepPoint{s.options.coreKind,
                                      sweptValue(s, swept),
                                      s.Gst,
                                      (s.Gm1 + s.Gm2) * 1000,
                                      s.tr,
                                      s.KPDtr,
                                      s.Marka};
                },
                [&](std::size_t index, std::optional<SweepPoint>&& point) {
                    if (point) {
                        curves.add(index, *point);
                        ++complete;
                    }
                    ++taken;
                    if (const auto now = std::chrono::steady_clock::now(); now - last >= handOverEvery) {
                        last = now;
                        handOver(taken, complete, false);
                    }
                });
        } catch (const std::exception& error) {
            std::lock_guard lock(pipe->mutex);
            pipe->error = error.what();
        }
        handOver(taken, complete, true);
    });
}

void SweepWindow::cancelSweep()
{
    cancelled_ = true;
}

void SweepWindow::takeBatch(const std::shared_ptr<Pipe>& pipe)
{
    if (pipe != pipe_)
        return;
    std::size_t taken = 0, complete = 0;
    std::vector<SweepPoint> points;
    bool ended = false;
    std::string error;
    {
        std::lock_guard lock(pipe->mutex);
        pipe->posted = false;
        if (pipe->tables)
            rows->setTables(std::exchange(pipe->tables, nullptr));
        taken = pipe->taken;
        complete = pipe->complete;
        ended = pipe->ended;
        error = pipe->error;
        if (ended || lastDrawn_.elapsed() >= drawEveryMs)
            points = std::move(pipe->points);
    }
    rows->showRows(taken);
    progress->setValue(static_cast<int>(std::min<std::size_t>(taken, 1u << 30)));
    if (ended || lastDrawn_.elapsed() >= drawEveryMs) {
        drawSweep(*chartView->chart(), points, input->currentText());
        lastDrawn_.start();
    }
    if (!ended)
        return;
    joinWorker();
    if (!error.empty())
        status->setText(QString::fromStdString(error));
    else if (taken < pipe->total)
        status->setText(QStringLiteral("Остановлено: %1 из %2 вариантов").arg(taken).arg(pipe->total));
    else
        status->setText(QStringLiteral("Вариантов: %1, из них полных: %2").arg(taken).arg(complete));
    start->setEnabled(true);
    cancel->setEnabled(false);
    saveCsv->setEnabled(taken > 0);
    table->horizontalHeader()->setSectionsClickable(true);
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
        writeFileBytes(QFile::encodeName(*file).toStdString(), rows->csvTable());
    });
}
