// The conventions of a command-line tool: --help and --version, the exit statuses of the manual
// page, "--flag=value" and "--", the report file on standard output, and a standard output that does
// not take the report.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <streambuf>
#include <string_view>

#include "base/version.h"
#include "cli/psu_calc.h"
#include "cli/sweep_command.h"
#include "cli_run.h"
#include "report/report_file.h"
#include "report/report_lines.h"

namespace {

// A complete design that needs no typed data; the tests add flags to it.
const std::vector<std::string> design12V{"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1"};

// The first list is taken by value, so the shared design stays as it is.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Reads in binary mode, so carriage returns are kept for comparing whole files. A file that cannot
// be opened gives an empty text.
std::string readText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// MAJOR.MINOR.PATCH, each a run of digits. (Not std::regex: GCC 12 warns inside it under the
// sanitizers, and warnings are errors.)
bool isDottedVersion(std::string_view text)
{
    // Takes one part up to the next dot in each pass and counts it. "1.2.3" ends with three parts
    // and is accepted, "1.2" ends with two and is not, and "1..2" or "1.2." fails at an empty
    // part.
    int parts = 0;
    for (;;) {
        const auto dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        ++parts;
        if (dot == std::string_view::npos)
            return parts == 3;
        text.remove_prefix(dot + 1);
    }
}

// Splits at white space only and knows no shell quoting, so an argument with a blank in it would
// come apart.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> result;
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

TEST(PsuCalcHelp, NamesEveryFlagWithItsUnitsAndRangesTheEnvironmentAndTheExitStatuses)
{
    const CliRun help = psuCalc({"--help"});
    EXPECT_EQ(help.status, exit_status::complete);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("Usage: psu-calc [options]\n"));
    // The blank after "--core " matters: without it the text would also be found in
    // "--core-search" and "--core-kind". The ranges are searched for as printed, with three dots
    // between the limits.
    for (const char* text : {"--uo",
                             "--io",
                             "--kz",
                             "--upr",
                             "--step",
                             "--core-search",
                             "--core-kind",
                             "--wire-search",
                             "--core ",
                             "--wire1",
                             "--wire2",
                             "--decimal-separator",
                             "--catalogue",
                             "--output",
                             "--format",
                             "--help",
                             "--version",
                             "V, 4...100",
                             "A, 0.1...4",
                             "0.01...0.1",
                             "V, 0.5...1.5",
                             "PSU_CATALOGUE_DATABASE",
                             "XDG_DATA_HOME",
                             "~/.local/share",
                             "Exit status: 0",
                             "2 usage error",
                             "3 platform error",
                             "130 when Ctrl+C",
                             "143 when SIGTERM"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    EXPECT_EQ(psuCalc({"-h"}).out, help.out);
}

// The statuses of the manual page's EXIT STATUS section, each a ".B N" line after a ".TP".
std::set<int> manualPageExitStatuses()
{
    std::ifstream in(PSU_CALC_MANUAL_PAGE);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // An unreadable page then gives an empty set, and the comparison in the caller fails as well.
    EXPECT_TRUE(in) << PSU_CALC_MANUAL_PAGE;
    std::set<int> statuses;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        // Each section heading switches the flag on or off, so bold lines of other sections are
        // not taken for statuses. Within the section ".B 130" gives 130; a bold line that does not
        // begin with a number would make stoi throw.
        if (line.starts_with(".SH "))
            inSection = line == ".SH EXIT STATUS";
        else if (inSection && line.starts_with(".B "))
            statuses.insert(std::stoi(line.substr(3)));
    }
    return statuses;
}

TEST(PsuCalcHelp, TheManualPageNamesEveryExitStatusOfARunAndASweep)
{
    // Whole sets are compared, so a status absent from the page fails the test just as one that
    // the page names without the program having it.
    EXPECT_EQ(manualPageExitStatuses(),
              (std::set<int>{exit_status::complete, exit_status::aborted, exit_status::usage,
                             exit_status::platformError, interruptedStatus, terminatedStatus}));
}

TEST(PsuCalcHelp, ItsExamplesRun)
{
    const CliRun help = psuCalc({"--help"});
    const auto examples = help.out.find("Examples:\n");
    ASSERT_NE(examples, std::string::npos);
    const auto previous = std::filesystem::current_path();
    // The process number keeps test processes that run at the same time out of each other's
    // folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("psu-calc-examples-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder); // an example may write a report file
    int run = 0;
    for (const std::string& line : lines(help.out.substr(examples))) {
        std::vector<std::string> args = words(line);
        // Headings, explanations and empty lines among the examples are passed over; only lines
        // that begin with the program's name are run.
        if (args.empty() || args[0] != "psu-calc")
            continue;
        // psuCalc takes the arguments without the program's name.
        args.erase(args.begin());
        const CliRun example = psuCalc(args);
        EXPECT_EQ(example.status, exit_status::complete) << line << "\n" << example.err;
        // An example has to reach the end of the calculation, so its report must have the number
        // of lines of a complete one.
        EXPECT_EQ(lines(example.out).size(), report_lines::length::complete) << line;
        ++run;
    }
    // Leaves the folder before it is removed.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    // Without this count the test would pass even if no example line were recognised. It has to
    // change when an example is added to the help or taken away.
    EXPECT_EQ(run, 2);
}

TEST(PsuCalcVersion, IsTheProgramsVersion)
{
    const CliRun version = psuCalc({"--version"});
    EXPECT_EQ(version.status, exit_status::complete);
    EXPECT_EQ(version.out, std::string("psu-calc ") + programVersion + "\n");
    EXPECT_TRUE(isDottedVersion(programVersion)) << programVersion;
    // The flag is added to a complete set of inputs, so a report would appear here if the
    // calculation ran.
    EXPECT_EQ(psuCalc(with(design12V, {"--version"})).out, version.out) << "no calculation runs";
}

TEST(PsuCalcArguments, AValueAfterAnEqualsSignIsTheSameAsTheNextArgument)
{
    const CliRun spaced = psuCalc(with(design12V, {"--core-kind", "tape", "--step", "3"}));
    // Mixes both forms in one call: --kz keeps its value as a separate argument among flags with
    // an equals sign.
    const CliRun joined =
        psuCalc({"--uo=12", "--io=1", "--kz", "0.05", "--upr=1", "--core-kind=tape", "--step=3"});
    EXPECT_EQ(joined.status, exit_status::complete);
    EXPECT_EQ(joined.out, spaced.out);

    // The value is everything after the first "="; an empty one is an empty box.
    const CliRun core =
        psuCalc(with(design12V, {"--core-search=manual", "--core=A=B;14;35;14;15;2.1;190.3"}));
    // The designation is expected back with its own "=", which would be cut if the argument were
    // split at the last sign or at each one.
    EXPECT_EQ(lines(core.out).at(26), std::string(report_lines::Marka) + "A=B");
    // An empty value is accepted by the argument parser and reaches the input check, so the run
    // ends as aborted with a message for the user, not as a usage error.
    const CliRun empty = psuCalc({"--uo=", "--io=1", "--kz=0.05", "--upr=1"});
    EXPECT_EQ(empty.status, exit_status::aborted);
    EXPECT_EQ(empty.err, "Error: Введите исходные данные расчета.\n");
    // A flag's next argument is taken as it stands, also when it looks like a flag.
    EXPECT_EQ(psuCalc({"--uo", "--io=1"}).err, "Error: Введите исходные данные расчета.\n");
}

TEST(PsuCalcArguments, DoubleDashEndsTheFlagsAndNoOperandFollows)
{
    // With nothing after it, "--" must change nothing, so the output is compared with that of the
    // plain design.
    const CliRun ended = psuCalc(with(design12V, {"--"}));
    EXPECT_EQ(ended.status, exit_status::complete);
    EXPECT_EQ(ended.out, psuCalc(design12V).out);
    // Different kinds of refusal: an operand after "--", also one that looks like a flag; a value
    // for a flag that takes none; an unknown flag; an unknown format; and two outputs that both
    // claim standard output. Each one must print its message on standard error and nothing on
    // standard output.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{with(design12V, {"--", "x"}),
                                               with(design12V, {"--", "--uo", "12"}),
                                               {"--help=yes"},
                                               {"--version=1"},
                                               {"--bogus=1"},
                                               {"--format", "xml"},
                                               {"--format=json", "--output", "-"}}) {
        const CliRun run = psuCalc(args);
        EXPECT_EQ(run.status, exit_status::usage) << args.back();
        EXPECT_TRUE(run.err.starts_with("psu-calc: ")) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(psuCalc(with(design12V, {"--", "x"})).err,
              "psu-calc: unexpected operand 'x'\nTry 'psu-calc --help'.\n");
}

