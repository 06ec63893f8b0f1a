// The catalogue read into memory against the SQLite store: the same rows, the same errors and the same
// open/closed state of a table, lookup by lookup, on the bundled catalogue, on the fault fixtures and
// on files that only SQLite's own comparison can answer; and a changed file read anew when a
// calculation begins.
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <span>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "base/platform_error.h"
#include "calc/calculate.h"
#include "calc/core_kinds.h"
#include "calc/key_series.h"
#include "catalogue/memory_catalogue.h"
#include "catalogue_fixtures.h"
#include "support/scripted_host.h"
#include "temporary_database.h"

namespace {

// What a store answered: the row, or the error's text; and whether the table was open after it.
struct Answer {
    std::optional<std::vector<CatalogueValue>> row;
    std::string error;
    bool open = false;
    bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& answer)
{
    if (!answer.error.empty())
        out << "error \"" << answer.error << "\"";
    else if (!answer.row)
        out << "no row";
    else
        out << "a row of " << answer.row->size() << " fields";
    return out << (answer.open ? ", open" : ", closed");
}

struct Lookup {
    CatalogueTable table;
    std::string keyField;
    double key;
    std::string fields;
};

template <class Store> Answer ask(Store& store, const Lookup& lookup)
{
    Answer answer;
    try {
        answer.row = store.lookup(lookup.table, lookup.keyField, lookup.key, lookup.fields);
    } catch (const PlatformError& error) {
        answer.error = error.what();
    }
    answer.open = store.isOpen(lookup.table);
    return answer;
}

// Both stores on the same file, a store over a snapshot of it, and one over that snapshot sent as
// bytes (as a sweep's worker process gets it), lookup after lookup.
void expectSameAnswers(const CatalogueAliases& aliases, const std::vector<Lookup>& lookups)
{
    SqliteCatalogue file(aliases);
    MemoryCatalogue memory(aliases);
    const auto read = MemoryCatalogue::readAll(aliases);
    MemoryCatalogue snapshot(read);
    MemoryCatalogue sent(MemoryCatalogue::decode(MemoryCatalogue::encode(*read)));
    memory.beginCalculation();
    snapshot.beginCalculation();
    sent.beginCalculation();
    for (const Lookup& lookup : lookups) {
        const Answer expected = ask(file, lookup);
        EXPECT_EQ(ask(memory, lookup), expected) << tableLayout(lookup.table).name << " " << lookup.keyField
                                                 << "=" << lookup.key << " fields " << lookup.fields;
        EXPECT_EQ(ask(snapshot, lookup), expected)
            << "snapshot: " << tableLayout(lookup.table).name << " " << lookup.keyField << "=" << lookup.key
            << " fields " << lookup.fields;
        EXPECT_EQ(ask(sent, lookup), expected)
            << "snapshot sent: " << tableLayout(lookup.table).name << " " << lookup.keyField << "="
            << lookup.key << " fields " << lookup.fields;
    }
}

struct BundledTable {
    CatalogueTable table;
    std::span<const double> keys;
};

const BundledTable bundledTables[] = {
    {CatalogueTable::plateCores, PlateCoreKeys},
    {CatalogueTable::wires, WireSections},
    {CatalogueTable::tapeCores, TapeCoreKeys},
};

// Every key of the series, the keys one bit away and in single precision, keys no row has, and field
// lists in another order, partial, with a field the table lacks or a key field of another table.
std::vector<Lookup> probesOf(const BundledTable& bundled)
{
    const TableLayout& layout = tableLayout(bundled.table);
    const std::string all(allFields(bundled.table));
    const std::string last = all.substr(all.rfind(';') + 1);
    const std::string first = all.substr(0, all.find(';'));
    const std::vector<std::string> lists{all, last + ";" + first, first, last + ";" + last, "", "13", "1;2"};
    std::vector<Lookup> lookups;
    for (const double key : bundled.keys) {
        for (const std::string& list : lists)
            lookups.push_back({bundled.table, layout.keyField, key, list});
        for (const double near : {std::nextafter(key, 0.0), std::nextafter(key, 2 * key),
                                  static_cast<double>(static_cast<float>(key))})
            lookups.push_back({bundled.table, layout.keyField, near, all});
    }
    for (const double key : {0.0, -0.0, -1.0, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), 1e300})
        lookups.push_back({bundled.table, layout.keyField, key, all});
    lookups.push_back({bundled.table, bundled.table == CatalogueTable::wires ? "SstSok" : "Rassech",
                       bundled.keys.front(), all});
    return lookups;
}

