#include "catalogue/sqlite_table.h"

#include <algorithm>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>

#include "base/platform_error.h"
#include "base/shortest_number.h"
#include "base/text_split.h"

namespace {

// A file locked by a writer is waited for this long, then reported: a lookup never hangs.
constexpr int busyTimeoutMs = 500;

std::vector<std::string> splitFields(std::string_view list)
{
    const std::vector<std::string_view> fields = splitAt(list, ';');
    return {fields.begin(), fields.end()};
}

TableInfo infoOf(const TableLayout& layout)
{
    TableInfo info{layout.alias, layout.name, layout.keyField, {}};
    for (const CatalogueField& field : layout.fields)
        info.fields.emplace_back(field.name);
    return info;
}

std::string tableName(const TableInfo& info)
{
    return std::string("table \"") + info.name + "\"";
}

std::string describe(const TableInfo& info, const std::string& file)
{
    return tableName(info) + " (alias " + info.alias + ", file " + file + ")";
}

std::string quoted(const std::string& identifier)
{
    std::string text = "\"";
    for (char ch : identifier) {
        if (ch == '"')
            text += '"';
        text += ch;
    }
    return text + "\"";
}

std::string keyText(double key)
{
    return shortestNumber(key);
}

std::string errorOf(sqlite3* db)
{
    return db ? sqlite3_errmsg(db) : "out of memory";
}

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
// The tables of one file may share it; the last one closes it, after its statements are finalized.
using SharedDatabase = std::shared_ptr<sqlite3>;

// The table's one statement: the given fields of the row whose key equals ?1. The names come from
// the fixed set of the table, never from a caller's text.
std::string selectText(const TableInfo& info, const std::vector<std::string>& fields)
{
    std::string sql = "SELECT ";
    for (const auto& field : fields)
        sql += (&field == &fields.front() ? "" : ", ") + quoted(field);
    if (fields.empty())
        sql += "NULL";
    return sql + " FROM " + quoted(info.name) + " WHERE " + quoted(info.keyField) + " = ?1";
}

// Empty when the text does not compile; sqlite3_errmsg says why.
Statement prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    return Statement(statement);
}

// SQLite reads a name that begins with "file:" as a URI, which may name another file or change how it
// is opened; a catalogue name is always a file name, so such a relative name is made "./file:...".
std::string plainFileName(const std::string& file)
{
    return file.starts_with("file:") ? "./" + file : file;
}

} // namespace

const TableInfo& tableInfo(CatalogueTable table)
{
    static const auto infos = [] {
        std::vector<TableInfo> infos;
        for (const TableLayout& layout : catalogueTables)
            infos.push_back(infoOf(layout));
        return infos;
    }();
    return infos[static_cast<std::size_t>(table)];
}

std::vector<std::string> requestedFields(const TableInfo& info, std::string_view keyField,
                                         std::string_view fieldList)
{
    if (keyField != info.keyField)
        throw PlatformError("The key field of " + tableName(info) + " (alias " + info.alias + ") is '" +
                            info.keyField + "', not '" + std::string(keyField) + "'");
    std::vector<std::string> fields = splitFields(fieldList);
    for (const std::string& field : fields)
        if (std::find(info.fields.begin(), info.fields.end(), field) == info.fields.end())
            throw PlatformError("Field '" + field + "' is not a field of " + tableName(info) + " (alias " +
                                info.alias + ")");
    return fields;
}

const std::string& aliasedFile(const CatalogueAliases& aliases, const TableInfo& info)
{
    const auto alias = aliases.find(info.alias);
    if (alias == aliases.end() || alias->second.empty())
        throw PlatformError("Cannot open " + tableName(info) + ": the alias " + info.alias +
                            " is not configured");
    return alias->second;
}

std::optional<FileIdentity> identityOf(const std::string& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
                        status.st_mtim.tv_nsec};
}

std::vector<std::size_t> columnsOf(const std::vector<std::string>& columns,
                                   const std::vector<std::string>& fields, const std::string& where)
{
    std::vector<std::size_t> columnOf;
    columnOf.reserve(fields.size());
    for (const auto& field : fields) {
        const auto it = std::find(columns.begin(), columns.end(), field);
        if (it == columns.end())
            throw PlatformError("Field '" + field + "' not found in " + where);
        columnOf.push_back(static_cast<std::size_t>(it - columns.begin()));
    }
    return columnOf;
}