TEST(PsuCalcOutput, ADashWritesTheReportFilesBytesToStandardOutput)
{
    const CliRun text = psuCalc(design12V);
    const CliRun file = psuCalc(with(design12V, {"--output", "-"}));
    EXPECT_EQ(file.status, exit_status::complete);
    // The expected bytes are made from the lines of the ordinary run, so this checks that the two
    // outputs differ only in the encoding of the report file, such as its line ends.
    EXPECT_EQ(file.out, encodeReportFile(lines(text.out)));
    EXPECT_TRUE(file.out.ends_with(" %.\r\n"));

    // 3 V is below the lowest output voltage, 4 V, so the run stops at the input check before
    // there is any report line.
    const CliRun rejected =
        psuCalc({"--uo", "3", "--io", "1", "--kz", "0.05", "--upr", "1", "--output", "-"});
    EXPECT_EQ(rejected.status, exit_status::aborted);
    EXPECT_EQ(rejected.out, "") << "an empty report area is an empty file";
}

// A folder of its own for the files that a run writes, removed afterwards.
class PsuCalcOutputFiles : public ::testing::Test {
protected:
    // The name of the folder is the same for each test of one process, so it is made anew before a
    // test and removed with its contents after it.
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Gives the full path of a name in the folder; the file itself need not exist.
    std::string path(const char* name) const { return (folder / name).string(); }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("psu-calc-outputs-" + std::to_string(::getpid()));
};

