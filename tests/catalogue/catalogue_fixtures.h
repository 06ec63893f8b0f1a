// The catalogue files that the store tests share: a small catalogue, and files that cannot serve a
// lookup with what the message must name.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/sqlite_catalogue.h"

inline constexpr const char* plateFields = "1;2;3;4;5;6;7;8;9;10;11;12";

// Two plate cores (the second without field "12"), one tape core, one wire.
inline constexpr const char* smallCatalogue = R"(
CREATE TABLE "magprovod.DB" ("SstSok" REAL PRIMARY KEY, "1" TEXT, "2" REAL, "3" REAL, "4" REAL, "5" REAL,
  "6" REAL, "7" REAL, "8" REAL, "9" REAL, "10" REAL, "11" REAL, "12" REAL);
INSERT INTO "magprovod.DB" VALUES (4.3, 'Ш12x10', 12, 30, 12, 48, 42, 10, 1.2, 3.6, 10.8, 93.2, 12.96);
INSERT INTO "magprovod.DB" VALUES (5.2, 'Ш12x12', 12, 30, 12, 48, 42, 12, 1.44, 3.6, 10.8, 111.8, NULL);
CREATE TABLE "magnitoPL.db" ("SstSok" REAL PRIMARY KEY, "1" TEXT, "2" REAL, "3" REAL, "4" REAL, "5" REAL,
  "6" REAL, "7" REAL, "8" REAL, "9" REAL, "10" REAL, "11" REAL);
INSERT INTO "magnitoPL.db" VALUES (2.5, 'ШЛ10x10', 10, 25, 10, 40, 35, 10, 1, 2.5, 8.57, 55.7);
CREATE TABLE "namotochnij provod PEL.DB" ("Rassech" REAL PRIMARY KEY, "11" REAL, "22" REAL, "33" REAL);
INSERT INTO "namotochnij provod PEL.DB" VALUES (0.0227, 0.17, 0.2018, 0.19);
)";

// A catalogue that cannot serve the lookup, and what the message must name.
struct FailureCase {
    const char* name;
    std::function<CatalogueAliases(const std::filesystem::path& folder)> prepare;
    CatalogueTable table;
    const char* keyField;
    double key;
    const char* fields;
    std::vector<std::string> named; // each must appear in the message; "FILE" stands for the file
};

// Each made in its own folder: a missing file, one that is not a database, a missing table, key field
// or field, a field without a value, a FIFO, a folder, an alias that is not configured.
const std::vector<FailureCase>& catalogueFailures();
