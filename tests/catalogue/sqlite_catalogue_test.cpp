// The SQLite catalogue store on small files made for each test: lookups, the open/closed state of
// a table, failures as platform errors that name the table and the file, and read-only use.
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "base/platform_error.h"
#include "catalogue/sqlite_catalogue.h"
#include "catalogue_fixtures.h"
#include "temporary_database.h"

namespace {

// Each test gets its own folder and database file. The catalogue object is constructed before
// SetUp writes the file, so constructing it must not need the file to exist.
class SqliteCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { writeDatabase(file(), smallCatalogue); }

    std::filesystem::path file() const { return folder.path() / "catalogues.db"; }

    // Declared before the catalogue because members are initialised in this order and the
    // catalogue's initialiser calls file(), which reads the folder's path. Destruction runs the
    // other way, so the catalogue is gone before its folder is removed.
    TemporaryDirectory folder;
    SqliteCatalogue catalogue{aliasesAt(file().string())};
};

TEST_F(SqliteCatalogueTest, FoundRowGivesTheListedFieldsInListOrderAndClosesTheTable)
{
    // The fields are asked for out of column order on purpose: "11" comes first and gives 93.2,
    // then "1" gives the text and "2" gives 12.0. The result has to follow the list, not the
    // table.
    const auto row = catalogue.lookup(CatalogueTable::plateCores, "SstSok", 4.3, "11;1;2");
    ASSERT_TRUE(row);
    EXPECT_EQ(*row, (std::vector<CatalogueValue>{93.2, std::string("Ш12x10"), 12.0}));
    EXPECT_FALSE(catalogue.isOpen(CatalogueTable::plateCores));

    const auto wire = catalogue.lookup(CatalogueTable::wires, "Rassech", 0.0227, "11;22;33");
    ASSERT_TRUE(wire);
    EXPECT_EQ(*wire, (std::vector<CatalogueValue>{0.17, 0.2018, 0.19}));
}

TEST_F(SqliteCatalogueTest, TypedRowsReadEveryFieldOfTheTableAndNameTheOnesTheDesignUses)
{
    // The typed calls take no field list. The six numbers are compared as one array, so a mix-up
    // of two columns with different values shows up in a single check.
    const auto plate = catalogue.findCore(CoreKind::plate, 4.3, '.');
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->Marka, "Ш12x10");
    EXPECT_EQ((std::array{plate->a, plate->h, plate->c, plate->b, plate->Sst, plate->Gst}),
              (std::array{12.0, 30.0, 12.0, 10.0, 1.2, 93.2}));

    const auto tape = catalogue.findCore(CoreKind::tape, 2.5, '.');
    ASSERT_TRUE(tape);
    EXPECT_EQ(tape->Marka, "ШЛ10x10");
    EXPECT_EQ((std::array{tape->a, tape->h, tape->c, tape->b, tape->Sst, tape->Gst}),
              (std::array{10.0, 25.0, 10.0, 10.0, 1.0, 55.7}));
    EXPECT_FALSE(catalogue.findCore(CoreKind::plate, 2.5, '.')) << "each kind has its own table";

    const auto wire = catalogue.findWire(0.0227, '.');
    ASSERT_TRUE(wire);
    EXPECT_EQ((std::array{wire->dm, wire->g, wire->diz}), (std::array{0.17, 0.2018, 0.19}));

    // Field "12" is read although no stage uses it.
    EXPECT_THROW(catalogue.findCore(CoreKind::plate, 5.2, '.'), PlatformError);
}

