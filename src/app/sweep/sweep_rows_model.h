// The rows of a sweep as a table: the CSV table's columns, each cell the text of its CSV field.
#pragma once

#include <string>
#include <vector>

#include <QAbstractTableModel>

class SweepRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<std::vector<std::string>> rows);
    const std::vector<std::vector<std::string>>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<std::vector<std::string>> rows_;
};
