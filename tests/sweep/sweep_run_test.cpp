// The designs of a sweep against single runs of the same inputs: the same design record, the same
// messages up to a dialog, and "needs data" with the dialog and the key where a single run would wait
// for a dialog; the same rows with one thread and with many; the CSV record of a row.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "base/platform_error.h"
#include "base/shortest_number.h"
#include "calc/design_fields.h"
#include "catalogue/memory_catalogue.h"
#include "report/messages.h"
#include "support/scripted_host.h"
#include "sweep/sweep_csv.h"
#include "sweep/sweep_run.h"
#include "temporary_database.h"

namespace {

struct SampleDesign {
    const char* name;
    DesignSettings settings;
    const char* ending;
    std::optional<DataDialog> dialog;
};

// From the bundled catalogue: complete designs of both kinds, a coil that does not fit, and a
// secondary wire beyond the catalogue's largest (its key is then 0: no section was picked).
const SampleDesign samples[] = {
    {"PlateComplete", {{"12", "1", "0.05", "1"}, std::nullopt, std::nullopt, {}}, "complete", std::nullopt},
    {"TapeStep5", {{"24", "2,5", "0.02", "0.8"}, 5, CoreKind::tape, {}}, "complete", std::nullopt},
    {"CoilDoesNotFit", {{"4", "0.1", "0.05", "1"}, 1, CoreKind::tape, {}}, "stopped", std::nullopt},
    {"SecondaryWireMissing",
     {{"59", "4", "0.05", "1"}, 1, CoreKind::plate, {}},
     "needs-data",
     DataDialog::secondaryWire},
};

// A single run of the design as the window runs it, with nobody answering a dialog.
struct SingleRun {
    RunOutcome outcome;
    std::vector<ShownMessage> messages;
    std::vector<Winding> wireDialogs;
    std::size_t coreDialogs;
};

SingleRun singleRun(const DesignSettings& design, char separator, Catalogue& catalogue)
{
    ScriptedHost host;
    host.separator = separator;
    host.withInputs(design.inputs[InputBox::Uo], design.inputs[InputBox::Io], design.inputs[InputBox::Kz],
                    design.inputs[InputBox::Upr]);
    host.check(option_button::coreSearchAutomatic);
    host.check(option_button::wireSearchAutomatic);
    if (design.step)
        host.check(option_button::stepButton(*design.step));
    if (design.coreKind)
        host.check(*design.coreKind == CoreKind::plate ? option_button::plateCore : option_button::tapeCore);
    SingleRun run{calculate(host, catalogue), host.messages, host.wireDialogsShown,
                  host.coreRequirementsShown.size()};
    return run;
}

void expectSameDesign(const DesignState& row, const DesignState& single)
{
    for (const DesignField& field : designFields()) {
        EXPECT_EQ((row.*field.member).assigned(), (single.*field.member).assigned()) << field.name;
        EXPECT_EQ(static_cast<double>(row.*field.member), static_cast<double>(single.*field.member))
            << field.name;
    }
    EXPECT_EQ(row.Marka, single.Marka);
    EXPECT_EQ(row.options.searchStep, single.options.searchStep);
    EXPECT_EQ(row.options.coreKind, single.options.coreKind);
}

void expectRowOfSingleRun(const SweepRow& row, const SingleRun& single)
{
    expectSameDesign(row.outcome.design, single.outcome.design);
    std::vector<ShownMessage> shown;
    for (const ShownNotice& notice : row.messages)
        shown.push_back({notice.kind, notice.text});
    if (!row.needsData) {
        EXPECT_EQ(row.outcome.ending.kind, single.outcome.ending.kind);
        EXPECT_EQ(row.outcome.ending.message, single.outcome.ending.message);
        EXPECT_EQ(shown, single.messages);
        return;
    }
    // The single run shows the dialog, which nobody answers, and stops for the empty boxes.
    ASSERT_FALSE(single.messages.empty());
    EXPECT_EQ(single.messages.back(), (ShownMessage{MessageKind::stop, messages::dataNotEntered}));
    EXPECT_EQ(shown, std::vector<ShownMessage>(single.messages.begin(), single.messages.end() - 1));
}

class SweepDesignTest : public ::testing::TestWithParam<SampleDesign> {};

TEST_P(SweepDesignTest, IsTheSingleRunOfTheSameInputs)
{
    const SampleDesign& sample = GetParam();
    MemoryCatalogue forSweep(aliasesAt(PSU_TEST_CATALOGUE));
    MemoryCatalogue forSingle(aliasesAt(PSU_TEST_CATALOGUE));
    const char separator = ',';
    DesignSettings settings = sample.settings;
    for (std::string& input : settings.inputs)
        std::replace(input.begin(), input.end(), '.', separator);
    const SweepRow row = runDesign(settings, separator, forSweep);
    const SingleRun single = singleRun(settings, separator, forSingle);

    EXPECT_EQ(sweepEndingName(row), sample.ending);
    ASSERT_EQ(row.needsData.has_value(), sample.dialog.has_value());
    expectRowOfSingleRun(row, single);
    if (sample.dialog) {
        EXPECT_EQ(row.needsData->dialog, *sample.dialog);
        ASSERT_FALSE(single.wireDialogs.empty());
        EXPECT_EQ(single.wireDialogs.front(), Winding::secondary);
        EXPECT_EQ(row.needsData->key, single.outcome.design.Spr22);
        EXPECT_EQ(sweepEndingMessage(row), "secondary-wire dialog: Spr22=0");
    }
}

INSTANTIATE_TEST_SUITE_P(Bundled, SweepDesignTest, ::testing::ValuesIn(samples),
                         [](const auto& info) { return std::string(info.param.name); });

// The bundled catalogue without the cores or without the wires, or with another designation.
class AlteredCatalogue : public TableCatalogue {
public:
    bool withoutCores = false, withoutWires = false;
    std::optional<std::string> designation;

