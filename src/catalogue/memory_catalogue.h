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
// One store serves one thread at a time; a sweep gives each worker its own.
#pragma once

#include <array>
#include <memory>

#include "catalogue/sqlite_catalogue.h"

class MemoryCatalogue : public TableCatalogue {
public:
    explicit MemoryCatalogue(CatalogueAliases aliases);
    ~MemoryCatalogue() override;
    MemoryCatalogue(const MemoryCatalogue&) = delete;
    MemoryCatalogue& operator=(const MemoryCatalogue&) = delete;

    void beginCalculation() override;
    std::optional<std::vector<CatalogueValue>> lookup(CatalogueTable table, std::string_view keyField,
                                                      double key, std::string_view fieldList) override;

    // Whether the table is open (between a miss and the next found row), as SqliteCatalogue says.
    bool isOpen(CatalogueTable table) const;
    // Whether the table's rows are in memory, read from the file.
    bool holds(CatalogueTable table) const;

private:
    struct HeldTable;
    HeldTable& hold(CatalogueTable table);
    void forgetChangedFiles();

    static constexpr std::size_t tableCount = 3;
    CatalogueAliases aliases_;
    std::array<std::unique_ptr<HeldTable>, tableCount> held_;
    std::array<bool, tableCount> open_{};
    bool lookAtFile_ = false;
};
