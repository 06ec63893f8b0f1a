#include "app/sweep/sweep_window.h"

#include <chrono>
#include <cmath>
#include <mutex>

#include <QChartView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QVBoxLayout>

#include "app/charts/interactive_chart_view.h"
#include "app/close_on_escape.h"
#include "app/command_handler.h"
#include "app/file_dialog.h"
#include "app/main_window.h"
#include "app/message_box.h"
#include "base/platform_error.h"
#include "base/safe_file_writer.h"
#include "base/shortest_number.h"
#include "calc/design_inputs.h"
#include "calc/number_text.h"
#include "sweep/sweep_csv.h"
#include "sweep/sweep_run.h"

namespace {

struct InputChoice {
    InputBox input;
    const char* caption; // with its unit
    const char *from, *to, *step;
    const char* name; // as a sentence names it
    const char* unit;
    const char *familyFrom, *familyTo, *familyStep; // as the second input: a few curves
};

// The texts are the windows' source texts: translated() where shown.
const InputChoice inputChoices[] = {
    {InputBox::Uo, QT_TRANSLATE_NOOP("SweepWindow", "Выходное напряжение Uo, В"), "4", "100", "1",
     QT_TRANSLATE_NOOP("SweepWindow", "выходное напряжение Uo"), QT_TRANSLATE_NOOP("SweepWindow", " В"), "12",
     "48", "12"},
    {InputBox::Io, QT_TRANSLATE_NOOP("SweepWindow", "Ток нагрузки Io, А"), "0.1", "4", "0.1",
     QT_TRANSLATE_NOOP("SweepWindow", "ток нагрузки Io"), QT_TRANSLATE_NOOP("SweepWindow", " А"), "1", "4",
     "1"},
    {InputBox::Kz, QT_TRANSLATE_NOOP("SweepWindow", "Коэффициент пульсаций Kz"), "0.01", "0.1", "0.01",
     QT_TRANSLATE_NOOP("SweepWindow", "коэффициент пульсаций Kz"), "", "0.02", "0.1", "0.04"},
    {InputBox::Upr, QT_TRANSLATE_NOOP("SweepWindow", "Падение напряжения на диоде Upr, В"), "0.5", "1.5",
     "0.1", QT_TRANSLATE_NOOP("SweepWindow", "падение напряжения на диоде Upr"),
     QT_TRANSLATE_NOOP("SweepWindow", " В"), "0.5", "1.5", "0.5"},
};

QString translated(const char* text)
{
    return QCoreApplication::translate("SweepWindow", text);
}

const InputChoice& choiceOf(InputBox box)
{
    for (const InputChoice& choice : inputChoices)
        if (choice.input == box)
            return choice;
    return inputChoices[0];
}

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString withSeparator(const char* text, char separator)
{
    QString s = QString::fromLatin1(text);
    s.replace(QLatin1Char('.'), QLatin1Char(separator));
    return s;
}

QString withSeparator(const std::string& text, char separator)
{
    return withSeparator(text.c_str(), separator);
}

QString boxName(RangeBox box)
{
    switch (box) {
    case RangeBox::from:
        return QCoreApplication::translate("SweepWindow", "«от»");
    case RangeBox::to:
        return QCoreApplication::translate("SweepWindow", "«до»");
    case RangeBox::step:
        return QCoreApplication::translate("SweepWindow", "«шаг»");
    }
    return {};
}

// 10000000 as "10 000 000".
QString grouped(std::uint64_t n)
{
    QString digits = QString::number(n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return digits;
}

// What the window says of a range it cannot sweep; `designsPerValue` is how many designs each value
// of the range makes (2 for both core kinds).
QString sweepErrorText(const SweepError& error, const InputChoice& swept, char separator,
                       std::uint64_t designsPerValue)
{
    using Kind = SweepError::Kind;
    const QString text = QString::fromStdString(error.text);
    switch (error.kind) {
    case Kind::notANumber:
        if (error.text.empty())
            return QCoreApplication::translate("SweepWindow", "Поле %1 пусто.").arg(boxName(*error.box));
        return QCoreApplication::translate(
                   "SweepWindow", "Не число в поле %1: «%2» (нужно число вида 5 или %3, не более 15 цифр).")
            .arg(boxName(*error.box), text, withSeparator("0.05", separator));
    case Kind::tooManyDecimals:
        return QCoreApplication::translate("SweepWindow", "Больше 18 цифр в дробной части поля %1.")
            .arg(boxName(*error.box));
    case Kind::tooManyDigits:
        return QCoreApplication::translate(
            "SweepWindow", "Слишком длинные числа при таком числе знаков дробной части: от старшей цифры "
                           "до последнего знака — не более 18 цифр.");
    case Kind::stepNotAbove0:
        return QCoreApplication::translate("SweepWindow", "Шаг должен быть больше нуля.");
    case Kind::fromAboveTo:
        return QCoreApplication::translate("SweepWindow", "Начало диапазона больше конца.");
    case Kind::tooManyValues:
    case Kind::tooManyDesigns: {
        const std::uint64_t count =
            error.kind == Kind::tooManyValues && error.count <= UINT64_MAX / designsPerValue
                ? error.count * designsPerValue
                : error.count;
        return QCoreApplication::translate("SweepWindow", "Слишком много вариантов: %1 (не более %2).")
            .arg(grouped(count), grouped(maxSweepDesigns));
    }
    case Kind::outsideLimits: {
        const InputLimits& limits = inputLimits(swept.input);
        const QString unit = translated(swept.unit);
        return QCoreApplication::translate("SweepWindow", "Значение %1 вне пределов: %2 от %3 до %4%5%6.")
            .arg(withSeparator(error.text, separator), translated(swept.name),
                 withSeparator(shortestNumber(limits.lowest), separator),
                 withSeparator(shortestNumber(limits.highest), separator), unit,
                 limits.highestIncluded ? QString()
                                        : QCoreApplication::translate("SweepWindow", " (без %1)")
                                              .arg(withSeparator(shortestNumber(limits.highest), separator)));
    }
    case Kind::badStep:
        return QCoreApplication::translate("SweepWindow", "Неверный шаг поиска: «%1».").arg(text);
    case Kind::badCoreKind:
        return QCoreApplication::translate("SweepWindow", "Неверный вид магнитопровода: «%1».").arg(text);
    case Kind::badMainsFrequency: // the window sweeps no frequency
        return QCoreApplication::translate("SweepWindow", "Неверная частота сети: «%1».").arg(text);
    case Kind::badAxis:
        return QCoreApplication::translate("SweepWindow", "Неизвестная величина обзора.");
    case Kind::notARange:
        return QCoreApplication::translate("SweepWindow", "Диапазон задается началом, концом и шагом.");
    case Kind::sweptTwice:
        return QCoreApplication::translate("SweepWindow", "Одна величина задана дважды.");
    }
    return QString::fromStdString(error.what());
}

// The first input of the main window, other than the swept one, that the calculation would refuse
// before it starts: empty, or not a number.
std::optional<SweepWindow::Words> refusedInput(const InputTexts& inputs, InputBox swept,
                                               std::optional<InputBox> second, char separator)
{
    for (const DesignInput& each : designInputs) {
        if (each.box == swept || each.box == second)
            continue;
        const QString text = QString::fromStdString(inputs[each.box]);
        const char* const name = choiceOf(each.box).name;
        if (text.isEmpty())
            return [name] {
                return QCoreApplication::translate("SweepWindow", "Введите в главном окне %1.")
                    .arg(translated(name));
            };
        std::optional<double> value;
        try {
            value = parseNumber(inputs[each.box], separator);
        } catch (const PlatformError&) {
            return [name, text] {
                return QCoreApplication::translate("SweepWindow",
                                                   "%1 в главном окне — слишком большое число: «%2».")
                    .arg(capitalized(translated(name)), text);
            };
        }
        if (!value)
            return [name, text] {
                return QCoreApplication::translate("SweepWindow", "%1 в главном окне — не число: «%2».")
                    .arg(capitalized(translated(name)), text);
            };
    }
    return std::nullopt;
}

// The window's words for a range it cannot sweep, in the language of the moment.
SweepWindow::Words sweepErrorWords(const SweepError& error, const InputChoice& swept, char separator,
                                   std::uint64_t designsPerValue, bool second = false)
{
    return [error, &swept, separator, designsPerValue, second] {
        const QString text = sweepErrorText(error, swept, separator, designsPerValue);
        // Each of its values makes a design for each of the first's.
        return second ? QCoreApplication::translate("SweepWindow", "Вторая величина: ") + text : text;
    };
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
    std::vector<SweepPoint> points;               // decimated
    bool newPoints = false;                       // not yet taken to be drawn
    std::vector<std::size_t> quantities;          // the ones drawn, of which the points are
    std::shared_ptr<const DecimatedSweep> curves; // at the end
    bool ended = false;
    std::string error;
    bool posted = false;
};

namespace {

// How often the worker hands its rows over, and its points to draw the chart again while a sweep runs.
constexpr auto handOverEvery = std::chrono::milliseconds(40);
constexpr auto drawEvery = std::chrono::milliseconds(500);

} // namespace

SweepWindow::SweepWindow(TSDIAppForm& mainWindow, CatalogueAliases catalogueAliases, char decimalSeparator,
                         QWidget* parent)
    : QWidget(parent, Qt::Window), mainWindow_(mainWindow), catalogueAliases_(std::move(catalogueAliases)),
      decimalSeparator_(decimalSeparator)
{
    setObjectName(QStringLiteral("SweepWindow"));
    // Room on a 1024 x 768 screen for the window manager's title bar and a panel.
    resize(1000, 680);

    input = new QComboBox(this);
    input->setObjectName(QStringLiteral("SweptInput"));
    for (const InputChoice& choice : inputChoices)
        input->addItem(translated(choice.caption));
    from = new QLineEdit(this);
    from->setObjectName(QStringLiteral("From"));
    to = new QLineEdit(this);
    to->setObjectName(QStringLiteral("To"));
    step = new QLineEdit(this);
    step->setObjectName(QStringLiteral("Step"));
    family = new QCheckBox(this);
    family->setObjectName(QStringLiteral("Family"));
    familyInput = new QComboBox(this);
    familyInput->setObjectName(QStringLiteral("FamilyInput"));
    for (const InputChoice& choice : inputChoices)
        familyInput->addItem(translated(choice.caption));
    familyInput->setCurrentIndex(1);
    familyFrom = new QLineEdit(this);
    familyFrom->setObjectName(QStringLiteral("FamilyFrom"));
    familyTo = new QLineEdit(this);
    familyTo->setObjectName(QStringLiteral("FamilyTo"));
    familyStep = new QLineEdit(this);
    familyStep->setObjectName(QStringLiteral("FamilyStep"));
    bothKinds = new QCheckBox(this);
    bothKinds->setObjectName(QStringLiteral("BothKinds"));
    start = new QPushButton(this);
    start->setObjectName(QStringLiteral("Start"));
    cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setEnabled(false);
    saveCsv = new QPushButton(this);
    saveCsv->setObjectName(QStringLiteral("SaveCsv"));
    saveCsv->setEnabled(false);
    quantities = new QToolButton(this);
    quantities->setObjectName(QStringLiteral("Quantities"));
    quantities->setPopupMode(QToolButton::InstantPopup);
    auto* choice = new QMenu(quantities);
    const std::vector<std::size_t> shownFirst = defaultSweepQuantities();
    const QStringList names = sweepQuantityNames();
    for (qsizetype q = 0; q < names.size(); ++q) {
        QAction* quantity = choice->addAction(names[q]);
        quantity->setCheckable(true);
        quantity->setChecked(std::find(shownFirst.begin(), shownFirst.end(), q) != shownFirst.end());
        connect(quantity, &QAction::toggled, this, [this] { drawChart(); });
    }
    quantities->setMenu(choice);
    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("Progress"));
    progress->setValue(0);
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("Status"));
    status->setTextFormat(Qt::PlainText);
    status->setWordWrap(true);

