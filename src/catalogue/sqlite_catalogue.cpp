#include "catalogue/sqlite_catalogue.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <vector>

#include "base/platform_error.h"

namespace {

// A file locked by a writer is waited for this long, then reported: a lookup never hangs.
constexpr int busyTimeoutMs = 500;

struct TableInfo {
    const char* alias;
    const char* name;
    const char* keyField;
    std::vector<std::string> fields; // the only field names a lookup may ask for
};

std::vector<std::string> splitFields(std::string_view list)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const auto end = list.find(';', start);
        fields.emplace_back(
            list.substr(start, end == std::string_view::npos ? list.size() - start : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

TableInfo infoOf(CatalogueTable table)
{
    const TableLayout& layout = tableLayout(table);
    return {layout.alias, layout.name, layout.keyField, splitFields(layout.fields)};
}

const TableInfo& tableInfo(CatalogueTable table)
{
    static const TableInfo infos[] = {infoOf(CatalogueTable::Table1), infoOf(CatalogueTable::Table2),
                                      infoOf(CatalogueTable::Table3)};
    return infos[static_cast<std::size_t>(table)];
}

std::string tableName(const TableInfo& info)
{
    return std::string("table \"") + info.name + "\"";
}

// How messages name a table: table "magprovod.DB" (alias STANDARD1, file /path/catalogues.db)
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

// The fields of a list such as "1;2;3", each one of the table's own field names.
std::vector<std::string> requestedFields(const TableInfo& info, std::string_view list)
{
    std::vector<std::string> fields = splitFields(list);
    for (const std::string& field : fields)
        if (std::find(info.fields.begin(), info.fields.end(), field) == info.fields.end())
            throw PlatformError("Field '" + field + "' is not a field of " + tableName(info) + " (alias " +
                                info.alias + ")");
    return fields;
}

std::string keyText(double key)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, key).ptr;
    return std::string(buffer, end);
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

// What tells one state of a file from another: a file replaced or written since is opened anew.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

// SQLite reads a name that begins with "file:" as a URI, which may name another file or change how it
// is opened; a catalogue name is always a file name, so such a relative name is made "./file:...".
std::string plainFileName(const std::string& file)
{
    return file.starts_with("file:") ? "./" + file : file;
}

std::optional<FileIdentity> identityOf(const std::string& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

} // namespace

// One open table: its own read-only connection and its one prepared statement.
struct SqliteCatalogue::OpenTable {
    std::string file;
    std::optional<FileIdentity> identity; // of the file when it was opened
    Database db;
    Statement select;                 // every field the table holds, of the row with the bound key
    std::vector<std::string> columns; // the result columns of `select`, in order
    std::string where;                // describe(), for messages

    OpenTable(const TableInfo& info, const std::string& file);
    std::optional<std::vector<CatalogueValue>> find(double key, const std::vector<std::string>& fields);

private:
    [[noreturn]] void failOpening(const std::string& reason) const
    {
        throw PlatformError("Cannot open " + where + ": " + reason);
    }
    std::set<std::string> columnNames(const char* table) const;
};

SqliteCatalogue::OpenTable::OpenTable(const TableInfo& info, const std::string& file)
    : file(file), identity(identityOf(file)), where(describe(info, file))
{
    // Opening a FIFO would wait for a writer, and a device is no catalogue: only a regular file is
    // opened (a link to one is followed).
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        failOpening(std::string("no such file"));
    if (!S_ISREG(status.st_mode))
        failOpening(std::string("not a regular file"));
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(plainFileName(file).c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    db.reset(handle);
    if (rc != SQLITE_OK)
        failOpening(errorOf(handle));
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);
    // A quoted name that names no column is an error, never the text of the name.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);

    // A complete table compiles at once. Only when a table or field is missing (SQLITE_ERROR) are its
    // columns looked at, to say what is missing; any other failure (not a database, locked) says so.
    select = prepare(db.get(), selectText(info, info.fields));
    if (select) {
        columns = info.fields;
        return;
    }
    if (sqlite3_errcode(db.get()) != SQLITE_ERROR)
        failOpening(errorOf(db.get()));

    const std::set<std::string> present = columnNames(info.name);
    if (present.empty())
        failOpening("no such table");
    if (!present.contains(info.keyField))
        failOpening(std::string("no key field '") + info.keyField + "'");
    for (const auto& field : info.fields)
        if (present.contains(field))
            columns.push_back(field);
    select = prepare(db.get(), selectText(info, columns));
    if (!select)
        failOpening(errorOf(db.get()));
}

std::set<std::string> SqliteCatalogue::OpenTable::columnNames(const char* table) const
{
    Statement statement = prepare(db.get(), "SELECT name FROM pragma_table_info(?1)");
    if (!statement)
        failOpening(errorOf(db.get()));
    sqlite3_bind_text(statement.get(), 1, table, -1, SQLITE_STATIC);
    std::set<std::string> names;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        if (const unsigned char* name = sqlite3_column_text(statement.get(), 0))
            names.emplace(reinterpret_cast<const char*>(name));
    if (rc != SQLITE_DONE)
        failOpening(errorOf(db.get()));
    return names;
}

std::optional<std::vector<CatalogueValue>>
SqliteCatalogue::OpenTable::find(double key, const std::vector<std::string>& fields)
{
    std::vector<int> columnOf;
    for (const auto& field : fields) {
        const auto it = std::find(columns.begin(), columns.end(), field);
        if (it == columns.end())
            throw PlatformError("Field '" + field + "' not found in " + where);
        columnOf.push_back(static_cast<int>(it - columns.begin()));
    }

    sqlite3_stmt* statement = select.get();
    sqlite3_reset(statement);
    sqlite3_bind_double(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(statement);
        return std::nullopt;
    }
    if (rc != SQLITE_ROW)
        throw PlatformError("Cannot read " + where + ": " + errorOf(db.get()));

    std::vector<CatalogueValue> values;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int column = columnOf[i];
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            values.emplace_back(sqlite3_column_double(statement, column));
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            if (!text)
                throw PlatformError("Cannot read " + where + ": " + errorOf(db.get()));
            values.emplace_back(
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
            break;
        }
        case SQLITE_BLOB:
            throw PlatformError("Field '" + fields[i] + "' of the row " + keyText(key) + " in " + where +
                                " holds binary data, not a value");
        default:
            throw PlatformError("Field '" + fields[i] + "' of the row " + keyText(key) + " in " + where +
                                " has no value");
        }
    }
    sqlite3_reset(statement);
    return values;
}