    std::optional<std::vector<CatalogueValue>> lookup(CatalogueTable table, std::string_view keyField,
                                                      double key, std::string_view fieldList) override
    {
        const bool wire = table == CatalogueTable::wires;
        if ((wire && withoutWires) || (!wire && withoutCores))
            return std::nullopt;
        auto row = bundled_.lookup(table, keyField, key, fieldList);
        if (row && !wire && designation)
            (*row)[0] = *designation;
        return row;
    }

private:
    MemoryCatalogue bundled_{aliasesAt(PSU_TEST_CATALOGUE)};
};

struct Lack {
    const char* name;
    bool cores, wires;
    DataDialog dialog;
    const char* keyName;
    const char* notice;
};

const Lack lacks[] = {
    {"Core", false, true, DataDialog::core, "SstSok12", messages::coreNotInCatalogue},
    {"PrimaryWire", true, false, DataDialog::primaryWire, "Spr11", messages::primaryWireNotInCatalogue},
};

class SweepDesignLackTest : public ::testing::TestWithParam<Lack> {};

TEST_P(SweepDesignLackTest, NamesTheDialogAndTheKeyThatTheCatalogueLacks)
{
    const Lack& lack = GetParam();
    const DesignSettings design{{"12", "1", "0.05", "1"}, std::nullopt, std::nullopt, {}};
    AlteredCatalogue forSweep, forSingle;
    forSweep.withoutCores = forSingle.withoutCores = !lack.cores;
    forSweep.withoutWires = forSingle.withoutWires = !lack.wires;
    const SweepRow row = runDesign(design, '.', forSweep);
    const SingleRun single = singleRun(design, '.', forSingle);
    ASSERT_TRUE(row.needsData);
    EXPECT_EQ(row.needsData->dialog, lack.dialog);
    EXPECT_EQ(row.needsData->keyName, lack.keyName);
    const DesignState& s = single.outcome.design;
    EXPECT_GT(row.needsData->key, 0);
    EXPECT_EQ(row.needsData->key, lack.dialog == DataDialog::core ? double(s.SstSok12) : double(s.Spr11));
    ASSERT_FALSE(row.messages.empty());
    EXPECT_EQ(row.messages.back().text, lack.notice);
    expectRowOfSingleRun(row, single);
}

INSTANTIATE_TEST_SUITE_P(Altered, SweepDesignLackTest, ::testing::ValuesIn(lacks),
                         [](const auto& info) { return std::string(info.param.name); });

// The rows of a sweep with its CSV records, and the work spread over threads; `afterFirstDesign` runs
// on the worker once the first design is done.
std::vector<std::string> sweepRecords(const SweepPlan& plan, unsigned threads,
                                      const CatalogueAliases& catalogue = aliasesAt(PSU_TEST_CATALOGUE),
                                      const std::function<void()>& afterFirstDesign = {})
{
    SweepRunOptions options;
    options.threads = threads;
    options.catalogue = catalogue;
    std::vector<std::string> records;
    runSweep<std::string>(
        plan, options,
        [&](std::size_t index, SweepRow&& row) {
            if (index == 0 && afterFirstDesign)
                afterFirstDesign();
            return sweepCsvRecord(row);
        },
        [&](std::size_t index, std::string&& record) {
            EXPECT_EQ(index, records.size());
            records.push_back(std::move(record));
        });
    return records;
}

TEST(Sweep, GivesTheSameRowsWithOneThreadAndWithMany)
{
    const SweepPlan plan({{"", "", "0.05", "1"}, std::nullopt, std::nullopt, {}},
                         {parseSweepAxis("uo=4:100:8"), parseSweepAxis("io=0.5:4:0.5"),
                          parseSweepAxis("step=1,5"), parseSweepAxis("core-kind=plate,tape")},
                         '.');
    const std::vector<std::string> one = sweepRecords(plan, 1);
    ASSERT_EQ(one.size(), plan.size());
    for (const unsigned threads : {2u, 8u, 0u})
        EXPECT_EQ(sweepRecords(plan, threads), one) << threads << " threads";

    // Each record is the one of its design run alone.
    MemoryCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    for (const std::size_t i : {std::size_t{0}, plan.size() / 3, plan.size() - 1})
        EXPECT_EQ(one[i], sweepCsvRecord(runDesign(plan.design(i), '.', catalogue))) << i;
}

// A copy of the bundled catalogue in a folder of its own, and a sweep of plate cores first and tape
// cores after them, whose tape table is first looked up long after the start.
class SweepCatalogueFile : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::copy_file(PSU_TEST_CATALOGUE, file()); }

    std::filesystem::path file() const { return folder.path() / "catalogues.db"; }
    CatalogueAliases aliases() const { return aliasesAt(file().string()); }

    // The copy with the statements run on it.
    void alter(const std::string& sql) { writeDatabase(file(), sql); }

    // The records of the sweep's designs, each run alone on a store that reads the file.
    std::vector<std::string> singleRecords()
    {
        MemoryCatalogue store(aliases());
        std::vector<std::string> records;
        for (std::size_t i = 0; i < plan.size(); ++i)
            records.push_back(sweepCsvRecord(runDesign(plan.design(i), '.', store)));
        return records;
    }

    TemporaryDirectory folder;
    const SweepPlan plan{{{"", "1", "0.05", "1"}, std::nullopt, std::nullopt, {}},
                         {parseSweepAxis("core-kind=plate,tape"), parseSweepAxis("uo=4:100:8")},
                         '.'};
};

