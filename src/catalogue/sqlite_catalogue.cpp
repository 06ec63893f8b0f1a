#include "catalogue/sqlite_catalogue.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sqlite3.h>
#include <vector>

#include "calc/errors.h"

namespace {

constexpr const char* environmentVariable = "PSU_CATALOGUE_DATABASE";
constexpr const char* bundledFileName = "catalogues.db";
constexpr int busyTimeoutMs = 2000;

struct TableInfo {
    const char* alias;
    const char* name;
    const char* keyField;
    std::vector<std::string> fields; // the only field names a lookup may ask for
};

std::vector<std::string> numberedFields(int last)
{
    std::vector<std::string> fields;
    for (int i = 1; i <= last; ++i)
        fields.push_back(std::to_string(i));
    return fields;
}

const TableInfo& tableInfo(CatalogueTable table)
{
    static const TableInfo plate{"STANDARD1", "magprovod.DB", "SstSok", numberedFields(12)};
    static const TableInfo wire{"STANDARD3", "namotochnij provod PEL.DB", "Rassech", {"11", "22", "33"}};
    static const TableInfo tape{"STANDARD4", "magnitoPL.db", "SstSok", numberedFields(11)};
    switch (table) {
    case CatalogueTable::Table1:
        return plate;
    case CatalogueTable::Table2:
        return wire;
    case CatalogueTable::Table3:
        break;
    }
    return tape;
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

std::vector<std::string> splitFieldList(std::string_view list)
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

std::string keyText(double key)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, key).ptr;
    return std::string(buffer, end);
}

} // namespace

CatalogueAliases aliasesAt(const std::string& file)
{
    return {{"STANDARD1", file}, {"STANDARD3", file}, {"STANDARD4", file}};
}

CatalogueAliases configuredAliases(const std::string& executableDir)
{
    if (const char* file = std::getenv(environmentVariable); file && *file)
        return aliasesAt(file);
    const std::filesystem::path dir(executableDir);
    const std::filesystem::path beside = dir / bundledFileName;
    const std::filesystem::path installed = dir / ".." / "share" / "psu-designer" / bundledFileName;
    std::error_code error;
    if (!std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error))
        return aliasesAt(installed.lexically_normal().string());
    return aliasesAt(beside.string());
}

struct SqliteCatalogue::OpenTable {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::vector<std::string> columns; // the result columns of `statement`, in order
    std::string file;

    ~OpenTable()
    {
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
};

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
    const std::string tableName = std::string("table \"") + info.name + "\" (alias " + info.alias;

    if (keyField != info.keyField)
        throw PlatformError(tableName + "): the key field is " + info.keyField + ", not " +
                            std::string(keyField));
    const std::vector<std::string> requested = splitFieldList(fieldList);
    for (const auto& field : requested)
        if (std::find(info.fields.begin(), info.fields.end(), field) == info.fields.end())
            throw PlatformError(tableName + "): unknown field '" + field + "'");

    auto& open = open_[table];
    if (!open) {
        const auto alias = aliases_.find(info.alias);
        if (alias == aliases_.end() || alias->second.empty()) {
            open_.erase(table);
            throw PlatformError(std::string("Cannot open ") + tableName + "): the alias is not configured");
        }
        auto opening = std::make_unique<OpenTable>();
        opening->file = alias->second;
        const std::string where = tableName + ", file " + opening->file + ")";
        const auto fail = [&](const std::string& what) {
            const std::string reason = opening->db ? sqlite3_errmsg(opening->db) : "out of memory";
            open_.erase(table);
            throw PlatformError("Cannot open " + where + ": " + what + reason);
        };
        if (sqlite3_open_v2(opening->file.c_str(), &opening->db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            fail("");
        sqlite3_busy_timeout(opening->db, busyTimeoutMs);

        // Which of the table's fields the file holds.
        sqlite3_stmt* columns = nullptr;
        const std::string pragma = "PRAGMA table_info(" + quoted(info.name) + ")";
        if (sqlite3_prepare_v2(opening->db, pragma.c_str(), -1, &columns, nullptr) != SQLITE_OK)
            fail("");
        std::set<std::string> present;
        int rc;
        while ((rc = sqlite3_step(columns)) == SQLITE_ROW)
            present.insert(reinterpret_cast<const char*>(sqlite3_column_text(columns, 1)));
        sqlite3_finalize(columns);
        if (rc != SQLITE_DONE)
            fail("");
        if (present.empty()) {
            open_.erase(table);
            throw PlatformError("Cannot open " + where + ": the table does not exist");
        }
        if (!present.contains(info.keyField)) {
            open_.erase(table);
            throw PlatformError("Cannot open " + where + ": the key field " + info.keyField + " is missing");
        }

        std::string sql = "SELECT ";
        for (const auto& field : info.fields) {
            if (!present.contains(field))
                continue;
            sql += (opening->columns.empty() ? "" : ", ") + quoted(field);
            opening->columns.push_back(field);
        }
        if (opening->columns.empty())
            sql += "1";
        sql += " FROM " + quoted(info.name) + " WHERE " + quoted(info.keyField) + " = ?1";
        if (sqlite3_prepare_v2(opening->db, sql.c_str(), -1, &opening->statement, nullptr) != SQLITE_OK)
            fail("");
        open = std::move(opening);
    }

    const std::string where = tableName + ", file " + open->file + ")";
    std::vector<int> columnOf;
    for (const auto& field : requested) {
        const auto it = std::find(open->columns.begin(), open->columns.end(), field);
        if (it == open->columns.end())
            throw PlatformError("Field '" + field + "' not found in " + where);
        columnOf.push_back(static_cast<int>(it - open->columns.begin()));
    }

    sqlite3_stmt* statement = open->statement;
    sqlite3_reset(statement);
    sqlite3_bind_double(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(statement);
        return std::nullopt; // the table stays open
    }
    if (rc != SQLITE_ROW) {
        const std::string reason = sqlite3_errmsg(open->db);
        open_.erase(table);
        throw PlatformError("Cannot read " + where + ": " + reason);
    }

    std::vector<CatalogueValue> values;
    for (std::size_t i = 0; i < requested.size(); ++i) {
        const int column = columnOf[i];
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            values.emplace_back(sqlite3_column_double(statement, column));
            break;
        case SQLITE_TEXT:
            values.emplace_back(
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
            break;
        default: {
            open_.erase(table);
            throw PlatformError("Field '" + requested[i] + "' of the row " + keyText(key) + " in " + where +
                                " has no value");
        }
        }
    }
    open_.erase(table); // closed after a found row
    return values;
}
