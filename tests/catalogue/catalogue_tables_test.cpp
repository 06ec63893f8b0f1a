// The one table of the catalogue's tables against what follows from it: the bundled file that the build
// makes from catalogues.sql, the aliases a store is configured with, and the tables the stores read.
#include <gtest/gtest.h>
#include <set>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "catalogue/memory_catalogue.h"
#include "catalogue/sqlite_catalogue.h"

namespace {

// The rows of a query on the bundled file, read past the catalogue stores; each row's columns joined
// by ";".
std::vector<std::string> queryBundled(const std::string& sql, const char* parameter = nullptr)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(PSU_TEST_CATALOGUE, &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    if (parameter)
        sqlite3_bind_text(statement, 1, parameter, -1, SQLITE_STATIC);
    std::vector<std::string> rows;
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

TEST(CatalogueTables, TheBundledFileHoldsEachTableWithItsKeyAndFieldsAndNoOther)
{
    std::set<std::string> names;
    for (const TableLayout& layout : catalogueTables) {
        SCOPED_TRACE(layout.name);
        names.insert(layout.name);
        std::vector<std::string> columns{layout.keyField};
        for (const CatalogueField& field : layout.fields)
            columns.emplace_back(field.name);
        EXPECT_EQ(queryBundled("SELECT name FROM pragma_table_info(?1)", layout.name), columns);
    }
    const std::vector<std::string> stored =
        queryBundled("SELECT name FROM sqlite_schema WHERE type = 'table'");
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()), names);
}

TEST(CatalogueTables, AStoreIsConfiguredWithTheAliasOfEachTableAndReadsEachTable)
{
    CatalogueAliases expected;
    for (const TableLayout& layout : catalogueTables)
        expected.emplace(layout.alias, PSU_TEST_CATALOGUE);
    EXPECT_EQ(aliasesAt(PSU_TEST_CATALOGUE), expected);

    const MemoryCatalogue store(MemoryCatalogue::readAll(aliasesAt(PSU_TEST_CATALOGUE)));
    for (const TableLayout& layout : catalogueTables)
        EXPECT_TRUE(store.holds(layout.table)) << layout.name;
}

TEST(CatalogueTables, ALookupOfATypedRowAsksForEveryFieldOfItsTable)
{
    // As the catalogues hold them: a tape core has no field "12".
    EXPECT_EQ(std::string(allFields(coreTable(CoreKind::plate))), "1;2;3;4;5;6;7;8;9;10;11;12");
    EXPECT_EQ(std::string(allFields(coreTable(CoreKind::tape))), "1;2;3;4;5;6;7;8;9;10;11");
    EXPECT_EQ(std::string(allFields(CatalogueTable::wires)), "11;22;33");
}

} // namespace