    auto* chart = new QChart();
    chart->legend()->setAlignment(Qt::AlignBottom);
    chartView = new InteractiveChartView(chart, decimalSeparator_, this);
    chartView->setObjectName(QStringLiteral("Chart"));
    // Below this a family's tick numbers and the axes' titles shrink to dots; the splitter stops here.
    chartView->setMinimumHeight(240);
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
    fitColumns();
    // A new sweep resets the model, and with it the header's sections.
    connect(rows, &QAbstractItemModel::modelReset, this, &SweepWindow::fitColumns);
    connect(table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, rows,
            [this](int column, Qt::SortOrder order) {
                if (!running())
                    rows->sort(column, order);
            });

    auto* range = new QGridLayout();
    sweptLabel_ = new QLabel(this);
    for (std::size_t row = 0; row < 2; ++row) {
        fromLabels_[row] = new QLabel(this);
        toLabels_[row] = new QLabel(this);
        stepLabels_[row] = new QLabel(this);
    }
    range->addWidget(sweptLabel_, 0, 0);
    range->addWidget(input, 0, 1);
    range->addWidget(fromLabels_[0], 0, 2);
    range->addWidget(from, 0, 3);
    range->addWidget(toLabels_[0], 0, 4);
    range->addWidget(to, 0, 5);
    range->addWidget(stepLabels_[0], 0, 6);
    range->addWidget(step, 0, 7);
    range->addWidget(bothKinds, 0, 8);
    range->addWidget(start, 0, 9);
    range->addWidget(cancel, 0, 10);
    range->addWidget(family, 1, 0);
    range->addWidget(familyInput, 1, 1);
    range->addWidget(fromLabels_[1], 1, 2);
    range->addWidget(familyFrom, 1, 3);
    range->addWidget(toLabels_[1], 1, 4);
    range->addWidget(familyTo, 1, 5);
    range->addWidget(stepLabels_[1], 1, 6);
    range->addWidget(familyStep, 1, 7);
    auto* bottom = new QHBoxLayout();
    bottom->addWidget(progress, 1);
    bottom->addWidget(status, 2);
    bottom->addWidget(quantities);
    bottom->addWidget(saveCsv);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    // The engineer shares the height between the chart and the rows.
    auto* chartAndRows = new QSplitter(Qt::Vertical, this);
    chartAndRows->setObjectName(QStringLiteral("ChartAndRows"));
    chartAndRows->setChildrenCollapsible(false);
    chartAndRows->addWidget(chartView);
    chartAndRows->addWidget(table);
    chartAndRows->setStretchFactor(0, 2);
    chartAndRows->setStretchFactor(1, 1);
    chartAndRows->setSizes({400, 200}); // the shares, whatever the widgets' size hints
    layout->addWidget(chartAndRows, 1);
    layout->addLayout(bottom);
    // Tab as the window reads, each row from left to right: the first input's row with its buttons,
    // the second input's row, the chart, the rows, and the buttons below them.
    QWidget* const order[] = {input,     from,   to,          step,       bothKinds, start,
                              cancel,    family, familyInput, familyFrom, familyTo,  familyStep,
                              chartView, table,  quantities,  saveCsv};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(input, &QComboBox::currentIndexChanged, this, &SweepWindow::inputChosen);
    connect(familyInput, &QComboBox::currentIndexChanged, this, &SweepWindow::familyInputChosen);
    connect(family, &QCheckBox::toggled, this, [this](bool checked) {
        for (QWidget* box : std::initializer_list<QWidget*>{familyInput, familyFrom, familyTo, familyStep})
            box->setEnabled(checked);
    });
    connect(start, &QPushButton::clicked, this, &SweepWindow::startSweep);
    // The second input's boxes too: they are edited only while their row is on.
    for (QLineEdit* box : {from, to, step, familyFrom, familyTo, familyStep})
        connect(box, &QLineEdit::returnPressed, this, &SweepWindow::startSweep);
    closeOnEscape(*this);
    connect(cancel, &QPushButton::clicked, this, &SweepWindow::cancelSweep);
    connect(saveCsv, &QPushButton::clicked, this, &SweepWindow::saveTable);
    // "Отмена" stops a save as it stops a sweep; the two never run at once.
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (saving_)
            saving_->stop();
    });
    savingShown_ = new QTimer(this);
    savingShown_->setInterval(50);
    connect(savingShown_, &QTimer::timeout, this, &SweepWindow::showSaving);
    retranslateUi();
    inputChosen();
    familyInputChosen();
    for (QWidget* box : std::initializer_list<QWidget*>{familyInput, familyFrom, familyTo, familyStep})
        box->setEnabled(false);
}

