/*
 * Presents a sweep's designs as a table whose rows are calculated again when a view asks for them,
 * so the model holds the plan, the tables and a small cache instead of the results. The calls go
 * in order: begin() takes the plan, setTables() the data the sweep read, and showRows() then lets
 * rows appear as the sweep advances. A cell goes from runDesign() through the CSV fields to
 * shown(), which puts it into the window's words and number format. Sorting reruns the shown
 * designs on a background thread and posts a permutation back to the model's thread, where it
 * becomes order_.
 */
#include "app/sweep/sweep_rows_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include <QCoreApplication>

#include "app/language.h"
#include "calc/core_kinds.h"
#include "report/format_fixed.h"
#include "report/report_language.h"
#include "report/report_lines.h"
#include "sweep/sweep_csv.h"
#include "sweep/sweep_run.h"

namespace {

using report_lines::Rounding;
using report_lines::ValueLine;

// A number of the table as the report writes it; quantities the report has no line for in the
// precision of their neighbours.
constexpr ValueLine coreSide{"", 5, 1, ""}, coreWeight{"", 5, 1, ""}, wireDiameter{"", 5, 3, ""},
    copperWeight{"", 5, 4, ""}, wholeNumber{"", 18, 0, "", Rounding::wholeNumber};

// One column of the table, at the same position as its field in the CSV record, since cells are
// looked up by column index. Whether `number` is set decides more than the format: it also picks
// right alignment, sorting by value and the replacement of the decimal separator.
struct Column {
    std::string_view name; // the CSV's
    const char* heading;
    const ValueLine* number; // none: a text
    // The widest cell that a sweep within the inputs' limits shows, as the report rounds it, with "."
    // for the separator: a column is made as wide at least, whatever the rows yet shown. None for the
    // columns in words: their words in the windows' language (widestTexts()).
    const char* widest;
};

// In the CSV's order (sweep_csv.h).
const Column columns[] = {
    {"Uo", QT_TRANSLATE_NOOP("SweepRowsModel", "Uo, В"), &report_lines::Uo, "100.000"},
    {"Io", QT_TRANSLATE_NOOP("SweepRowsModel", "Io, А"), &report_lines::Io, "10.000"},
    {"Kz", "Kz", &report_lines::Kz, "0.100"},
    {"Upr", QT_TRANSLATE_NOOP("SweepRowsModel", "Upr, В"), &report_lines::Upr, "1.500"},
    {"searchStep", QT_TRANSLATE_NOOP("SweepRowsModel", "Шаг поиска"), &wholeNumber, "9"},
    {"coreKind", QT_TRANSLATE_NOOP("SweepRowsModel", "Магнитопровод"), nullptr, nullptr},
    {"ending", QT_TRANSLATE_NOOP("SweepRowsModel", "Расчет"), nullptr, nullptr},
    {"message", QT_TRANSLATE_NOOP("SweepRowsModel", "Сообщение"), nullptr, nullptr},
    {"Marka", QT_TRANSLATE_NOOP("SweepRowsModel", "Марка магнитопровода"), nullptr, "ШЛ32x64.5"},
    {"a", QT_TRANSLATE_NOOP("SweepRowsModel", "a, мм"), &coreSide, "100.0"},
    {"b", QT_TRANSLATE_NOOP("SweepRowsModel", "b, мм"), &coreSide, "100.0"},
    {"Gst", QT_TRANSLATE_NOOP("SweepRowsModel", "Gst, г"), &coreWeight, "10000.0"},
    {"ws", QT_TRANSLATE_NOOP("SweepRowsModel", "ws, витка"), &report_lines::ws, "10000.0"},
    {"ws2", QT_TRANSLATE_NOOP("SweepRowsModel", "ws2, витка"), &report_lines::ws2, "1000.0"},
    {"Spr11", QT_TRANSLATE_NOOP("SweepRowsModel", "Spr11, мм^2"), &report_lines::Spr11, "10.00000"},
    {"Spr22", QT_TRANSLATE_NOOP("SweepRowsModel", "Spr22, мм^2"), &report_lines::Spr22, "10.00000"},
    {"dm1", QT_TRANSLATE_NOOP("SweepRowsModel", "dm1, мм"), &wireDiameter, "10.000"},
    {"dm2", QT_TRANSLATE_NOOP("SweepRowsModel", "dm2, мм"), &wireDiameter, "10.000"},
    {"Gm1", QT_TRANSLATE_NOOP("SweepRowsModel", "Gm1, кг"), &copperWeight, "10.0000"},
    {"Gm2", QT_TRANSLATE_NOOP("SweepRowsModel", "Gm2, кг"), &copperWeight, "10.0000"},
    {"Psym", QT_TRANSLATE_NOOP("SweepRowsModel", "Psym, Вт"), &report_lines::Psym, "1000.000"},
    {"tr", "tr, C^0", &report_lines::tr, "1000.0"},
    {"KPDtr", "KPDtr, %", &report_lines::KPDtr, "100.0"},
    {"Oshtr", "Oshtr, %", &report_lines::Oshtr, "-100.0"},
    {"C", QT_TRANSLATE_NOOP("SweepRowsModel", "C, мкФ"), &report_lines::C, "100000.0"},
    {"U2", QT_TRANSLATE_NOOP("SweepRowsModel", "U2, В"), &report_lines::U2, "100.000"},
};

// Positions in `columns`, counted from 0: coreKind 5, ending 6, message 7. A column inserted
// before them shifts all three, and retranslate() relies on their being neighbours in this order.
constexpr std::size_t endingColumn = 6, messageColumn = 7, kindColumn = 5;

// Reads a CSV field with std::from_chars, which expects "." whatever the locale. Empty,
// non-numeric and out-of-range fields give none, which shown() displays as the raw text and sort()
// places last.
std::optional<double> numberOf(std::string_view field)
{
    double value = 0;
    if (field.empty() || std::from_chars(field.data(), field.data() + field.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

// The context must be the one given to QT_TRANSLATE_NOOP above; with another, the lookup finds
// nothing and the source text comes back untranslated.
QString translated(const char* text)
{
    return QCoreApplication::translate("SweepRowsModel", text);
}

// The CSV's endings and the window's words for them.
const std::pair<std::string_view, const char*> endings[] = {
    {"complete", QT_TRANSLATE_NOOP("SweepRowsModel", "полный")},
    {"stopped", QT_TRANSLATE_NOOP("SweepRowsModel", "остановлен")},
    {"input-error", QT_TRANSLATE_NOOP("SweepRowsModel", "ошибка ввода")},
    {"needs-data", QT_TRANSLATE_NOOP("SweepRowsModel", "нужны данные")},
    {"platform-error", QT_TRANSLATE_NOOP("SweepRowsModel", "ошибка системы")},
};

// Finds the words by the CSV's name of the ending. An unknown name gets the words of the last
// entry, so platform-error has to stay last in `endings`.
QString endingWords(std::string_view ending)
{
    for (const auto& [name, words] : endings)
        if (ending == name)
            return translated(words);
    return translated(endings[std::size(endings) - 1].second);
}

// Returns the source text, not the translation, so that each caller translates it in the language
// of the moment.
const char* kindSource(CoreKind kind)
{
    return kind == CoreKind::plate ? QT_TRANSLATE_NOOP("SweepRowsModel", "пластинчатый")
                                   : QT_TRANSLATE_NOOP("SweepRowsModel", "ленточный");
}

// Matches the CSV's name against the facts of each core kind; a name that fits none is shown as it
// stands.
QString kindWords(std::string_view kind)
{
    for (const CoreKind each : coreKinds)
        if (coreKindFacts(each).name == kind)
            return translated(kindSource(each));
    return QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size()));
}

// Each prefix includes its colon and trailing space, so that what remains after it is the bare
// data request. The first entry also serves as the sample for the message column's width in
// widestTexts().
const std::pair<std::string_view, const char*> dialogs[] = {
    {"core dialog: ", QT_TRANSLATE_NOOP("SweepRowsModel", "данные магнитопровода: ")},
    {"primary-wire dialog: ", QT_TRANSLATE_NOOP("SweepRowsModel", "данные провода первичной обмотки: ")},
    {"secondary-wire dialog: ", QT_TRANSLATE_NOOP("SweepRowsModel", "данные провода вторичной обмотки: ")},
};

// "core dialog: SstSok12=1280" in the window's words.
QString needsDataWords(std::string_view message)
{
    for (const auto& [prefix, words] : dialogs)
        if (message.starts_with(prefix)) {
            // Only the prefix is translated: "core dialog: SstSok12=1280" leaves "SstSok12=1280",
            // which is appended unchanged.
            message.remove_prefix(prefix.size());
            return translated(words) +
                   QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
        }
    return QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
}

// The cell's text from the row's CSV fields; a message of the calculation in `messages`, as the
// report takes it.
QString shown(const std::vector<std::string>& fields, std::size_t column, char decimalSeparator,
              ReportLanguage messages)
{
    const std::string& field = fields[column];
    if (const ValueLine* line = columns[column].number) {
        const std::optional<double> value = numberOf(field);
        // An empty field, or one that reads as NaN or infinity, stays as the CSV has it instead of
        // going through the number format.
        if (!value || !std::isfinite(*value))
            return QString::fromStdString(field);
        // Whole numbers are rounded half to even beforehand, so 2.5 shows as 2 and 3.5 as 4; the
        // rest are left to formatFixed().
        const double rounded = line->rounding == Rounding::wholeNumber ? roundHalfToEven(*value) : *value;
        return QString::fromStdString(formatFixed(rounded, line->precision, line->digits, decimalSeparator));
    }
    if (column == kindColumn)
        return kindWords(field);
    if (column == endingColumn)
        return endingWords(field);
    // The ending decides how the message is read: only a design that needs data carries a dialog
    // prefix. Other messages go through inLanguage() below.
    if (column == messageColumn && fields[endingColumn] == "needs-data")
        return needsDataWords(field);
    if (column == messageColumn)
        return QString::fromStdString(inLanguage(field, messages));
    return QString::fromStdString(field);
}

// The language of the calculation's messages in the table: the windows'.
ReportLanguage messagesLanguage()
{
    return appliedLanguage() == Language::english ? ReportLanguage::en : ReportLanguage::ru;
}

} // namespace

// The sorting thread captures `this`, and destroying a std::thread that is still joinable ends the
// program, so it has to be joined here.
SweepRowsModel::~SweepRowsModel()
{
    stopSorting();
}

// Cancels and waits for the sorting thread, blocking the caller until it returns. The flag is
// raised before the join, otherwise the wait would last for the whole sort. A result already
// queued keeps its own pointer to the flag, so it still sees the cancellation after the reset
// below.
void SweepRowsModel::stopSorting()
{
    if (sortCancelled_)
        *sortCancelled_ = true;
    if (sorting_.joinable())
        sorting_.join();
    sortCancelled_.reset();
}

void SweepRowsModel::begin(std::shared_ptr<const SweepPlan> plan)
{
    // Comes before anything is replaced: a result still queued for the old plan could have the
    // same number of rows as the new table, and then only its cancelled flag keeps it out.
    stopSorting();
    beginResetModel();
    plan_ = std::move(plan);
    tables_.reset();
    catalogue_.reset();
    shown_ = 0;
    order_ = {};
    cache_ = {};
    endResetModel();
}

void SweepRowsModel::setTables(std::shared_ptr<const MemoryCatalogue::Snapshot> tables)
{
    tables_ = std::move(tables);
    // The catalogue was built on the former tables; cachedFields() makes a new one from these when
    // it next needs it.
    catalogue_.reset();
}

void SweepRowsModel::showRows(std::size_t count)
{
    // Rows are only ever added, and only once a plan and tables are there to calculate them from.
    // After a sort the count is frozen, because order_ has no entries for further rows.
    if (count <= shown_ || !plan_ || !tables_ || !order_.empty())
        return;
    // Qt takes the last row inclusively: going from 100 rows to 250 inserts 100 to 249.
    beginInsertRows({}, static_cast<int>(shown_), static_cast<int>(count - 1));
    shown_ = count;
    endInsertRows();
}

void SweepRowsModel::clear()
{
    begin(nullptr);
}

// The cache has one slot for each remainder of the design number, so a design evicts another with
// the same remainder. The returned reference points into that slot and holds only until such a
// design is fetched or begin() empties the cache.
const std::vector<std::string>& SweepRowsModel::cachedFields(std::size_t design) const
{
    CachedRow& cached = cache_[design % cache_.size()];
    if (cached.design != design) {
        if (!catalogue_) {
            // As a sweep's worker: one calculation for all its designs (sweep_run.h).
            catalogue_ = std::make_unique<MemoryCatalogue>(tables_);
            catalogue_->beginCalculation();
        }
        // The fields are set before the design number: if the calculation throws, the slot still
        // describes its former design.
        cached.fields =
            sweepCsvFields(runDesign(plan_->design(design), plan_->decimalSeparator(), *catalogue_));
        cached.design = design;
    }
    return cached.fields;
}

std::vector<std::string> SweepRowsModel::fields(std::size_t row) const
{
    return cachedFields(designAt(row));
}

namespace {

// Runs the plan's first `count` designs again on every core, in order: take(index, shaped) until
// `stop` or the last of them.
template <class Shaped>
void runAgain(const SweepPlan& plan, const std::shared_ptr<const MemoryCatalogue::Snapshot>& tables,
              std::size_t count, std::atomic<bool>& stop,
              const std::function<Shaped(std::size_t, SweepRow&&)>& shape,
              const std::function<void(std::size_t, Shaped&&)>& take)
{
    SweepRunOptions options;
    options.makeCatalogue = [tables] { return std::make_unique<MemoryCatalogue>(tables); };
    options.cancel = &stop;
    runSweep<Shaped>(plan, options, shape, [&](std::size_t index, Shaped&& shaped) {
        // Designs beyond the count can still arrive after the stop is raised. With a count of
        // 1000, design 999 raises it, and a design 1000 already calculated is dropped here.
        if (index < count)
            take(index, std::move(shaped));
        if (index + 1 >= count)
            stop = true;
    });
}

} // namespace

// Recalculates the shown designs and returns once the text is whole, holding all of it in memory.
// The records follow the sweep's order, even when the table is sorted.
std::string SweepRowsModel::csvTable() const
{
    std::string text = sweepCsvHeader();
    if (shown_ == 0)
        return text;
    std::atomic<bool> stop{false};
    runAgain<std::string>(
        *plan_, tables_, shown_, stop, [](std::size_t, SweepRow&& row) { return sweepCsvRecord(row); },
        [&](std::size_t, std::string&& record) { text += record; });
    return text;
}

void SweepRowsModel::sort(int column, Qt::SortOrder order)
{
    // Qt passes column -1 for "no sorting"; the present order, and a sort still running, are then
    // left alone.
    if (shown_ == 0 || column < 0 || column >= columnCount())
        return;
    stopSorting();
    sortCancelled_ = std::make_shared<std::atomic<bool>>(false);
    const auto c = static_cast<std::size_t>(column);
    // The thread works on copies of the pointers, the count and the settings, taken here on the
    // calling thread, so later changes to the model's members do not reach it. `this` serves only
    // for posting the result.
    sorting_ = std::thread([this, plan = plan_, tables = tables_, count = shown_, c, order,
                            cancelled = sortCancelled_, separator = plan_->decimalSeparator(),
                            messages = messagesLanguage()] {
        // Each row's key: its number, or the rank of its text among the column's texts; NaN when empty.
        std::vector<double> keys(count, std::nan(""));
        std::map<QString, std::vector<std::uint32_t>> texts;
        std::atomic<bool> stop{false};
        const bool numeric = columns[c].number != nullptr;
        runAgain<QString>(
            *plan, tables, count, stop,
            [&](std::size_t, SweepRow&& row) {
                const std::vector<std::string> fields = sweepCsvFields(row);
                if (numeric)
                    return QString::fromStdString(fields[c]);
                // Text columns are sorted by the words displayed, not by the CSV's names, so the
                // order agrees with what the reader sees.
                return shown(fields, c, separator, messages);
            },
            [&](std::size_t index, QString&& key) {
                // A cancelled sort is passed on to the sweep through `stop`; the check below then
                // leaves before incomplete keys are used.
                if (*cancelled)
                    stop = true;
                else if (numeric) {
                    if (const auto value = numberOf(key.toStdString()))
                        keys[index] = *value;
                } else if (!key.isEmpty())
                    texts[key].push_back(static_cast<std::uint32_t>(index));
            });
        if (*cancelled)
            return;
        double rank = 0;
        // The map runs through the texts in ascending order, so three different texts get ranks 0,
        // 1 and 2, and rows with equal text share one. From here on both sorts of column compare
        // plain numbers.
        for (const auto& [text, rows] : texts) {
            for (const std::uint32_t row : rows)
                keys[row] = rank;
            ++rank;
        }
        texts.clear();
        std::vector<std::uint32_t> rows(count);
        for (std::size_t i = 0; i < count; ++i)
            rows[i] = static_cast<std::uint32_t>(i);
        const bool ascending = order == Qt::AscendingOrder;
        std::sort(rows.begin(), rows.end(), [&](std::uint32_t a, std::uint32_t b) {
            const double x = keys[a], y = keys[b];
            // Rows without a key go last in both directions: NaN compared with < or > is always
            // false, which would break the strict ordering std::sort requires. Keys 5, NaN, 3 give
            // rows 2, 0, 1 ascending and 0, 2, 1 descending.
            if (std::isnan(x) || std::isnan(y))
                return std::isnan(x) == std::isnan(y) ? a < b : std::isnan(y);
            if (x != y)
                return ascending ? x < y : x > y;
            // Ties fall back to the sweep's order, ascending in either direction, which makes the
            // result repeatable although std::sort is not stable.
            return a < b;
        });
        keys = {};
        // Queued to the model's thread, because order_ and the signals to the views belong there.
        QMetaObject::invokeMethod(
            this,
            [this, cancelled, rows = std::move(rows)]() mutable {
                // Checked again on arrival: the sort may have been cancelled while the call was
                // queued, or showRows() may have added rows. An order made for 1000 rows cannot
                // serve 1200.
                if (*cancelled || rows.size() != shown_)
                    return;
                emit layoutAboutToBeChanged();
                order_ = std::move(rows);
                emit layoutChanged();
                emit sorted();
            },
            Qt::QueuedConnection);
    });
}

int SweepRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown_);
}

int SweepRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(std::size(columns));
}

QVariant SweepRowsModel::data(const QModelIndex& index, int role) const
{
    // Refuses rows beyond those shown, which also ensures that there is a plan to calculate from.
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= shown_)
        return {};
    const auto column = static_cast<std::size_t>(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns[column].number ? Qt::AlignRight | Qt::AlignVCenter
                                                          : Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    return shown(cachedFields(designAt(static_cast<std::size_t>(index.row()))), column,
                 plan_->decimalSeparator(), messagesLanguage());
}

// Sample texts for sizing a column without calculating any row. The three columns in words come
// first because their `widest` is null.
QStringList SweepRowsModel::widestTexts(int column, char decimalSeparator)
{
    const auto c = static_cast<std::size_t>(column);
    QStringList texts;
    if (c == kindColumn)
        for (const CoreKind kind : coreKinds)
            texts << translated(kindSource(kind));
    else if (c == endingColumn)
        for (const auto& [name, words] : endings)
            texts << translated(words);
    else if (c == messageColumn)
        texts << translated(dialogs[0].second) + QStringLiteral("SstSok12=1280");
    else {
        QString text = QString::fromUtf8(columns[c].widest);
        // Only numbers take the chosen separator; the dot in a designation such as "ШЛ32x64.5" is
        // part of its name and stays.
        if (columns[c].number)
            text.replace(QLatin1Char('.'), QLatin1Char(decimalSeparator));
        texts << text;
    }
    return texts;
}

