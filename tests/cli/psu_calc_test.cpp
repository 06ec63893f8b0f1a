/*
 * Runs the psu-calc command with different argument lists and checks what a caller sees: the exit
 * status, the text on standard output and the text on standard error. Most tests call psuCalc,
 * which hands these back in a CliRun, and split the texts into lines; the last test spawns the
 * program itself, so that its peak memory can be measured. Two tables, of WholeRun and
 * ReadBackFailure rows, feed parameterised tests that compare a run with a golden report or check
 * where a stopped run ended. Several tests start from design12V and add dialog answers through
 * design12VWith.
 */
#include "cli/psu_calc.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli_run.h"
#include "report/report_lines.h"
#include "support/address_sanitizer.h"
#include "support/golden_report.h"

// POSIX leaves it to the program to declare this variable; the last test passes it on so that the
// spawned command gets this process's environment.
extern char** environ;

namespace {

TEST(PsuCalc, PrintsTheInputLinesByteExact)
{
    // The separator is given explicitly, so the expected texts do not rest on a locale. The inputs
    // come back with three decimals: 12 is printed as 12.000 and 0.05 as 0.050.
    const CliRun run =
        psuCalc({"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1", "--decimal-separator", "."});
    const auto report = lines(run.out);
    // ASSERT rather than EXPECT: the lines below index up to report[5], which a shorter report
    // does not have.
    ASSERT_GE(report.size(), 6u);
    EXPECT_EQ(report[0], report_lines::title);
    EXPECT_EQ(report[2], "Выходное напряжение блока питания                             Uo=12.000 В;");
    EXPECT_EQ(
        report[3],
        "Ток нагрузки                                                                        Io=1.000 А;");
    EXPECT_EQ(report[4], "Коэффициент пульсаций напряжения                             Kz=0.050");
    EXPECT_EQ(report[5], "Падение напряжения на диоде                                         Upr=1.000 В;");
}

TEST(PsuCalc, TheDecimalSeparatorComesFromTheLocaleUnlessGiven)
{
    // The second argument of psuCalc stands for the separator of the locale. With ',' it governs
    // both directions: "12,5" is read and "12,500" is printed.
    CliRun run = psuCalc({"--uo", "12,5", "--io", "1", "--kz", "0,05", "--upr", "1"}, ',');
    ASSERT_GE(lines(run.out).size(), 3u);
    EXPECT_TRUE(lines(run.out)[2].ends_with("Uo=12,500 В;"));

    // Under the same locale a point is no longer part of a number. The run ends at the conversion,
    // before a line is printed, with the platform status and not the one for a value out of range.
    run = psuCalc({"--uo", "12.5", "--io", "1", "--kz", "0.05", "--upr", "1"}, ',');
    EXPECT_EQ(run.status, exit_status::platformError);
    EXPECT_EQ(run.err, "Platform error: '12.5' is not a valid floating point value.\n");
    EXPECT_EQ(run.out, "");

    // The option overrides the locale in reading as well as in printing: the text refused above is
    // now accepted and comes back with a point.
    run =
        psuCalc({"--uo", "12.5", "--io", "1", "--kz", "0.05", "--upr", "1", "--decimal-separator", "."}, ',');
    EXPECT_TRUE(lines(run.out)[2].ends_with("Uo=12.500 В;"));
}

TEST(PsuCalc, InputErrorsEndWithTheirMessageAndStatusOne)
{
    // A command line and the whole of its standard error, final line feed included, since the two
    // are compared for equality.
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    // 3.99 and -5 are refused as the output voltage and 0.11 as the ripple factor. Leaving out
    // only --upr gives the same message as giving no arguments at all, so one missing input counts
    // as no data entered.
    const std::vector<Case> cases{
        {{"--uo", "3.99", "--io", "1", "--kz", "0.05", "--upr", "1"},
         "Error: Неправильный ввод выходного напряжения блока питания.\n"},
        {{"--uo", "12", "--io", "1", "--kz", "0.11", "--upr", "1"},
         "Error: Неправильный ввод коэффициента пульсаций напряжения.\n"},
        {{"--uo", "200", "--io", "1", "--kz", "0.05"}, "Error: Введите исходные данные расчета.\n"},
        {{}, "Error: Введите исходные данные расчета.\n"},
        {{"--uo", "-5", "--io", "1", "--kz", "0.05", "--upr", "1"},
         "Error: Неправильный ввод выходного напряжения блока питания.\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = psuCalc(c.args);
        EXPECT_EQ(run.status, exit_status::aborted);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "") << "nothing is printed when the input check ends the run";
    }
}

TEST(PsuCalc, UsageErrorsAreStatusTwo)
{
    // These are refused from the form of the arguments alone. "02" shows that a step is matched as
    // text, not converted to 2. A --core needs seven fields separated by ';' ("Ш20;1;2;3;4;5" has
    // six) and no line break in its designation; a wire needs three. The "bad" core followed by a
    // good one shows that each --core is checked, not just the last.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--bogus"},
                                               {"--step", "6"},
                                               {"--step", "02"},
                                               {"--step", ""},
                                               {"--uo"},
                                               {"--decimal-separator", ";"},
                                               {"--core-kind", "ferrite"},
                                               {"--core", "Ш20;1;2;3;4;5"},
                                               {"--core", "Ш20\nx;1;2;3;4;5;6"},
                                               {"--core", "bad", "--core", "Ш20;1;2;3;4;5;6"},
                                               {"--wire1", "1;2"},
                                               {"--wire2", "1;2;3;4"}}) {
        const CliRun run = psuCalc(args);
        // The flag is added to a failure message to tell which list it came from; args[0] exists
        // because no list here is empty.
        EXPECT_EQ(run.status, exit_status::usage) << args[0];
        EXPECT_TRUE(run.err.starts_with("psu-calc: ")) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // A request for help is not a usage error: the text goes to standard output and the status is
    // that of a completed run.
    const CliRun help = psuCalc({"--help"});
    EXPECT_EQ(help.status, exit_status::complete);
    EXPECT_NE(help.out.find("Usage: psu-calc"), std::string::npos);
}

