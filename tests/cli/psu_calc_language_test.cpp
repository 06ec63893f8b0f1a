// --language: the report, the messages and the report file in English beside the Russian, the same
// numbers in the same places; the Russian as it always was.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/psu_calc.h"
#include "cli_run.h"
#include "golden_runs.h"
#include "report/report_file.h"
#include "report/report_language.h"
#include "support/golden_report.h"
#include "support/language_lines.h"

namespace {

std::string golden(const std::string& name)
{
    return std::string(PSU_GOLDEN_DIR) + "/" + name + ".txt";
}

std::vector<std::string> with(std::vector<std::string> args, std::vector<std::string> more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Where the value of a line that pads its label starts, in characters: after its first "=" (a unit
// before a later one has its own length in each language); none for an unpadded line, a sentence.
std::optional<std::size_t> valueColumn(const std::string& line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || line.find("  ") == std::string::npos)
        return std::nullopt;
    std::size_t characters = 0;
    for (std::size_t i = 0; i <= equals; ++i)
        characters += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80 ? 1 : 0;
    return characters;
}

// The golden runs, shared with the design file's round trips.
using golden_runs::design12V;
using golden_runs::LanguageRun;
using golden_runs::languageRuns;
using golden_runs::manualDesign;

class PsuCalcLanguage : public testing::TestWithParam<LanguageRun> {};

TEST_P(PsuCalcLanguage, WritesTheGoldenReportInEitherLanguage)
{
    const LanguageRun& c = GetParam();
    const CliRun russian = psuCalc(with(c.args, {"--language", "ru"}));
    EXPECT_EQ(russian.status, c.status);
    EXPECT_EQ(russian.err, c.russianErr);
    EXPECT_TRUE(matchesGolden(lines(russian.out), golden(c.golden)));
    const CliRun english = psuCalc(with(c.args, {"--language", "en"}));
    EXPECT_EQ(english.status, c.status);
    EXPECT_EQ(english.err, c.englishErr);
    EXPECT_TRUE(matchesGolden(lines(english.out), golden(std::string("en/") + c.golden)));
}

INSTANTIATE_TEST_SUITE_P(Runs, PsuCalcLanguage, testing::ValuesIn(languageRuns),
                         [](const auto& info) { return info.param.golden; });

// Both reports of a run: the same lines, the same numbers in each, each value where the Russian has it.
void expectSameNumbers(const std::vector<std::string>& args)
{
    const CliRun russian = psuCalc(with(args, {"--language", "ru"}));
    const CliRun english = psuCalc(with(args, {"--language", "en"}));
    EXPECT_EQ(english.status, russian.status);
    const std::vector<std::string> ru = lines(russian.out), en = lines(english.out);
    ASSERT_EQ(en.size(), ru.size());
    for (std::size_t i = 0; i < ru.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + en[i]);
        EXPECT_EQ(numbersOf(en[i]), numbersOf(ru[i]));
        EXPECT_EQ(valueColumn(en[i]), valueColumn(ru[i]));
        // The designation the user typed is the only text that is not the program's.
        if (en[i].find("Ш") == std::string::npos) {
            EXPECT_TRUE(isAscii(en[i]));
        }
    }
}

TEST(PsuCalcLanguage, TheEnglishReportHasTheRussianNumbersLineByLine)
{
    for (const LanguageRun& run : languageRuns)
        expectSameNumbers(run.args);
    // Varied runs: other inputs and options, another mains (its own line), the other separator.
    const std::vector<std::string> varied[] = {
        {"--uo", "5", "--io", "0.1", "--kz", "0.01", "--upr", "0.5", "--step", "5"},
        {"--uo", "48", "--io", "2,5", "--kz", "0,1", "--upr", "1,2", "--decimal-separator", ",",
         "--core-kind", "tape"},
        with(design12V, {"--mains-voltage", "110", "--mains-frequency", "60"}),
        with(design12V, {"--step", "3", "--core-kind", "tape", "--mains-voltage", "240"}),
        {"--uo", "100", "--io", "0.5", "--kz", "0.03", "--upr", "1.5"},
        // The sections of the check: the simulation, the corrected design with its notes, the parts.
        with(design12V, {"--simulate"}),
        {"--uo", "24", "--io", "2,5", "--kz", "0,02", "--upr", "1", "--decimal-separator", ",", "--simulate"},
        {"--uo", "100", "--io", "4", "--kz", "0.05", "--upr", "1", "--wire2", "2.44;41.6;2.6", "--simulate"},
    };
    for (const auto& args : varied)
        expectSameNumbers(args);
}

TEST(PsuCalcLanguage, AnInputErrorIsTheSameErrorInEnglish)
{
    const CliRun russian = psuCalc({"--uo", "200", "--io", "1", "--kz", "0.05", "--upr", "1"});
    const CliRun english =
        psuCalc({"--uo", "200", "--io", "1", "--kz", "0.05", "--upr", "1", "--language", "en"});
    EXPECT_EQ(russian.err, "Error: Неправильный ввод выходного напряжения блока питания.\n");
    EXPECT_EQ(english.err, "Error: Invalid input of the output voltage of the power supply.\n");
    EXPECT_EQ(english.status, russian.status);
    EXPECT_EQ(english.out, "");
    // psu-calc's own notices of what an ended run does not do.
    EXPECT_EQ(psuCalc({"--uo", "200", "--simulate", "--netlist", "/dev/null", "--language", "en"}).err,
              "Error: Enter the design input data.\nInformation: Only a complete design is simulated.\n"
              "Information: A SPICE netlist is written only for a complete design.\n");
}

TEST(PsuCalcLanguage, AnUnknownLanguageIsAUsageError)
{
    for (const char* value : {"de", "EN", "", "russian"}) {
        const CliRun run = psuCalc(with(design12V, {"--language", value}));
        EXPECT_EQ(run.status, exit_status::usage) << value;
        EXPECT_EQ(run.out, "") << value;
        EXPECT_NE(run.err.find("--language"), std::string::npos) << value;
    }
    EXPECT_EQ(psuCalc(with(design12V, {"--language=en"})).out,
              psuCalc(with(design12V, {"--language", "en"})).out);
}

TEST(PsuCalcLanguage, TheHelpNamesTheLanguages)
{
    EXPECT_NE(psuCalc({"--help"}).out.find("--language ru|en"), std::string::npos);
}

// The core's designation is the catalogue's or the user's name of the part ("Ш14x15"), not a text of
// the program's: it stays as it is, in Windows-1251 as in a Russian report.
TEST(PsuCalcLanguage, TheEnglishReportFileHoldsOnlyAsciiBesideTheDesignation)
{
    const CliRun file = psuCalc(with(design12V, {"--language", "en", "--output", "-"}));
    EXPECT_EQ(file.status, exit_status::complete);
    const std::vector<std::string> report = lines(psuCalc(with(design12V, {"--language", "en"})).out);
    bool replaced = true;
    EXPECT_EQ(file.out, encodeReportFile(report, &replaced));
    EXPECT_FALSE(replaced);
    const std::string designation = "\xD8"
                                    "14x15"; // "Ш14x15" in Windows-1251
    ASSERT_NE(file.out.find(designation), std::string::npos);
    std::string rest = file.out;
    rest.erase(rest.find(designation), 1);
    EXPECT_TRUE(isAscii(rest));
}

// A sweep's rows: the same in both languages but for the texts of the messages.
TEST(PsuCalcLanguage, ASweepsMessagesFollowTheLanguage)
{
    // 40 V stops at the window; at 100 V, 4 A the secondary's wire is not in the catalogue.
    const std::vector<std::string> csvSweep{"--sweep", "uo=40:100:30", "--io", "0.1",    "--kz",
                                            "0.05",    "--upr",        "1",    "--step", "1"};
    const CliRun russian = psuCalc(csvSweep), english = psuCalc(with(csvSweep, {"--language", "en"}));
    EXPECT_EQ(english.status, exit_status::complete);
    std::string expected = russian.out;
    const std::string stop =
        "Зазора между вторичной обмоткой и окном магнитопровода нет. Попробуйте изменить "
        "исходные параметры.";
    ASSERT_NE(expected.find(stop), std::string::npos);
    expected.replace(expected.find(stop), stop.size(),
                     "There is no gap between the secondary winding and the core window. Try changing the "
                     "input parameters.");
    EXPECT_EQ(english.out, expected);

    const std::vector<std::string> jsonSweep{"--sweep", "io=2:4:2", "--uo", "100",      "--kz",
                                             "0.05",    "--upr",    "1",    "--format", "json"};
    const std::vector<std::string> ru = lines(psuCalc(jsonSweep).out);
    const std::vector<std::string> en = lines(psuCalc(with(jsonSweep, {"--language=en"})).out);
    ASSERT_EQ(en.size(), 2u);
    ASSERT_EQ(ru.size(), en.size());
    nlohmann::json needsData = nlohmann::json::parse(en[1]);
    EXPECT_EQ(
        needsData["messages"],
        (nlohmann::json::array({{{"kind", "information"},
                                 {"text", "The wire for the secondary winding is not in the catalogue."}}})));
    needsData["messages"][0]["text"] = "Провода для вторичной обмотки в базе нет.";
    EXPECT_EQ(needsData, nlohmann::json::parse(ru[1]));
    EXPECT_EQ(en[0], ru[0]);
}

// The JSON record: the same names, codes and numbers; the report and the messages in the language.
TEST(PsuCalcLanguage, TheRecordsTextsFollowTheLanguageAndNothingElse)
{
    const std::vector<std::string> args =
        with(languageRuns[2].args, {"--format", "json"}); // the manual run: notices and a whole report
    nlohmann::json ru = nlohmann::json::parse(psuCalc(args).out);
    const nlohmann::json en = nlohmann::json::parse(psuCalc(with(args, {"--language", "en"})).out);
    EXPECT_EQ(en["report"],
              nlohmann::json(lines(psuCalc(with(languageRuns[2].args, {"--language", "en"})).out)));
    ASSERT_EQ(en["messages"].size(), ru["messages"].size());
    EXPECT_EQ(en["messages"][0]["text"], "Entry of the core data.");
    ru["report"] = en["report"];
    for (std::size_t i = 0; i < ru["messages"].size(); ++i)
        ru["messages"][i]["text"] = en["messages"][i]["text"];
    EXPECT_EQ(en, ru);
}

TEST(ReportLanguage, EveryEnglishTextIsAscii)
{
    for (const auto table : {wholeTexts(), labelTexts()})
        for (const TextPair& pair : table) {
            EXPECT_TRUE(isAscii(pair.en)) << pair.en;
            EXPECT_FALSE(pair.en.empty()) << pair.ru;
        }
}

} // namespace