TEST(MemoryCatalogue, AnswersEveryKeyOfEveryBundledTableAsTheSqliteStore)
{
    for (const BundledTable& bundled : bundledTables) {
        SCOPED_TRACE(tableLayout(bundled.table).name);
        expectSameAnswers(aliasesAt(PSU_TEST_CATALOGUE), probesOf(bundled));
    }
}

// The typed rows too: the same core and wire data, the same conversion of each field.
TEST(MemoryCatalogue, GivesTheSameTypedRowsAsTheSqliteStore)
{
    SqliteCatalogue file(aliasesAt(PSU_TEST_CATALOGUE));
    MemoryCatalogue memory(aliasesAt(PSU_TEST_CATALOGUE));
    for (const CoreKind kind : coreKinds) {
        for (const double key : kind == CoreKind::plate ? std::span<const double>(PlateCoreKeys)
                                                        : std::span<const double>(TapeCoreKeys)) {
            const auto expected = file.findCore(kind, key, ',');
            const auto core = memory.findCore(kind, key, ',');
            ASSERT_TRUE(expected && core) << key;
            EXPECT_EQ(core->Marka, expected->Marka);
            EXPECT_EQ((std::array{core->a, core->h, core->c, core->b, core->Sst, core->Gst}),
                      (std::array{expected->a, expected->h, expected->c, expected->b, expected->Sst,
                                  expected->Gst}));
        }
    }
    for (const double key : WireSections) {
        const auto expected = file.findWire(key, '.');
        const auto wire = memory.findWire(key, '.');
        ASSERT_TRUE(expected && wire) << key;
        EXPECT_EQ((std::array{wire->dm, wire->g, wire->diz}),
                  (std::array{expected->dm, expected->g, expected->diz}));
    }
}

class MemoryCatalogueFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Twice the failing lookup (a failure is not kept: the second asks the file again), then a lookup of
// each other table.
TEST_P(MemoryCatalogueFailureTest, FailsAsTheSqliteStore)
{
    const FailureCase& failure = GetParam();
    TemporaryDirectory folder;
    const CatalogueAliases aliases = failure.prepare(folder.path());
    const Lookup failing{failure.table, failure.keyField, failure.key, failure.fields};
    std::vector<Lookup> lookups{failing, failing};
    for (const BundledTable& other : bundledTables) {
        const TableLayout& layout = tableLayout(other.table);
        lookups.push_back(
            {other.table, layout.keyField, other.keys.front(), std::string(allFields(other.table))});
    }
    expectSameAnswers(aliases, lookups);

    SqliteCatalogue file(aliases);
    EXPECT_FALSE(ask(file, failing).error.empty()) << "the fixture fails";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, MemoryCatalogueFailureTest, ::testing::ValuesIn(catalogueFailures()),
                         [](const auto& info) { return std::string(info.param.name); });

// Files whose answers follow SQLite's comparison and its order of rows, not a plain table of numbers.
struct OddFile {
    const char* name;
    const char* sql;
    CatalogueTable table;
    std::vector<double> keys;
};

const char* const wireTable = R"("namotochnij provod PEL.DB")";