TEST(PsuCalc, AFlagTakesTheNextArgumentAsItStandsAndTheLastRepeatWins)
{
    // --uo swallows the first "--io" as its value, and the second --io then gets its 1. So the
    // parsing succeeds and the failure comes from converting the text "--io", with the platform
    // status; a lone --uo with nothing after it is a usage error instead.
    const CliRun run = psuCalc({"--uo", "--io", "--io", "1", "--kz", "0.05", "--upr", "1"});
    EXPECT_EQ(run.status, exit_status::platformError);
    EXPECT_EQ(run.err, "Platform error: '--io' is not a valid floating point value.\n");

    // Both voltages reach the parser, and the printed 12.000 shows that the later one replaced
    // 200.
    const CliRun repeated = psuCalc({"--uo", "200", "--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1"});
    ASSERT_GE(lines(repeated.out).size(), 3u);
    EXPECT_TRUE(lines(repeated.out)[2].ends_with("Uo=12.000 В;"));
}

TEST(PsuCalc, WritesTheReportFileWhateverTheOutcome)
{
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("psu-calc-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = (dir / "report.txt").string();

    // A voltage of 1 is refused by the input check, yet the file is there: file_size throws for a
    // missing file, so the comparison with 0 also proves that it was created.
    CliRun run = psuCalc({"--uo", "1", "--io", "1", "--kz", "0.05", "--upr", "1", "--output", file});
    EXPECT_EQ(run.status, exit_status::aborted);
    EXPECT_EQ(std::filesystem::file_size(file), 0u) << "the report area was never touched";

    // The same path again, so this run has to fill the file that the refused run left empty.
    run = psuCalc({"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1", "--output", file});
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file holds one byte for each Cyrillic letter, nine for the nine letters of the word
    // after 16 spaces of indent. Reading in binary mode keeps these bytes and the line endings as
    // they are.
    EXPECT_TRUE(
        bytes.starts_with(std::string(16, ' ') + "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0")); // Программа
    // The unit is a single byte here too, and lines in the file end with CR LF.
    EXPECT_NE(bytes.find("Uo=12.000 \xC2;\r\n"), std::string::npos);

    // The parent folder does not exist and is not created for the caller. The message is searched
    // for rather than compared, so other text may stand beside it on standard error.
    const auto missing = (dir / "no-such-dir" / "r.txt").string();
    run = psuCalc({"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1", "--output", missing});
    EXPECT_EQ(run.status, exit_status::platformError);
    EXPECT_NE(run.err.find("Platform error: Cannot create file " + missing + ".\n"), std::string::npos)
        << run.err;
    std::filesystem::remove_all(dir);
}

// Gives an empty string for a text without lines, so a run that printed nothing fails a comparison
// instead of reading past the end of the vector.
std::string lastLine(const std::string& text)
{
    const auto all = lines(text);
    return all.empty() ? std::string() : all.back();
}

// Takes the bare name of a golden report; the folder comes from the build and the extension is
// added here.
std::string golden(const char* name)
{
    return std::string(PSU_GOLDEN_DIR) + "/" + name + ".txt";
}

// A design that runs to completion with no dialog answers, which makes it the common base of the
// tests below.
const std::vector<std::string> design12V{"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1"};

// The additions go after the base arguments, so a repeated input flag among them would win over
// the base value. Repeated --core options do not replace each other: they are answers given in
// turn.
std::vector<std::string> design12VWith(std::vector<std::string> more)
{
    std::vector<std::string> args = design12V;
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// One row of the whole-run table. The golden name also becomes the test's name, so it must be
// unique and made of letters, digits and underscores only.
struct WholeRun {
    const char* golden; // the report of the same design through the scripted host
    std::vector<std::string> args;
    int status;
    // The complete standard error, compared for equality: an additional notice or a missing one
    // fails the row.
    std::string err;
};

class PsuCalcWholeRun : public testing::TestWithParam<WholeRun> {};

// The report is compared for stopped runs as well, so a golden file may hold a report that breaks
// off early.
TEST_P(PsuCalcWholeRun, PrintsTheReportAndTheMessages)
{
    const WholeRun& c = GetParam();
    const CliRun run = psuCalc(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_TRUE(matchesGolden(lines(run.out), golden(c.golden)));
}

// Printed once for each showing of the core dialog, so the number of copies a test expects is the
// number of showings.
const std::string enterCore = "Information: Ввод данных магнитопровода.\n";

// In the manual row one --core answers all three showings of the core dialog, and each winding
// then shows its own dialog once. In the row with 4 A the wire search is not set to manual, but
// the secondary wire is not in the catalogue, so --wire2 supplies it after a notice. The last row
// stops with a warning, and the report printed up to that point is still compared.
INSTANTIATE_TEST_SUITE_P(
    Designs, PsuCalcWholeRun,
    testing::Values(
        WholeRun{"plate_automatic", design12V, exit_status::complete, ""},
        WholeRun{"tape_automatic_comma",
                 {"--uo", "12", "--io", "1", "--kz", "0,05", "--upr", "1", "--core-kind", "tape",
                  "--decimal-separator", ","},
                 exit_status::complete,
                 ""},
        WholeRun{"manual_core_and_wires",
                 design12VWith({"--core-search", "manual", "--wire-search", "manual", "--core",
                                "Ш14x15;14;35;14;15;2.1;190.3", "--wire1", "0.16;0.179;0.18", "--wire2",
                                "0.57;2.27;0.616"}),
                 exit_status::complete,
                 enterCore + enterCore + enterCore +
                     "Information: Ввод данных провода для первичной обмотки трансформатора.\n"
                     "Information: Ввод данных провода для вторичной обмотки трансформатора.\n"},
        WholeRun{"secondary_wire_typed",
                 {"--uo", "100", "--io", "4", "--kz", "0.05", "--upr", "1", "--wire2", "2.44;41.6;2.6"},
                 exit_status::complete,
                 "Information: Провода для вторичной обмотки в базе нет.\n"},
        WholeRun{"coil_does_not_fit",
                 {"--uo", "40", "--io", "0.1", "--kz", "0.05", "--upr", "1", "--step", "1"},
                 exit_status::aborted,
                 "Warning: Зазора между вторичной обмоткой и окном магнитопровода нет. Попробуйте изменить "
                 "исходные параметры.\n"}),
    [](const auto& info) { return info.param.golden; });

TEST(PsuCalc, TheCompleteReportHas49LinesAndEndsWithTheErrorFigure)
{
    const CliRun run = psuCalc(design12V);
    ASSERT_EQ(lines(run.out).size(), report_lines::length::complete);
    EXPECT_EQ(lastLine(run.out), "Относительная ошибка расчета трансформатора         10.9 %.");
}

TEST(PsuCalc, EachShowingOfTheCoreDialogTakesTheNextCore)
{
    // A light core, the same again in the first pass, then the catalogue's core in the second pass.
    const CliRun run =
        psuCalc(design12VWith({"--core-search", "manual", "--core", "light;14;35;14;15;2.1;60", "--core",
                               "light;14;35;14;15;2.1;60", "--core", "Ш14x15;14;35;14;15;2.1;190.3"}));
    EXPECT_EQ(run.status, exit_status::complete);
    // Three notices at the start mean three showings, one for each --core given; further text may
    // follow them.
    EXPECT_TRUE(run.err.starts_with(enterCore + enterCore + enterCore)) << run.err;
    ASSERT_EQ(lines(run.out).size(), report_lines::length::complete);
    EXPECT_EQ(lines(run.out)[26], std::string(report_lines::Marka) + "Ш14x15");
}

TEST(PsuCalc, TheRefinementBoundIsAStop)
{
    // A last field of 0.001 in place of 190.3 keeps the no-load current from reaching the wanted
    // range, and the one --core is offered again at each showing. The loop therefore runs to its
    // bound: 21 notices and one warning make the 22 lines.
    const CliRun run =
        psuCalc(design12VWith({"--core-search", "manual", "--core", "feather;14;35;14;15;2.1;0.001"}));
    EXPECT_EQ(run.status, exit_status::aborted);
    EXPECT_EQ(lines(run.err).size(), 22u) << "21 notices, then the stop";
    EXPECT_EQ(lastLine(run.err),
              "Warning: Ток холостого хода не удалось привести к 30...50 %. Расчет остановлен.");
    // Unlike a refused input, a stop at this stage keeps what was already printed: the report ends
    // with the heading of the transformer part.
    ASSERT_EQ(lines(run.out).size(), report_lines::length::stoppedAtCore);
    EXPECT_EQ(lastLine(run.out), report_lines::transformerHeading);
}

// One row for a run that starts its report and then stops at a dialog. dialogArgs are added to
// design12V, and name becomes the test's name.
struct ReadBackFailure {
    const char* name;
    std::vector<std::string> dialogArgs;
    int status;
    // Only the last line of standard error is compared, because notices of the dialogs come before
    // it. It has no line feed, as the text is already split into lines.
    const char* lastMessage;
    std::size_t lines;
};

class PsuCalcReadBack : public testing::TestWithParam<ReadBackFailure> {};

TEST_P(PsuCalcReadBack, EndsWhereTheDialogClosed)
{
    const ReadBackFailure& c = GetParam();
    const CliRun run = psuCalc(design12VWith(c.dialogArgs));
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(lastLine(run.err), c.lastMessage);
    EXPECT_EQ(lines(run.out).size(), c.lines);
}

// These answers have the right number of fields, or are not given at all, so they pass the
// argument check and fail only when the dialog is read back. One blank box counts the same as no
// answer. "2,1" is not a number while the separator is a point, hence the platform status, whereas
// a number outside its range aborts. The line count tells the stage: it is the same whether the
// first or the second wire fails.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, PsuCalcReadBack,
    testing::Values(ReadBackFailure{"CoreEmpty",
                                    {"--core-search", "manual"},
                                    exit_status::aborted,
                                    "Warning: Данные не введены. Расчет остановлен.",
                                    report_lines::length::stoppedAtCore},
                    ReadBackFailure{"CoreEmptyBox",
                                    {"--core-search", "manual", "--core", "Ш14x15;14;;14;15;2.1;190.3"},
                                    exit_status::aborted,
                                    "Warning: Данные не введены. Расчет остановлен.",
                                    report_lines::length::stoppedAtCore},
                    ReadBackFailure{"CoreNotANumber",
                                    {"--core-search", "manual", "--core", "Ш14x15;14;35;14;15;2,1;190.3"},
                                    exit_status::platformError,
                                    "Platform error: '2,1' is not a valid floating point value.",
                                    report_lines::length::stoppedAtCore},
                    ReadBackFailure{"CoreZeroA",
                                    {"--core-search", "manual", "--core", "Ш14x15;0;35;14;15;2.1;190.3"},
                                    exit_status::aborted,
                                    "Warning: Неверный ввод размера a.",
                                    report_lines::length::stoppedAtCore},
                    ReadBackFailure{"CoreNegativeSection",
                                    {"--core-search", "manual", "--core", "Ш14x15;14;35;14;15;-2.1;190.3"},
                                    exit_status::aborted,
                                    "Warning: Неверный ввод активной площади сечения среднего стержня.",
                                    report_lines::length::stoppedAtCore},
                    ReadBackFailure{"WireEmpty",
                                    {"--wire-search", "manual"},
                                    exit_status::aborted,
                                    "Warning: Данные не введены. Расчет остановлен.",
                                    report_lines::length::stoppedAtWires},
                    ReadBackFailure{"WireNotANumber",
                                    {"--wire-search", "manual", "--wire1", "0.16;x;0.18"},
                                    exit_status::platformError,
                                    "Platform error: 'x' is not a valid floating point value.",
                                    report_lines::length::stoppedAtWires},
                    ReadBackFailure{"WireNegativeWeight",
                                    {"--wire-search", "manual", "--wire1", "0.16;0.179;0.18", "--wire2",
                                     "0.57;-2.27;0.616"},
                                    exit_status::aborted,
                                    "Warning: Неверный ввод веса 1м медного провода.",
                                    report_lines::length::stoppedAtWires}),
    [](const auto& info) { return info.param.name; });

// One run asks the catalogue for a few rows: the rest of a table stays in the file. A copy of the
// bundled catalogue with 40,000 more plate cores of 2,000-character designations (80 MB of text, at
// keys no calculation asks for) gives the bundled catalogue's report, from a process whose peak is
// far below the table's size.
TEST(PsuCalc, OneRunReadsTheRowsItAsksForNotTheirTable)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("psu-calc-rows-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string catalogue = (folder / "catalogues.db").string();
    // The rows are added to a copy, so the catalogue that other tests use stays as it is.
    std::filesystem::copy_file(PSU_TEST_CATALOGUE, catalogue,
                               std::filesystem::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(catalogue.c_str(), &db), SQLITE_OK);
    // The recursive query counts i from 1 to 40000 and uses -i as the key. The hex form of 1000
    // zero bytes is 2,000 characters, which gives 80,000,000 characters in all. The table name is
    // quoted because the point in it would otherwise separate a schema from a table.
    EXPECT_EQ(sqlite3_exec(db,
                           R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000)
                              INSERT INTO "magprovod.DB" SELECT -i, hex(zeroblob(1000)), 10, 25, 10, 40, 35, 10,
                              1, 2.5, 8, 80, 10 FROM n)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
    // Confirms that the rows really reached the file; without them the memory bound below would
    // prove nothing.
    ASSERT_GT(std::filesystem::file_size(catalogue), 80'000'000u);

    const std::string report = (folder / "report").string();
    std::vector<std::string> args{PSU_CALC_PROGRAM, "--catalogue", catalogue, "--uo", "12", "--io", "1",
                                  "--kz",           "0.05",        "--upr",   "1"};
    // posix_spawn wants writable strings and a null pointer after the last one. The pointers lead
    // into the strings of args, so args must stay alive and unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output goes to a file rather than a pipe, so the parent can simply wait and need
    // not empty a pipe to keep the child going.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    // posix_spawn returns 0 or an error number, not -1. It is given a path and does not search
    // PATH.
    ASSERT_EQ(posix_spawn(&pid, PSU_CALC_PROGRAM, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, so other children of the test process cannot
    // raise the peak.
    ASSERT_EQ(::wait4(pid, &status, 0, &usage), pid);
    // The exit status has a meaning only if the process ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), exit_status::complete);
    std::ifstream in(report, std::ios::binary);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed, psuCalc({"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1"}).out);
    // Linux gives ru_maxrss in kilobytes, so the bound is 30 MiB: a command that loaded the whole
    // table would exceed it.
    if (!addressSanitizer) {                                // whose own memory is not the command's
        EXPECT_LT(usage.ru_maxrss, 30 * 1024) << "peak kB"; // the table alone is 80 MB
    }
    std::filesystem::remove_all(folder);
}

} // namespace
