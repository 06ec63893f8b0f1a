/*
 * Builds the list of failing lookups that parameterized store tests run through. Each case pairs a
 * recipe, which prepares catalogues.db in the folder it is given, with one lookup and the texts
 * that the error must contain. A recipe touches the disk only when a test calls it, and returns
 * the aliases from which the test then makes its stores.
 */
#include "catalogue_fixtures.h"

#include <stdexcept>
#include <sys/stat.h>

#include "temporary_database.h"

namespace {

// Has the signature of FailureCase::prepare, so FieldWithoutValue passes it as it is: the row it
// looks up, 5.2, holds NULL in "12". AliasNotConfigured calls it and then changes the returned
// map.
CatalogueAliases smallCatalogueIn(const std::filesystem::path& folder)
{
    writeDatabase(folder / "catalogues.db", smallCatalogue);
    return aliasesAt((folder / "catalogues.db").string());
}

} // namespace

const std::vector<FailureCase>& catalogueFailures()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid and later calls get the same cases.
    static const std::vector<FailureCase> cases{
        {"MissingFile",
         [](const auto& folder) { return aliasesAt((folder / "catalogues.db").string()); },
         CatalogueTable::plateCores,
         "SstSok",
         4.3,
         plateFields,
         {"\"magprovod.DB\"", "STANDARD1", "FILE"}},
        {"NotADatabase",
         [](const auto& folder) {
             // The text matters: SQLite takes an empty file for an empty database, which would
             // fail by its missing table instead.
             writeText(folder / "catalogues.db", "-- catalogues.sql, not the database built from it\n");
             return aliasesAt((folder / "catalogues.db").string());
         },
         CatalogueTable::wires,
         "Rassech",
         0.0227,
         "11;22;33",
         {"\"namotochnij provod PEL.DB\"", "STANDARD3", "FILE", "not a database"}},
        {"MissingTable",
         [](const auto& folder) {
             // A valid database with another table, so the file opens and only the lookup's own
             // table is absent.
             writeDatabase(folder / "catalogues.db",
                           R"(CREATE TABLE "magprovod.DB" ("SstSok" REAL PRIMARY KEY);)");
             return aliasesAt((folder / "catalogues.db").string());
         },
         CatalogueTable::tapeCores,
         "SstSok",
         2.5,
         "1;2;3;4;5;6;7;8;9;10;11",
         {"\"magnitoPL.db\"", "STANDARD4", "FILE", "no such table"}},
        {"MissingKeyField",
         [](const auto& folder) {
             // The three fields exist and only the key field is wrong. Depending on its build,
             // SQLite may read a double-quoted name that matches no column as a string, so a query
             // quoting the key that way could report no row instead of failing.
             writeDatabase(
                 folder / "catalogues.db",
                 R"(CREATE TABLE "namotochnij provod PEL.DB" ("Key" REAL, "11" REAL, "22" REAL, "33" REAL);)");
             return aliasesAt((folder / "catalogues.db").string());
         },
         CatalogueTable::wires,
         "Rassech",
         0.0227,
         "11;22;33",
         {"STANDARD3", "FILE", "'Rassech'"}},
        {"MissingField",
         [](const auto& folder) {
             // The row 4.3 is there with "1" to "11", so the key is found and only "12", the last
             // of plateFields, is missing.
             writeDatabase(folder / "catalogues.db",
                           R"(CREATE TABLE "magprovod.DB" ("SstSok" REAL PRIMARY KEY,
             "1" TEXT, "2" REAL, "3" REAL, "4" REAL, "5" REAL, "6" REAL, "7" REAL, "8" REAL, "9" REAL,
             "10" REAL, "11" REAL);
             INSERT INTO "magprovod.DB" VALUES (4.3, 'Ш12x10', 12, 30, 12, 48, 42, 10, 1.2, 3.6, 10.8, 93.2);)");
             return aliasesAt((folder / "catalogues.db").string());
         },
         CatalogueTable::plateCores,
         "SstSok",
         4.3,
         plateFields,
         {"'12'", "\"magprovod.DB\"", "STANDARD1", "FILE"}},
        // Every field a lookup names is checked, also when no row has the key.
        {"MissingFieldWithoutARow",
         [](const auto& folder) {
             writeDatabase(folder / "catalogues.db",
                           R"(CREATE TABLE "magprovod.DB" ("SstSok" REAL PRIMARY KEY,
             "1" TEXT, "2" REAL, "3" REAL, "4" REAL, "5" REAL, "6" REAL, "7" REAL, "8" REAL, "9" REAL,
             "10" REAL, "11" REAL);)");
             return aliasesAt((folder / "catalogues.db").string());
         },
         CatalogueTable::plateCores,
         "SstSok",
         99,
         plateFields,
         {"'12'", "\"magprovod.DB\"", "STANDARD1", "FILE"}},
        {"FieldWithoutValue",
         smallCatalogueIn,
         CatalogueTable::plateCores,
         "SstSok",
         5.2,
         plateFields,
         {"'12'", "5.2", "\"magprovod.DB\"", "FILE", "no value"}},
        // Neither waits for a writer or reads a device: both fail at once.
        {"Fifo",
         [](const auto& folder) {
             // Without the throw, a failed mkfifo would leave no file and the case would turn into
             // MissingFile.
             if (::mkfifo((folder / "catalogues.db").c_str(), 0600) != 0)
                 throw std::runtime_error("mkfifo failed");
             return aliasesAt((folder / "catalogues.db").string());
         },
         CatalogueTable::plateCores,
         "SstSok",
         4.3,
         plateFields,
         {"\"magprovod.DB\"", "STANDARD1", "FILE", "not a regular file"}},
        {"Folder",
         [](const auto& folder) {
             // Throws by itself when the folder cannot be made, so it needs no check like the one
             // for mkfifo.
             std::filesystem::create_directory(folder / "catalogues.db");
             return aliasesAt((folder / "catalogues.db").string());
         },
         CatalogueTable::wires,
         "Rassech",
         0.0227,
         "11;22;33",
         {"STANDARD3", "FILE", "not a regular file"}},
        {"AliasNotConfigured",
         [](const auto& folder) {
             auto aliases = smallCatalogueIn(folder);
             // The file is intact and holds the wire 0.0227, so the missing alias is the only
             // cause. Without it there is no path to report, hence no "FILE" among the named
             // texts.
             aliases.erase("STANDARD3");
             return aliases;
         },
         CatalogueTable::wires,
         "Rassech",
         0.0227,
         "11;22;33",
         {"\"namotochnij provod PEL.DB\"", "STANDARD3", "not configured"}},
    };
    return cases;
}
