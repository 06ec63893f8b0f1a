// The rows of a sweep as a table: the CSV table's columns under headings with their units in the
// windows' language, the numbers as the report rounds them, the core kind and the ending in words. The model
// keeps no row: a row is a design of the sweep's plan on the catalogue tables that the sweep read, and the
// few rows on the screen are run again when shown (some tens of microseconds each), so that ten million rows
// take no more memory than ten. A sort runs the rows again off the GUI thread for the column's values and
// keeps their order alone; the row headers number the designs in sweep order.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QAbstractTableModel>
#include <QStringList>

#include "catalogue/memory_catalogue.h"
#include "sweep/sweep_plan.h"

class SweepRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;
    ~SweepRowsModel() override;

    // A new sweep of `plan`, none of its rows done yet, in sweep order.
    void begin(std::shared_ptr<const SweepPlan> plan);
    // The tables that the sweep read at its start, before its first rows are shown.
    void setTables(std::shared_ptr<const MemoryCatalogue::Snapshot> tables);
    // The plan's first `count` designs are done: the rows that are new are inserted.
    void showRows(std::size_t count);
    // No sweep.
    void clear();

    std::size_t size() const { return shown_; }
    // The CSV fields of the shown row, unquoted, in column order.
    std::vector<std::string> fields(std::size_t row) const;
    // The rows as psu-calc --sweep writes them, header first, in sweep order whatever the sort; they
    // run again on every core.
    std::string csvTable() const;
    // What a row is run again from, for a save off the GUI thread: the sweep's plan and its tables.
    const std::shared_ptr<const SweepPlan>& plan() const { return plan_; }
    const std::shared_ptr<const MemoryCatalogue::Snapshot>& tables() const { return tables_; }

    // Orders the rows by the column's values, numbers as numbers, empty cells last; the rows are
    // reordered when the values are in (sorted()).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The widest texts that the column's cells take, for its width, in the windows' language: of the
    // columns in words each of their words; for the messages, which may be of any length, a short one
    // that asks for data.
    static QStringList widestTexts(int column, char decimalSeparator);
    // The windows' language changed: the headings, and the cells in words, anew.
    void retranslate();
    // Whether the column's cells are words of the windows' language, whose order changes with it.
    static bool inWords(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void sorted();

private:
    // The rows shown last, by design % size.
    struct CachedRow {
        std::size_t design = SIZE_MAX;
        std::vector<std::string> fields;
    };
    const std::vector<std::string>& cachedFields(std::size_t design) const;
    std::size_t designAt(std::size_t row) const { return order_.empty() ? row : order_[row]; }
    void stopSorting();

    std::shared_ptr<const SweepPlan> plan_;
    std::shared_ptr<const MemoryCatalogue::Snapshot> tables_;
    mutable std::unique_ptr<MemoryCatalogue> catalogue_;
    std::size_t shown_ = 0;
    std::vector<std::uint32_t> order_; // the designs by row; none: sweep order
    mutable std::array<CachedRow, 512> cache_;
    std::thread sorting_;
    std::shared_ptr<std::atomic<bool>> sortCancelled_;
};