// Flags that would overwrite, mix or drop one another's output are usage errors, and nothing runs.
TEST_F(PsuCalcOutputFiles, FlagsThatClashAreUsageErrors)
{
    const std::vector<std::string> sweep{"--sweep", "uo=4:10:1", "--io", "1", "--kz", "0.05", "--upr", "1"};
    // Only the name is made here. No file may appear under it, which the loop checks after each
    // run.
    const std::string file = path("design.cir");
    std::ofstream(path("existing")) << "old\n";
    // A hard link is a second name for the same file, and neither name points to the other.
    // Comparing resolved paths cannot find this clash; the files themselves have to be compared.
    std::filesystem::create_hard_link(path("existing"), path("hard-link"));
    std::filesystem::create_symlink("existing", path("link"));
    // The target does not exist yet, so there is no file to compare. The clash can be seen only by
    // following the link to the name it would create.
    std::filesystem::create_symlink("design.cir", path("link-to-a-new-file"));
    // The message names the file as it was given to --netlist, whatever the order of the two
    // flags. For "sub/../design.cir" that unresolved form is expected, although it is the same
    // file as "design.cir" and the folder "sub" does not exist.
    const std::string sameFile = "--output and --netlist both write the file '";
    const std::string beforeDash = "--simulate writes its figures after the report lines, which ";
    // One set of arguments with the text expected between the program's name and the hint about
    // --help.
    const struct Clash {
        std::vector<std::string> args;
        std::string message;
    } clashes[] = {
        {with(sweep, {"--netlist", file}),
         "--netlist writes the circuit of one design, and a sweep has many"},
        {with(sweep, {"--netlist", "-"}), "--netlist writes the circuit of one design, and a sweep has many"},
        {with(sweep, {"--simulate", "--method-netlist", file}),
         "--method-netlist writes the circuit of one design, and a sweep has many"},
        {with(design12V, {"--netlist", file, "--output", file}), sameFile + file + "'"},
        {with(design12V, {"--output", file, "--netlist", path("sub/../design.cir")}),
         sameFile + path("sub/../design.cir") + "'"},
        {with(design12V, {"--output", path("existing"), "--netlist", path("hard-link")}),
         sameFile + path("hard-link") + "'"},
        {with(design12V, {"--output", path("link"), "--netlist", path("existing")}),
         sameFile + path("existing") + "'"},
        {with(design12V, {"--output", path("link-to-a-new-file"), "--netlist", file}), sameFile + file + "'"},
        {with(design12V, {"--simulate", "--output", "-"}),
         beforeDash + "--output - replaces on standard output"},
        {with(design12V, {"--simulate", "--netlist", "-"}),
         beforeDash + "--netlist - replaces on standard output"},
        {with(design12V, {"--netlist", "-", "--output", "-"}),
         "--output - and --netlist - both write to standard output"},
        {with(design12V, {"--netlist", "-", "--format", "json"}),
         "--netlist - and --format json both write to standard output"},
    };
    for (const Clash& clash : clashes) {
        // The arguments in one line, so that a failure shows which set it belongs to.
        std::string args;
        for (const std::string& arg : clash.args)
            args += arg + " ";
        const CliRun run = psuCalc(clash.args);
        EXPECT_EQ(run.status, exit_status::usage) << args;
        EXPECT_EQ(run.out, "") << args;
        // The whole of standard error is compared, so the clash must be the only thing reported.
        EXPECT_EQ(run.err, "psu-calc: " + clash.message + "\nTry 'psu-calc --help'.\n") << args;
        // Together with the next line this shows that the refusal comes before an output is
        // opened: no new file appears and the existing one keeps its content.
        EXPECT_FALSE(std::filesystem::exists(file)) << args;
        EXPECT_EQ(readText(path("existing")), "old\n") << args;
    }
}

