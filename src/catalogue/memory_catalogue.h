// The catalogue file read into memory: a table is read whole at its first lookup, and every later
// lookup is answered from memory, with the answers and the errors of SqliteCatalogue: the file is
// opened at the first lookup and never before, a table is checked at its first lookup (the file, the
// table, its key and every field a lookup names), a found row gives the listed fields in order or the
// error of the first one that holds no value, and a table is open between a miss and the next found
// row (isOpen).
//
// The file is looked at once per calculation: the first lookup after beginCalculation() compares it
// (one stat) with the state it was read in, and a table of a changed, replaced or removed file is read
// anew. Within one calculation the rows are those of that state, where SqliteCatalogue would open a
// file replaced after a found row. A table whose key column holds a text is compared by SQLite with
// the text of the number, which only the file can answer: such a table stays open in the file and
// each of its lookups asks it.
//
// A run of many calculations that must all see one state of the file (a sweep) reads a snapshot
// instead: every table at once (readAll), never changed afterwards, shared by the stores made on it,
// which never look at the file again. A table whose reading failed gives that error at each of its
// lookups, as the file would have, so that the calculations that look it up end as they would on
// the file and those that never do are not touched by it. A table with text keys is kept as a copy
// of the file's database in memory, which each store asks through its own connection.
//
// One store serves one thread at a time; a sweep gives each worker its own, over one snapshot.
#pragma once

#include <array>
#include <memory>

#include "catalogue/sqlite_catalogue.h"

class MemoryCatalogue : public TableCatalogue {
public:
    // The tables of a catalogue read at one moment, each with its rows or the error of its reading.
    class Snapshot;

    explicit MemoryCatalogue(CatalogueAliases aliases);
    // A store that answers from `snapshot` alone.
    explicit MemoryCatalogue(std::shared_ptr<const Snapshot> snapshot);
    ~MemoryCatalogue() override;
    MemoryCatalogue(const MemoryCatalogue&) = delete;
    MemoryCatalogue& operator=(const MemoryCatalogue&) = delete;

    // Reads every table of `aliases` now; a table that cannot be read keeps its error.
    static std::shared_ptr<const Snapshot> readAll(const CatalogueAliases& aliases);
    // A snapshot as bytes, and back: another process of the same program (a sweep's worker) answers
    // from what this one read, errors and texts of file names included. Bytes that are not such a
    // snapshot are a PlatformError.
    static std::string encode(const Snapshot& snapshot);
    static std::shared_ptr<const Snapshot> decode(std::string_view bytes);

    void beginCalculation() override;
    std::optional<std::vector<CatalogueValue>> lookup(CatalogueTable table, std::string_view keyField,
                                                      double key, std::string_view fieldList) override;

    // Whether the table is open (between a miss and the next found row), as SqliteCatalogue says.
    bool isOpen(CatalogueTable table) const;
    // Whether the table's rows are in memory, read from the file.
    bool holds(CatalogueTable table) const;

private:
    struct HeldTable;
    struct TableState;
    static std::shared_ptr<const HeldTable> read(CatalogueTable table, const CatalogueAliases& aliases,
                                                 std::unique_ptr<SqliteTable>* connection);
    TableState& hold(CatalogueTable table);
    void forgetChangedFiles();

    static constexpr std::size_t tableCount = catalogueTables.size();
    CatalogueAliases aliases_;
    std::shared_ptr<const Snapshot> snapshot_;
    std::array<std::unique_ptr<TableState>, tableCount> tables_;
    bool lookAtFile_ = false;
};
