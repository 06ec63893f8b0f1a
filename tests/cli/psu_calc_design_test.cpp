// --design and --save-design: a run saved and run again from its file prints the same, byte for byte;
// flags given with --design override the file's values; a file that is not a whole design file of
// this version ends psu-calc with its message before anything runs or is written.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "cli_run.h"
#include "design/design_file.h"
#include "golden_runs.h"
#include "support/golden_report.h"

namespace {

using golden_runs::design12V;
using golden_runs::LanguageRun;
using golden_runs::languageRuns;
using golden_runs::manualDesign;
namespace fs = std::filesystem;

// Takes `args` by value, so shared constants such as design12V and manualDesign are copied and
// stay unchanged when a test adds flags to them.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more)
{
    return golden_runs::joined(std::move(args), more);
}

// Reads in binary mode, so the text compared is what is on disk with no line-ending translation. A
// file that cannot be opened reads as an empty string, so a caller that cares about existence has
// to check it separately.
std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before the next psuCalc call opens the file. Opening truncates, which lets a loop reuse one path
// for files of different lengths.
void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Uses EXPECT rather than ASSERT so that one failure shows every part that differs: a changed
// status is easier to understand next to the changed error text.
void expectSameRun(const CliRun& got, const CliRun& expected)
{
    EXPECT_EQ(got.status, expected.status);
    EXPECT_EQ(got.out, expected.out);
    EXPECT_EQ(got.err, expected.err);
}

// Gives each test a folder of its own. googletest builds a new fixture object per test, so files
// are shared between the steps of one test but not between tests.
class PsuCalcDesign : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time apart, and the test name
        // keeps tests within one program apart.
        folder = fs::temp_directory_path() / ("psu_calc_design_" + std::to_string(::getpid()) + "_" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by an interrupted run may already be
        // here. Stale files would break the checks that a run wrote nothing.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // googletest calls this after a failed ASSERT too, so a test that stops early still leaves no
    // folder behind.
    void TearDown() override { fs::remove_all(folder); }

    // Only builds the path and creates nothing, so tests can also use it to name files that must
    // not exist.
    std::string file(const std::string& name) const { return (folder / name).string(); }

    // The run of `args` saved, then run again from its file: both as the run without the save.
    // `command` (--format, --simulate) is no part of a design and goes with each run.
    void expectRoundTrip(const std::vector<std::string>& args, const std::vector<std::string>& command = {},
                         char savingSeparator = '.', char openingSeparator = '.')
    {
        // The file is left in place on return, and callers go on to read or reopen "saved.psud" by
        // this same name.
        const std::string saved = file("saved.psud");
        // Several calls in one test share the path. Without the removal, the existence check below
        // could pass on the file of the previous call.
        fs::remove(saved);
        // The reference is a run that never mentions a design file, so the next two comparisons
        // show both that saving adds nothing to the output and that reopening loses nothing.
        const CliRun plain = psuCalc(with(args, command), savingSeparator);
        expectSameRun(psuCalc(with(with(args, command), {"--save-design", saved}), savingSeparator), plain);
        // A fatal assertion returns from this helper only. The calling test carries on, for
        // example with the next row of its table.
        ASSERT_TRUE(fs::exists(saved));
        // Just the file and `command` are given here, so inputs, language and search options have
        // to come from the file. A setting that was not saved would show up as a difference from
        // `plain`, provided it affects the output.
        expectSameRun(psuCalc(with({"--design", saved}, command), openingSeparator), plain);
    }

    fs::path folder;
};

std::string golden(const std::string& name)
{
    return std::string(PSU_GOLDEN_DIR) + "/" + name + ".txt";
}

TEST_F(PsuCalcDesign, TheGoldenRunsReopenedPrintTheSameInEitherLanguage)
{
    for (const LanguageRun& run : languageRuns)
        for (const char* language : {"ru", "en"}) {
            // Names the golden run and language in any failure below, including failures inside
            // expectRoundTrip, whose own line numbers are the same for every pass of the loop.
            SCOPED_TRACE(std::string(run.golden) + " " + language);
            // The language is given explicitly in both cases, so the Russian pass does not depend
            // on what the program prints by default.
            const std::vector<std::string> args = with(run.args, {"--language", language});
            expectRoundTrip(args);
            // Opens the file that expectRoundTrip just left. The round trip alone would pass if
            // the saved and plain runs were wrong in the same way, so this run is also held to the
            // recorded status, messages and report.
            const CliRun reopened = psuCalc({"--design", file("saved.psud")});
            EXPECT_EQ(reopened.status, run.status);
            EXPECT_EQ(reopened.err, std::string(language) == "ru" ? run.russianErr : run.englishErr);
            // English reports have the same file names in a subfolder: a run whose golden is "x"
            // is compared with "x.txt" for ru and "en/x.txt" for en.
            EXPECT_TRUE(
                matchesGolden(lines(reopened.out),
                              golden(std::string(std::string(language) == "en" ? "en/" : "") + run.golden)));
            // The record too, which holds the converted inputs and the options in force.
            expectRoundTrip(args, {"--format", "json"});
        }
}

TEST_F(PsuCalcDesign, InputErrorsAnotherMainsAndTheLocalesSeparatorReopenTheSame)
{
    // The rows need not be successful runs. An empty command line, an empty `--io` and a `--uo`
    // with a leading space check that texts are kept as typed, not tidied or converted: " 12" has
    // to come back with its space to give the same result. expectRoundTrip also demands that a
    // file is written for each row, whatever the status.
    const std::vector<std::string> runs[] = {
        {},
        {"--uo", "200", "--io", "1", "--kz", "0.05", "--upr", "1"},
        {"--uo", "12", "--io", "", "--kz", "0.05", "--upr", "1", "--language", "en"},
        {"--uo", " 12", "--io", "1", "--kz", "0.05", "--upr", "1"},
        with(design12V, {"--mains-voltage", "110", "--mains-frequency", "60"}),
        with(design12V, {"--mains-voltage", "90"}),
        with(design12V,
             {"--step", "5", "--core-kind", "tape", "--core-search", "auto", "--wire-search", "auto"}),
        // A core dialog shown three times, answered differently each time, the last answer kept.
        with(design12V, {"--core-search", "manual", "--core", "Ш10x10;10;25;10;10;1;80", "--core",
                         "Ш12x16;12;30;12;16;1.6;150", "--wire-search", "manual"}),
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(testing::PrintToString(args));
        expectRoundTrip(args);
    }
    // Typed with the decimal comma of the locale, reopened where the locale has a point: the file keeps
    // the separator, so the texts read as they were typed.
    const std::vector<std::string> comma{"--uo", "12,5", "--io", "0,5", "--kz", "0,05", "--upr", "0,8"};
    // The first separator applies to the plain and saving runs, the second to the reopening one.
    // If the file did not carry the separator, "12,5" would be reopened under a point and read
    // differently.
    expectRoundTrip(comma, {}, ',', '.');
    // Looks at the file itself, so the test fixes where the separator is kept and not just its
    // effect on the output.
    EXPECT_NE(bytesOf(file("saved.psud")).find("\"decimalSeparator\": \",\""), std::string::npos);
    // Two runs that fail alike would also satisfy the round trip. Requiring `complete` shows that
    // the comma inputs were really accepted on reopening.
    EXPECT_EQ(psuCalc({"--design", file("saved.psud")}).status, exit_status::complete);
}

TEST_F(PsuCalcDesign, TheSimulatedCheckOfAReopenedDesignIsTheSame)
{
    // `--simulate` goes in as `command`, so it is repeated when the file is opened. As part of
    // `args` it would be missing from the reopening run and the outputs could not be expected to
    // match.
    expectRoundTrip(design12V, {"--simulate"});
    expectRoundTrip(with(manualDesign, {"--language", "en"}), {"--simulate", "--format", "json"});
}

// One case of the override table: `saved` makes the file, `flags` accompany `--design`, and `same`
// is the whole design written out without a file. For the first row, a 12 V design opened with
// `--uo 15` must equal design12V with `--uo 15` added.
struct Override {
    std::vector<std::string> saved, flags;
    std::vector<std::string> same; // the flags of the run that --design FILE plus `flags` is
};

// Its kz is typed with a comma, so the rows built on it can change the separator alone, leaving
// "0,05" to be read under a point, or together with a retyped "0.05". It has to be defined before
// `overrides`, whose initialiser copies it.
const std::vector<std::string> tapeComma{
    "--uo", "12", "--io", "1", "--kz", "0,05", "--upr", "1", "--core-kind", "tape", "--decimal-separator",
    ","};

// clang-format off
const Override overrides[] = {
    {design12V, {"--uo", "15"}, with(design12V, {"--uo", "15"})},
    {design12V, {"--io", "0.5", "--kz", "0.02", "--upr", "0.8"}, {"--uo", "12", "--io", "0.5", "--kz", "0.02", "--upr", "0.8"}},
    {with(design12V, {"--step", "3", "--core-kind", "tape"}), {"--step", "1"}, with(design12V, {"--step", "1", "--core-kind", "tape"})},
    {with(design12V, {"--core-kind", "tape"}), {"--core-kind", "plate"}, with(design12V, {"--core-kind", "plate"})},
    {manualDesign, {"--core-search", "auto", "--wire-search", "auto"},
     with(design12V, {"--core-search", "auto", "--wire-search", "auto", "--core", "Ш14x15;14;35;14;15;2.1;190.3",
                      "--wire1", "0.16;0.179;0.18", "--wire2", "0.57;2.27;0.616"})},
    {manualDesign, {"--wire2", "0.6;2.5;0.65"},
     with(design12V, {"--core-search", "manual", "--wire-search", "manual", "--core", "Ш14x15;14;35;14;15;2.1;190.3",
                      "--wire1", "0.16;0.179;0.18", "--wire2", "0.6;2.5;0.65"})},
    // --core replaces every core answer of the file.
    {with(manualDesign, {"--core", "Ш10x10;10;25;10;10;1;80"}), {"--core", "Ш16x16;16;40;16;16;2.6;300"},
     with(design12V, {"--core-search", "manual", "--wire-search", "manual", "--core", "Ш16x16;16;40;16;16;2.6;300",
                      "--wire1", "0.16;0.179;0.18", "--wire2", "0.57;2.27;0.616"})},
    {with(design12V, {"--language", "en"}), {"--language", "ru"}, design12V},
    {design12V, {"--language", "en"}, with(design12V, {"--language", "en"})},
    {tapeComma, {"--decimal-separator", "."}, with(tapeComma, {"--decimal-separator", "."})},
    {tapeComma, {"--kz", "0.05", "--decimal-separator", "."}, {"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1", "--core-kind", "tape"}},
    {with(design12V, {"--mains-voltage", "110", "--mains-frequency", "60"}), {"--mains-frequency", "50"},
     with(design12V, {"--mains-voltage", "110"})},
    {with(design12V, {"--mains-voltage", "110"}), {"--mains-voltage", "240"}, with(design12V, {"--mains-voltage", "240"})},
};
// clang-format on

TEST_F(PsuCalcDesign, FlagsGivenWithTheFileOverrideItsValues)
{
    for (const Override& o : overrides) {
        SCOPED_TRACE(testing::PrintToString(o.saved) + " with " + testing::PrintToString(o.flags));
        // The same three paths serve every row, each overwritten in turn: the starting file, the
        // file saved after the override, and the file saved from the equivalent command line.
        const std::string saved = file("saved.psud"), resaved = file("resaved.psud"),
                          same = file("same.psud");
        // Only the prefix of a usage error is ruled out. Such a run writes no file, and the rest
        // of the row would then compare against nothing useful. Other messages on the error stream
        // are allowed.
        ASSERT_EQ(psuCalc(with(o.saved, {"--save-design", saved})).err.find("psu-calc:"), std::string::npos);
        // This one run supplies two references: its output for the runs below and its saved file
        // for the byte comparison.
        const CliRun expected = psuCalc(with(o.same, {"--save-design", same}));
        // Opening, overriding and saving happen in a single run here, with the override flags
        // placed last. The later call puts them first, so precedence cannot depend on their
        // position.
        expectSameRun(psuCalc(with({"--design", saved, "--save-design", resaved}, o.flags)), expected);
        // What --save-design writes is the design after the override.
        EXPECT_EQ(bytesOf(resaved), bytesOf(same));
        // The flags before --design override it as well.
        expectSameRun(psuCalc(with(o.flags, {"--design", saved})), expected);
    }
}

TEST_F(PsuCalcDesign, AFileRewrittenWithItsOverridesKeepsTheRest)
{
    // The same path is read and written by one run below, so the old contents have to be taken in
    // before the file is replaced.
    const std::string path = file("supply.psud");
    psuCalc(with(manualDesign, {"--language", "en", "--save-design", path}));
    // Only uo is given. The language, the manual searches and their answers have to survive from
    // the file, or the rewritten copy would lose them.
    const CliRun rewritten = psuCalc({"--design", path, "--uo", "15", "--save-design", path});
    EXPECT_EQ(rewritten.status, exit_status::complete);
    // Reads the file through the library rather than through psu-calc, so a value lost in the file
    // is told apart from one lost while running.
    const DesignFileReading reading = readDesignFile(path);
    // Fatal because the lines below dereference the design, which is empty when the file could not
    // be accepted.
    ASSERT_TRUE(reading.design);
    EXPECT_EQ(reading.design->inputs[InputBox::Uo], "15");
    EXPECT_EQ(reading.design->inputs[InputBox::Io], "1");
    EXPECT_EQ(reading.design->language, ReportLanguage::en);
    // A single core shows that rewriting neither drops the saved answer nor appends a second copy
    // of it.
    EXPECT_EQ(reading.design->cores.size(), 1u);
    EXPECT_EQ(reading.design->coreSearch, SearchMode::manual);
    // Reopening with no flags must give the 15 V run, so the override is now part of the file.
    expectSameRun(psuCalc({"--design", path}), rewritten);
}

// One unacceptable file and the message it must give. Positions in the messages count from 1: in
// the "damaged" row the first comma after the format is column 26 and the second, which breaks the
// JSON, is column 27.
struct BadFile {
    const char* what;
    std::string bytes;
    int status;
    std::string error; // after "The design file PATH "
};

// Generated by the program's own writer, so the bad files stay one edit away from a currently
// valid one. The edits search for exact text such as `"Uo": "12"`, so a change in the writer's
// spacing or defaults affects them. It must be defined before `badFiles`, which is built from it.
const std::string goodFile = [] {
    DesignFile d;
    d.inputs[InputBox::Uo] = "12";
    d.inputs[InputBox::Io] = "1";
    d.inputs[InputBox::Kz] = "0.05";
    d.inputs[InputBox::Upr] = "1";
    return designFileText(d);
}();

// Edits the first occurrence in a copy of goodFile. `from` must be present: otherwise find gives
// npos and replace throws std::out_of_range, which for the `badFiles` rows happens during static
// initialisation, before any test starts.
std::string replaced(const std::string& from, const std::string& to)
{
    std::string text = goodFile;
    return text.replace(text.find(from), from.size(), to);
}

// clang-format off
const BadFile badFiles[] = {
    {"damaged", "{\"format\": \"psu-design/1\",, }", exit_status::usage, "is damaged: it is not JSON at line 1, column 27"},
    {"cut short", goodFile.substr(0, 100), exit_status::usage, "is damaged: it ends at line 6, column 10 before its JSON does (cut short?)"},
    {"empty", "", exit_status::usage, "is empty"},
    {"a report file", "Программа расчета\r\n", exit_status::usage, "is damaged: it is not JSON at line 1, column 1"},
    {"psu-calc's record", "{\"format\": \"psu-calc/1\"}", exit_status::usage,
     "is not a design file: its \"format\" is \"psu-calc/1\", not \"psu-design/1\""},
    {"no format", "{\"Uo\": \"12\"}", exit_status::usage, "is not a design file: it has no \"format\": \"psu-design/1\""},
    {"newer", replaced("psu-design/1", "psu-design/2"), exit_status::usage,
     "is from a newer version of the program (format \"psu-design/2\"); this version reads \"psu-design/1\""},
    {"wrong type", replaced("\"Uo\": \"12\"", "\"Uo\": 12"), exit_status::usage, "is not valid: inputs.Uo must be a text \"...\""},
    {"unknown value", replaced("\"ru\"", "\"fr\""), exit_status::usage, "is not valid: language must be \"ru\" or \"en\", not \"fr\""},
    {"unknown member", replaced("\"cores\"", "\"comment\": \"\", \"cores\""), exit_status::usage,
     "is not valid: comment is not a member of a design file"},
    {"a control character", replaced("\"Uo\": \"12\"", "\"Uo\": \"1\\t2\""), exit_status::usage,
     "is not valid: inputs.Uo holds a control character"},
    {"too large", goodFile + std::string(designFileSizeLimit, ' '), exit_status::usage,
     "is larger than a design file can be (1024 KiB)"},
};
// clang-format on

TEST_F(PsuCalcDesign, ABadFileIsItsMessageAndNothingRunsOrIsWritten)
{
    // None of the three outputs exists when the test starts, because SetUp made the folder empty.
    // That is what lets the checks at the end of each pass show that no run created them.
    const std::string design = file("bad.psud"), output = file("report.txt"), saved = file("saved.psud"),
                      netlist = file("n.cir");
    // The "too large" row appends as many spaces as the limit itself, so it exceeds the limit by
    // the length of goodFile. Trailing spaces are still valid JSON, which leaves size as the only
    // reason for refusal.
    for (const BadFile& c : badFiles) {
        SCOPED_TRACE(c.what);
        writeBytes(design, c.bytes);
        // A plain report, a JSON record and a sweep must all stop in the same way. Even with
        // `--format json` the message goes to the error stream and standard output stays empty.
        for (const std::vector<std::string>& more :
             {std::vector<std::string>{}, std::vector<std::string>{"--format", "json"},
              std::vector<std::string>{"--sweep", "uo=10:20:5"}}) {
            const CliRun run =
                psuCalc(with({"--design", design, "--output", output, "--netlist", netlist}, more));
            EXPECT_EQ(run.status, c.status);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "psu-calc: The design file \"" + design + "\" " + c.error + "\n");
        }
        // The flags here already describe a whole design, yet the bad file still ends the run:
        // overriding its values does not excuse it from being readable.
        const CliRun saving = psuCalc(with(design12V, {"--design", design, "--save-design", saved}));
        EXPECT_EQ(saving.status, c.status);
        EXPECT_EQ(saving.out, "");
        EXPECT_FALSE(fs::exists(output));
        EXPECT_FALSE(fs::exists(saved));
        EXPECT_FALSE(fs::exists(netlist));
    }
}

