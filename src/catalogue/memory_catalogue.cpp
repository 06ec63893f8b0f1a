#include "catalogue/memory_catalogue.h"

#include <cmath>
#include <map>
#include <string_view>

#include "base/platform_error.h"
#include "catalogue/sqlite_table.h"

namespace {

std::size_t slot(CatalogueTable table)
{
    return static_cast<std::size_t>(table);
}

} // namespace

struct MemoryCatalogue::HeldTable {
    std::string file;
    std::optional<FileIdentity> identity; // of the file when it was read
    std::vector<std::string> columns;
    std::string where;
    // Each key that a number can equal, with the row that SQLite gives for it (among rows of equal
    // keys the one its statement finds first).
    std::map<double, StoredRow> rows;
    std::unique_ptr<SqliteTable> fileBacked; // a table with a text key: the file answers
    std::optional<StoredRow> fetched;        // its last answer

    // The last request that passed its checks: a calculation asks the same fields again and again,
    // and they are not split and looked for each time.
    struct Request {
        std::string keyField, fieldList;
        std::vector<std::string> fields;
        std::vector<std::size_t> columnOf;
    };
    std::optional<Request> request;

    const Request* knownRequest(std::string_view keyField, std::string_view fieldList) const
    {
        return request && request->keyField == keyField && request->fieldList == fieldList ? &*request
                                                                                           : nullptr;
    }

    // The row of `key`, or null when none has it.
    const StoredRow* row(double key)
    {
        if (fileBacked) {
            fetched = fileBacked->row(key);
            return fetched ? &*fetched : nullptr;
        }
        if (std::isnan(key)) // SQLite binds a NaN as Null, which equals nothing
            return nullptr;
        const auto found = rows.find(key);
        return found == rows.end() ? nullptr : &found->second;
    }
};

MemoryCatalogue::MemoryCatalogue(CatalogueAliases aliases) : aliases_(std::move(aliases)) {}

MemoryCatalogue::~MemoryCatalogue() = default;

void MemoryCatalogue::beginCalculation()
{
    lookAtFile_ = true;
}

bool MemoryCatalogue::isOpen(CatalogueTable table) const
{
    return open_[slot(table)];
}

bool MemoryCatalogue::holds(CatalogueTable table) const
{
    return held_[slot(table)] != nullptr;
}

void MemoryCatalogue::forgetChangedFiles()
{
    // The tables usually share one file: it is looked at once.
    struct Seen {
        const std::string* file;
        std::optional<FileIdentity> identity;
    };
    std::array<Seen, tableCount> seen{};
    std::size_t seenCount = 0;
    std::array<bool, tableCount> changed{};
    for (std::size_t t = 0; t < tableCount; ++t) {
        if (!held_[t])
            continue;
        std::size_t s = 0;
        while (s < seenCount && *seen[s].file != held_[t]->file)
            ++s;
        if (s == seenCount)
            seen[seenCount++] = {&held_[t]->file, identityOf(held_[t]->file)};
        changed[t] = !seen[s].identity || seen[s].identity != held_[t]->identity;
    }
    for (std::size_t t = 0; t < tableCount; ++t)
        if (changed[t])
            held_[t].reset();
}

MemoryCatalogue::HeldTable& MemoryCatalogue::hold(CatalogueTable table)
{
    std::unique_ptr<HeldTable>& held = held_[slot(table)];
    if (held)
        return *held;
    const TableInfo& info = tableInfo(table);
    auto source = std::make_unique<SqliteTable>(info, aliasedFile(aliases_, info));
    auto read = std::make_unique<HeldTable>();
    read->file = source->file();
    read->identity = source->identity();
    read->columns = source->columns();
    read->where = source->where();
    if (const auto keys = source->numericKeys()) {
        for (const double key : *keys)
            if (auto row = source->row(key))
                read->rows.emplace(key, std::move(*row));
    } else {
        read->fileBacked = std::move(source);
    }
    held = std::move(read);
    return *held;
}

std::optional<std::vector<CatalogueValue>> MemoryCatalogue::lookup(CatalogueTable table,
                                                                   std::string_view keyField, double key,
                                                                   std::string_view fieldList)
{
    if (lookAtFile_) {
        lookAtFile_ = false;
        forgetChangedFiles();
    }
    const HeldTable* known = held_[slot(table)].get();
    const HeldTable::Request* request = known ? known->knownRequest(keyField, fieldList) : nullptr;
    std::vector<std::string> fields;
    if (!request) // checked before the file is touched, as SqliteCatalogue does
        fields = requestedFields(tableInfo(table), keyField, fieldList);
    bool& open = open_[slot(table)];
    try {
        HeldTable& held = hold(table);
        if (!request) {
            auto columnOf = columnsOf(held.columns, fields, held.where);
            held.request = HeldTable::Request{std::string(keyField), std::string(fieldList),
                                              std::move(fields), std::move(columnOf)};
            request = &*held.request;
        }
        const StoredRow* row = held.row(key);
        if (!row) {
            open = true;
            return std::nullopt;
        }
        auto values = valuesOf(*row, request->columnOf, request->fields, key, held.where);
        open = false;
        return values;
    } catch (const PlatformError&) {
        open = false;
        if (held_[slot(table)] && held_[slot(table)]->fileBacked)
            held_[slot(table)].reset(); // a file that failed a read is opened afresh, as SqliteCatalogue does
        throw;
    }
}