SweepWindow::~SweepWindow()
{
    cancelled_ = true;
    joinWorker();
}

void SweepWindow::retranslateUi()
{
    setWindowTitle(tr("Обзор вариантов"));
    for (QComboBox* box : {input, familyInput})
        for (int i = 0; i < box->count(); ++i)
            box->setItemText(i, translated(inputChoices[i].caption));
    family->setText(tr("и по величине"));
    bothKinds->setText(tr("оба вида магнитопровода"));
    start->setText(tr("Расчет"));
    cancel->setText(tr("Отмена"));
    saveCsv->setText(tr("Сохранить CSV..."));
    quantities->setText(tr("Величины на графике"));
    // The choice as it is: only the names anew.
    const QStringList names = sweepQuantityNames();
    const QList<QAction*> choice = quantities->menu()->actions();
    for (qsizetype q = 0; q < choice.size() && q < names.size(); ++q)
        choice[q]->setText(names[q]);
    sweptLabel_->setText(tr("Величина"));
    for (std::size_t row = 0; row < 2; ++row) {
        fromLabels_[row]->setText(tr("от"));
        toLabels_[row]->setText(tr("до"));
        stepLabels_[row]->setText(tr("шаг"));
    }
}

void SweepWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        rows->retranslate();
        fitColumns();
        // Rows sorted by words: in the order of the new words.
        const QHeaderView& header = *table->horizontalHeader();
        if (!running() && header.sortIndicatorSection() >= 0 &&
            SweepRowsModel::inWords(header.sortIndicatorSection()))
            rows->sort(header.sortIndicatorSection(), header.sortIndicatorOrder());
        if (statusWords_)
            status->setText(statusWords_());
        // The axes' titles change, and with them the chart's axes: the zoom of the old ones goes.
        static_cast<InteractiveChartView*>(chartView)->resetZoom();
        drawChart();
    }
    QWidget::changeEvent(event);
}

