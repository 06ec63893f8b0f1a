// The component catalogues in one read-only SQLite file, each table under its name and alias of
// catalogueTables (table_catalogue.h). Each alias names the file that holds its table.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "catalogue/table_catalogue.h"

class SqliteTable;

// Alias name -> database file.
using CatalogueAliases = std::map<std::string, std::string>;

// The environment variable that points every alias at another database file.
inline constexpr const char* catalogueDatabaseVariable = "PSU_CATALOGUE_DATABASE";
// The file name of the bundled catalogue database.
inline constexpr const char* bundledCatalogueName = "catalogues.db";

// Every alias points at `file`.
CatalogueAliases aliasesAt(const std::string& file);

// The folder of the installed catalogue, relative to the installed programs' folder (as the install
// layout puts them: "../share/psu-designer" by default).
extern const char* const installedCatalogueFolder;

// The user's own catalogue: psu-designer/catalogues.db in $XDG_DATA_HOME, or in ~/.local/share when
// that is unset, empty or not absolute. Empty when neither variable gives a folder.
std::string userCatalogueFile();

// The database engine's alias configuration, the first of: the file of the environment variable
// PSU_CATALOGUE_DATABASE when it is set; the user's own catalogue when it exists; the bundled
// catalogue beside `executableDir` (the build tree) or in installedCatalogueFolder from it (the
// install tree).
CatalogueAliases configuredAliases(const std::string& executableDir);

// The reference store: every lookup asks the file, as the database engine answers it. The window and
// the sweeps use MemoryCatalogue (memory_catalogue.h), whose answers and errors the tests check
// against this store's; psu-calc's single run, which asks for a few rows, uses this one, as do the
// tests and benchmarks where each lookup must reach the file.
//
// Opens a table on demand, read only; closes it after a found row and leaves it open after a miss.
// The tables of one file, while it is unchanged, read through one connection.
// Every failure is a PlatformError whose text names the table, its alias and the file.
class SqliteCatalogue : public TableCatalogue {
public:
    explicit SqliteCatalogue(CatalogueAliases aliases);
    ~SqliteCatalogue() override;
    SqliteCatalogue(const SqliteCatalogue&) = delete;
    SqliteCatalogue& operator=(const SqliteCatalogue&) = delete;

    std::optional<std::vector<CatalogueValue>> lookup(CatalogueTable table, std::string_view keyField,
                                                      double key, std::string_view fieldList) override;

    // Whether the table is open (between a miss and the next found row).
    bool isOpen(CatalogueTable table) const;

private:
    std::unique_ptr<SqliteTable> reopen(CatalogueTable table, const std::string& file);

    CatalogueAliases aliases_;
    std::map<CatalogueTable, std::unique_ptr<SqliteTable>> open_;
    std::map<CatalogueTable, std::unique_ptr<SqliteTable>> closed_; // kept for the next opening
};
