// The rows of a sweep as a table: the CSV table's columns, each cell the text of its CSV field. The
// model keeps no row: a row is a design of the sweep's plan on the catalogue tables that the sweep
// read, and the few rows on the screen are run again when shown (some tens of microseconds each), so
// that ten million rows take no more memory than ten.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractTableModel>

#include "catalogue/memory_catalogue.h"
#include "sweep/sweep_plan.h"

class SweepRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;
    ~SweepRowsModel() override;

    // A new sweep of `plan`, none of its rows done yet.
    void begin(std::shared_ptr<const SweepPlan> plan);
    // The tables that the sweep read at its start, before its first rows are shown.
    void setTables(std::shared_ptr<const MemoryCatalogue::Snapshot> tables);
    // The plan's first `count` designs are done: the rows that are new are inserted.
    void showRows(std::size_t count);
    // No sweep.
    void clear();

    std::size_t size() const { return shown_; }
    // The CSV fields of the row, unquoted, in column order.
    std::vector<std::string> fields(std::size_t row) const;
    // The shown rows as psu-calc --sweep writes them, header first; they run again on every core.
    std::string csvTable() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The rows shown last, by row % size.
    struct CachedRow {
        std::size_t row = SIZE_MAX;
        std::vector<std::string> fields;
    };
    const std::vector<std::string>& cachedFields(std::size_t row) const;

    std::shared_ptr<const SweepPlan> plan_;
    std::shared_ptr<const MemoryCatalogue::Snapshot> tables_;
    mutable std::unique_ptr<MemoryCatalogue> catalogue_;
    std::size_t shown_ = 0;
    mutable std::array<CachedRow, 512> cache_;
};