void SweepWindow::setStatus(Words words)
{
    statusWords_ = std::move(words);
    status->setText(statusWords_());
}

// Each column as wide as its heading, with the sort mark, and its widest value: from the font, once,
// for a size to contents would measure the rows, of which there may be millions.
void SweepWindow::fitColumns()
{
    QHeaderView& header = *table->horizontalHeader();
    header.ensurePolished();
    table->ensurePolished();
    header.resizeSections(QHeaderView::ResizeToContents); // the headings alone: no rows yet
    const QFontMetrics cell = table->fontMetrics();
    // A cell of the text as the style sizes it, and the grid line.
    const auto cellWidth = [this](const QString& text) {
        QStyleOptionViewItem option;
        option.initFrom(table);
        option.font = table->font();
        option.fontMetrics = table->fontMetrics();
        option.features = QStyleOptionViewItem::HasDisplay;
        option.text = text;
        return table->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), table).width() +
               (table->showGrid() ? 1 : 0);
    };
    // The samples' digits as the font's widest one: digits need not be of one width.
    QChar digit = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (cell.horizontalAdvance(QLatin1Char(c)) > cell.horizontalAdvance(digit))
            digit = QLatin1Char(c);
    for (int column = 0; column < rows->columnCount(); ++column) {
        int width = header.sectionSize(column);
        for (QString widest : SweepRowsModel::widestTexts(column, decimalSeparator_)) {
            for (QChar& c : widest)
                if (c.isDigit())
                    c = digit;
            width = std::max(width, cellWidth(widest));
        }
        header.resizeSection(column, width);
    }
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