TEST_F(PsuCalcDesign, AFileThatCannotBeReadIsAPlatformError)
{
    const std::string missing = file("missing.psud");
    // A file that cannot be read is reported with a different status and prefix from one whose
    // contents are wrong, which the bad-file test expects as a usage error.
    const CliRun run = psuCalc({"--design", missing, "--output", file("report.txt")});
    EXPECT_EQ(run.status, exit_status::platformError);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Platform error: Cannot read the design file \"" + missing +
                           "\": No such file or directory.\n");
    EXPECT_FALSE(fs::exists(file("report.txt")));
    // A folder exists and so needs its own message; "No such file or directory" would be
    // misleading.
    const CliRun folderRun = psuCalc({"--design", folder.string()});
    EXPECT_EQ(folderRun.status, exit_status::platformError);
    EXPECT_EQ(folderRun.err,
              "Platform error: Cannot read the design file \"" + folder.string() + "\": it is a folder.\n");
    // --help and --version read no file.
    EXPECT_EQ(psuCalc({"--design", missing, "--help"}).status, exit_status::complete);
    EXPECT_EQ(psuCalc({"--version", "--design", missing}).status, exit_status::complete);
}

TEST_F(PsuCalcDesign, AFileWithAMainsVoltageThatIsNoNumberIsNamed)
{
    // The edited value is still a JSON text, as the format requires, so the file itself is
    // acceptable. The fault appears only when the text is needed as a number, and the message
    // therefore names the member, the range and the separator in force.
    writeBytes(file("d.psud"), replaced("\"voltage\": \"220\"", "\"voltage\": \"230 V\""));
    const CliRun run = psuCalc({"--design", file("d.psud")});
    EXPECT_EQ(run.status, exit_status::usage);
    EXPECT_EQ(run.err, "psu-calc: the design file \"" + file("d.psud") +
                           "\": mains.voltage must be a number of volts, 100...250, with the decimal "
                           "separator '.', not '230 V'\n");
    // A flag that overrides it leaves the file's text unread.
    EXPECT_EQ(psuCalc({"--design", file("d.psud"), "--mains-voltage", "230"}).status, exit_status::complete);
}

