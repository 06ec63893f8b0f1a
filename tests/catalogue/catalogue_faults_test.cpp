// Whole calculations whose catalogue file changes between two lookups of the run: replaced, cut
// short, locked by a writer, removed; through the SQLite store and the one read into memory. The run
// ends with the correct report or a platform error that names the table and the file, never with a
// number of a half-read file.
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

#include "calc/calculate.h"
#include "catalogue/memory_catalogue.h"
#include "catalogue/sqlite_catalogue.h"
#include "report/report_lines.h"
#include "support/golden_report.h"
#include "support/scripted_host.h"
#include "temporary_database.h"

namespace fs = std::filesystem;

namespace {

// The store, with a fault made to its file after the first lookup of the run: the seam that stands
// for another program changing the file while the calculation runs.
class FaultAfterFirstLookup : public TableCatalogue {
public:
    FaultAfterFirstLookup(TableCatalogue& store, std::function<void()> fault)
        : store_(store), fault_(std::move(fault))
    {
    }

    void beginCalculation() override { store_.beginCalculation(); }

    std::optional<std::vector<CatalogueValue>> lookup(CatalogueTable table, std::string_view keyField,
                                                      double key, std::string_view fieldList) override
    {
        if (lookups_++ == 1)
            fault_();
        return store_.lookup(table, keyField, key, fieldList);
    }

    int lookups() const { return lookups_; }

private:
    TableCatalogue& store_;
    std::function<void()> fault_;
    int lookups_ = 0;
};

enum class Store { sqlite, memory };

class CatalogueFault : public testing::TestWithParam<Store> {
protected:
    void SetUp() override { fs::copy_file(PSU_TEST_CATALOGUE, file()); }

    fs::path file() const { return folder.path() / "catalogues.db"; }

    // The design of 12 V, 1 A with a plate core; its golden report is the complete one.
    RunOutcome run(const std::function<void()>& fault)
    {
        std::unique_ptr<TableCatalogue> store;
        if (GetParam() == Store::sqlite)
            store = std::make_unique<SqliteCatalogue>(aliasesAt(file().string()));
        else
            store = std::make_unique<MemoryCatalogue>(aliasesAt(file().string()));
        FaultAfterFirstLookup catalogue(*store, fault);
        host.withInputs("12", "1", "0.05", "1");
        const RunOutcome outcome = calculate(host, catalogue);
        EXPECT_GE(catalogue.lookups(), 2) << "the fault came between two lookups";
        return outcome;
    }

    void expectPlatformErrorNamingTheFile(const RunOutcome& outcome)
    {
        EXPECT_EQ(outcome.ending.kind, Ending::platformError);
        EXPECT_NE(outcome.ending.message.find(file().string()), std::string::npos) << outcome.ending.message;
        EXPECT_NE(outcome.ending.message.find("table \""), std::string::npos) << outcome.ending.message;
        EXPECT_LT(host.report.size(), report_lines::length::complete);
    }

    TemporaryDirectory folder;
    ScriptedHost host;
};

TEST_P(CatalogueFault, AFileReplacedByACopyGivesTheCorrectReport)
{
    const RunOutcome outcome = run([&] {
        fs::copy_file(file(), folder.path() / "copy.db");
        fs::rename(folder.path() / "copy.db", file());
    });
    EXPECT_EQ(outcome.ending.kind, Ending::complete) << outcome.ending.message;
    EXPECT_TRUE(matchesGolden(host.report, std::string(PSU_GOLDEN_DIR) + "/plate_automatic.txt"));
}

TEST_P(CatalogueFault, AFileCutShortOrReplacedByAnotherIsAPlatformError)
{
    const std::pair<const char*, std::function<void(const fs::path&)>> faults[] = {
        {"emptied", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"cut to half", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"cut to its header", [](const fs::path& f) { fs::resize_file(f, 100); }},
        {"replaced by a text",
         [](const fs::path& f) { writeText(f, "not a database, though it has the name\n"); }},
        {"removed", [](const fs::path& f) { fs::remove(f); }},
        {"replaced by a folder",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directory(f);
         }},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        fs::remove_all(file());
        fs::copy_file(PSU_TEST_CATALOGUE, file());
        host = ScriptedHost();
        expectPlatformErrorNamingTheFile(run([&, fault = fault] { fault(file()); }));
    }
}

TEST_P(CatalogueFault, AFileLockedByAWriterIsAPlatformErrorAndTheNextRunWorks)
{
    sqlite3* writer = nullptr;
    const RunOutcome outcome = run([&] {
        ASSERT_EQ(sqlite3_open(file().c_str(), &writer), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    });
    expectPlatformErrorNamingTheFile(outcome);
    EXPECT_NE(outcome.ending.message.find("locked"), std::string::npos) << outcome.ending.message;
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);

    host = ScriptedHost();
    EXPECT_EQ(run([] {}).ending.kind, Ending::complete);
    EXPECT_TRUE(matchesGolden(host.report, std::string(PSU_GOLDEN_DIR) + "/plate_automatic.txt"));
}

INSTANTIATE_TEST_SUITE_P(Stores, CatalogueFault, testing::Values(Store::sqlite, Store::memory),
                         [](const auto& info) { return info.param == Store::sqlite ? "Sqlite" : "Memory"; });

} // namespace
