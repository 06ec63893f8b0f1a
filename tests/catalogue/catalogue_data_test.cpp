// The bundled catalogue as the build made it: one row per series key, found by the exact key only,
// every requested field with a value, and data that obey the rules written in catalogues.sql.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <span>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "calc/key_series.h"
#include "catalogue/sqlite_catalogue.h"

namespace {

// Pairs the arguments of a store lookup with the table name needed for direct SQL. The span does
// not own its keys, so the series must outlive it.
struct SeriesTable {
    const char* name;
    CatalogueTable table;
    const char* tableName;
    const char* keyField;
    const char* fields;
    std::span<const double> keys;
};

// The core rules below point to entries 0 and 1, so the plate and tape tables must keep these
// places.
const SeriesTable catalogues[] = {
    {"Plate", CatalogueTable::plateCores, "magprovod.DB", "SstSok", "1;2;3;4;5;6;7;8;9;10;11;12",
     PlateCoreKeys},
    {"Tape", CatalogueTable::tapeCores, "magnitoPL.db", "SstSok", "1;2;3;4;5;6;7;8;9;10;11", TapeCoreKeys},
    {"Wire", CatalogueTable::wires, "namotochnij provod PEL.DB", "Rassech", "11;22;33", WireSections},
};

std::size_t fieldCount(const char* fields)
{
    // Fields are one more than separators: "11;22;33" has two semicolons and three fields.
    return static_cast<std::size_t>(
               std::count(fields, fields + std::char_traits<char>::length(fields), ';')) +
           1;
}

// The key column as stored, read past the catalogue store.
std::vector<double> storedKeys(const SeriesTable& c)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(PSU_TEST_CATALOGUE, &db, SQLITE_OPEN_READONLY, nullptr);
    // The names are quoted because they contain dots and, for the wires, spaces.
    const std::string sql = std::string("SELECT \"") + c.keyField + "\" FROM \"" + c.tableName + "\"";
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    std::vector<double> keys;
    while (sqlite3_step(statement) == SQLITE_ROW)
        keys.push_back(sqlite3_column_double(statement, 0));
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return keys;
}

class BundledCatalogueTest : public ::testing::TestWithParam<SeriesTable> {
protected:
    SqliteCatalogue catalogue{aliasesAt(PSU_TEST_CATALOGUE)};
};

TEST_P(BundledCatalogueTest, EverySeriesKeyFindsItsRowWithEveryFieldHoldingAValue)
{
    const SeriesTable& c = GetParam();
    for (const double key : c.keys) {
        const auto row = catalogue.lookup(c.table, c.keyField, key, c.fields); // a Null field throws
        ASSERT_TRUE(row) << key;
        ASSERT_EQ(row->size(), fieldCount(c.fields));
        for (std::size_t i = 0; i < row->size(); ++i) {
            // The first field of a core row is its designation, a text; wire rows hold numbers
            // throughout.
            const bool designation = c.table != CatalogueTable::wires && i == 0;
            if (designation) {
                ASSERT_TRUE(std::holds_alternative<std::string>((*row)[i])) << key;
                EXPECT_FALSE(std::get<std::string>((*row)[i]).empty()) << key;
            } else {
                ASSERT_TRUE(std::holds_alternative<double>((*row)[i])) << key << " field " << i + 1;
                EXPECT_GT(std::get<double>((*row)[i]), 0.0) << key << " field " << i + 1;
            }
        }
    }
}

TEST_P(BundledCatalogueTest, ZeroAndKeysOneBitAwayFindNoRow)
{
    const SeriesTable& c = GetParam();
    // A section that found no place in the series is looked up as 0, so a row with that key would
    // stand in for a missing wire.
    EXPECT_FALSE(catalogue.lookup(c.table, c.keyField, 0.0, c.fields));
    for (const double key : c.keys) {
        const double asFloat = static_cast<float>(key); // 0.14 stored in single precision
        for (const double near : {std::nextafter(key, 0.0), std::nextafter(key, 2 * key), asFloat}) {
            // A key such as 0.5 survives the conversion to float unchanged and would rightly find
            // its row.
            if (near == key)
                continue;
            EXPECT_FALSE(catalogue.lookup(c.table, c.keyField, near, c.fields)) << key << " ~ " << near;
        }
    }
}

TEST_P(BundledCatalogueTest, HoldsOneRowPerDistinctSeriesKeyAndNothingElse)
{
    const SeriesTable& c = GetParam();
    const std::set<double> series(c.keys.begin(), c.keys.end());
    const std::vector<double> stored = storedKeys(c);
    // The sizes are compared as well as the sets, because a set would hide a key stored in two
    // rows. Repeats within the series itself count once.
    EXPECT_EQ(stored.size(), series.size());
    EXPECT_EQ(std::set<double>(stored.begin(), stored.end()), series);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BundledCatalogueTest, ::testing::ValuesIn(catalogues),
                         [](const auto& info) { return std::string(info.param.name); });

// A core row by its field numbers; fields 2..12 are numbers.
struct CoreRow {
    double key;
    std::vector<CatalogueValue> fields;
    // Fields count from 1, so row[2] reads fields[1]. Field 1 is text and makes std::get throw;
    // the number is not checked against the row's length, and tape rows end at 11.
    double operator[](int field) const
    {
        return std::get<double>(fields[static_cast<std::size_t>(field - 1)]);
    }
};