TEST_F(PsuCalcDesign, SaveDesignWritesWhateverTheRunEndsWithOrSaysWhyNot)
{
    const std::string saved = file("saved.psud");
    // Usage errors: nothing runs and nothing is written.
    const struct {
        std::vector<std::string> args;
        // The text between the "psu-calc: " prefix and the closing help hint, both of which the
        // loop adds.
        std::string error;
    } usage[] = {
        {with(design12V, {"--save-design", "-"}), "--save-design writes a file, not standard output"},
        {{"--sweep", "uo=10:20:5", "--io", "1", "--kz", "0.05", "--upr", "1", "--save-design", saved},
         "--save-design writes one design, and a sweep has many"},
        {with(design12V, {"--output", saved, "--save-design", saved}),
         "--output and --save-design both write the file '" + saved + "'"},
        {{"--uo", "1\n2", "--save-design", saved},
         "--save-design: a design file cannot keep this design: inputs.Uo holds a control character"},
        {{"--uo", "12", "--core", "\xff;1;1;1;1;1;1", "--save-design", saved},
         "--save-design: a design file cannot keep this design: cores[0].Marka is not UTF-8"},
    };
    for (const auto& c : usage) {
        const CliRun run = psuCalc(c.args);
        EXPECT_EQ(run.status, exit_status::usage);
        EXPECT_EQ(run.out, "");
        // Mistakes in the flags end with the help hint, unlike the errors about a bad file's
        // contents, which stop after their one line.
        EXPECT_EQ(run.err, "psu-calc: " + c.error + "\nTry 'psu-calc --help'.\n");
        // In the row where `--output` names the same path, this also shows that no report was
        // written there.
        EXPECT_FALSE(fs::exists(saved));
    }
    // A file that cannot be made: the run as usual, then the platform error; the old file stays.
    fs::create_directory(file("folder.psud"));
    const CliRun plain = psuCalc(design12V);
    // A folder stands at the target path, so no file can be created under that name whatever the
    // permissions of the user running the test.
    const CliRun failed = psuCalc(with(design12V, {"--save-design", file("folder.psud")}));
    EXPECT_EQ(failed.status, exit_status::platformError);
    // Failing to save must not cost the user the calculation: the report is complete, and the
    // failure shows only in the status and on the error stream.
    EXPECT_EQ(failed.out, plain.out);
    EXPECT_EQ(failed.err, "Platform error: Cannot create file " + file("folder.psud") + ".\n");
    const CliRun json = psuCalc(with(design12V, {"--save-design", file("folder.psud"), "--format", "json"}));
    // With JSON the same failure is also an entry in the record on standard output, so a program
    // reading just that stream learns of it.
    EXPECT_NE(json.out.find("\"kind\":\"platform-error\",\"text\":\"Cannot create file"), std::string::npos);
}

