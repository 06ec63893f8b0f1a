#include "catalogue/memory_catalogue.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>
#include <type_traits>

#include "base/platform_error.h"
#include "catalogue/sqlite_table.h"

namespace {

std::size_t slot(CatalogueTable table)
{
    return static_cast<std::size_t>(table);
}

// The bytes of a snapshot: numbers as the machine holds them (the reader is the same program on the
// same machine), each text and list after its length.
class Encoder {
public:
    template <class T> void put(T value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void put(std::string_view text)
    {
        put<std::uint64_t>(text.size());
        bytes += text;
    }

    std::string bytes;
};

class Decoder {
public:
    explicit Decoder(std::string_view bytes) : bytes_(bytes) {}

    template <class T> T get()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value;
        std::memcpy(&value, take(sizeof value).data(), sizeof value);
        return value;
    }
    std::string text() { return std::string(take(get<std::uint64_t>())); }
    std::string_view rest() const { return bytes_; }

private:
    std::string_view take(std::uint64_t size)
    {
        if (size > bytes_.size())
            throw PlatformError("The catalogue's snapshot is cut short.");
        const std::string_view taken = bytes_.substr(0, size);
        bytes_.remove_prefix(size);
        return taken;
    }

    std::string_view bytes_;
};

constexpr std::uint32_t snapshotMark = 0x43535350; // "PSSC"

} // namespace

// A table as it was read: never changed afterwards, so that the stores over a snapshot share it.
struct MemoryCatalogue::HeldTable {
    std::string file;
    std::optional<FileIdentity> identity; // of the file when it was read
    std::vector<std::string> columns;
    std::string where;
    // Each key that a number can equal, with the row that SQLite gives for it (among rows of equal
    // keys the one its statement finds first).
    std::map<double, StoredRow> rows;
    bool textKeys = false; // SQLite answers each lookup: the file's, or the image's of a snapshot
    std::shared_ptr<const DatabaseImage> image;
};

class MemoryCatalogue::Snapshot {
public:
    struct Table {
        std::shared_ptr<const HeldTable> held;
        std::string error; // the reading's, when nothing is held
    };
    std::array<Table, tableCount> tables;
};

// What a store has of a table.
struct MemoryCatalogue::TableState {
    std::shared_ptr<const HeldTable> held;
    std::unique_ptr<SqliteTable> fileBacked; // the connection of a table with text keys
    std::optional<StoredRow> fetched;        // its last answer
    bool open = false;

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

    void forget()
    {
        held.reset();
        fileBacked.reset();
        fetched.reset();
        request.reset();
    }

    // The row of `key`, or null when none has it.
    const StoredRow* row(CatalogueTable table, double key)
    {
        if (held->textKeys) {
            if (!fileBacked) // a store over a snapshot opens its own connection on the copy
                fileBacked = std::make_unique<SqliteTable>(tableInfo(table), held->file, held->image);
            fetched = fileBacked->row(key);
            return fetched ? &*fetched : nullptr;
        }
        if (std::isnan(key)) // SQLite binds a NaN as Null, which equals nothing
            return nullptr;
        const auto found = held->rows.find(key);
        return found == held->rows.end() ? nullptr : &found->second;
    }
};

MemoryCatalogue::MemoryCatalogue(CatalogueAliases aliases) : aliases_(std::move(aliases))
{
    for (auto& state : tables_)
        state = std::make_unique<TableState>();
}

MemoryCatalogue::MemoryCatalogue(std::shared_ptr<const Snapshot> snapshot) : snapshot_(std::move(snapshot))
{
    for (std::size_t t = 0; t < tableCount; ++t) {
        tables_[t] = std::make_unique<TableState>();
        tables_[t]->held = snapshot_->tables[t].held;
    }
}

MemoryCatalogue::~MemoryCatalogue() = default;

std::shared_ptr<const MemoryCatalogue::Snapshot> MemoryCatalogue::readAll(const CatalogueAliases& aliases)
{
    auto snapshot = std::make_shared<Snapshot>();
    for (const TableLayout& layout : catalogueTables) {
        Snapshot::Table& table = snapshot->tables[slot(layout.table)];
        try {
            table.held = read(layout.table, aliases, nullptr);
        } catch (const PlatformError& error) {
            table.error = error.what();
        }
    }
    return snapshot;
}

std::string MemoryCatalogue::encode(const Snapshot& snapshot)
{
    Encoder out;
    out.put(snapshotMark);
    for (const Snapshot::Table& table : snapshot.tables) {
        const HeldTable* held = table.held.get();
        out.put<std::uint8_t>(held != nullptr);
        if (!held) {
            out.put(std::string_view(table.error));
            continue;
        }
        out.put(std::string_view(held->file));
        out.put<std::uint64_t>(held->columns.size());
        for (const std::string& column : held->columns)
            out.put(std::string_view(column));
        out.put(std::string_view(held->where));
        out.put<std::uint8_t>(held->textKeys);
        if (held->textKeys) {
            out.put(held->image->bytes());
            continue;
        }
        out.put<std::uint64_t>(held->rows.size());
        for (const auto& [key, row] : held->rows) {
            out.put(key);
            out.put<std::uint64_t>(row.size());
            for (const StoredValue& value : row) {
                out.put(static_cast<std::uint8_t>(value.kind));
                out.put(value.value);
                out.put(std::string_view(value.characters));
            }
        }
    }
    return std::move(out.bytes);
}

