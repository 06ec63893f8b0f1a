#include "cli/psu_calc.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "report/report_lines.h"

namespace {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

CliRun psuCalc(std::vector<std::string> args, char localeSeparator = '.')
{
    args.insert(args.begin(), {"--catalogue", PSU_TEST_CATALOGUE});
    std::ostringstream out, err;
    const int status = runPsuCalc(args, localeSeparator, ".", out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

TEST(PsuCalc, PrintsTheInputLinesByteExact)
{
    const CliRun run =
        psuCalc({"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1", "--decimal-separator", "."});
    const auto report = lines(run.out);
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
    CliRun run = psuCalc({"--uo", "12,5", "--io", "1", "--kz", "0,05", "--upr", "1"}, ',');
    ASSERT_GE(lines(run.out).size(), 3u);
    EXPECT_TRUE(lines(run.out)[2].ends_with("Uo=12,500 В;"));

    run = psuCalc({"--uo", "12.5", "--io", "1", "--kz", "0.05", "--upr", "1"}, ',');
    EXPECT_EQ(run.status, exit_status::platformError);
    EXPECT_EQ(run.err, "Platform error: '12.5' is not a valid floating point value.\n");
    EXPECT_EQ(run.out, "");

    run =
        psuCalc({"--uo", "12.5", "--io", "1", "--kz", "0.05", "--upr", "1", "--decimal-separator", "."}, ',');
    EXPECT_TRUE(lines(run.out)[2].ends_with("Uo=12.500 В;"));
}

TEST(PsuCalc, InputErrorsEndWithTheirMessageAndStatusOne)
{
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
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
        EXPECT_EQ(run.status, exit_status::usage) << args[0];
        EXPECT_TRUE(run.err.starts_with("psu-calc: ")) << run.err;
        EXPECT_EQ(run.out, "");
    }
    const CliRun help = psuCalc({"--help"});
    EXPECT_EQ(help.status, exit_status::complete);
    EXPECT_NE(help.out.find("Usage: psu-calc"), std::string::npos);
}

TEST(PsuCalc, AFlagTakesTheNextArgumentAsItStandsAndTheLastRepeatWins)
{
    const CliRun run = psuCalc({"--uo", "--io", "--io", "1", "--kz", "0.05", "--upr", "1"});
    EXPECT_EQ(run.status, exit_status::platformError);
    EXPECT_EQ(run.err, "Platform error: '--io' is not a valid floating point value.\n");

    const CliRun repeated = psuCalc({"--uo", "200", "--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1"});
    ASSERT_GE(lines(repeated.out).size(), 3u);
    EXPECT_TRUE(lines(repeated.out)[2].ends_with("Uo=12.000 В;"));
}

TEST(PsuCalc, WritesTheReportFileWhateverTheOutcome)
{
    const auto dir = std::filesystem::temp_directory_path() / ("psu-calc-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = (dir / "report.txt").string();

    CliRun run = psuCalc({"--uo", "1", "--io", "1", "--kz", "0.05", "--upr", "1", "--output", file});
    EXPECT_EQ(run.status, exit_status::aborted);
    EXPECT_EQ(std::filesystem::file_size(file), 0u) << "the report area was never touched";

    run = psuCalc({"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1", "--output", file});
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(
        bytes.starts_with(std::string(16, ' ') + "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0")); // Программа
    EXPECT_NE(bytes.find("Uo=12.000 \xC2;\r\n"), std::string::npos);

    const auto missing = (dir / "no-such-dir" / "r.txt").string();
    run = psuCalc({"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1", "--output", missing});
    EXPECT_EQ(run.status, exit_status::platformError);
    EXPECT_NE(run.err.find("Platform error: Cannot create file " + missing + ".\n"), std::string::npos)
        << run.err;
    std::filesystem::remove_all(dir);
}

} // namespace