const OddFile oddFiles[] = {
    // Under a text affinity the number is compared as its text: 0.0227 finds '0.0227', 24 finds '24.0'.
    {"TextKeys",
     R"(CREATE TABLE "namotochnij provod PEL.DB" ("Rassech" TEXT, "11" REAL, "22" REAL, "33" REAL);
        INSERT INTO "namotochnij provod PEL.DB" VALUES ('0.0227', 0.17, 0.2018, 0.19), ('24.0', 1, 2, 3),
          ('24', 4, 5, 6), ('abc', 7, 8, 9);)",
     CatalogueTable::wires,
     {0.0227, 24, 0.02270000001, 0}},
    // A text key in a column of numbers equals no number.
    {"TextKeyAmongNumbers",
     R"(CREATE TABLE "namotochnij provod PEL.DB" ("Rassech" REAL, "11" REAL, "22" REAL, "33" REAL);
        INSERT INTO "namotochnij provod PEL.DB" VALUES ('x', 1, 1, 1), (0.0227, 0.17, 0.2018, 0.19);)",
     CatalogueTable::wires,
     {0.0227, 0}},
    // Without a primary key two rows may share a key; integers, Nulls and binary keys in a column
    // without a type.
    {"SharedAndMixedKeys",
     R"(CREATE TABLE "namotochnij provod PEL.DB" ("Rassech", "11" REAL, "22" REAL, "33" REAL);
        INSERT INTO "namotochnij provod PEL.DB" VALUES (0.5, 1, 1, 1), (0.5, 2, 2, 2), (24, 3, 3, 3),
          (NULL, 4, 4, 4), (x'00', 5, 5, 5), (9007199254740993, 6, 6, 6), (-0.0, 7, 7, 7);)",
     CatalogueTable::wires,
     {0.5, 24, 9007199254740992, 9007199254740994, 0, -0.0}},
    // Values of every storage class in the found rows: a number stored as text, binary data, Null.
    {"StorageClassesOfFields",
     R"(CREATE TABLE "namotochnij provod PEL.DB" ("Rassech" REAL PRIMARY KEY, "11", "22", "33");
        INSERT INTO "namotochnij provod PEL.DB" VALUES (1, '0,17', 2, 3), (2, 1, x'01', NULL), (3, 1, NULL, x'02'),
          (4, 1e999, 2, 3);)",
     CatalogueTable::wires,
     {1, 2, 3, 4}},
    // A view serves as a table.
    {"View",
     R"(CREATE TABLE wires (k REAL, dm REAL, g REAL, diz REAL);
        INSERT INTO wires VALUES (0.0227, 0.17, 0.2018, 0.19);
        CREATE VIEW "namotochnij provod PEL.DB" AS SELECT k AS "Rassech", dm AS "11", g AS "22", diz AS "33"
          FROM wires;)",
     CatalogueTable::wires,
     {0.0227, 1}},
};

class MemoryCatalogueOddFileTest : public ::testing::TestWithParam<OddFile> {};

TEST_P(MemoryCatalogueOddFileTest, AnswersAsTheSqliteStore)
{
    const OddFile& odd = GetParam();
    TemporaryDirectory folder;
    const auto file = folder.path() / "catalogues.db";
    writeDatabase(file, odd.sql);
    const TableLayout& layout = tableLayout(odd.table);
    std::vector<Lookup> lookups;
    for (const double key : odd.keys)
        for (const char* fields : {"11;22;33", "33;11", "22"})
            lookups.push_back({odd.table, layout.keyField, key, fields});
    expectSameAnswers(aliasesAt(file.string()), lookups);

    SqliteCatalogue sqlite(aliasesAt(file.string()));
    bool found = false;
    for (const Lookup& lookup : lookups)
        found = found || ask(sqlite, lookup).row.has_value();
    EXPECT_TRUE(found) << "the fixture has a row that a key finds";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, MemoryCatalogueOddFileTest, ::testing::ValuesIn(oddFiles),
                         [](const auto& info) { return std::string(info.param.name); });

class MemoryCatalogueFileTest : public ::testing::Test {
protected:
    void SetUp() override { writeDatabase(file(), smallCatalogue); }

    std::filesystem::path file() const { return folder.path() / "catalogues.db"; }

    std::optional<std::vector<CatalogueValue>> wire(double key)
    {
        return catalogue.lookup(CatalogueTable::wires, "Rassech", key, "11;22;33");
    }

    void addWire()
    {
        writeDatabase(file(),
                      std::string("INSERT INTO ") + wireTable + " VALUES (0.02545, 0.18, 0.226, 0.2)");
    }

    TemporaryDirectory folder;
    MemoryCatalogue catalogue{aliasesAt(file().string())};
};

TEST_F(MemoryCatalogueFileTest, ReadsATableAtItsFirstLookupOnly)
{
    catalogue.beginCalculation();
    EXPECT_FALSE(catalogue.holds(CatalogueTable::wires));
    std::filesystem::remove(file());
    EXPECT_THROW(wire(0.0227), PlatformError) << "nothing was read before the first lookup";
    EXPECT_FALSE(catalogue.holds(CatalogueTable::wires));

    writeDatabase(file(), smallCatalogue);
    ASSERT_TRUE(wire(0.0227)) << "a failed reading is not kept";
    EXPECT_TRUE(catalogue.holds(CatalogueTable::wires));
    EXPECT_FALSE(catalogue.holds(CatalogueTable::plateCores)) << "each table at its own first lookup";
}

TEST_F(MemoryCatalogueFileTest, AChangedFileIsReadAnewWhenTheNextCalculationBegins)
{
    catalogue.beginCalculation();
    ASSERT_TRUE(wire(0.0227));
    EXPECT_FALSE(wire(0.02545));

    addWire();
    EXPECT_FALSE(wire(0.02545)) << "within one calculation the rows stay those it began with";
    catalogue.beginCalculation();
    const auto row = wire(0.02545);
    ASSERT_TRUE(row);
    EXPECT_EQ(*row, (std::vector<CatalogueValue>{0.18, 0.226, 0.2}));
}