TEST_F(SweepCatalogueFile, AChangeOfTheFileDuringTheSweepChangesNoRow)
{
    const std::vector<std::string> untouched = sweepRecords(plan, 1, aliases());
    ASSERT_EQ(untouched, singleRecords());
    const auto other = folder.path() / "other.db";
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"removed", [&] { std::filesystem::remove(file()); }},
        {"replaced by one with other designations",
         [&] {
             std::filesystem::copy_file(file(), other);
             writeDatabase(other, R"(UPDATE "magprovod.DB" SET "1" = 'X' || "1";
                                     UPDATE "magnitoPL.db" SET "1" = 'X' || "1";)");
             std::filesystem::rename(other, file());
         }},
        {"replaced by a text", [&] { writeText(file(), "not a database\n"); }},
        {"emptied", [&] { std::filesystem::resize_file(file(), 0); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        std::filesystem::remove(file());
        std::filesystem::copy_file(PSU_TEST_CATALOGUE, file());
        EXPECT_EQ(sweepRecords(plan, 1, aliases(), change), untouched);
        EXPECT_NE(singleRecords().back(), untouched.back())
            << "the change shows to a design that reads the file";
    }
}

// A wire table whose keys are texts, which SQLite compares with the text of a number: the workers ask
// their own connections on the copy of the database that the sweep took at its start.
TEST_F(SweepCatalogueFile, ATableWithTextKeysServesEveryWorkerFromTheCopyTakenAtTheStart)
{
    alter(R"(CREATE TABLE wires AS SELECT * FROM "namotochnij provod PEL.DB";
             DROP TABLE "namotochnij provod PEL.DB";
             CREATE TABLE "namotochnij provod PEL.DB" ("Rassech" TEXT, "11" REAL, "22" REAL, "33" REAL);
             INSERT INTO "namotochnij provod PEL.DB" SELECT * FROM wires;)");
    const std::vector<std::string> single = singleRecords();
    ASSERT_EQ(single, sweepRecords(plan, 1, aliasesAt(PSU_TEST_CATALOGUE))) << "the same rows as numbers";
    EXPECT_EQ(sweepRecords(plan, 8, aliases()), single);
    EXPECT_EQ(sweepRecords(plan, 8, aliases(), [&] { std::filesystem::remove(file()); }), single);
}

