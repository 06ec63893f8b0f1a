#include "app/sweep/sweep_rows_model.h"

#include "sweep/sweep_csv.h"

void SweepRowsModel::setRows(std::vector<std::vector<std::string>> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int SweepRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SweepRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(sweepCsvColumns().size());
}

QVariant SweepRowsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return QString::fromStdString(
        rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())]);
}

QVariant SweepRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return QString::fromLatin1(sweepCsvColumns()[static_cast<std::size_t>(section)]);
}