bool SweepRowsModel::inWords(int column)
{
    const auto c = static_cast<std::size_t>(column);
    return c == kindColumn || c == endingColumn || c == messageColumn;
}

// Announces the headings and the three columns in words as changed. The cache needs no clearing,
// since it holds CSV fields that data() translates at each call.
void SweepRowsModel::retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // Without rows there is no valid last index to name, so nothing is announced.
    if (shown_ > 0)
        emit dataChanged(index(0, static_cast<int>(kindColumn)),
                         index(rowCount() - 1, static_cast<int>(messageColumn)), {Qt::DisplayRole});
}

QVariant SweepRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A first click on a heading sorts from the least.
    if (role == Qt::InitialSortOrderRole && orientation == Qt::Horizontal)
        return QVariant::fromValue(Qt::AscendingOrder);
    if (role != Qt::DisplayRole)
        return {};
    // The row heading is the design's number in the sweep counted from 1, so it moves with its row
    // in a sort: design 41 stays 42 wherever it lands.
    if (orientation == Qt::Vertical)
        return section >= 0 && static_cast<std::size_t>(section) < shown_
                   ? QVariant(static_cast<qulonglong>(designAt(static_cast<std::size_t>(section)) + 1))
                   : QVariant(section + 1);
    return translated(columns[static_cast<std::size_t>(section)].heading);
}