void SweepWindow::familyInputChosen()
{
    const InputChoice& choice = inputChoices[std::max(0, familyInput->currentIndex())];
    familyFrom->setText(withSeparator(choice.familyFrom, decimalSeparator_));
    familyTo->setText(withSeparator(choice.familyTo, decimalSeparator_));
    familyStep->setText(withSeparator(choice.familyStep, decimalSeparator_));
}

std::optional<InputBox> SweepWindow::familyBox() const
{
    if (!family->isChecked())
        return std::nullopt;
    return inputChoices[std::max(0, familyInput->currentIndex())].input;
}

DesignSettings SweepWindow::mainWindowSettings() const
{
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
    base.mains = mainWindow_.mains();
    return base;
}

SweepPlan SweepWindow::plan() const
{
    const InputChoice& choice = inputChoices[std::max(0, input->currentIndex())];
    // The boxes take the main window's decimal separator, as its inputs do.
    std::vector<SweepAxis> axes{
        {choice.input, inputRange(choice.input, from->text().toStdString(), to->text().toStdString(),
                                  step->text().toStdString(), decimalSeparator_)}};
    if (const std::optional<InputBox> second = familyBox())
        axes.push_back(
            {*second, inputRange(*second, familyFrom->text().toStdString(), familyTo->text().toStdString(),
                                 familyStep->text().toStdString(), decimalSeparator_)});
    if (bothKinds->isChecked())
        axes.push_back(parseSweepAxis("core-kind=plate,tape"));
    return SweepPlan(mainWindowSettings(), std::move(axes), decimalSeparator_);
}

std::optional<QString> SweepWindow::refusal() const
{
    if (const std::optional<Words> words = refusalWords())
        return (*words)();
    return std::nullopt;
}