TEST_F(MemoryCatalogueFileTest, AReplacedOrRemovedFileFailsAsTheSqliteStoreWouldOnIt)
{
    ASSERT_TRUE(wire(0.0227));
    const auto replacement = folder.path() / "replacement";
    writeText(replacement, "not a database");
    std::filesystem::rename(replacement, file());
    EXPECT_TRUE(wire(0.0227));
    catalogue.beginCalculation();
    SqliteCatalogue fresh(aliasesAt(file().string()));
    const Lookup lookup{CatalogueTable::wires, "Rassech", 0.0227, "11;22;33"};
    const Answer expected = ask(fresh, lookup);
    ASSERT_FALSE(expected.error.empty());
    EXPECT_EQ(ask(catalogue, lookup), expected);

    std::filesystem::remove(file());
    catalogue.beginCalculation();
    EXPECT_EQ(ask(catalogue, lookup), ask(fresh, lookup));
}

TEST_F(MemoryCatalogueFileTest, AFileWhoseStateDidNotChangeIsNotReadAgain)
{
    catalogue.beginCalculation();
    ASSERT_TRUE(wire(0.0227));
    // Rewritten in place to the same size, and its time set back: to a look at its state it is the
    // file that was read, and the rows in memory stay.
    const auto size = std::filesystem::file_size(file());
    const auto modified = std::filesystem::last_write_time(file());
    writeDatabase(file(), std::string("UPDATE ") + wireTable + " SET \"11\" = 0.99");
    ASSERT_EQ(std::filesystem::file_size(file()), size);
    std::filesystem::last_write_time(file(), modified);
    catalogue.beginCalculation();
    EXPECT_EQ(wire(0.0227), (std::vector<CatalogueValue>{0.17, 0.2018, 0.19}));

    addWire(); // a change that its state shows
    catalogue.beginCalculation();
    EXPECT_EQ(wire(0.0227), (std::vector<CatalogueValue>{0.99, 0.2018, 0.19}));
}

TEST_F(MemoryCatalogueFileTest, ALockedFileFailsAtOnceAndServesWhenReleased)
{
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_THROW(wire(0.0227), PlatformError);
    EXPECT_FALSE(catalogue.isOpen(CatalogueTable::wires));
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    EXPECT_TRUE(wire(0.0227));
}

// Lookups of every table of the small catalogue: found rows, a miss, a field without a value.
const Lookup smallCatalogueLookups[] = {
    {CatalogueTable::wires, "Rassech", 0.0227, "11;22;33"},
    {CatalogueTable::wires, "Rassech", 0.02545, "11;22;33"},
    {CatalogueTable::plateCores, "SstSok", 4.3, plateFields},
    {CatalogueTable::plateCores, "SstSok", 5.2, plateFields},
    {CatalogueTable::tapeCores, "SstSok", 2.5, "1;2;3;4;5;6;7;8;9;10;11"},
};

std::vector<Answer> answersOf(MemoryCatalogue& store, std::span<const Lookup> lookups)
{
    store.beginCalculation();
    std::vector<Answer> answers;
    for (const Lookup& lookup : lookups)
        answers.push_back(ask(store, lookup));
    return answers;
}