CatalogueAliases aliasesAt(const std::string& file)
{
    return {{"STANDARD1", file}, {"STANDARD3", file}, {"STANDARD4", file}};
}

std::string userCatalogueFile()
{
    // A relative XDG_DATA_HOME is not valid and is ignored, as the base directory rules ask.
    std::filesystem::path dataHome;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        dataHome = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        dataHome = std::filesystem::path(home) / ".local" / "share";
    else
        return {};
    return (dataHome / "psu-designer" / bundledCatalogueName).string();
}

CatalogueAliases configuredAliases(const std::string& executableDir)
{
    if (const char* file = std::getenv(catalogueDatabaseVariable); file && *file)
        return aliasesAt(file);
    std::error_code error;
    if (const std::string user = userCatalogueFile(); !user.empty() && std::filesystem::exists(user, error))
        return aliasesAt(user);
    const std::filesystem::path dir(executableDir);
    const std::filesystem::path beside = dir / bundledCatalogueName;
    const std::filesystem::path installed = dir / installedCatalogueFolder / bundledCatalogueName;
    if (!std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error))
        return aliasesAt(installed.lexically_normal().string());
    return aliasesAt(beside.string());
}

SqliteCatalogue::SqliteCatalogue(CatalogueAliases aliases) : aliases_(std::move(aliases)) {}

SqliteCatalogue::~SqliteCatalogue() = default;

bool SqliteCatalogue::isOpen(CatalogueTable table) const
{
    return open_.contains(table);
}

std::optional<std::vector<CatalogueValue>> SqliteCatalogue::lookup(CatalogueTable table,
                                                                   std::string_view keyField, double key,
                                                                   std::string_view fieldList)
{
    const TableInfo& info = tableInfo(table);
    if (keyField != info.keyField)
        throw PlatformError("The key field of " + tableName(info) + " (alias " + info.alias + ") is '" +
                            info.keyField + "', not '" + std::string(keyField) + "'");
    const std::vector<std::string> fields = requestedFields(info, fieldList);

    auto open = open_.find(table);
    if (open == open_.end()) { // opening an open table does nothing
        const auto alias = aliases_.find(info.alias);
        if (alias == aliases_.end() || alias->second.empty())
            throw PlatformError("Cannot open " + tableName(info) + ": the alias " + info.alias +
                                " is not configured");
        open = open_.emplace(table, reopen(table, alias->second)).first;
    }

    try {
        auto values = open->second->find(key, fields);
        if (values) { // closed after a found row; left open after a miss
            closed_[table] = std::move(open->second);
            open_.erase(open);
        }
        return values;
    } catch (const PlatformError&) {
        open_.erase(open); // a failed lookup leaves the table closed: the next one starts afresh
        throw;
    }
}

std::unique_ptr<SqliteCatalogue::OpenTable> SqliteCatalogue::reopen(CatalogueTable table,
                                                                    const std::string& file)
{
    // Opening a file costs far more than a lookup. A table closed after a found row keeps its
    // connection, which serves again while the file is the same file, unchanged.
    const auto kept = closed_.find(table);
    if (kept != closed_.end()) {
        std::unique_ptr<OpenTable> connection = std::move(kept->second);
        closed_.erase(kept);
        if (connection->file == file && connection->identity && connection->identity == identityOf(file))
            return connection;
    }
    return std::make_unique<OpenTable>(tableInfo(table), file);
}