std::optional<SweepWindow::Words> SweepWindow::refusalWords() const
{
    const InputChoice& choice = inputChoices[std::max(0, input->currentIndex())];
    const std::optional<InputBox> second = familyBox();
    if (second == choice.input)
        return [] { return tr("Вторая величина та же, что и первая."); };
    if (auto refused = refusedInput(mainWindowSettings().inputs, choice.input, second, decimalSeparator_))
        return refused;
    const std::uint64_t kinds = bothKinds->isChecked() ? 2 : 1;
    // Each range on its own first, so that an error names its row.
    std::uint64_t firstCount = 0;
    try {
        firstCount = inputRange(choice.input, from->text().toStdString(), to->text().toStdString(),
                                step->text().toStdString(), decimalSeparator_)
                         .count;
    } catch (const SweepError& error) {
        return sweepErrorWords(error, choice, decimalSeparator_, kinds);
    }
    if (second) {
        try {
            inputRange(*second, familyFrom->text().toStdString(), familyTo->text().toStdString(),
                       familyStep->text().toStdString(), decimalSeparator_);
        } catch (const SweepError& error) {
            return sweepErrorWords(error, choiceOf(*second), decimalSeparator_, kinds * firstCount, true);
        }
    }
    try {
        plan();
    } catch (const SweepError& error) {
        return sweepErrorWords(error, choice, decimalSeparator_, kinds);
    }
    return std::nullopt;
}

void SweepWindow::clearResult()
{
    static_cast<InteractiveChartView*>(chartView)->resetZoom(); // a view of other results
    points_.clear();
    curves_.reset();
    rows->clear();
    drawChart();
    progress->setValue(0);
    saveCsv->setEnabled(false);
}