// Outputs that do not clash: two files, or one of them on standard output.
TEST_F(PsuCalcOutputFiles, TheNetlistGoesToStandardOutputInsteadOfTheReportLines)
{
    // The plain run is the reference for the lines on standard output and for the content of the
    // report file.
    const CliRun report = psuCalc(design12V);
    const CliRun files =
        psuCalc(with(design12V, {"--netlist", path("design.cir"), "--output", path("report.txt")}));
    EXPECT_EQ(files.status, exit_status::complete) << files.err;
    // With both outputs going to files, the report lines still appear on standard output.
    EXPECT_EQ(files.out, report.out);
    const std::string netlist = readText(path("design.cir"));
    EXPECT_TRUE(netlist.ends_with("\n.end\n")) << netlist;
    EXPECT_EQ(readText(path("report.txt")), encodeReportFile(lines(report.out)));

    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder); // where a file named "-" would be made
    // The netlist takes the place of the report lines on standard output, while the report still
    // goes to its own file.
    const CliRun dash = psuCalc(with(design12V, {"--netlist", "-", "--output", path("dash-report.txt")}));
    std::filesystem::current_path(previous);
    EXPECT_EQ(dash.status, exit_status::complete);
    EXPECT_EQ(dash.err, "");
    EXPECT_EQ(dash.out, netlist) << "the netlist alone, as the file holds it";
    EXPECT_EQ(readText(path("dash-report.txt")), readText(path("report.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder / "-"));

    // The other way round: the report file's bytes on standard output and the netlist in a file.
    // Both must have the same content as before.
    const CliRun reportFile = psuCalc(with(design12V, {"--output", "-", "--netlist", path("other.cir")}));
    EXPECT_EQ(reportFile.out, encodeReportFile(lines(report.out)));
    EXPECT_EQ(readText(path("other.cir")), netlist);
}

// A design that is not complete has no circuit: the netlist is not written, and a message says why.
TEST_F(PsuCalcOutputFiles, AnIncompleteDesignSaysThatTheNetlistIsWrittenOnlyForACompleteOne)
{
    // With these inputs the secondary winding leaves no gap in the core window, so the calculation
    // stops with a warning and the design stays incomplete.
    const std::vector<std::string> coilDoesNotFit{"--uo", "40",    "--io", "0.1",    "--kz",
                                                  "0.05", "--upr", "1",    "--step", "1"};
    const std::string why = "Схема SPICE записывается только для законченного расчета.";
    // The same run without a netlist. Asking for one may only add a message after the warning; the
    // report lines and the status stay the same.
    const CliRun plain = psuCalc(coilDoesNotFit);
    const CliRun file = psuCalc(with(coilDoesNotFit, {"--netlist", path("design.cir")}));
    EXPECT_EQ(file.status, exit_status::aborted);
    EXPECT_EQ(file.out, plain.out);
    EXPECT_EQ(file.err, plain.err + "Information: " + why + "\n");
    EXPECT_FALSE(std::filesystem::exists(path("design.cir")));

    const CliRun dash = psuCalc(with(coilDoesNotFit, {"--netlist", "-"}));
    EXPECT_EQ(dash.status, exit_status::aborted);
    // The flag has already taken the place of the report lines, and there is no netlist to write,
    // so standard output stays empty. The messages are the same as with a file.
    EXPECT_EQ(dash.out, "");
    EXPECT_EQ(dash.err, file.err);

    // In the JSON record the reason has to be the last of the messages, as it is the last line on
    // standard error.
    const auto record = nlohmann::json::parse(
        psuCalc(with(coilDoesNotFit, {"--netlist", path("design.cir"), "--format", "json"})).out);
    EXPECT_EQ(record["messages"].back(), (nlohmann::json{{"kind", "information"}, {"text", why}}));
}

// A standard output that takes nothing, as a full disk or a closed descriptor does.
class RefusingBuffer : public std::streambuf {
protected:
    // The buffer has no room of its own, so the first character already comes here. Returning end
    // of file reports the failure, and the stream then marks itself as bad, which is how the
    // program can notice it.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

// The counterpart of psuCalc for an output that refuses everything. There is no text to return for
// standard output, so that field is empty.
CliRun psuCalcIntoRefusingOutput(std::vector<std::string> args)
{
    args.insert(args.begin(), {"--catalogue", PSU_TEST_CATALOGUE});
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    std::ostringstream err;
    const int status = runPsuCalc(args, '.', ".", out, err);
    return {status, "", err.str()};
}

TEST(PsuCalcOutput, AStandardOutputThatDoesNotTakeTheReportIsAPlatformError)
{
    const std::string failure = "Platform error: Cannot write the report to standard output.";
    // The expected messages are kept as separate lines because their order is part of the check.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> err;
    };
    // The folder does not exist, so creating the report file fails as well.
    const std::string missing = "/nonexistent-folder/report.txt";
    // A failed write decides the status even where the run would otherwise have ended as aborted:
    // the coil that does not fit gives the platform error status, with its warning still printed
    // first. A run stopped at the input check has nothing to write, so it keeps the aborted status
    // and reports no write failure.
    for (const Case& c : {
             Case{design12V, exit_status::platformError, {failure}},
             Case{with(design12V, {"--output", "-"}), exit_status::platformError, {failure}},
             Case{with(design12V, {"--format", "json"}), exit_status::platformError, {failure}},
             Case{with(design12V, {"--netlist", "-"}),
                  exit_status::platformError,
                  {"Platform error: Cannot write the netlist to standard output."}},
             Case{{"--uo", "40", "--io", "0.1", "--kz", "0.05", "--upr", "1", "--step", "1"},
                  exit_status::platformError,
                  {"Warning: Зазора между вторичной обмоткой и окном магнитопровода нет. Попробуйте изменить "
                   "исходные параметры.",
                   failure}},
             // Nothing to write: the run ended at the input check.
             Case{{"--uo", "3", "--io", "1", "--kz", "0.05", "--upr", "1"},
                  exit_status::aborted,
                  {"Error: Неправильный ввод выходного напряжения блока питания."}},
             // The report file's failure comes after that of standard output.
             Case{with(design12V, {"--output", missing}),
                  exit_status::platformError,
                  {failure, "Platform error: Cannot create file " + missing + "."}},
         }) {
        const CliRun run = psuCalcIntoRefusingOutput(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back();
        EXPECT_EQ(lines(run.err), c.err) << c.args.back();
    }
    // The rule also holds for text other than a report: a version that cannot be printed is a
    // platform error too.
    EXPECT_EQ(psuCalcIntoRefusingOutput({"--version"}).status, exit_status::platformError);
}

} // namespace
