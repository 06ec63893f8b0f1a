// psu-calc --simulate and --netlist: the simulated figures after the report, in the JSON record, and
// the netlist file; a design that is not complete is not simulated.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/psu_calc.h"
#include "cli_run.h"
#include "report/report_lines.h"
#include "simulation/simulation_lines.h"

namespace {

const std::vector<std::string> design12V{"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1"};
const std::vector<std::string> coilDoesNotFit{"--uo", "40",    "--io", "0.1",    "--kz",
                                              "0.05", "--upr", "1",    "--step", "1"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(PsuCalcSimulation, AddsTheFiguresAfterTheReportAndAnEmptyLine)
{
    const std::vector<std::string> comma{
        "--uo", "12", "--io", "1", "--kz", "0,05", "--upr", "1", "--decimal-separator", ","};
    const CliRun plain = psuCalc(comma);
    const CliRun simulated = psuCalc(with(comma, {"--simulate"}));
    EXPECT_EQ(simulated.status, exit_status::complete);
    EXPECT_EQ(simulated.err, "");
    const auto report = lines(plain.out);
    const auto all = lines(simulated.out);
    ASSERT_EQ(all.size(), report.size() + 1 + 12);
    EXPECT_TRUE(std::equal(report.begin(), report.end(), all.begin())) << "the report stays as it is";
    EXPECT_EQ(all[report.size()], "");
    EXPECT_EQ(all[report.size() + 1], "Моделирование схемы блока питания:");
    EXPECT_TRUE(all.back().starts_with("Среднее выходное напряжение при ws2к")) << all.back();
    // The report's number style, in the decimal separator of the run.
    EXPECT_NE(all[report.size() + 2].find("Uoм=1"), std::string::npos) << all[report.size() + 2];
    EXPECT_NE(all[report.size() + 2].find(","), std::string::npos);
    EXPECT_TRUE(all[report.size() + 2].ends_with(" В;"));
}

TEST(PsuCalcSimulation, TheRecordHoldsTheFiguresAndTheCorrectedTurns)
{
    const CliRun run = psuCalc(with(design12V, {"--simulate", "--format", "json"}));
    ASSERT_EQ(run.status, exit_status::complete) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    const auto& s = json.at("simulation");
    for (const char* name : {"outputVoltageMean", "rippleCoefficient", "rippleVoltagePeakToPeak",
                             "secondaryCurrentRms", "primaryCurrentRms", "diodeCurrentPeak", "inputPower",
                             "outputPower", "correctedSecondaryTurns", "correctedOutputVoltageMean"})
        EXPECT_TRUE(s.contains(name) && s[name].is_number()) << name;
    EXPECT_EQ(s.size(), 10u);
    EXPECT_NEAR(s["correctedOutputVoltageMean"].get<double>(), 12, 0.12);
    EXPECT_LT(s["correctedSecondaryTurns"].get<double>(), json["design"]["ws2"].get<double>());
    EXPECT_GT(s["outputVoltageMean"].get<double>(), 12);
    EXPECT_LT(s["outputPower"].get<double>(), s["inputPower"].get<double>());
    EXPECT_EQ(json["report"].size(), report_lines::length::complete) << "the report stays as it is";
}

TEST(PsuCalcSimulation, ADesignThatIsNotCompleteIsNotSimulatedAndSaysWhy)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("psu-calc-netlist-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string netlist = (folder / "design.cir").string();
    const CliRun plain = psuCalc(coilDoesNotFit);
    const CliRun run = psuCalc(with(coilDoesNotFit, {"--simulate", "--netlist", netlist}));
    EXPECT_EQ(run.status, exit_status::aborted);
    EXPECT_EQ(run.out, plain.out);
    EXPECT_EQ(run.err, plain.err + "Information: " + notSimulatedText +
                           "\nInformation: " + netlistNotWrittenText + "\n");
    EXPECT_FALSE(std::filesystem::exists(netlist));

    const CliRun json = psuCalc(with(coilDoesNotFit, {"--simulate", "--format", "json"}));
    const auto record = nlohmann::json::parse(json.out);
    EXPECT_FALSE(record.contains("simulation"));
    EXPECT_EQ(record["messages"].back(),
              (nlohmann::json{{"kind", "information"}, {"text", notSimulatedText}}));
    std::filesystem::remove_all(folder);
}

TEST(PsuCalcSimulation, TheNetlistIsWrittenForACompleteDesign)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("psu-calc-netlist-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string netlist = (folder / "design.cir").string();
    const CliRun run = psuCalc(with(design12V, {"--netlist", netlist}));
    EXPECT_EQ(run.status, exit_status::complete);
    EXPECT_EQ(run.out, psuCalc(design12V).out) << "the netlist alone runs no simulation";
    std::ifstream in(netlist);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(text.starts_with("* ")) << "a title line first";
    EXPECT_TRUE(text.ends_with("\n.end\n"));
    EXPECT_NE(text.find(".meas tran outputVoltageMean AVG v(out)"), std::string::npos);

    const CliRun failed =
        psuCalc(with(design12V, {"--netlist", (folder / "missing" / "design.cir").string()}));
    EXPECT_EQ(failed.status, exit_status::platformError);
    EXPECT_TRUE(failed.err.starts_with("Platform error: Cannot create file ")) << failed.err;
    std::filesystem::remove_all(folder);
}

} // namespace
