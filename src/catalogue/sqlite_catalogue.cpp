#include "catalogue/sqlite_catalogue.h"

#include <cstdlib>
#include <filesystem>

#include "base/platform_error.h"
#include "catalogue/sqlite_table.h"

CatalogueAliases aliasesAt(const std::string& file)
{
    CatalogueAliases aliases;
    for (const TableLayout& layout : catalogueTables)
        aliases.emplace(layout.alias, file);
    return aliases;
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
    const std::vector<std::string> fields = requestedFields(info, keyField, fieldList);

    auto open = open_.find(table);
    if (open == open_.end()) // opening an open table does nothing
        open = open_.emplace(table, reopen(table, aliasedFile(aliases_, info))).first;

    try {
        SqliteTable& opened = *open->second;
        const auto columnOf = columnsOf(opened.columns(), fields, opened.where());
        const auto row = opened.row(key);
        if (!row) // left open after a miss
            return std::nullopt;
        auto values = valuesOf(*row, columnOf, fields, key, opened.where());
        closed_[table] = std::move(open->second); // closed after a found row
        open_.erase(open);
        return values;
    } catch (const PlatformError&) {
        open_.erase(open); // a failed lookup leaves the table closed: the next one starts afresh
        throw;
    }
}

std::unique_ptr<SqliteTable> SqliteCatalogue::reopen(CatalogueTable table, const std::string& file)
{
    // Opening a file costs far more than a lookup. A connection serves again while the file is the
    // same file, unchanged: the table's own, kept after a found row, or that of another table.
    const std::optional<FileIdentity> now = identityOf(file);
    const auto current = [&](const SqliteTable& connection) {
        return connection.file() == file && connection.identity() && connection.identity() == now;
    };
    const auto kept = closed_.find(table);
    if (kept != closed_.end()) {
        std::unique_ptr<SqliteTable> connection = std::move(kept->second);
        closed_.erase(kept);
        if (current(*connection))
            return connection;
    }
    for (const auto* tables : {&open_, &closed_})
        for (const auto& [other, connection] : *tables)
            if (connection && current(*connection))
                return std::make_unique<SqliteTable>(tableInfo(table), *connection);
    return std::make_unique<SqliteTable>(tableInfo(table), file);
}