std::vector<CoreRow> coreRows(SqliteCatalogue& catalogue, const SeriesTable& c)
{
    // The set removes repeated keys and sorts them, so rows come back in rising key order, which
    // the weight test needs.
    const std::set<double> keys(c.keys.begin(), c.keys.end());
    std::vector<CoreRow> rows;
    for (const double key : keys)
        rows.push_back({key, catalogue.lookup(c.table, c.keyField, key, c.fields).value()});
    return rows;
}

constexpr double pi = 3.14159265358979323846;
constexpr double steelDensity = 7.65; // g/cm^3

// The functions take sizes in millimetres and return centimetres, hence the divisions by 10 and
// 1000.
struct CoreRule {
    const char* name;
    const SeriesTable* catalogue;
    double fillFactor;
    double (*meanPathCm)(double a, double h, double c);
    double (*steelVolumeCm3)(double a, double h, double c, double b);
};

// Plate and tape differ in the corners of the path: 2a against pi * a / 2. With a = 10, h = 20, c
// = 10 and b = 10 the paths are 8 cm and about 7.57 cm. The section is 1 cm^2, so the volumes are
// 8 and about 7.57 cm^3.
const CoreRule coreRules[] = {
    {"Plate", &catalogues[0], 0.94, [](double a, double h, double c) { return (2 * (c + h) + 2 * a) / 10; },
     [](double a, double h, double c, double b) { return 2 * a * b * (a + c + h) / 1000; }},
    {"Tape", &catalogues[1], 0.85,
     [](double a, double h, double c) { return (2 * (c + h) + pi * a / 2) / 10; },
     [](double a, double h, double c, double b) { return a * b / 100 * (2 * (c + h) + pi * a / 2) / 10; }},
};

class CoreDataTest : public ::testing::TestWithParam<CoreRule> {
protected:
    SqliteCatalogue catalogue{aliasesAt(PSU_TEST_CATALOGUE)};
};

TEST_P(CoreDataTest, SizesSectionsAndWeightsFollowTheGeometryAndTheKey)
{
    const CoreRule& rule = GetParam();
    for (const CoreRow& row : coreRows(catalogue, *rule.catalogue)) {
        SCOPED_TRACE(row.key);
        const double a = row[2], h = row[3], c = row[4], b = row[7];
        EXPECT_DOUBLE_EQ(row[5], 2 * a + 2 * c); // overall width
        EXPECT_DOUBLE_EQ(row[6], h + a);         // overall height
        EXPECT_NEAR(row[8], a * b / 100, 1e-9);  // Sst
        EXPECT_NEAR(row[9], c * h / 100, 1e-9);  // Sok
        // The key is the product Sst * Sok, held to within 2 %: sections of 1 and 2 fit a key of
        // 2.03, since 2 / 2.03 is about 1.5 % short.
        EXPECT_LE(std::abs(row[8] * row[9] / row.key - 1), 0.02);
        EXPECT_NEAR(row[10], rule.meanPathCm(a, h, c), 0.005);
        const double volume = rule.steelVolumeCm3(a, h, c, b);
        // The fill factor lowers the weight only: 8 cm^3 of plate core gives 8 * 7.65 * 0.94 =
        // 57.5 g.
        EXPECT_NEAR(row[11], volume * steelDensity * rule.fillFactor, 0.05); // weight, to 0.1 g
        // Field 12, the volume without the fill factor, exists only in the plate table; reading it
        // from a tape row would run past the end.
        if (rule.catalogue->table == CatalogueTable::plateCores) {
            EXPECT_NEAR(row[12], volume, 0.005);
        }
    }
}

// The induction refinement relies on this: a lighter core never has the larger key.
TEST_P(CoreDataTest, WeightGrowsWithTheKey)
{
    const std::vector<CoreRow> rows = coreRows(catalogue, *GetParam().catalogue);
    // Starts at 1 because each row is compared with the one before; equal weights fail too.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_GT(rows[i][11], rows[i - 1][11]) << rows[i - 1].key << " -> " << rows[i].key;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CoreDataTest, ::testing::ValuesIn(coreRules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WireDataTest, DiametersGrowAndTheInsulationIsAlwaysThicker)
{
    SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    // Starting from zero lets the first wire pass. The strict comparisons below also need
    // WireSections to rise without repeats.
    double lastCopper = 0, lastOverall = 0;
    for (const double key : WireSections) {
        SCOPED_TRACE(key);
        const auto row = catalogue.lookup(CatalogueTable::wires, "Rassech", key, "11;22;33").value();
        const double dm = std::get<double>(row[0]), g = std::get<double>(row[1]),
                     diz = std::get<double>(row[2]);
        EXPECT_GT(diz, dm);
        EXPECT_GT(dm, lastCopper);
        EXPECT_GT(diz, lastOverall);
        const double copperSection = pi * dm * dm / 4;
        // The key is the copper section in mm^2, without insulation: a diameter of 0.16 gives
        // 0.0201, which fits the key 0.02011.
        EXPECT_LE(std::abs(copperSection / key - 1), 0.02);
        // Density in g/cm^3 times section in mm^2 is already g/m: 8.89 * 0.0201 is about 0.179.
        // The tolerance is 0.5 % of the expected weight, so it scales from thin to thick wires.
        EXPECT_NEAR(g, 8.89 * copperSection, 8.89 * copperSection * 0.005); // g/m of copper, 4 digits
        lastCopper = dm;
        lastOverall = diz;
    }
}

} // namespace