// A snapshot is the file as it was read: what is done to the file afterwards changes no answer of a
// store over it, old or new.
TEST_F(MemoryCatalogueFileTest, AStoreOverASnapshotAnswersAsTheFileWasWhenItWasRead)
{
    const auto snapshot = MemoryCatalogue::readAll(aliasesAt(file().string()));
    MemoryCatalogue store(snapshot);
    const std::vector<Answer> before = answersOf(store, smallCatalogueLookups);
    ASSERT_EQ(before, answersOf(catalogue, smallCatalogueLookups)) << "the answers of the file";
    ASSERT_TRUE(before[0].row && !before[1].row && !before[3].error.empty());

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a row added", [&] { addWire(); }},
        {"replaced by a text",
         [&] {
             writeText(folder.path() / "replacement", "not a database");
             std::filesystem::rename(folder.path() / "replacement", file());
         }},
        {"removed", [&] { std::filesystem::remove(file()); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        MemoryCatalogue another(snapshot);
        EXPECT_EQ(answersOf(store, smallCatalogueLookups), before) << name;
        EXPECT_EQ(answersOf(another, smallCatalogueLookups), before) << name;
    }
    SqliteCatalogue fresh(aliasesAt(file().string()));
    EXPECT_FALSE(ask(fresh, smallCatalogueLookups[0]).error.empty()) << "the file is gone";
}

// A table that could not be read gives its error at each lookup, also once the file could serve, and
// the other tables serve as they were read.
TEST_F(MemoryCatalogueFileTest, ATableOfASnapshotThatCouldNotBeReadKeepsItsError)
{
    writeDatabase(file(), R"(DROP TABLE "magnitoPL.db")");
    const auto snapshot = MemoryCatalogue::readAll(aliasesAt(file().string()));
    MemoryCatalogue store(snapshot);
    const std::vector<Answer> before = answersOf(store, smallCatalogueLookups);
    EXPECT_EQ(before, answersOf(catalogue, smallCatalogueLookups)) << "the answers of the file";
    EXPECT_NE(before.back().error.find("no such table"), std::string::npos) << before.back();
    EXPECT_TRUE(before[0].row);

    std::filesystem::remove(file());
    writeDatabase(file(), smallCatalogue);
    EXPECT_TRUE(ask(catalogue, smallCatalogueLookups[4]).row) << "the file serves again";
    EXPECT_EQ(answersOf(store, smallCatalogueLookups), before);
}

// A table whose keys are texts is answered by SQLite from a copy of the database: its removal changes
// nothing either.
TEST(MemoryCatalogueSnapshot, ATableWithTextKeysIsKeptAsACopyOfTheDatabase)
{
    TemporaryDirectory folder;
    const auto file = folder.path() / "catalogues.db";
    writeDatabase(file, oddFiles[0].sql);
    std::vector<Lookup> lookups;
    for (const double key : oddFiles[0].keys)
        lookups.push_back({CatalogueTable::wires, "Rassech", key, "11;22;33"});
    SqliteCatalogue sqlite(aliasesAt(file.string()));
    std::vector<Answer> expected;
    for (const Lookup& lookup : lookups)
        expected.push_back(ask(sqlite, lookup));
    ASSERT_TRUE(expected[0].row && expected[1].row) << "'0.0227' and '24.0' are found";

    const auto snapshot = MemoryCatalogue::readAll(aliasesAt(file.string()));
    MemoryCatalogue first(snapshot);
    EXPECT_EQ(answersOf(first, lookups), expected);
    const std::string bytes = MemoryCatalogue::encode(*snapshot);
    std::filesystem::remove(file);
    MemoryCatalogue second(snapshot);
    EXPECT_EQ(answersOf(second, lookups), expected);
    EXPECT_EQ(answersOf(first, lookups), expected);
    MemoryCatalogue sent(MemoryCatalogue::decode(bytes));
    EXPECT_EQ(answersOf(sent, lookups), expected) << "the copy sent as bytes";
}

// Bytes that are not a whole snapshot are refused, never read past their end.
TEST(MemoryCatalogueSnapshot, BytesThatAreNotASnapshotAreAPlatformError)
{
    const std::string bytes =
        MemoryCatalogue::encode(*MemoryCatalogue::readAll(aliasesAt(PSU_TEST_CATALOGUE)));
    const std::string cases[] = {"",
                                 bytes.substr(0, 3),
                                 bytes.substr(0, bytes.size() / 2),
                                 bytes.substr(0, bytes.size() - 1),
                                 bytes + "x",
                                 "x" + bytes.substr(1)};
    for (const std::string& damaged : cases)
        EXPECT_THROW(MemoryCatalogue::decode(damaged), PlatformError) << damaged.size() << " bytes";
}

// Each calculation tells the store that it begins: the program notices a catalogue replaced between
// two of them.
TEST(MemoryCatalogueInARun, EachCalculationLooksAtTheFileAgain)
{
    TemporaryDirectory folder;
    const auto file = folder.path() / "catalogues.db";
    std::filesystem::copy_file(PSU_TEST_CATALOGUE, file);
    MemoryCatalogue catalogue(aliasesAt(file.string()));
    auto run = [&catalogue] {
        ScriptedHost host;
        host.withInputs("12", "1", "0.05", "1");
        return calculate(host, catalogue, ReportLines::skipped).ending;
    };
    ASSERT_EQ(run().kind, Ending::complete);
    writeText(folder.path() / "replacement", "not a database");
    std::filesystem::rename(folder.path() / "replacement", file);
    const Ending ending = run();
    EXPECT_EQ(ending.kind, Ending::platformError);
    EXPECT_NE(ending.message.find(file.string()), std::string::npos) << ending.message;
}

} // namespace