std::vector<CatalogueValue> valuesOf(const StoredRow& row, const std::vector<std::size_t>& columnOf,
                                     const std::vector<std::string>& fields, double key,
                                     const std::string& where)
{
    std::vector<CatalogueValue> values;
    values.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const StoredValue& stored = row[columnOf[i]];
        switch (stored.kind) {
        case StoredValue::number:
            values.emplace_back(stored.value);
            break;
        case StoredValue::text:
            values.emplace_back(stored.characters);
            break;
        case StoredValue::blob:
            throw PlatformError("Field '" + fields[i] + "' of the row " + keyText(key) + " in " + where +
                                " holds binary data, not a value");
        case StoredValue::null:
            throw PlatformError("Field '" + fields[i] + "' of the row " + keyText(key) + " in " + where +
                                " has no value");
        }
    }
    return values;
}

struct SqliteTable::Handles {
    SharedDatabase db; // before the statements, which are finalized first
    Statement select;  // every present column of the row with the bound key
    Statement keys;    // the key column of every row, made when first needed
};

SqliteTable::SqliteTable(const TableInfo& info, const std::string& file)
    : file_(file), identity_(identityOf(file)), where_(describe(info, file)),
      keyQuery_("SELECT " + quoted(info.keyField) + " FROM " + quoted(info.name)),
      handles_(std::make_unique<Handles>())
{
    // Opening a FIFO would wait for a writer, and a device is no catalogue: only a regular file is
    // opened (a link to one is followed).
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        fail("open", "no such file");
    if (!S_ISREG(status.st_mode))
        fail("open", "not a regular file");
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(plainFileName(file).c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    sqlite3* const db = handle;
    handles_->db.reset(handle, CloseDatabase());
    if (rc != SQLITE_OK)
        fail("open", errorOf(db));
    checkTable(info);
}

SqliteTable::SqliteTable(const TableInfo& info, const SqliteTable& other)
    : file_(other.file_), identity_(other.identity_), where_(describe(info, file_)),
      keyQuery_("SELECT " + quoted(info.keyField) + " FROM " + quoted(info.name)), image_(other.image_),
      handles_(std::make_unique<Handles>())
{
    handles_->db = other.handles_->db;
    checkTable(info);
}

SqliteTable::SqliteTable(const TableInfo& info, const std::string& file,
                         std::shared_ptr<const DatabaseImage> image)
    : file_(file), where_(describe(info, file)),
      keyQuery_("SELECT " + quoted(info.keyField) + " FROM " + quoted(info.name)), image_(std::move(image)),
      handles_(std::make_unique<Handles>())
{
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    handles_->db.reset(handle, CloseDatabase());
    if (rc != SQLITE_OK)
        fail("open", errorOf(handle));
    // Read only and never freed by SQLite: the image is shared, and outlives the connection.
    const auto size = static_cast<sqlite3_int64>(image_->size_);
    if (sqlite3_deserialize(handle, "main", image_->bytes_, size, size, SQLITE_DESERIALIZE_READONLY) !=
        SQLITE_OK)
        fail("open", errorOf(handle));
    checkTable(info);
}

void SqliteTable::checkTable(const TableInfo& info)
{
    sqlite3* const db = handles_->db.get();
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // A quoted name that names no column is an error, never the text of the name.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);

    // A complete table compiles at once. Only when a table or field is missing (SQLITE_ERROR) are its
    // columns looked at, to say what is missing; any other failure (not a database, locked) says so.
    handles_->select = prepare(db, selectText(info, info.fields));
    if (handles_->select) {
        columns_ = info.fields;
        return;
    }
    if (sqlite3_errcode(db) != SQLITE_ERROR)
        fail("open", errorOf(db));

    Statement names = prepare(db, "SELECT name FROM pragma_table_info(?1)");
    if (!names)
        fail("open", errorOf(db));
    sqlite3_bind_text(names.get(), 1, info.name, -1, SQLITE_STATIC);
    std::set<std::string> present;
    int step;
    while ((step = sqlite3_step(names.get())) == SQLITE_ROW)
        if (const unsigned char* name = sqlite3_column_text(names.get(), 0))
            present.emplace(reinterpret_cast<const char*>(name));
    if (step != SQLITE_DONE)
        fail("open", errorOf(db));
    if (present.empty())
        fail("open", "no such table");
    if (!present.contains(info.keyField))
        fail("open", std::string("no key field '") + info.keyField + "'");
    for (const auto& field : info.fields)
        if (present.contains(field))
            columns_.push_back(field);
    handles_->select = prepare(db, selectText(info, columns_));
    if (!handles_->select)
        fail("open", errorOf(db));
}

SqliteTable::~SqliteTable() = default;

DatabaseImage::~DatabaseImage()
{
    sqlite3_free(bytes_);
}

std::shared_ptr<const DatabaseImage> DatabaseImage::copyOf(std::string_view bytes)
{
    // SQLite's own allocation, as sqlite3_serialize gives it, so that the destructor frees either.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(std::max<std::size_t>(1, bytes.size())));
    if (!copy)
        throw PlatformError("Out of memory.");
    std::copy(bytes.begin(), bytes.end(), copy);
    return std::shared_ptr<const DatabaseImage>(new DatabaseImage(copy, bytes.size()));
}

std::shared_ptr<const DatabaseImage> SqliteTable::image()
{
    // The copy goes into a private in-memory database of SQLite's memdb kind, whose pages
    // sqlite3_serialize hands out; those of a file only through a module that SQLite may be built
    // without.
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2("file:catalogue-image?vfs=memdb", &handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    const Database copy(handle);
    if (rc != SQLITE_OK)
        fail("read", errorOf(handle));
    sqlite3_backup* backup = sqlite3_backup_init(handle, "main", handles_->db.get(), "main");
    if (!backup)
        fail("read", errorOf(handle));
    const int step = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE)
        fail("read", sqlite3_errstr(step));
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(handle, "main", &size, 0);
    if (!bytes)
        fail("read", "out of memory");
    return std::shared_ptr<const DatabaseImage>(new DatabaseImage(bytes, static_cast<std::size_t>(size)));
}

void SqliteTable::fail(const std::string& what, const std::string& reason) const
{
    throw PlatformError((what == "open" ? "Cannot open " : "Cannot read ") + where_ + ": " + reason);
}

std::optional<StoredRow> SqliteTable::row(double key)
{
    sqlite3_stmt* statement = handles_->select.get();
    sqlite3_reset(statement);
    sqlite3_bind_double(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(statement);
        return std::nullopt;
    }
    if (rc != SQLITE_ROW)
        fail("read", errorOf(handles_->db.get()));

    StoredRow row(columns_.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int column = static_cast<int>(i);
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            row[i].kind = StoredValue::number;
            row[i].value = sqlite3_column_double(statement, column);
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            if (!text)
                fail("read", errorOf(handles_->db.get()));
            row[i].kind = StoredValue::text;
            row[i].characters.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
            break;
        }
        case SQLITE_BLOB:
            row[i].kind = StoredValue::blob;
            break;
        default:
            row[i].kind = StoredValue::null;
        }
    }
    sqlite3_reset(statement);
    return row;
}

std::optional<std::vector<double>> SqliteTable::numericKeys()
{
    if (!handles_->keys) {
        handles_->keys = prepare(handles_->db.get(), keyQuery_);
        if (!handles_->keys)
            fail("read", errorOf(handles_->db.get()));
    }
    sqlite3_stmt* statement = handles_->keys.get();
    sqlite3_reset(statement);
    std::vector<double> keys;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            keys.push_back(sqlite3_column_double(statement, 0));
            break;
        case SQLITE_TEXT:
            sqlite3_reset(statement);
            return std::nullopt;
        default: // a BLOB or Null key equals no number
            break;
        }
    }
    if (rc != SQLITE_DONE)
        fail("read", errorOf(handles_->db.get()));
    sqlite3_reset(statement);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}
