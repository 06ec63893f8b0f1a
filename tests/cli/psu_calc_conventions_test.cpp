// The conventions of a command-line tool: --help and --version, "--flag=value" and "--", the report
// file on standard output, and a standard output that does not take the report.
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <streambuf>
#include <string_view>

#include "base/version.h"
#include "cli/psu_calc.h"
#include "cli_run.h"
#include "report/report_file.h"
#include "report/report_lines.h"

namespace {

const std::vector<std::string> design12V{"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// MAJOR.MINOR.PATCH, each a run of digits. (Not std::regex: GCC 12 warns inside it under the
// sanitizers, and warnings are errors.)
bool isDottedVersion(std::string_view text)
{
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
                             "3 platform error"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    EXPECT_EQ(psuCalc({"-h"}).out, help.out);
}

TEST(PsuCalcHelp, ItsExamplesRun)
{
    const CliRun help = psuCalc({"--help"});
    const auto examples = help.out.find("Examples:\n");
    ASSERT_NE(examples, std::string::npos);
    const auto previous = std::filesystem::current_path();
    const auto folder =
        std::filesystem::temp_directory_path() / ("psu-calc-examples-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder); // an example may write a report file
    int run = 0;
    for (const std::string& line : lines(help.out.substr(examples))) {
        std::vector<std::string> args = words(line);
        if (args.empty() || args[0] != "psu-calc")
            continue;
        args.erase(args.begin());
        const CliRun example = psuCalc(args);
        EXPECT_EQ(example.status, exit_status::complete) << line << "\n" << example.err;
        EXPECT_EQ(lines(example.out).size(), report_lines::length::complete) << line;
        ++run;
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(run, 2);
}

TEST(PsuCalcVersion, IsTheProgramsVersion)
{
    const CliRun version = psuCalc({"--version"});
    EXPECT_EQ(version.status, exit_status::complete);
    EXPECT_EQ(version.out, std::string("psu-calc ") + programVersion + "\n");
    EXPECT_TRUE(isDottedVersion(programVersion)) << programVersion;
    EXPECT_EQ(psuCalc(with(design12V, {"--version"})).out, version.out) << "no calculation runs";
}

TEST(PsuCalcArguments, AValueAfterAnEqualsSignIsTheSameAsTheNextArgument)
{
    const CliRun spaced = psuCalc(with(design12V, {"--core-kind", "tape", "--step", "3"}));
    const CliRun joined =
        psuCalc({"--uo=12", "--io=1", "--kz", "0.05", "--upr=1", "--core-kind=tape", "--step=3"});
    EXPECT_EQ(joined.status, exit_status::complete);
    EXPECT_EQ(joined.out, spaced.out);

    // The value is everything after the first "="; an empty one is an empty box.
    const CliRun core =
        psuCalc(with(design12V, {"--core-search=manual", "--core=A=B;14;35;14;15;2.1;190.3"}));
    EXPECT_EQ(lines(core.out).at(26), std::string(report_lines::Marka) + "A=B");
    const CliRun empty = psuCalc({"--uo=", "--io=1", "--kz=0.05", "--upr=1"});
    EXPECT_EQ(empty.status, exit_status::aborted);
    EXPECT_EQ(empty.err, "Error: Введите исходные данные расчета.\n");
    // A flag's next argument is taken as it stands, also when it looks like a flag.
    EXPECT_EQ(psuCalc({"--uo", "--io=1"}).err, "Error: Введите исходные данные расчета.\n");
}

TEST(PsuCalcArguments, DoubleDashEndsTheFlagsAndNoOperandFollows)
{
    const CliRun ended = psuCalc(with(design12V, {"--"}));
    EXPECT_EQ(ended.status, exit_status::complete);
    EXPECT_EQ(ended.out, psuCalc(design12V).out);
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
    EXPECT_EQ(file.out, encodeReportFile(lines(text.out)));
    EXPECT_TRUE(file.out.ends_with(" %.\r\n"));

    const CliRun rejected =
        psuCalc({"--uo", "3", "--io", "1", "--kz", "0.05", "--upr", "1", "--output", "-"});
    EXPECT_EQ(rejected.status, exit_status::aborted);
    EXPECT_EQ(rejected.out, "") << "an empty report area is an empty file";
}

// A standard output that takes nothing, as a full disk or a closed descriptor does.
class RefusingBuffer : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
};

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
    struct Case {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> err;
    };
    const std::string missing = "/nonexistent-folder/report.txt";
    for (const Case& c : {
             Case{design12V, exit_status::platformError, {failure}},
             Case{with(design12V, {"--output", "-"}), exit_status::platformError, {failure}},
             Case{with(design12V, {"--format", "json"}), exit_status::platformError, {failure}},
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
    EXPECT_EQ(psuCalcIntoRefusingOutput({"--version"}).status, exit_status::platformError);
}

} // namespace
