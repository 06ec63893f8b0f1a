#include "app/sweep/sweep_rows_model.h"

#include <atomic>

#include "sweep/sweep_csv.h"
#include "sweep/sweep_run.h"

SweepRowsModel::~SweepRowsModel() = default;

void SweepRowsModel::begin(std::shared_ptr<const SweepPlan> plan)
{
    beginResetModel();
    plan_ = std::move(plan);
    tables_.reset();
    catalogue_.reset();
    shown_ = 0;
    cache_ = {};
    endResetModel();
}

void SweepRowsModel::setTables(std::shared_ptr<const MemoryCatalogue::Snapshot> tables)
{
    tables_ = std::move(tables);
    catalogue_.reset();
}

void SweepRowsModel::showRows(std::size_t count)
{
    if (count <= shown_ || !plan_ || !tables_)
        return;
    beginInsertRows({}, static_cast<int>(shown_), static_cast<int>(count - 1));
    shown_ = count;
    endInsertRows();
}

void SweepRowsModel::clear()
{
    begin(nullptr);
}

const std::vector<std::string>& SweepRowsModel::cachedFields(std::size_t row) const
{
    CachedRow& cached = cache_[row % cache_.size()];
    if (cached.row != row) {
        if (!catalogue_) {
            // As a sweep's worker: one calculation for all its designs (sweep_run.h).
            catalogue_ = std::make_unique<MemoryCatalogue>(tables_);
            catalogue_->beginCalculation();
        }
        cached.fields = sweepCsvFields(runDesign(plan_->design(row), plan_->decimalSeparator(), *catalogue_));
        cached.row = row;
    }
    return cached.fields;
}

std::vector<std::string> SweepRowsModel::fields(std::size_t row) const
{
    return cachedFields(row);
}

std::string SweepRowsModel::csvTable() const
{
    std::string text = sweepCsvHeader();
    if (shown_ == 0)
        return text;
    std::atomic<bool> enough{false};
    SweepRunOptions options;
    options.makeCatalogue = [tables = tables_] { return std::make_unique<MemoryCatalogue>(tables); };
    options.cancel = &enough;
    runSweep<std::string>(
        *plan_, options, [](std::size_t, SweepRow&& row) { return sweepCsvRecord(row); },
        [&](std::size_t index, std::string&& record) {
            if (index < shown_)
                text += record;
            if (index + 1 >= shown_)
                enough = true;
        });
    return text;
}

int SweepRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown_);
}

int SweepRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(sweepCsvColumns().size());
}

QVariant SweepRowsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || static_cast<std::size_t>(index.row()) >= shown_)
        return {};
    return QString::fromStdString(
        cachedFields(static_cast<std::size_t>(index.row()))[static_cast<std::size_t>(index.column())]);
}

QVariant SweepRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return QString::fromLatin1(sweepCsvColumns()[static_cast<std::size_t>(section)]);
}