TEST_F(SqliteCatalogueTest, MissLeavesTheTableOpenAndTheNextLookupWorks)
{
    // The key must match exactly, with no tolerance: 2.5 is in the tape table, yet the very next
    // double above it, from nextafter, is a miss. The table must also stay open through all three
    // misses in a row.
    for (const double key : {0.0, 2.4, std::nextafter(2.5, 3.0)}) {
        EXPECT_FALSE(catalogue.lookup(CatalogueTable::tapeCores, "SstSok", key, "1;11")) << key;
        EXPECT_TRUE(catalogue.isOpen(CatalogueTable::tapeCores));
    }
    // This lookup runs on the table left open by the misses. Finding a row is what closes it.
    const auto row = catalogue.lookup(CatalogueTable::tapeCores, "SstSok", 2.5, "1;11");
    ASSERT_TRUE(row);
    EXPECT_EQ(*row, (std::vector<CatalogueValue>{std::string("ШЛ10x10"), 55.7}));
    EXPECT_FALSE(catalogue.isOpen(CatalogueTable::tapeCores));
    EXPECT_FALSE(catalogue.isOpen(CatalogueTable::plateCores)); // each table opens on its own
}

TEST_F(SqliteCatalogueTest, AnOpenTableIsNotOpenedAgain)
{
    // A miss is used because it leaves the table open; after a found row the table would be closed
    // and the rename below would be noticed at once.
    ASSERT_FALSE(catalogue.lookup(CatalogueTable::wires, "Rassech", 0.0, "11;22;33"));
    // The open table keeps reading the file it opened, though another file now has its name.
    const auto replacement = folder.path() / "replacement";
    writeText(replacement, "not a database");
    // The rename gives the name to another file, but a descriptor that is already open still
    // refers to the former one. The next lookup therefore finds its row, although the name now
    // leads to plain text.
    std::filesystem::rename(replacement, file());
    EXPECT_TRUE(catalogue.lookup(CatalogueTable::wires, "Rassech", 0.0227, "11;22;33"));
    // Closed after the found row: the next lookup opens the file that is there now.
    EXPECT_THROW(catalogue.lookup(CatalogueTable::wires, "Rassech", 0.0227, "11;22;33"), PlatformError);
}

TEST_F(SqliteCatalogueTest, AClosedTableOpensTheFileAsItIsNow)
{
    // The found row closes the table and the miss on the next line opens it again and leaves it
    // open. The miss also proves that the key 0.02545 is absent before the writer adds it.
    ASSERT_TRUE(catalogue.lookup(CatalogueTable::wires, "Rassech", 0.0227, "11;22;33"));
    EXPECT_FALSE(catalogue.lookup(CatalogueTable::wires, "Rassech", 0.02545, "11;22;33"));

    // Written in place by another program: the next opening sees the new row.
    sqlite3* writer = nullptr;
    // The writer uses a connection of its own while the wire table is still open after the miss.
    // The INSERT must succeed, so an open table may not keep a read lock between lookups, since
    // that would stop the writer's commit.
    ASSERT_EQ(sqlite3_open(file().c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer,
                           R"(INSERT INTO "namotochnij provod PEL.DB" VALUES (0.02545, 0.18, 0.226, 0.2))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(writer);
    // Needed to close the table: it finds a row, so the lookup after it has to open the file anew
    // and sees the inserted row. That lookup finds its row too, which leaves the table closed
    // before the file is removed.
    ASSERT_TRUE(catalogue.lookup(CatalogueTable::wires, "Rassech", 0.0227, "11;22;33"));
    const auto row = catalogue.lookup(CatalogueTable::wires, "Rassech", 0.02545, "11;22;33");
    ASSERT_TRUE(row);
    EXPECT_EQ(*row, (std::vector<CatalogueValue>{0.18, 0.226, 0.2}));

    // Removed: the next opening fails.
    std::filesystem::remove(file());
    EXPECT_THROW(catalogue.lookup(CatalogueTable::wires, "Rassech", 0.0227, "11;22;33"), PlatformError);
}

// The descriptors this process holds open on `file`: one for each connection on it.
int descriptorsOn(const std::filesystem::path& file)
{
    // The links under /proc/self/fd show resolved paths, so the file is resolved as well;
    // otherwise a temporary folder reached through a symbolic link would never match.
    const std::filesystem::path target = std::filesystem::canonical(file);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // The overload with an error code gives an empty path when a link cannot be read, for
        // instance because its descriptor was closed after the listing. An empty path matches
        // nothing, so such an entry is just not counted.
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == target)
            ++count;
    }
    return count;
}