// The program itself, its standard output and exit status; `environment` before it, as the shell's.
std::pair<std::string, int> programRun(const std::string& environment, const std::vector<std::string>& args)
{
    // Builds a shell command with each argument in single quotes, which keeps spaces and
    // semicolons intact. An argument must not contain a single quote itself. `environment` goes
    // unquoted in front so that the shell takes it as a variable assignment.
    std::string command =
        environment + " '" + PSU_CALC_PROGRAM + "' --catalogue '" + PSU_TEST_CATALOGUE + "'";
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    // popen hands back standard output only, so the error stream is discarded instead of mixing
    // with the test's own output.
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    std::string out;
    char buffer[4096];
    // Reads until fread returns 0. The count is passed to append because the buffer is not
    // null-terminated.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    // pclose waits for the program and returns a wait status, not an exit code, hence the macros.
    // An end by signal becomes -1, which no exit code from 0 to 255 can equal.
    const int status = ::pclose(pipe);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST_F(PsuCalcDesign, ASweepVariesTheFilesDesign)
{
    // Used twice: first for an automatic design, then overwritten by a manual one further down.
    const std::string saved = file("saved.psud");
    const std::vector<std::string> base{"--uo",
                                        "12",
                                        "--io",
                                        "1,5",
                                        "--kz",
                                        "0,05",
                                        "--upr",
                                        "1",
                                        "--step",
                                        "3",
                                        "--core-kind",
                                        "tape",
                                        "--mains-frequency",
                                        "60",
                                        "--decimal-separator",
                                        ",",
                                        "--language",
                                        "en"};
    psuCalc(with(base, {"--save-design", saved}));
    // The upr range is itself typed with decimal commas, so "0,5:1:0,5" reads correctly only if
    // the separator saved in the file applies to the sweep flags too.
    const std::vector<std::string> sweep{"--sweep",       "uo=10:20:5", "--sweep",
                                         "upr=0,5:1:0,5", "--format",   "json"};
    // The saved design without uo and upr, the two values being swept. The file does hold them, as
    // 12 and 1, so a match shows that the sweep takes their place.
    const std::vector<std::string> flags{"--io",
                                         "1,5",
                                         "--kz",
                                         "0,05",
                                         "--step",
                                         "3",
                                         "--core-kind",
                                         "tape",
                                         "--mains-frequency",
                                         "60",
                                         "--decimal-separator",
                                         ",",
                                         "--language",
                                         "en"};
    const CliRun expected = psuCalc(with(flags, sweep));
    // Fatal because the comparisons below would prove nothing if the reference sweep had failed
    // and the others failed in the same way.
    ASSERT_EQ(expected.status, exit_status::complete);
    expectSameRun(psuCalc(with({"--design", saved}, sweep)), expected);
    // The same in worker processes, which set the design up from flags rather than the file.
    const auto [out, status] = programRun("PSU_SWEEP_PROCESSES=1", with({"--design", saved}, sweep));
    // Only status and standard output are compared, since programRun drops the error stream.
    EXPECT_EQ(status, exit_status::complete);
    EXPECT_EQ(out, expected.out);
    // A flag overrides the file's value in the sweep too.
    expectSameRun(psuCalc(with({"--design", saved, "--step", "1"}, sweep)),
                  psuCalc(with(with(flags, {"--step", "1"}), sweep)));

    // A manual design's answers are not used; its manual search needs a flag.
    psuCalc(with(manualDesign, {"--save-design", saved}));
    // The refusal is a usage error that names the file as the source of the manual search, because
    // no flag on this command line asks for one.
    const CliRun manual = psuCalc({"--design", saved, "--sweep", "uo=10:20:5"});
    EXPECT_EQ(manual.status, exit_status::usage);
    EXPECT_EQ(manual.out, "");
    EXPECT_EQ(manual.err,
              "psu-calc: the design file \"" + saved +
                  "\" searches manually, and a sweep searches the catalogues: give --core-search auto\n");
    // Both searches are switched to automatic. The expected command has no `--core`, `--wire1` or
    // `--wire2`, so equality shows that the answers kept in the file have no influence on the
    // sweep.
    expectSameRun(psuCalc({"--design", saved, "--core-search", "auto", "--wire-search", "auto", "--sweep",
                           "uo=10:20:5"}),
                  psuCalc({"--io", "1", "--kz", "0.05", "--upr", "1", "--sweep", "uo=10:20:5",
                           "--core-search", "auto", "--wire-search", "auto"}));
}

TEST(PsuCalcDesignHelp, NamesTheFlags)
{
    // Searches for short phrases rather than comparing the whole help text, so rewording elsewhere
    // in the help does not break the test. The streamed `text` tells which phrase is absent.
    const std::string help = psuCalc({"--help"}).out;
    for (const char* text : {"--design FILE", "--save-design FILE", "design file"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

} // namespace
