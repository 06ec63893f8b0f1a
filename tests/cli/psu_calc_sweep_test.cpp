// psu-calc --sweep: JSON Lines records equal to single runs of the same inputs, a CSV table that an
// RFC 4180 reader reads back to the same values and in UTF-8, the same output with one thread and with
// many, the usage errors, Ctrl+C and SIGTERM after whole rows, whole rows of two sweeps appending to
// one file, the memory of many threads, and the progress bar on a terminal.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <csignal>
#include <cstring>
#include <csv.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <spawn.h>
#include <sqlite3.h>
#include <sstream>
#include <streambuf>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "calc/design_fields.h"
#include "cli/psu_calc.h"
#include "cli/sweep_check.h"
#include "cli/sweep_command.h"
#include "cli_run.h"
#include "report/messages.h"
#include "simulation/simulation_lines.h"
#include "support/address_sanitizer.h"
#include "sweep/sweep_csv.h"

namespace {

using Json = nlohmann::json;

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Plate and tape, steps 1 and 2, at 4 V 0.1 A (a tape coil that does not fit) and 59 V 4 A (no
// secondary wire in the catalogue at step 1 and 2).
const std::vector<std::string> sampleAxes{"--sweep", "uo=4:59:55", "--sweep", "io=0.1:4:3.9",
                                          "--sweep", "step=1,2",   "--sweep", "core-kind=plate,tape"};
const std::vector<std::string> sampleSweep = with(sampleAxes, {"--kz", "0.05", "--upr", "1"});

// The single run's record of the design that a sweep's record holds.
Json singleRunRecord(const Json& swept, const std::vector<std::string>& extra)
{
    std::vector<std::string> args = extra;
    const char* const names[] = {"Uo", "Io", "Kz", "Upr"};
    const char* const flags[] = {"--uo", "--io", "--kz", "--upr"};
    for (int i = 0; i < 4; ++i) {
        char text[32];
        const double value = swept["inputs"][names[i]].get<double>();
        args.insert(args.end(),
                    {flags[i], std::string(text, std::to_chars(text, text + sizeof text, value).ptr)});
    }
    const Json& options = swept["options"];
    args.insert(args.end(), {"--step", std::to_string(options["searchStep"].get<int>()), "--core-kind",
                             options["coreKind"].get<std::string>(), "--format", "json"});
    const CliRun run = psuCalc(args);
    Json record = Json::parse(run.out);
    record.erase("report");
    return record;
}

void expectSingleRuns(const std::vector<std::string>& sweepArgs, const std::vector<std::string>& extra,
                      std::set<std::string> endingsExpected)
{
    const CliRun run = psuCalc(with(with(sweepArgs, extra), {"--format", "json"}));
    ASSERT_EQ(run.status, exit_status::complete) << run.err;
    std::set<std::string> endings;
    for (const std::string& line : lines(run.out)) {
        Json swept = Json::parse(line);
        const std::string ending = swept["ending"]["kind"];
        endings.insert(ending);
        Json single = singleRunRecord(swept, extra);
        if (ending == "needs-data") {
            // The single run shows the dialog, nobody answers it, and it stops for the empty boxes.
            ASSERT_EQ(single["ending"]["kind"], "stopped");
            ASSERT_EQ(single["messages"].back()["text"], messages::dataNotEntered);
            single["messages"].erase(single["messages"].size() - 1);
            // The key that the catalogue lacked; one that no rule assigned was looked up as its 0.
            const Json& request = swept["needsData"];
            const std::string key = request["key"];
            EXPECT_EQ(request["value"].get<double>(), single["design"].value(key, 0.0)) << line;
            single["ending"]["kind"] = "needs-data";
            single["needsData"] = request;
        }
        EXPECT_EQ(swept, single) << line;
    }
    EXPECT_EQ(endings, endingsExpected);
}

TEST(PsuCalcSweep, EachJsonRecordIsTheSingleRunOfTheSameInputsWithoutItsReport)
{
    expectSingleRuns(sampleSweep, {}, {"complete", "stopped", "needs-data"});
}

// A copy of the bundled catalogue in a folder of its own, changed by `sql`, and removed afterwards.
class AlteredCatalogue {
public:
    explicit AlteredCatalogue(const char* sql)
        : folder_(std::filesystem::temp_directory_path() / ("psu-sweep-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(folder_);
        std::filesystem::copy_file(PSU_TEST_CATALOGUE, file(),
                                   std::filesystem::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    ~AlteredCatalogue() { std::filesystem::remove_all(folder_); }
    AlteredCatalogue(const AlteredCatalogue&) = delete;
    AlteredCatalogue& operator=(const AlteredCatalogue&) = delete;

    std::filesystem::path file() const { return folder_ / "catalogues.db"; }
    std::vector<std::string> arguments() const { return {"--catalogue", file().string()}; }

private:
    std::filesystem::path folder_;
};

// A catalogue without the plate core 10.8: the design at 12 V and 1 A needs the core dialog.
TEST(PsuCalcSweep, ADesignThatNeedsTheCoreDialogNamesItAndItsKey)
{
    const AlteredCatalogue altered(R"(DELETE FROM "magprovod.DB" WHERE "SstSok" = 10.8)");
    const std::vector<std::string> catalogue = altered.arguments();
    expectSingleRuns({"--sweep", "uo=11:13:1", "--io", "1", "--kz", "0.05", "--upr", "1"}, catalogue,
                     {"complete", "needs-data"});
    const CliRun run =
        psuCalc(with({"--sweep", "uo=12:12:1", "--io", "1", "--kz", "0.05", "--upr", "1"}, catalogue));
    EXPECT_NE(run.out.find(",needs-data,core dialog: SstSok12=10.8,"), std::string::npos) << run.out;
}

// Standard output that runs `change` when the first rows reach it, then keeps what it is given.
class ChangeAtFirstWrite : public std::streambuf {
public:
    explicit ChangeAtFirstWrite(std::function<void()> change) : change_(std::move(change)) {}

    std::string text;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        first();
        text.append(s, static_cast<std::size_t>(n));
        return n;
    }
    int_type overflow(int_type ch) override
    {
        first();
        if (!traits_type::eq_int_type(ch, traits_type::eof()))
            text += traits_type::to_char_type(ch);
        return traits_type::not_eof(ch);
    }

private:
    void first()
    {
        if (auto change = std::exchange(change_, nullptr))
            change();
    }

    std::function<void()> change_;
};

// Plate cores, then tape cores, on one worker: the first rows are written long before the first tape
// core is looked up, since the designs run only so far ahead of the rows written.
TEST(PsuCalcSweep, TheCatalogueChangedWhileTheSweepRunsChangesNoRow)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("psu-sweep-catalogue-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "catalogues.db";
    const auto other = folder / "other.db";
    const std::vector<std::string> sweep{"--catalogue", file.string(),
                                         "--threads",   "1",
                                         "--sweep",     "core-kind=plate,tape",
                                         "--sweep",     "uo=4:100:0.02",
                                         "--io",        "1",
                                         "--kz",        "0.05",
                                         "--upr",       "1"};
    const auto run = [&](std::function<void()> change) {
        std::filesystem::remove(file);
        std::filesystem::copy_file(PSU_TEST_CATALOGUE, file);
        ChangeAtFirstWrite buffer(std::move(change));
        std::ostream out(&buffer);
        std::ostringstream err;
        EXPECT_EQ(runPsuCalc(sweep, '.', ".", out, err), exit_status::complete) << err.str();
        EXPECT_EQ(err.str(), "");
        return buffer.text;
    };
    const std::string untouched = run([] {});
    ASSERT_EQ(lines(untouched).size(), 1 + 2 * 4801u);
    ASSERT_EQ(untouched.find("platform-error"), std::string::npos);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"removed", [&] { std::filesystem::remove(file); }},
        {"replaced by one with other designations",
         [&] {
             std::filesystem::copy_file(file, other, std::filesystem::copy_options::overwrite_existing);
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
             EXPECT_EQ(
                 sqlite3_exec(db, R"(UPDATE "magnitoPL.db" SET "1" = 'X' || "1")", nullptr, nullptr, nullptr),
                 SQLITE_OK);
             sqlite3_close(db);
             std::filesystem::rename(other, file);
         }},
    };
    for (const auto& [name, change] : changes)
        EXPECT_TRUE(run(change) == untouched) << name;
    std::filesystem::remove_all(folder);
}

// An RFC 4180 reader of its own: the records as lists of fields.
std::vector<std::vector<std::string>> readCsv(const std::string& text)
{
    struct Reading {
        std::vector<std::vector<std::string>> records;
        std::vector<std::string> fields;
    } reading;
    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    // Blanks around a field are part of it.
    csv_set_space_func(&parser, [](unsigned char) { return 0; });
    const auto field = [](void* data, std::size_t size, void* out) {
        static_cast<Reading*>(out)->fields.emplace_back(static_cast<const char*>(data), size);
    };
    const auto record = [](int, void* out) {
        auto* r = static_cast<Reading*>(out);
        r->records.push_back(std::move(r->fields));
        r->fields.clear();
    };
    const std::size_t parsed = csv_parse(&parser, text.data(), text.size(), field, record, &reading);
    EXPECT_EQ(parsed, text.size()) << csv_strerror(csv_error(&parser));
    EXPECT_EQ(csv_fini(&parser, field, record, &reading), 0);
    csv_free(&parser);
    return reading.records;
}

double number(const std::string& text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

// The CSV's message of a JSON record: nothing for a complete design, the dialog and the key for one
// that needs data, else the last message shown.
std::string endingMessage(const Json& record)
{
    const std::string kind = record["ending"]["kind"];
    if (kind == "complete")
        return "";
    if (kind == "needs-data") {
        const Json& request = record["needsData"];
        char text[32];
        const double value = request["value"].get<double>();
        return request["dialog"].get<std::string>() + " dialog: " + request["key"].get<std::string>() + "=" +
               std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
    }
    return record["messages"].back()["text"];
}

TEST(PsuCalcSweep, TheCsvTableReadsBackToTheValuesOfTheJsonRecords)
{
    const std::vector<std::string> args = with(sampleAxes, {"--sweep", "kz=0.01:0.1:0.03", "--upr", "1"});
    const CliRun csv = psuCalc(args);
    const CliRun json = psuCalc(with(args, {"--format", "json"}));
    ASSERT_EQ(csv.status, exit_status::complete) << csv.err;
    const auto records = readCsv(csv.out);
    const auto jsonLines = lines(json.out);
    ASSERT_EQ(records.size(), jsonLines.size() + 1);
    const auto columns = sweepCsvColumns();
    EXPECT_EQ(records[0], std::vector<std::string>(columns.begin(), columns.end()));
    EXPECT_TRUE(csv.out.ends_with("\r\n"));

    for (std::size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string>& record = records[r];
        const Json j = Json::parse(jsonLines[r - 1]);
        ASSERT_EQ(record.size(), columns.size());
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string name(columns[c]);
            const std::string& cell = record[c];
            SCOPED_TRACE(name + " of record " + std::to_string(r) + ": " + cell);
            if (name == "Uo" || name == "Io" || name == "Kz" || name == "Upr" || name == "mainsVoltage" ||
                name == "mainsFrequency")
                EXPECT_EQ(number(cell), j["inputs"][name].get<double>());
            else if (name == "searchStep")
                EXPECT_EQ(cell, std::to_string(j["options"]["searchStep"].get<int>()));
            else if (name == "coreKind")
                EXPECT_EQ(cell, j["options"]["coreKind"]);
            else if (name == "ending")
                EXPECT_EQ(cell, j["ending"]["kind"]);
            else if (name == "message")
                EXPECT_EQ(cell, endingMessage(j));
            else if (!j["design"].contains(name))
                EXPECT_EQ(cell, "");
            else if (name == "Marka")
                EXPECT_EQ(cell, j["design"]["Marka"]);
            else
                EXPECT_EQ(number(cell), j["design"][name].get<double>());
        }
    }
}

// The plate core of 12 V at 1 A, Ш14x15, with a designation of bytes that are not UTF-8: each bad
// byte is one U+FFFD in the CSV, as in the JSON record.
TEST(PsuCalcSweep, ADesignationThatIsNotUtf8ReachesTheCsvAsInTheJsonRecord)
{
    const AlteredCatalogue altered(
        R"(UPDATE "magprovod.DB" SET "1" = CAST(X'41FF80FE42' AS TEXT) WHERE "1" = 'Ш14x15')");
    const std::vector<std::string> args =
        with({"--sweep", "uo=12:12:1", "--io", "1", "--kz", "0.05", "--upr", "1"}, altered.arguments());
    const CliRun csv = psuCalc(args);
    const CliRun json = psuCalc(with(args, {"--format", "json"}));
    ASSERT_EQ(csv.status, exit_status::complete) << csv.err;
    const std::string repaired = "A\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                                 "B";
    EXPECT_NE(csv.out.find(",complete,," + repaired + ",14,15,"), std::string::npos)
        << testing::PrintToString(csv.out);
    const auto records = readCsv(csv.out);
    ASSERT_EQ(records.size(), 2u);
    const auto columns = sweepCsvColumns();
    EXPECT_EQ(records[1][std::find(columns.begin(), columns.end(), "Marka") - columns.begin()], repaired);
    EXPECT_EQ(Json::parse(json.out)["design"]["Marka"], repaired);
}

TEST(PsuCalcSweep, WritesTheSameRowsWithOneThreadAndWithMany)
{
    const std::vector<std::string> args = with(sampleAxes, {"--sweep", "kz=0.01:0.1:0.01", "--upr", "1"});
    for (const char* format : {"csv", "json"}) {
        const CliRun one = psuCalc(with(args, {"--format", format, "--threads", "1"}));
        ASSERT_EQ(one.status, exit_status::complete);
        EXPECT_EQ(lines(one.out).size(), 160u + (format == std::string("csv")));
        for (const char* threads : {"3", "16"})
            EXPECT_EQ(psuCalc(with(args, {"--format", format, "--threads", threads})).out, one.out)
                << threads;
        EXPECT_EQ(psuCalc(with(args, {"--format", format})).out, one.out) << "one thread per core";
    }
}

TEST(PsuCalcSweep, WritesTheInputsWithTheDecimalSeparatorAndConvertsThemAsTyped)
{
    const CliRun comma = psuCalc({"--sweep", "kz=0,02:0,04:0,01", "--uo", "12", "--io", "1", "--upr", "1",
                                  "--decimal-separator", ","});
    const CliRun point = psuCalc({"--sweep", "kz=0.02:0.04:0.01", "--uo", "12", "--io", "1", "--upr", "1",
                                  "--decimal-separator", "."});
    ASSERT_EQ(comma.status, exit_status::complete) << comma.err;
    EXPECT_EQ(comma.out, point.out);
    EXPECT_NE(comma.out.find("\r\n12,1,0.03,1,"), std::string::npos) << comma.out;
}

struct UsageCase {
    std::vector<std::string> args;
    const char* reason;
};

const UsageCase usageCases[] = {
    {{"--uo", "12", "--format", "csv"}, "--format csv writes the rows of a sweep"},
    {{"--uo", "12", "--threads", "2"}, "--threads is for a sweep"},
    {{"--sweep", "uo=4:10:1", "--format", "text"}, "not text"},
    {{"--sweep", "uo=4:10:0"}, "--sweep uo=4:10:0: the step must be above 0"},
    {{"--sweep", "uo=10:4:1"}, "FROM must not be above TO"},
    {{"--sweep", "io=0:1:0.1"}, "0 is outside the limits of io"},
    {{"--sweep", "uo=4:10:1", "--uo", "12"}, "--uo and --sweep uo=... both set uo"},
    {{"--sweep", "step=1,2", "--step", "3"}, "--step and --sweep step=... both set step"},
    {{"--sweep", "core-kind=tape", "--core-kind", "plate"}, "both set core-kind"},
    {{"--sweep", "uo=4:10:1", "--sweep", "uo=20:30:1"}, "uo is swept twice"},
    {{"--sweep", "uo=4:100:0.001", "--sweep", "io=0.1:4:0.01"}, "more than 10000000 designs"},
    {{"--sweep", "uo=4:10:1", "--core", "Ш;1;1;1;1;1;1"}, "which a sweep never shows"},
    {{"--sweep", "uo=4:10:1", "--wire2", "1;1;1"}, "which a sweep never shows"},
    {{"--sweep", "uo=4:10:1", "--core-search", "manual"}, "must be auto"},
    {{"--sweep", "uo=4:10:1", "--wire-search", "manual"}, "must be auto"},
    {{"--sweep", "uo=4:10:1", "--output", "report.txt"}, "a sweep has none"},
    {{"--sweep", "uo=4:10:1", "--threads", "0"}, "--threads must be a number of threads"},
    {{"--sweep", "uo=4:10:1", "--threads", "2x"}, "--threads must be a number of threads"},
    {{"--sweep", "volts=4:10:1"}, "NAME one of uo, io, kz, upr, step, core-kind"},
    {{"--sweep"}, "--sweep needs a value"},
};

TEST(PsuCalcSweep, InvalidSweepsAreUsageErrorsWithAClearText)
{
    for (const UsageCase& c : usageCases) {
        const CliRun run = psuCalc(c.args);
        std::string args;
        for (const std::string& arg : c.args)
            args += arg + " ";
        EXPECT_EQ(run.status, exit_status::usage) << args;
        EXPECT_EQ(run.out, "") << args;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << args << "-> " << run.err;
    }
}

// The installed program as a process, its standard output and error read through pipes (or error
// through a terminal).
struct Process {
    pid_t pid = -1;
    int out = -1, err = -1;
};

// The program with exactly `args`. Standard output is a pipe, or with `appendTo` that file opened for
// appending, as the shell's >>; `environment` is added to this process's.
Process spawnWith(const std::vector<std::string>& args, int errFd = -1, const std::string& appendTo = "",
                  const std::vector<std::string>& environment = {})
{
    int out[2], err[2];
    EXPECT_EQ(::pipe(out), 0);
    EXPECT_EQ(::pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (appendTo.empty())
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, appendTo.c_str(),
                                         O_WRONLY | O_APPEND | O_CREAT, 0644);
    posix_spawn_file_actions_adddup2(&actions, errFd >= 0 ? errFd : err[1], STDERR_FILENO);
    std::vector<std::string> all{PSU_CALC_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    Process p;
    EXPECT_EQ(posix_spawn(&p.pid, PSU_CALC_PROGRAM, &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    p.out = out[0];
    p.err = err[0];
    return p;
}

// The program on the bundled catalogue.
Process spawn(const std::vector<std::string>& args, int errFd = -1, const std::string& appendTo = "",
              const std::vector<std::string>& environment = {})
{
    return spawnWith(with({"--catalogue", PSU_TEST_CATALOGUE}, args), errFd, appendTo, environment);
}

std::string readAll(int fd)
{
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

int exitStatusOf(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A range beyond the decimal counting, in the program itself: a step of 64 or more decimals once ended
// it with SIGFPE, 19 to 63 with a signed overflow.
TEST(PsuCalcSweepProcess, ARangeTheDecimalCountingCannotHoldIsAUsageError)
{
    const std::pair<std::string, std::string> cases[] = {
        {"uo=4:5:0." + std::string(70, '0') + "1", "FROM, TO and STEP must have at most 18 decimals"},
        {"uo=4:5:0." + std::string(40, '0') + "1", "FROM, TO and STEP must have at most 18 decimals"},
        {"uo=4:5:0." + std::string(20, '0') + "1", "FROM, TO and STEP must have at most 18 decimals"},
        {"uo=4:5:0.000000000000000001", "too many digits between the largest number and the finest decimal"},
    };
    for (const auto& [range, reason] : cases) {
        const Process p = spawn({"--sweep", range, "--io", "1", "--kz", "0.05", "--upr", "1"});
        const std::string out = readAll(p.out), err = readAll(p.err);
        EXPECT_EQ(exitStatusOf(p.pid), exit_status::usage) << range << ": " << err;
        EXPECT_EQ(out, "") << range;
        EXPECT_EQ(err, "psu-calc: --sweep " + range + ": " + reason + "\nTry 'psu-calc --help'.\n");
    }
}

// 9601 * 40 * 2 designs: long enough to be stopped on the way.
const std::vector<std::string> longSweep{
    "--sweep", "uo=4:100:0.01", "--sweep", "io=0.1:4:0.1", "--sweep", "core-kind=plate,tape", "--kz",
    "0.05",    "--upr",         "1"};

TEST(PsuCalcSweepProcess, CtrlCStopsAfterWholeRows)
{
    const Process p = spawn(longSweep);
    std::string out;
    char buffer[65536];
    while (out.size() < 200000) {
        const ssize_t n = ::read(p.out, buffer, sizeof buffer);
        ASSERT_GT(n, 0) << "the sweep ended before it was stopped";
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::kill(p.pid, SIGINT);
    out += readAll(p.out);
    const std::string err = readAll(p.err);
    EXPECT_EQ(exitStatusOf(p.pid), interruptedStatus);

    ASSERT_TRUE(out.ends_with("\r\n"));
    const auto records = readCsv(out);
    const std::size_t designs = records.size() - 1;
    EXPECT_LT(designs, 9601u * 40 * 2);
    for (const auto& record : records)
        ASSERT_EQ(record.size(), sweepCsvColumns().size());
    EXPECT_NE(err.find("psu-calc: stopped after " + std::to_string(designs) + " of 768080 designs"),
              std::string::npos)
        << err;
}

// Waits until the pipe holds bytes and has not changed for a while: the writer waits in write(2)
// for room in it, as with a reader that sleeps.
void waitUntilTheWriterWaits(int pipe)
{
    int before = -1;
    for (int waited = 0;; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        int held = 0;
        ASSERT_EQ(::ioctl(pipe, FIONREAD, &held), 0);
        if (held > 0 && held == before)
            return;
        ASSERT_LT(waited, 150) << "the pipe still takes bytes";
        before = held;
    }
}

struct StopSignal {
    int signal;
    int exitStatus;
};

TEST(PsuCalcSweepProcess, ASignalWhileTheWriterWaitsForTheReaderEndsAfterWholeRows)
{
    for (const StopSignal c :
         {StopSignal{SIGINT, interruptedStatus}, StopSignal{SIGTERM, terminatedStatus}}) {
        SCOPED_TRACE(strsignal(c.signal));
        const Process p = spawn(longSweep);
        waitUntilTheWriterWaits(p.out);
        ::kill(p.pid, c.signal);
        const std::string out = readAll(p.out);
        const std::string err = readAll(p.err);
        EXPECT_EQ(exitStatusOf(p.pid), c.exitStatus) << err;

        ASSERT_TRUE(out.ends_with("\r\n"));
        const auto records = readCsv(out);
        for (const auto& record : records)
            ASSERT_EQ(record.size(), sweepCsvColumns().size());
        EXPECT_NE(
            err.find("psu-calc: stopped after " + std::to_string(records.size() - 1) + " of 768080 designs"),
            std::string::npos)
            << err;
    }
}

// Each write ends at a row's end and the kernel takes it whole, so that the rows of two sweeps
// appending to one file at once come one after the other.
TEST(PsuCalcSweepProcess, TwoSweepsAppendingToOneFileWriteWholeRows)
{
    const auto file =
        std::filesystem::temp_directory_path() / ("psu-sweep-append-" + std::to_string(::getpid()));
    std::filesystem::remove(file);
    const std::vector<std::string> sweep{"--sweep", "uo=4:100:0.001", "--io",  "1",
                                         "--kz",    "0.05",           "--upr", "1"};
    const Process first = spawn(sweep, -1, file.string());
    const Process second = spawn(sweep, -1, file.string());
    for (const Process& p : {first, second}) {
        ::close(p.out);
        EXPECT_EQ(readAll(p.err), "");
        EXPECT_EQ(exitStatusOf(p.pid), 0);
    }
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(file);

    const auto records = readCsv(text);
    EXPECT_EQ(records.size(), 2u * 96002);
    const auto columns = sweepCsvColumns();
    const std::vector<std::string> header(columns.begin(), columns.end());
    std::size_t cut = 0, headers = 0;
    for (const auto& record : records) {
        cut += record.size() != columns.size();
        headers += record == header;
    }
    EXPECT_EQ(cut, 0u);
    EXPECT_EQ(headers, 2u);
}

// The CPU time of a process so far, in clock ticks, and its peak resident memory in kB.
long cpuTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    // After the name: state, then fields 4..13, then utime and stime.
    for (int i = 3; i <= 13; ++i)
        fields >> field;
    fields >> utime >> stime;
    return utime + stime;
}

long peakKb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    return 0;
}

// A sweep of JSON records at 1,024 threads whose output is not read until nothing more can wait (the
// process is idle) or its memory is past the bound: the rows waiting for their turn stay bounded. The
// peak is the process's own high-water mark: ru_maxrss of wait4 would count this test's memory too,
// which the child had until it ran psu-calc.
TEST(PsuCalcSweepProcess, TheRowsWaitingForTheirTurnAreBoundedWhateverTheThreads)
{
    if (addressSanitizer)
        GTEST_SKIP() << "the sanitizer's own memory is not the program's";
    constexpr long boundKb = 100 * 1024;
    // On threads, and on worker processes (the coordinator's memory; a worker holds two chunks).
    for (const std::vector<std::string>& environment :
         {std::vector<std::string>{}, std::vector<std::string>{"PSU_SWEEP_PROCESSES=1"}}) {
        SCOPED_TRACE(environment.empty() ? "threads" : "worker processes");
        const Process p = spawn({"--sweep", "uo=4:100:0.002", "--sweep", "core-kind=plate,tape", "--io", "1",
                                 "--kz", "0.05", "--upr", "1", "--format", "json", "--threads", "1024"},
                                -1, "", environment);
        waitUntilTheWriterWaits(p.out);
        long peak = 0;
        for (long before = cpuTicks(p.pid);;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const long now = cpuTicks(p.pid);
            peak = peakKb(p.pid);
            // At most 2 ticks in 200 ms: the workers wait for the window to move.
            if (now - before <= 2 || peak >= boundKb)
                break;
            before = now;
        }
        std::size_t records = 0;
        char buffer[1 << 16];
        for (ssize_t n; (n = ::read(p.out, buffer, sizeof buffer)) > 0;) {
            records += static_cast<std::size_t>(std::count(buffer, buffer + n, '\n'));
            peak = std::max(peak, peakKb(p.pid));
        }
        ::close(p.out);
        readAll(p.err);
        EXPECT_EQ(exitStatusOf(p.pid), 0);
        EXPECT_EQ(records, 2u * 48001);
        EXPECT_LT(peak, boundKb);
    }
}

TEST(PsuCalcSweepProcess, ShowsAProgressBarOnlyOnATerminal)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    const std::vector<std::string> sweep{"--sweep", "uo=4:100:0.1", "--sweep", "io=0.1:4:0.1",
                                         "--kz",    "0.05",         "--upr",   "1"};
    const Process onTerminal = spawn(sweep, terminal);
    ::close(terminal);
    const std::string out = readAll(onTerminal.out);
    readAll(onTerminal.err);
    EXPECT_EQ(exitStatusOf(onTerminal.pid), 0);
    std::string shown;
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, static_cast<std::size_t>(n));
    ::close(master);
    EXPECT_NE(shown.find("] 100 %  38440/38440"), std::string::npos) << shown.substr(0, 300);
    EXPECT_EQ(readCsv(out).size(), 38441u);

    const Process onPipe = spawn(sweep);
    readAll(onPipe.out);
    EXPECT_EQ(readAll(onPipe.err), "");
    EXPECT_EQ(exitStatusOf(onPipe.pid), 0);
}

// The sweep without a simulation in worker processes, as a simulated sweep runs its designs.
const std::vector<std::string> inProcesses{"PSU_SWEEP_PROCESSES=1"};

// The program's rows, standard error and exit status.
struct ProcessRun {
    std::string out, err;
    int status;
};

ProcessRun runProgram(const std::vector<std::string>& args, const std::vector<std::string>& environment = {})
{
    const Process p = spawnWith(args, -1, "", environment);
    ProcessRun run;
    run.out = readAll(p.out);
    run.err = readAll(p.err);
    run.status = exitStatusOf(p.pid);
    return run;
}

// The processes whose parent is `pid`: a coordinator's workers.
std::vector<pid_t> childrenOf(pid_t pid)
{
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream in(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(text.substr(close + 2));
        std::string state;
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent == pid)
            children.push_back(std::stoi(name));
    }
    return children;
}

// Waits until the coordinator has started its workers, and returns them. A child is seen before it has
// left the coordinator's process group on its way to the worker's program: started is in a group of its own.
std::vector<pid_t> workersOf(pid_t coordinator, std::size_t count)
{
    std::vector<pid_t> workers;
    const auto started = [&] {
        return workers.size() >= count &&
               std::ranges::all_of(workers, [](pid_t worker) { return ::getpgid(worker) == worker; });
    };
    for (int waited = 0; waited < 500 && !started(); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        workers = childrenOf(coordinator);
    }
    return workers;
}

bool gone(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// A catalogue without the plate core 10.8 (12 V 1 A needs the core dialog) and without the tape cores
// (each tape design is a platform error), over inputs where some designs stop: rows of every ending.
TEST(PsuCalcSweepWorkers, WriteTheRowsOfTheThreadSweepByteForByte)
{
    const AlteredCatalogue altered(R"(DELETE FROM "magprovod.DB" WHERE "SstSok" = 10.8;
                                      DROP TABLE "magnitoPL.db")");
    const std::vector<std::string> sweep =
        with(altered.arguments(), {"--sweep", "uo=4:60:4", "--sweep", "io=0.1:4:0.3", "--sweep", "step=1,2",
                                   "--sweep", "core-kind=plate,tape", "--kz", "0.05", "--upr", "1"});
    for (const char* format : {"csv", "json"}) {
        SCOPED_TRACE(format);
        const ProcessRun threads = runProgram(with(sweep, {"--format", format}));
        ASSERT_EQ(threads.status, exit_status::complete) << threads.err;
        std::set<std::string> endings;
        for (const char* ending : {"complete", "stopped", "needs-data", "platform-error"})
            if (threads.out.find(std::string(format) == "csv"
                                     ? std::string(",") + ending + ","
                                     : "\"kind\":\"" + std::string(ending) + "\"") != std::string::npos)
                endings.insert(ending);
        EXPECT_EQ(endings.size(), 4u) << "a row of each ending";
        for (const std::vector<std::string>& threadsFlag :
             {std::vector<std::string>{}, {"--threads", "1"}, {"--threads", "3"}, {"--threads", "16"}}) {
            const ProcessRun workers =
                runProgram(with(sweep, with({"--format", format}, threadsFlag)), inProcesses);
            EXPECT_EQ(workers.status, exit_status::complete) << workers.err;
            EXPECT_EQ(workers.err, "");
            EXPECT_TRUE(workers.out == threads.out)
                << (threadsFlag.empty() ? "one per core" : threadsFlag[1]);
        }
    }
}

// The catalogue is read once, before the workers start: what is done to the file while they run
// changes no row.
TEST(PsuCalcSweepWorkers, TheCatalogueChangedWhileTheyRunChangesNoRow)
{
    const AlteredCatalogue altered("SELECT 1");
    const std::vector<std::string> sweep =
        with(altered.arguments(), {"--threads", "1", "--sweep", "core-kind=plate,tape", "--sweep",
                                   "uo=4:100:0.005", "--io", "1", "--kz", "0.05", "--upr", "1"});
    const ProcessRun untouched = runProgram(sweep, inProcesses);
    ASSERT_EQ(untouched.status, exit_status::complete) << untouched.err;
    ASSERT_EQ(untouched.out.find("platform-error"), std::string::npos);

    const Process p = spawnWith(sweep, -1, "", inProcesses);
    std::string out;
    char buffer[4096];
    const ssize_t first = ::read(p.out, buffer, sizeof buffer);
    ASSERT_GT(first, 0);
    out.append(buffer, static_cast<std::size_t>(first));
    std::filesystem::remove(altered.file());
    out += readAll(p.out);
    EXPECT_EQ(readAll(p.err), "");
    EXPECT_EQ(exitStatusOf(p.pid), exit_status::complete);
    EXPECT_TRUE(out == untouched.out) << "the file removed after the first rows";
}

TEST(PsuCalcSweepWorkers, ASignalEndsTheWorkersAndTheRowsWrittenAreWhole)
{
    for (const StopSignal c :
         {StopSignal{SIGINT, interruptedStatus}, StopSignal{SIGTERM, terminatedStatus}}) {
        SCOPED_TRACE(strsignal(c.signal));
        const Process p = spawn(with(longSweep, {"--threads", "4"}), -1, "", inProcesses);
        const std::vector<pid_t> workers = workersOf(p.pid, 4);
        ASSERT_EQ(workers.size(), 4u);
        for (const pid_t worker : workers)
            EXPECT_EQ(::getpgid(worker), worker) << "a group of its own: Ctrl+C reaches the coordinator";
        std::string out;
        char buffer[65536];
        while (out.size() < 200000) {
            const ssize_t n = ::read(p.out, buffer, sizeof buffer);
            ASSERT_GT(n, 0) << "the sweep ended before it was stopped";
            out.append(buffer, static_cast<std::size_t>(n));
        }
        ::kill(p.pid, c.signal);
        out += readAll(p.out);
        const std::string err = readAll(p.err);
        EXPECT_EQ(exitStatusOf(p.pid), c.exitStatus) << err;
        for (const pid_t worker : workers)
            EXPECT_TRUE(gone(worker)) << "worker " << worker << " is left";

        ASSERT_TRUE(out.ends_with("\r\n"));
        const auto records = readCsv(out);
        for (const auto& record : records)
            ASSERT_EQ(record.size(), sweepCsvColumns().size());
        EXPECT_NE(
            err.find("psu-calc: stopped after " + std::to_string(records.size() - 1) + " of 768080 designs"),
            std::string::npos)
            << err;
    }
}

// A worker killed while the sweep runs: the rows before go out whole, the failure names it, and the
// other workers end too.
TEST(PsuCalcSweepWorkers, AWorkerThatDiesIsAPlatformErrorAndNoWorkerIsLeft)
{
    const Process p = spawn(with(longSweep, {"--threads", "3"}), -1, "", inProcesses);
    const std::vector<pid_t> workers = workersOf(p.pid, 3);
    ASSERT_EQ(workers.size(), 3u);
    std::string out;
    char buffer[65536];
    while (out.size() < 200000) {
        const ssize_t n = ::read(p.out, buffer, sizeof buffer);
        ASSERT_GT(n, 0) << "the sweep ended before a worker was killed";
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::kill(workers[1], SIGKILL);
    out += readAll(p.out);
    const std::string err = readAll(p.err);
    EXPECT_EQ(exitStatusOf(p.pid), exit_status::platformError) << err;
    EXPECT_EQ(err,
              "Platform error: The sweep's worker process " + std::to_string(workers[1]) +
                  (err.find("while the sweep ran") != std::string::npos ? " ended while the sweep ran"
                                                                        : " ended before it sent its rows") +
                  ": it was ended by signal SIGKILL.\n");
    for (const pid_t worker : workers)
        EXPECT_TRUE(gone(worker)) << "worker " << worker << " is left";
    ASSERT_TRUE(out.ends_with("\r\n"));
    const auto records = readCsv(out);
    EXPECT_LT(records.size() - 1, 768080u);
    for (const auto& record : records)
        ASSERT_EQ(record.size(), sweepCsvColumns().size());
}

TEST(PsuCalcSweepWorkers, StandardOutputThatFailsIsAPlatformError)
{
    const Process p = spawn(longSweep, -1, "/dev/full", inProcesses);
    ::close(p.out);
    EXPECT_EQ(readAll(p.err), "Platform error: Cannot write the rows to standard output.\n");
    EXPECT_EQ(exitStatusOf(p.pid), exit_status::platformError);
}

// The worker's argument is psu-calc's own business: not in the usage, and typed by hand it is an
// unknown argument that writes nothing.
TEST(PsuCalcSweepWorkers, TheWorkersArgumentIsHiddenAndTypedByHandDoesNothing)
{
    const CliRun help = psuCalc({"--help"});
    EXPECT_EQ(help.out.find(sweepWorkerArgument), std::string::npos);
    EXPECT_NE(help.out.find("--threads"), std::string::npos);
    const ProcessRun byHand = runProgram({"--sweep-worker", "--catalogue", PSU_TEST_CATALOGUE, "--sweep",
                                          "uo=4:10:1", "--io", "1", "--kz", "0.05", "--upr", "1"});
    EXPECT_EQ(byHand.status, exit_status::usage);
    EXPECT_EQ(byHand.out, "");
    EXPECT_EQ(byHand.err, "psu-calc: unknown argument '--sweep-worker'\nTry 'psu-calc --help'.\n");
}

// The check's members of a simulated sweep's record, as the single run's record of the same design
// gives them: the method's simulated output and the corrected design, or the failure's text, or none
// for a design that did not complete.
Json checkOfTheSingleRun(const Json& single)
{
    Json check = Json::object();
    if (!single.contains("simulation")) {
        // The check of a complete design failed; a design that did not complete is not simulated.
        const Json& messages = single["messages"];
        const bool simulated = std::none_of(messages.begin(), messages.end(), [](const Json& message) {
            return message["text"] == notSimulatedText;
        });
        if (simulated)
            check["correctedReason"] = messages.back()["text"];
        return check;
    }
    const Json& corrected = single["correctedDesign"];
    check["simulatedOutputVoltage"] = single["simulation"]["outputVoltageMean"];
    check["correctedComplete"] = corrected["complete"];
    if (!corrected["complete"].get<bool>()) {
        check["correctedReason"] = corrected["reason"];
        return check;
    }
    for (const char* name : {"Marka", "ws", "ws2", "dm1", "dm2", "C"})
        check["corrected" + std::string(1, static_cast<char>(std::toupper(name[0]))) + (name + 1)] =
            corrected[name];
    check["correctedOutputVoltage"] = corrected["simulation"]["outputVoltageMean"];
    check["correctedTr"] = corrected["tr"];
    // The ratings, each as "rating" and its member with a capital.
    for (const auto& [name, value] : single["ratings"].items())
        check["rating" + std::string(1, static_cast<char>(std::toupper(name[0]))) + name.substr(1)] = value;
    return check;
}

// The members of a simulated sweep's record after those of a sweep without --simulate.
Json checkMembers(Json& swept)
{
    Json check = Json::object();
    for (const std::string_view name : sweepCheckColumns())
        if (swept.contains(name)) {
            check[std::string(name)] = swept[std::string(name)];
            swept.erase(std::string(name));
        }
    return check;
}

struct SimulatedSweep {
    const char* name;
    const char* sql; // the change of the bundled catalogue
    std::vector<std::string> args;
    std::set<std::string> kinds; // of the rows: "corrected", "not corrected", "failed", "none"
};

// 12 V at 1 A: corrected designs; the same without the wires thicker than the method's secondary
// wire (section 0.2552), which the corrected designs need: none can be corrected. 12 V on a plate
// core needs the wire of section 0.3019 for its corrected design, and 14 V already for the method's:
// without its diameter over insulation, the check of the one and the design of the other fail.
const std::vector<std::string> design12V1A{"--uo", "12",   "--io",  "1", "--sweep", "core-kind=plate,tape",
                                           "--kz", "0.05", "--upr", "1"};
const SimulatedSweep simulatedSweeps[] = {
    {"bundled", "SELECT 1", design12V1A, {"corrected"}},
    {"no thicker wire",
     R"(DELETE FROM "namotochnij provod PEL.DB" WHERE "Rassech" > 0.2552)",
     design12V1A,
     {"not corrected"}},
    {"failures",
     R"(UPDATE "namotochnij provod PEL.DB" SET "33" = NULL WHERE "Rassech" = 0.3019)",
     {"--sweep", "uo=12:14:2", "--io", "1", "--kz", "0.05", "--upr", "1"},
     {"failed", "none"}},
};

TEST(PsuCalcSimulatedSweep, EachRowHoldsTheCheckOfTheSingleRunOfItsDesign)
{
    for (const SimulatedSweep& sweep : simulatedSweeps) {
        SCOPED_TRACE(sweep.name);
        const AlteredCatalogue altered(sweep.sql);
        const std::vector<std::string> args = with(with(altered.arguments(), sweep.args), {"--simulate"});
        const ProcessRun json = runProgram(with(args, {"--format", "json"}));
        ASSERT_EQ(json.status, exit_status::complete) << json.err;
        EXPECT_EQ(json.err, "");
        const ProcessRun csv = runProgram(args);
        ASSERT_EQ(csv.status, exit_status::complete) << csv.err;
        const auto records = readCsv(csv.out);
        const auto jsonLines = lines(json.out);
        ASSERT_EQ(records.size(), jsonLines.size() + 1);
        const auto designColumns = sweepCsvColumns();
        const auto checkColumns = sweepCheckColumns();
        std::vector<std::string> header(designColumns.begin(), designColumns.end());
        header.insert(header.end(), checkColumns.begin(), checkColumns.end());
        EXPECT_EQ(records[0], header);

        std::set<std::string> kinds;
        for (std::size_t r = 0; r < jsonLines.size(); ++r) {
            Json swept = Json::parse(jsonLines[r]);
            const Json check = checkMembers(swept);
            const Json single = singleRunRecord(swept, with(altered.arguments(), {"--simulate"}));
            EXPECT_EQ(check, checkOfTheSingleRun(single)) << jsonLines[r];
            kinds.insert(check.empty()                            ? "none"
                         : !check.contains("correctedComplete")   ? "failed"
                         : check["correctedComplete"].get<bool>() ? "corrected"
                                                                  : "not corrected");
            // Without them, the record of a sweep without --simulate.
            const ProcessRun plain =
                runProgram(with(with(altered.arguments(), sweep.args), {"--format", "json"}));
            EXPECT_EQ(swept, Json::parse(lines(plain.out).at(r)));

            // The CSV's fields of the check: the same values, empty where the record has no member.
            const std::vector<std::string>& record = records[r + 1];
            ASSERT_EQ(record.size(), header.size());
            for (std::size_t c = 0; c < checkColumns.size(); ++c) {
                const std::string name(checkColumns[c]);
                const std::string& cell = record[designColumns.size() + c];
                SCOPED_TRACE(name + ": " + cell);
                if (!check.contains(name))
                    EXPECT_EQ(cell, "");
                else if (check[name].is_boolean())
                    EXPECT_EQ(cell, check[name].get<bool>() ? "true" : "false");
                else if (check[name].is_string())
                    EXPECT_EQ(cell, check[name].get<std::string>());
                else
                    EXPECT_EQ(number(cell), check[name].get<double>());
            }
        }
        EXPECT_EQ(kinds, sweep.kinds);
    }
}

// Not in psu-calc's own process (a test's, here) a simulated sweep does its designs one after the
// other in it, with the same rows as the worker processes give.
TEST(PsuCalcSimulatedSweep, InAnotherProgramRunsInItsProcessWithTheSameRows)
{
    const AlteredCatalogue altered(simulatedSweeps[2].sql);
    const std::vector<std::string> args =
        with(with(altered.arguments(), simulatedSweeps[2].args), {"--simulate"});
    std::ostringstream out, err;
    EXPECT_EQ(runPsuCalc(args, '.', ".", out, err), exit_status::complete) << err.str();
    const ProcessRun workers = runProgram(args);
    EXPECT_EQ(workers.status, exit_status::complete) << workers.err;
    EXPECT_EQ(out.str(), workers.out);
    EXPECT_EQ(lines(out.str()).size(), 3u);
}

} // namespace