TEST_F(SqliteCatalogueTest, TheTablesOfOneFileReadThroughOneConnection)
{
    // The calls leave the tables in different states: plates are closed after a found row, wires
    // are opened by a miss and closed by the next find, and tapes are closed by a find and opened
    // again by the miss on 4.3. Only the tape table ends open, and one descriptor must have served
    // all of them.
    ASSERT_TRUE(catalogue.findCore(CoreKind::plate, 4.3, '.'));
    EXPECT_FALSE(catalogue.lookup(CatalogueTable::wires, "Rassech", 0.0, "11")); // left open
    ASSERT_TRUE(catalogue.findWire(0.0227, '.'));
    ASSERT_TRUE(catalogue.findCore(CoreKind::tape, 2.5, '.'));
    EXPECT_FALSE(catalogue.findCore(CoreKind::tape, 4.3, '.'));
    EXPECT_EQ(descriptorsOn(file()), 1);
    EXPECT_TRUE(catalogue.isOpen(CatalogueTable::tapeCores));
    EXPECT_FALSE(catalogue.isOpen(CatalogueTable::wires));
    EXPECT_FALSE(catalogue.isOpen(CatalogueTable::plateCores));
}

// Another table's connection serves only the file as it was when that connection was opened.
TEST_F(SqliteCatalogueTest, AReplacedFileIsOpenedAnewWhileAnotherTableReadsItsFormerOne)
{
    // One way of using the wire table before the file is replaced, with the open state it should
    // leave behind.
    struct Case {
        const char* holder;
        // It returns nothing because the ASSERT macros used inside the lambdas need a void
        // function. A failed ASSERT there leaves only the lambda, and the test goes on.
        std::function<void(SqliteCatalogue&)> holdConnection; // on the file as it is first
        bool holderOpen;
    };
    const Case cases[] = {
        {"a wire table closed after a found row",
         [](SqliteCatalogue& c) { ASSERT_TRUE(c.lookup(CatalogueTable::wires, "Rassech", 0.0227, "11")); },
         false},
        {"a wire table open after a miss",
         [](SqliteCatalogue& c) { ASSERT_FALSE(c.lookup(CatalogueTable::wires, "Rassech", 0.0, "11")); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        TemporaryDirectory where;
        const std::filesystem::path path = where.path() / "catalogues.db";
        writeDatabase(path, smallCatalogue);
        // A local catalogue on a new folder for each case, because the replacement below would
        // spoil the file for the next case. The fixture's own catalogue is not used in this test.
        SqliteCatalogue tables(aliasesAt(path.string()));
        c.holdConnection(tables);
        EXPECT_EQ(tables.isOpen(CatalogueTable::wires), c.holderOpen);

        const std::filesystem::path replacement = where.path() / "replacement.db";
        // The keys of the replacement, 7.7 and 0.05, differ from the keys 4.3 and 0.0227 looked up
        // in the former file. Whether a key is found therefore tells which of the two files was
        // read.
        writeDatabase(replacement, R"(CREATE TABLE "magprovod.DB" ("SstSok" REAL PRIMARY KEY, "1" TEXT);
            INSERT INTO "magprovod.DB" VALUES (7.7, 'new');
            CREATE TABLE "namotochnij provod PEL.DB" ("Rassech" REAL PRIMARY KEY, "11" REAL);
            INSERT INTO "namotochnij provod PEL.DB" VALUES (0.05, 0.25);)");
        std::filesystem::rename(replacement, path);

        // The plate table has not been opened yet, so it must open the file that has the name now,
        // even if the wire table still has a connection to the former one. The miss leaves it open
        // on the new file, where the next lookup finds 7.7.
        EXPECT_FALSE(tables.lookup(CatalogueTable::plateCores, "SstSok", 4.3, "1"))
            << "the former file's row";
        const auto row = tables.lookup(CatalogueTable::plateCores, "SstSok", 7.7, "1");
        ASSERT_TRUE(row);
        EXPECT_EQ(*row, std::vector<CatalogueValue>{std::string("new")});
        // An open table keeps reading the file it opened; a closed one opens the file as it is now.
        EXPECT_EQ(tables.lookup(CatalogueTable::wires, "Rassech", 0.05, "11").has_value(), !c.holderOpen);
        // The two wire lookups work as a pair. With the table held open, 0.05 misses in the former
        // file, the table stays open and 0.0227 is found there. With the table closed, 0.05 is
        // found in the new file, the table closes, and 0.0227 misses after the reopening.
        EXPECT_EQ(tables.lookup(CatalogueTable::wires, "Rassech", 0.0227, "11").has_value(), c.holderOpen);
    }
}

class CatalogueFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CatalogueFailureTest, IsAPlatformErrorNamingTheTableAndTheFile)
{
    // The case's prepare function sets up the folder and returns what the catalogue is constructed
    // from, so each case decides what lies on disk before the lookup.
    const FailureCase& failure = GetParam();
    TemporaryDirectory folder;
    SqliteCatalogue catalogue(failure.prepare(folder.path()));
    const std::string file = (folder.path() / "catalogues.db").string();
    // Taken before the lookup because a case may leave the file absent. Comparing it with the
    // state afterwards covers both kinds of case with one check.
    const bool existed = std::filesystem::exists(file);
    try {
        catalogue.lookup(failure.table, failure.keyField, failure.key, failure.fields);
        FAIL() << "no platform error";
    } catch (const PlatformError& error) {
        const std::string text = error.what();
        // The folder's name is known only at run time, so a case writes FILE where the message
        // must hold the full path of the database. Other names are searched for as they stand.
        for (const auto& name : failure.named)
            EXPECT_NE(text.find(name == "FILE" ? file : name), std::string::npos) << text;
    }
    // A failed lookup leaves its table closed, unlike a miss, which leaves it open.
    EXPECT_FALSE(catalogue.isOpen(failure.table));
    EXPECT_EQ(std::filesystem::exists(file), existed) << "read only: a missing file is not created";
}

// The case's name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueFailureTest, ::testing::ValuesIn(catalogueFailures()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteCatalogueTest, FileLockedByAWriterIsAPlatformErrorSoonNotAHang)
{
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &writer), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, without waiting for a first write, so the
    // catalogue's read meets a locked file.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const auto start = std::chrono::steady_clock::now();
    try {
        catalogue.lookup(CatalogueTable::plateCores, "SstSok", 4.3, plateFields);
        // ADD_FAILURE does not leave the test as FAIL would, so the writer is still rolled back
        // and closed below.
        ADD_FAILURE() << "no platform error";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find(file().string()), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("locked"), std::string::npos) << error.what();
    }
    // Any waiting for the lock has to end well before this bound; the limit is generous so that a
    // slow machine does not fail the test.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // Ends the exclusive transaction and frees the lock. The same catalogue object must then work,
    // so the failure may not leave it in a broken state.
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    EXPECT_TRUE(
        catalogue.lookup(CatalogueTable::plateCores, "SstSok", 4.3, plateFields)); // released: works again
}

