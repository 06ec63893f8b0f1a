// Whole runs for another mains: the report's line of the mains after the inputs, only when it is not
// 220 V at 50 Hz, and the check of the mains with the inputs.
#include "calc/calculate.h"

#include <gtest/gtest.h>

#include "catalogue/sqlite_catalogue.h"
#include "report/report_lines.h"
#include "support/scripted_host.h"

namespace {

SqliteCatalogue bundled()
{
    return SqliteCatalogue{aliasesAt(PSU_TEST_CATALOGUE)};
}

std::vector<std::string> reportFor(MainsSupply supply, char separator = '.')
{
    ScriptedHost host;
    host.withInputs("12", "1", separator == '.' ? "0.05" : "0,05", "1");
    host.separator = separator;
    host.mains = supply;
    SqliteCatalogue catalogue = bundled();
    EXPECT_EQ(calculate(host, catalogue).ending.kind, Ending::complete);
    return host.report;
}

constexpr std::size_t mainsLine = 6; // after the title, the heading and the four inputs

TEST(MainsRun, TheReportNamesAnotherMainsInOneLineAfterTheInputs)
{
    const std::string label = "Напряжение и частота питающей сети                            U1=";
    struct Case {
        MainsSupply supply;
        char separator;
        const char* values; // after the label
    };
    for (const Case& c : {
             Case{{230, 50}, '.', "230.000 В, f=50.000 Гц;"},
             Case{{120, 60}, '.', "120.000 В, f=60.000 Гц;"},
             Case{{220, 60}, '.', "220.000 В, f=60.000 Гц;"},
             Case{{100, 50}, ',', "100,000 В, f=50,000 Гц;"},
             Case{{127.5, 60}, ',', "127,500 В, f=60,000 Гц;"},
         }) {
        const std::vector<std::string> report = reportFor(c.supply, c.separator);
        ASSERT_EQ(report.size(), report_lines::length::complete + 1) << c.values;
        EXPECT_EQ(report[mainsLine], label + c.values);
        EXPECT_EQ(report[mainsLine - 1].substr(0, report_lines::Upr.label.size()), report_lines::Upr.label);
        EXPECT_EQ(report[mainsLine + 1], report_lines::rectifierHeading);
    }
}

TEST(MainsRun, TheMethodsMainsWritesTheReportAsBefore)
{
    const std::vector<std::string> report = reportFor({});
    ASSERT_EQ(report.size(), report_lines::length::complete);
    EXPECT_EQ(report[mainsLine], report_lines::rectifierHeading);
}

// Without the mains line, a report at 60 Hz keeps the title and the inputs, and the lines in which the
// mains does not enter; fog is 120 Hz.
TEST(MainsRun, AtSixtyHertzTheRippleFrequencyChangesAndKfDoesNot)
{
    std::vector<std::string> method = reportFor({});
    std::vector<std::string> sixty = reportFor({220, 60});
    sixty.erase(sixty.begin() + mainsLine);
    ASSERT_EQ(sixty.size(), method.size());
    const std::size_t fog = 19, Kf = 22, heading = 23; // 0-based: lines 20, 23 and 24
    EXPECT_EQ(sixty[fog],
              std::string(report_lines::fog.label) + "120.000" + std::string(report_lines::fog.suffix));
    EXPECT_EQ(sixty[Kf], method[Kf]); // Kz0 / Kz: no mains in it
    EXPECT_EQ(sixty[heading], method[heading]);
    for (std::size_t i = 0; i < mainsLine; ++i)
        EXPECT_EQ(sixty[i], method[i]);
}

struct MainsCase {
    const char* name;
    MainsSupply supply;
    const char* message; // nothing: accepted
};

class MainsCheck : public testing::TestWithParam<MainsCase> {};

TEST_P(MainsCheck, RejectsAMainsOutsideItsRangeAsAnInputError)
{
    const MainsCase& c = GetParam();
    ScriptedHost host;
    host.withInputs("12", "1", "0.05", "1");
    host.mains = c.supply;
    host.report = {"the previous report"};
    SqliteCatalogue catalogue = bundled();
    const RunOutcome outcome = calculate(host, catalogue);
    if (!c.message) {
        EXPECT_EQ(outcome.ending.kind, Ending::complete);
        EXPECT_TRUE(host.messages.empty());
        return;
    }
    EXPECT_EQ(outcome.ending.kind, Ending::stopped);
    EXPECT_EQ(host.messages, (std::vector<ShownMessage>{{MessageKind::inputError, c.message}}));
    EXPECT_EQ(host.report, std::vector<std::string>{"the previous report"});
}

constexpr const char* badVoltage = "Неправильный ввод напряжения питающей сети.";
constexpr const char* badFrequency = "Неправильный ввод частоты питающей сети.";

INSTANTIATE_TEST_SUITE_P(
    Limits, MainsCheck,
    testing::Values(MainsCase{"Lowest", {100, 50}, nullptr}, MainsCase{"Highest", {250, 60}, nullptr},
                    MainsCase{"BelowLowest", {99.99, 50}, badVoltage},
                    MainsCase{"AboveHighest", {250.01, 50}, badVoltage},
                    MainsCase{"Zero", {0, 50}, badVoltage}, MainsCase{"Fifty", {230, 50}, nullptr},
                    MainsCase{"Sixty", {120, 60}, nullptr}, MainsCase{"FiftyFive", {230, 55}, badFrequency},
                    MainsCase{"FourHundred", {115, 400}, badFrequency},
                    // The voltage is checked first.
                    MainsCase{"BothOutside", {300, 400}, badVoltage}),
    [](const auto& info) { return info.param.name; });

// The inputs are checked before the mains: a bad Uo is named, not the mains.
TEST(MainsRun, TheInputsAreCheckedBeforeTheMains)
{
    ScriptedHost host;
    host.withInputs("200", "1", "0.05", "1");
    host.mains = {300, 50};
    SqliteCatalogue catalogue = bundled();
    calculate(host, catalogue);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Неправильный ввод выходного напряжения блока питания.");
}

} // namespace