std::shared_ptr<const MemoryCatalogue::Snapshot> MemoryCatalogue::decode(std::string_view bytes)
{
    Decoder in(bytes);
    if (in.get<std::uint32_t>() != snapshotMark)
        throw PlatformError("The catalogue's snapshot is not one.");
    auto snapshot = std::make_shared<Snapshot>();
    for (Snapshot::Table& table : snapshot->tables) {
        if (in.get<std::uint8_t>() == 0) {
            table.error = in.text();
            continue;
        }
        auto held = std::make_shared<HeldTable>();
        held->file = in.text();
        for (auto n = in.get<std::uint64_t>(); n > 0; --n)
            held->columns.push_back(in.text());
        held->where = in.text();
        held->textKeys = in.get<std::uint8_t>() != 0;
        if (held->textKeys) {
            held->image = DatabaseImage::copyOf(in.text());
        } else {
            for (auto n = in.get<std::uint64_t>(); n > 0; --n) {
                const auto key = in.get<double>();
                StoredRow row;
                for (auto m = in.get<std::uint64_t>(); m > 0; --m) {
                    StoredValue value;
                    const auto kind = in.get<std::uint8_t>();
                    if (kind > StoredValue::null)
                        throw PlatformError("The catalogue's snapshot is not one.");
                    value.kind = static_cast<StoredValue::Kind>(kind);
                    value.value = in.get<double>();
                    value.characters = in.text();
                    row.push_back(std::move(value));
                }
                held->rows.emplace(key, std::move(row));
            }
        }
        table.held = std::move(held);
    }
    if (!in.rest().empty())
        throw PlatformError("The catalogue's snapshot is not one.");
    return snapshot;
}

void MemoryCatalogue::beginCalculation()
{
    lookAtFile_ = !snapshot_;
}

bool MemoryCatalogue::isOpen(CatalogueTable table) const
{
    return tables_[slot(table)]->open;
}

bool MemoryCatalogue::holds(CatalogueTable table) const
{
    return tables_[slot(table)]->held != nullptr;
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
        const HeldTable* held = tables_[t]->held.get();
        if (!held)
            continue;
        std::size_t s = 0;
        while (s < seenCount && *seen[s].file != held->file)
            ++s;
        if (s == seenCount)
            seen[seenCount++] = {&held->file, identityOf(held->file)};
        changed[t] = !seen[s].identity || seen[s].identity != held->identity;
    }
    for (std::size_t t = 0; t < tableCount; ++t)
        if (changed[t])
            tables_[t]->forget();
}

// `connection` keeps the file's connection of a table with text keys; without it (a snapshot) the
// table's database is copied into memory.
std::shared_ptr<const MemoryCatalogue::HeldTable>
MemoryCatalogue::read(CatalogueTable table, const CatalogueAliases& aliases,
                      std::unique_ptr<SqliteTable>* connection)
{
    const TableInfo& info = tableInfo(table);
    auto source = std::make_unique<SqliteTable>(info, aliasedFile(aliases, info));
    auto read = std::make_shared<HeldTable>();
    read->file = source->file();
    read->identity = source->identity();
    read->columns = source->columns();
    read->where = source->where();
    if (const auto keys = source->numericKeys()) {
        for (const double key : *keys)
            if (auto row = source->row(key))
                read->rows.emplace(key, std::move(*row));
        return read;
    }
    read->textKeys = true;
    if (connection)
        *connection = std::move(source);
    else
        read->image = source->image();
    return read;
}

MemoryCatalogue::TableState& MemoryCatalogue::hold(CatalogueTable table)
{
    TableState& state = *tables_[slot(table)];
    if (state.held)
        return state;
    if (snapshot_) // what reading the table gave at the snapshot: nothing is read now
        throw PlatformError(snapshot_->tables[slot(table)].error);
    state.held = read(table, aliases_, &state.fileBacked);
    return state;
}

std::optional<std::vector<CatalogueValue>> MemoryCatalogue::lookup(CatalogueTable table,
                                                                   std::string_view keyField, double key,
                                                                   std::string_view fieldList)
{
    if (lookAtFile_) {
        lookAtFile_ = false;
        forgetChangedFiles();
    }
    TableState& state = *tables_[slot(table)];
    const TableState::Request* request = state.held ? state.knownRequest(keyField, fieldList) : nullptr;
    std::vector<std::string> fields;
    if (!request) // checked before the file is touched, as SqliteCatalogue does
        fields = requestedFields(tableInfo(table), keyField, fieldList);
    try {
        hold(table);
        if (!request) {
            auto columnOf = columnsOf(state.held->columns, fields, state.held->where);
            state.request = TableState::Request{std::string(keyField), std::string(fieldList),
                                                std::move(fields), std::move(columnOf)};
            request = &*state.request;
        }
        const StoredRow* row = state.row(table, key);
        if (!row) {
            state.open = true;
            return std::nullopt;
        }
        auto values = valuesOf(*row, request->columnOf, request->fields, key, state.held->where);
        state.open = false;
        return values;
    } catch (const PlatformError&) {
        state.open = false;
        // A connection that failed a read is opened afresh, as SqliteCatalogue does; the table of a
        // file is then read anew, the copy of a snapshot stays.
        if (state.held && state.held->textKeys) {
            if (snapshot_)
                state.fileBacked.reset();
            else
                state.forget();
        }
        throw;
    }
}