TEST_F(SqliteCatalogueTest, OnlyTheFixedFieldNamesAndKeyFieldAreAccepted)
{
    // A name must match exactly: an unknown number, an empty name between two separators, an empty
    // list and a blank before a name are each refused. The last entry holds a quote and a second
    // statement and must be refused as a name too.
    for (const char* fields :
         {"13", "1;;2", "", "1; 2", "1\" FROM \"magprovod.DB\"; DROP TABLE \"magprovod.DB\"; --"})
        EXPECT_THROW(catalogue.lookup(CatalogueTable::plateCores, "SstSok", 4.3, fields), PlatformError)
            << fields;
    // Field and key names belong to a table: the wire key is refused for plates, and field "1" is
    // refused for wires even beside the valid "11".
    EXPECT_THROW(catalogue.lookup(CatalogueTable::plateCores, "Rassech", 4.3, "1"), PlatformError);
    EXPECT_THROW(catalogue.lookup(CatalogueTable::wires, "Rassech", 0.0227, "1;11"), PlatformError);
    EXPECT_TRUE(catalogue.lookup(CatalogueTable::plateCores, "SstSok", 4.3, "1"));
}

TEST_F(SqliteCatalogueTest, NothingIsWrittenToTheFile)
{
    // Content and modification time are both kept, since rewriting the same bytes would change
    // only the time.
    const std::string bytes = readBytes(file());
    const auto modified = std::filesystem::last_write_time(file());

    // The calls cover the different ways a lookup can end: a found row, a miss that leaves the
    // table open, a find in another table and a row that fails while it is read.
    catalogue.lookup(CatalogueTable::plateCores, "SstSok", 4.3, plateFields);
    catalogue.lookup(CatalogueTable::plateCores, "SstSok", 0.0, plateFields);
    catalogue.lookup(CatalogueTable::wires, "Rassech", 0.0227, "11;22;33");
    EXPECT_THROW(catalogue.lookup(CatalogueTable::plateCores, "SstSok", 5.2, plateFields), PlatformError);

    EXPECT_EQ(readBytes(file()), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(file()), modified);
    // A journal or a similar file left in the folder would show here as a second entry.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path(), file()) << "a file beside the catalogue: " << entry.path();
}