// A fault of the catalogue ends the designs that look up its table as a single run on the file ends
// them, with the same message, and leaves the others as they are.
TEST_F(SweepCatalogueFile, AFaultOfTheCatalogueEndsTheDesignsThatMeetItAsOnTheFile)
{
    const std::vector<std::string> bundled = sweepRecords(plan, 1, aliases());
    const std::size_t plates = plan.size() / 2;
    struct Fault {
        const char* name;
        std::function<void()> make;
        std::size_t from, to; // the rows that may end with a platform error
        bool all;             // each of them does, else some
    };
    const Fault faults[] = {
        {"no tape table", [&] { alter(R"(DROP TABLE "magnitoPL.db")"); }, plates, plan.size(), true},
        {"a plate core field without a value",
         [&] { alter(R"(UPDATE "magprovod.DB" SET "5" = NULL WHERE "SstSok" = 10.8)"); }, 0, plates, false},
        {"a wire field missing",
         [&] { alter(R"(ALTER TABLE "namotochnij provod PEL.DB" DROP COLUMN "33")"); }, 0, plan.size(), true},
        {"no file", [&] { std::filesystem::remove(file()); }, 0, plan.size(), true},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        std::filesystem::remove(file());
        std::filesystem::copy_file(PSU_TEST_CATALOGUE, file());
        fault.make();
        const std::vector<std::string> records = sweepRecords(plan, 4, aliases());
        EXPECT_EQ(records, singleRecords());
        std::size_t failed = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const bool platformError = records[i].find(",platform-error,") != std::string::npos;
            const bool mayFail = i >= fault.from && i < fault.to;
            failed += platformError ? 1 : 0;
            if (!platformError) {
                EXPECT_FALSE(fault.all && mayFail) << records[i];
                EXPECT_EQ(records[i], bundled[i]);
            } else {
                EXPECT_TRUE(mayFail) << records[i];
            }
        }
        EXPECT_GT(failed, 0u);
    }
}

TEST(SweepCsv, QuotesAFieldWithACommaAQuoteOrALineBreak)
{
    AlteredCatalogue catalogue;
    catalogue.designation = "Ш16,\"x\"\n20";
    const SweepRow row =
        runDesign({{"12", "1", "0.05", "1"}, std::nullopt, std::nullopt, {}}, '.', catalogue);
    const std::string record = sweepCsvRecord(row);
    EXPECT_NE(record.find(",\"Ш16,\"\"x\"\"\n20\","), std::string::npos) << record;
    EXPECT_TRUE(record.starts_with("12,1,0.05,1,2,plate,complete,,\"Ш16,\"\"x\"\"\n20\",")) << record;
    EXPECT_TRUE(record.ends_with("\r\n"));
    // The window's table keeps the fields, and writes the same record of them.
    const std::vector<std::string> fields = sweepCsvFields(row);
    EXPECT_EQ(fields.size(), sweepCsvColumns().size());
    EXPECT_EQ(fields[8], "Ш16,\"x\"\n20");
    EXPECT_EQ(csvRecord(fields), record);
    EXPECT_EQ(sweepCsvHeader(),
              "Uo,Io,Kz,Upr,searchStep,coreKind,ending,message,Marka,a,b,Gst,ws,ws2,Spr11,Spr22,"
              "dm1,dm2,Gm1,Gm2,Psym,tr,KPDtr,Oshtr,C,U2,mainsVoltage,mainsFrequency\r\n");
}

// The bundled catalogue as a store of one worker that notes each core and wire it is asked for, and
// fails every lookup of one core key as a table that cannot be read.
class NotingCatalogue : public Catalogue {
public:
    struct Asked {
        std::mutex mutex;
        std::map<std::tuple<const Catalogue*, int, double>, std::size_t> times; // store, core kind or -1, key
    };

    NotingCatalogue(Asked& asked, double failingCore) : asked_(asked), failingCore_(failingCore) {}

    std::optional<CoreData> findCore(CoreKind kind, double key, char decimalSeparator) override
    {
        note(static_cast<int>(kind), key);
        if (key == failingCore_)
            throw PlatformError("the core table cannot be read");
        return bundled_.findCore(kind, key, decimalSeparator);
    }
    std::optional<WireData> findWire(double key, char decimalSeparator) override
    {
        note(-1, key);
        return bundled_.findWire(key, decimalSeparator);
    }

private:
    void note(int kind, double key)
    {
        std::lock_guard lock(asked_.mutex);
        ++asked_.times[{this, kind, key}];
    }