void SweepWindow::startSweep()
{
    // Not while a save writes the rows of the sweep shown.
    if (running() || saving())
        return;
    // What the window showed belongs to other inputs now.
    if (std::optional<Words> refused = refusalWords()) {
        clearResult();
        setStatus(std::move(*refused));
        return;
    }
    std::optional<SweepPlan> designs(plan());
    start->setEnabled(false);
    cancel->setEnabled(true);
    saveCsv->setEnabled(false);
    progress->setRange(0, static_cast<int>(std::min<std::size_t>(designs->size(), 1u << 30)));
    progress->setValue(0);
    setStatus([count = designs->size()] { return tr("Расчет вариантов: %1").arg(count); });
    cancelled_ = false;
    const InputBox swept = inputChoices[std::max(0, input->currentIndex())].input;
    const DecimalRange& range = std::get<DecimalRange>(designs->axes().front().values);
    const auto valueAt = [&range](std::size_t i) {
        return static_cast<double>(range.from + static_cast<std::int64_t>(i) * range.step) *
               std::pow(10.0, -range.scale);
    };
    const std::optional<InputBox> second = familyBox();
    chartFamily_ = second;
    points_.clear();
    curves_.reset();
    // A column of points per pixel of the plot as it is now: Qt Charts lays out some tens of thousands
    // of points a second, and a curve drawn from more looks no different.
    const int pixels = static_cast<int>(chartView->chart()->plotArea().width());
    DecimatedSweep curves(valueAt(0), valueAt(range.count - 1), std::clamp(pixels, 256, 2048));
    auto shared = std::make_shared<const SweepPlan>(std::move(*designs));
    rows->begin(shared);
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table->horizontalHeader()->setSectionsClickable(false);
    // The engineer's zoom holds while the sweep draws its chart again, not into the next sweep.
    static_cast<InteractiveChartView*>(chartView)->resetZoom();
    drawChart();
    pipe_ = std::make_shared<Pipe>();
    pipe_->total = shared->size();
    pipe_->quantities = drawnQuantities();

    worker_ = std::thread([this, pipe = pipe_, plan = std::move(shared), swept, second, curves]() mutable {
        // Publishes what is done and, unless one waits already, queues a call to take it; the points to
        // draw only as often as the chart is drawn, for they take some milliseconds to gather.
        auto lastPoints = std::chrono::steady_clock::now();
        const auto handOver = [&](std::size_t taken, std::size_t complete, bool ended) {
            const auto now = std::chrono::steady_clock::now();
            std::optional<std::vector<SweepPoint>> points;
            if (ended || now - lastPoints >= drawEvery) {
                lastPoints = now;
                std::vector<std::size_t> quantities;
                {
                    std::lock_guard lock(pipe->mutex);
                    quantities = pipe->quantities;
                }
                points = curves.points(quantities);
            }
            std::lock_guard lock(pipe->mutex);
            pipe->taken = taken;
            pipe->complete = complete;
            if (points) {
                pipe->points = std::move(*points);
                pipe->newPoints = true;
            }
            pipe->ended = ended;
            if (ended)
                pipe->curves = std::make_shared<const DecimatedSweep>(std::move(curves));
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
                [swept, second](std::size_t, SweepRow&& row) {
                    const double x = sweptValue(row.outcome.design, swept);
                    std::optional<SweepPoint> point = sweepPoint(row, x);
                    if (point && second)
                        point->family = sweptValue(row.outcome.design, *second);
                    return point;
                },
                [&](std::size_t index, std::optional<SweepPoint>&& point) {
                    if (point) {
                        complete += point->ending == SweepPointEnding::complete;
                        curves.add(index, std::move(*point));
                    }
                    // The clock once every 256 designs: read for each, it took a tenth of this thread.
                    if (++taken % 256 != 0)
                        return;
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
    bool freshPoints = false;
    {
        std::lock_guard lock(pipe->mutex);
        pipe->posted = false;
        if (pipe->tables)
            rows->setTables(std::exchange(pipe->tables, nullptr));
        taken = pipe->taken;
        complete = pipe->complete;
        ended = pipe->ended;
        error = pipe->error;
        // Once: the points taken are the ones drawn.
        freshPoints = std::exchange(pipe->newPoints, false);
        if (freshPoints)
            points = std::move(pipe->points);
        if (ended)
            curves_ = std::move(pipe->curves);
    }
    rows->showRows(taken);
    // setValue() paints the bar at once, and with it every part of the window waiting to be painted:
    // the bar is painted with the rest instead.
    progress->setUpdatesEnabled(false);
    progress->setValue(static_cast<int>(std::min<std::size_t>(taken, 1u << 30)));
    progress->setUpdatesEnabled(true);
    if (freshPoints) {
        points_ = std::move(points);
        // In an event loop pass of its own, after the rows' and their painting: a timer's, for the posted
        // calls that the pass sends post their own into the same pass.
        if (!ended && !std::exchange(drawQueued_, true))
            QTimer::singleShot(1, this, [this] {
                drawQueued_ = false;
                // A chart made anew gets its marks in the pass after.
                if (draw(true))
                    QTimer::singleShot(1, this, [this] { drawChart(); });
            });
    }
    if (!ended)
        return;
    joinWorker();
    if (!error.empty())
        sweepWords_ = [text = QString::fromStdString(error)] { return text; };
    else if (taken < pipe->total)
        sweepWords_ = [taken, total = pipe->total] {
            return tr("Остановлено: %1 из %2 вариантов").arg(taken).arg(total);
        };
    else
        sweepWords_ = [taken, complete] {
            return tr("Вариантов: %1, из них полных: %2").arg(taken).arg(complete);
        };
    setStatus(sweepWords_);
    start->setEnabled(true);
    cancel->setEnabled(false);
    saveCsv->setEnabled(taken > 0);
    table->horizontalHeader()->setSectionsClickable(true);
    // The end's chart in the pass after, its marks if it was made anew in the next, and then the end
    // told; not if another sweep began meanwhile.
    QTimer::singleShot(1, this, [this, pipe] {
        if (pipe != pipe_)
            return;
        if (!draw(true)) {
            emit sweepEnded();
            return;
        }
        QTimer::singleShot(1, this, [this, pipe] {
            if (pipe != pipe_)
                return;
            drawChart();
            emit sweepEnded();
        });
    });
}

std::vector<std::size_t> SweepWindow::chosenQuantities() const
{
    std::vector<std::size_t> chosen;
    const QList<QAction*> all = quantities->menu()->actions();
    for (qsizetype q = 0; q < all.size(); ++q)
        if (all[q]->isChecked())
            chosen.push_back(static_cast<std::size_t>(q));
    return chosen;
}

std::vector<std::size_t> SweepWindow::drawnQuantities() const
{
    std::vector<std::size_t> chosen = chosenQuantities();
    // A family draws its first quantity only. Erased, not resized: g++ 12 at -O3 warns a false
    // out-of-bounds construction in a resize.
    if (chartFamily_ && chosen.size() > 1)
        chosen.erase(chosen.begin() + 1, chosen.end());
    return chosen;
}

bool SweepWindow::draw(bool marksLater)
{
    // Another choice of quantities takes their extremes: from the sweep ended, or from the worker's
    // next hand-over.
    if (curves_)
        points_ = curves_->points(drawnQuantities());
    else if (running()) {
        std::lock_guard lock(pipe_->mutex);
        pipe_->quantities = drawnQuantities();
    }
    std::function<QString(double)> familyName;
    if (chartFamily_) {
        const DesignInput& second = designInput(*chartFamily_);
        const InputChoice& choice = choiceOf(*chartFamily_);
        familyName = [&second, &choice, separator = decimalSeparator_](double value) {
            return QString::fromUtf8(second.name.data(), static_cast<qsizetype>(second.name.size())) +
                   QStringLiteral(" = ") + withSeparator(shortestNumber(value), separator) +
                   translated(choice.unit);
        };
    }
    return drawSweep(*chartView->chart(), points_, input->currentText(), chosenQuantities(), familyName,
                     marksLater);
}

void SweepWindow::saveTable()
{
    std::optional<QString> file;
    runCommand(this, [this, &file] {
        file = askFileName(this, {.objectName = QStringLiteral("SaveCsvDialog"),
                                  .title = tr("Сохранить CSV"),
                                  .nameFilter = QStringLiteral("CSV (*.csv)"),
                                  .defaultSuffix = QStringLiteral("csv"),
                                  .options = QFileDialog::DontUseNativeDialog});
    });
    if (file)
        saveTableAs(*file);
}

// While the file is written: "Отмена" stops the save; "Расчет" (and Enter in a range box) does nothing,
// for a new sweep would take away the rows being written and leave the table shown other than the file;
// the range boxes may be edited for the next sweep, which they alone are read for; the table may be
// sorted, which changes no byte of the file. Closing the window stops the save (closeEvent).
void SweepWindow::saveTableAs(const QString& file)
{
    if (running() || saving() || rows->size() == 0)
        return;
    // A name that can take no bytes fails here, at once, as a save always did.
    runCommand(this, [&] {
        saving_ = std::make_unique<SweepCsvSaving>(QFile::encodeName(file).toStdString(), rows->plan(),
                                                   rows->tables(), rows->size());
    });
    if (!saving_)
        return;
    savedFile_ = QFileInfo(file).fileName();
    sweepProgressMax_ = progress->maximum();
    sweepProgress_ = progress->value();
    start->setEnabled(false);
    saveCsv->setEnabled(false);
    cancel->setEnabled(true);
    progress->setRange(0, static_cast<int>(std::min<std::size_t>(saving_->rows(), 1u << 30)));
    progress->setValue(0);
    // The end is always shown from the timer, after this returns.
    showSavingProgress(0, saving_->rows());
    savingShown_->start();
}

void SweepWindow::showSavingProgress(std::size_t written, std::size_t rowCount)
{
    setStatus([written, rowCount] {
        return tr("Сохранение таблицы: %1 из %2 вариантов").arg(grouped(written), grouped(rowCount));
    });
}

void SweepWindow::showSaving()
{
    if (!saving_)
        return;
    const std::size_t rowCount = saving_->rows(), written = saving_->written();
    if (!saving_->ended()) {
        progress->setValue(static_cast<int>(std::min<std::size_t>(written, 1u << 30)));
        showSavingProgress(written, rowCount);
        return;
    }
    savingShown_->stop();
    const SweepCsvSaving::Outcome outcome = saving_->outcome();
    const Ending failure = saving_->failure();
    saving_.reset();
    progress->setRange(0, sweepProgressMax_);
    progress->setValue(sweepProgress_);
    start->setEnabled(true);
    cancel->setEnabled(false);
    saveCsv->setEnabled(true);
    // After the sweep's own words, which no earlier save's note follows any more.
    setStatus([sweep = sweepWords_, outcome, file = savedFile_] {
        const QString words = sweep ? sweep() : QString();
        switch (outcome) {
        case SweepCsvSaving::Outcome::saved:
            return words + tr("; таблица сохранена в файл %1").arg(file);
        case SweepCsvSaving::Outcome::stopped:
            return words + tr("; сохранение отменено");
        case SweepCsvSaving::Outcome::failed:
            break;
        }
        return words + tr("; таблица не сохранена");
    });
    // As a save that failed always said it: the standard error box.
    showEnding(this, failure);
    emit savingEnded();
}

// A save stops with the window, which shows its progress and its failure and holds its "Отмена": a
// save that went on behind a closed window would end, or fail, where nobody sees it, and Esc, which
// closes the window, is the key that stops things. The old file stays; the rows stay to be saved again.
void SweepWindow::closeEvent(QCloseEvent* event)
{
    if (saving_)
        saving_->stop();
    QWidget::closeEvent(event);
}