// A name beginning with "file:" is the name of a file, never a URI that could name another file.
TEST(SqliteCatalogueNames, ANameBeginningWithFileIsAFileName)
{
    TemporaryDirectory folder;
    writeDatabase(folder.path() / "file:catalogues.db", smallCatalogue);
    // A second database under the name that a URI reading of "file:catalogues.db" would lead to.
    // Its wire has 9 in each field, so opening it by mistake would give 9 instead of 0.17.
    writeDatabase(folder.path() / "catalogues.db", R"(CREATE TABLE "namotochnij provod PEL.DB" ("Rassech"
        REAL PRIMARY KEY, "11" REAL, "22" REAL, "33" REAL);
        INSERT INTO "namotochnij provod PEL.DB" VALUES (0.0227, 9, 9, 9);)");
    const auto previous = std::filesystem::current_path();
    // The name has to begin with "file:" itself, so it must be relative, and the process has to
    // stand in the folder for it to be found.
    std::filesystem::current_path(folder.path());
    SqliteCatalogue named(aliasesAt("file:catalogues.db"));
    // Read as a URI, the part after the question mark would be a parameter and the file would
    // open. Read as a plain name, it is a file that does not exist.
    SqliteCatalogue query(aliasesAt("file:catalogues.db?immutable=1"));
    const auto wire = named.lookup(CatalogueTable::wires, "Rassech", 0.0227, "11");
    std::string queryError;
    try {
        query.lookup(CatalogueTable::wires, "Rassech", 0.0227, "11");
    } catch (const PlatformError& error) {
        queryError = error.what();
    }
    // The working folder is restored before the assertions, because a failing ASSERT leaves the
    // test at once and the temporary folder is then removed.
    std::filesystem::current_path(previous);

    ASSERT_TRUE(wire);
    EXPECT_EQ(*wire, std::vector<CatalogueValue>{0.17});
    EXPECT_NE(queryError.find("no such file"), std::string::npos) << queryError;
}

} // namespace