    Asked& asked_;
    double failingCore_;
    MemoryCatalogue bundled_{aliasesAt(PSU_TEST_CATALOGUE)};
};

// A worker asks its store for a core or a wire once and keeps the answer for the designs after, a
// found row as a lacking one; a lookup that failed it asks again for each design, which each end with
// the failure as on the store itself.
TEST(Sweep, AsksTheStoreForEachRowOnceAndForAFailedLookupAtEachDesign)
{
    const SweepPlan plan({{"", "", "0.05", "1"}, std::nullopt, std::nullopt, {}},
                         {parseSweepAxis("uo=4:100:8"), parseSweepAxis("io=0.5:4:0.5"),
                          parseSweepAxis("step=1,5"), parseSweepAxis("core-kind=plate,tape")},
                         '.');
    MemoryCatalogue bundled(aliasesAt(PSU_TEST_CATALOGUE));
    const double failingCore =
        runDesign({{"12", "1", "0.05", "1"}, 1, CoreKind::plate, {}}, '.', bundled).outcome.design.SstSok12;
    ASSERT_GT(failingCore, 0);

    NotingCatalogue::Asked asked;
    SweepRunOptions options;
    options.threads = 3;
    options.makeCatalogue = [&] { return std::make_unique<NotingCatalogue>(asked, failingCore); };
    std::vector<std::string> records;
    runSweep<std::string>(
        plan, options, [](std::size_t, SweepRow&& row) { return sweepCsvRecord(row); },
        [&](std::size_t, std::string&& record) { records.push_back(std::move(record)); });
    ASSERT_EQ(records.size(), plan.size());

    // The rows are those of each design run alone on such a store.
    NotingCatalogue::Asked single;
    NotingCatalogue store(single, failingCore);
    std::size_t failed = 0, lacking = 0;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(records[i], sweepCsvRecord(runDesign(plan.design(i), '.', store))) << i;
        failed += records[i].find(",platform-error,") != std::string::npos ? 1 : 0;
        lacking += records[i].find(",needs-data,") != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(failed, 1u);
    EXPECT_GT(lacking, 0u) << "a lacking row, kept as well";

    std::size_t failedLookups = 0;
    for (const auto& [what, times] : asked.times) {
        const auto& [store, kind, key] = what;
        if (kind >= 0 && key == failingCore)
            failedLookups += times;
        else
            EXPECT_EQ(times, 1u) << "kind " << kind << " key " << key;
    }
    EXPECT_EQ(failedLookups, failed);
}

// A record's numbers are each the shortest text of its own value, whatever the records written before
// it held in the same column: values that compare equal (0 and -0), that differ in the last bit, or
// that are far apart, in turns.
TEST(SweepCsv, WritesEachNumberAsItsOwnShortestTextAfterOtherRecords)
{
    MemoryCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    const SweepRow complete =
        runDesign({{"12", "1", "0.05", "1"}, std::nullopt, std::nullopt, {}}, '.', catalogue);
    ASSERT_EQ(sweepEndingName(complete), "complete");
    const double values[] = {0.0,
                             -0.0,
                             0.1,
                             std::nextafter(0.1, 1.0),
                             0.1,
                             1e-7,
                             1e22,
                             -1e22,
                             123456.789,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             0.0};
    const std::vector<std::string> columns(sweepCsvColumns().begin(), sweepCsvColumns().end());
    const auto place = [&](std::string_view name) {
        return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) - columns.begin());
    };
    for (int round = 0; round < 3; ++round)
        for (std::size_t v = 0; v < std::size(values); ++v) {
            // Each column its own value of the table, shifted by column and round.
            SweepRow row = complete;
            DesignState& s = row.outcome.design;
            const auto value = [&](std::size_t column) {
                return values[(v + column * (round + 1)) % std::size(values)];
            };
            s.converted.Uo = value(0);
            s.ws = value(place("ws"));
            s.Gm1 = value(place("Gm1"));
            s.C = value(place("C"));
            s.options.mains.voltage = value(place("mainsVoltage"));
            const std::vector<std::string> fields = sweepCsvFields(row);
            ASSERT_EQ(fields.size(), columns.size());
            for (const std::string_view name : {"Uo", "ws", "Gm1", "C", "mainsVoltage"})
                EXPECT_EQ(fields[place(name)], shortestNumber(value(place(name))))
                    << name << " round " << round << " value " << v;
            EXPECT_EQ(sweepCsvRecord(row), csvRecord(fields));
        }
}

} // namespace
