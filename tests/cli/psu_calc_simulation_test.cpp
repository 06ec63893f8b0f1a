// psu-calc --simulate and --netlist: the simulated figures after the report, in the JSON record, and
// the netlist file; a design that is not complete is not simulated.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/psu_calc.h"
#include "cli_run.h"
#include "report/report_lines.h"
#include "simulation/rating_fields.h"
#include "simulation/simulation_lines.h"

namespace {

// Runs psu-calc on a few fixed designs and checks what --simulate and --netlist add to the exit
// status, the printed text and the JSON record. The argument lists here are the base inputs, and
// each test appends its own flags to them. A run without the new flags often serves as the
// baseline, so the report is compared with itself and not with a stored copy. The designs cover
// four outcomes: corrected, complete but impossible to correct, not complete, and complete with a
// circuit that is not physical.
const std::vector<std::string> design12V{"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1"};
// With these inputs the calculation ends as aborted, which the test of the unsimulated design
// relies on.
const std::vector<std::string> coilDoesNotFit{"--uo", "40",    "--io", "0.1",    "--kz",
                                              "0.05", "--upr", "1",    "--step", "1"};

// Takes args by value, so the shared constant lists stay as they are and calls can be nested.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(PsuCalcSimulation, AddsTheFiguresAfterTheReportAndAnEmptyLine)
{
    // The same inputs as design12V, but Kz is typed with a comma because the run's decimal
    // separator is a comma.
    const std::vector<std::string> comma{
        "--uo", "12", "--io", "1", "--kz", "0,05", "--upr", "1", "--decimal-separator", ","};
    const CliRun plain = psuCalc(comma);
    const CliRun simulated = psuCalc(with(comma, {"--simulate"}));
    EXPECT_EQ(simulated.status, exit_status::complete);
    EXPECT_EQ(simulated.err, "");
    const auto report = lines(plain.out);
    const auto all = lines(simulated.out);
    // Must stop the test on failure: std::equal below reads report.size() lines of all, and the
    // indexes after it go two lines further.
    ASSERT_GT(all.size(), report.size() + 30);
    EXPECT_TRUE(std::equal(report.begin(), report.end(), all.begin())) << "the report stays as it is";
    EXPECT_EQ(all[report.size()], "");
    EXPECT_EQ(all[report.size() + 1], "Моделирование схемы блока питания (при токе нагрузки Io):");
    // The method's design, an empty line, then the corrected design ending with its simulated figures.
    const auto corrected = std::ranges::find(all, "Исправленный расчет:");
    ASSERT_NE(corrected, all.end());
    EXPECT_EQ(*(corrected - 1), "");
    EXPECT_EQ(std::ranges::count(all, "Моделирование исправленной схемы:"), 1);
    // Then, after an empty line, the parts to buy, each standard rating with its margin.
    const auto parts = std::ranges::find(all, "Выбор элементов:");
    ASSERT_NE(parts, all.end());
    EXPECT_EQ(*(parts - 1), "");
    // Two lines above the parts heading, past the empty line, is the last simulated figure of the
    // corrected design.
    EXPECT_TRUE((parts - 2)->starts_with("КПД блока питания")) << *(parts - 2);
    // Counts from the heading to the end, so only the parts list contributes; a line counts when a
    // margin in percent closes its bracket.
    EXPECT_EQ(std::count_if(parts, all.end(),
                            [](const std::string& l) { return l.find(" %);") != std::string::npos; }),
              5)
        << "the capacitor's voltage, the diode's two classes and its surge, and the fuse";
    // Either ending is accepted, because whether the warning appears depends on the computed
    // winding temperature.
    EXPECT_TRUE(all.back().starts_with("Внимание: температура обмоток при 40 C^0") ||
                all.back().starts_with("Допустимая температура провода ПЭЛ"))
        << all.back();
    // The copper's resistance beside the report's own figure, which divides by the diameter.
    EXPECT_EQ(std::ranges::count_if(
                  all, [](const std::string& l) { return l.ends_with(" Ом (sopr1=32,569 Ом);"); }),
              1);
    // The report's number style, in the decimal separator of the run.
    EXPECT_NE(all[report.size() + 2].find("Uoм=1"), std::string::npos) << all[report.size() + 2];
    // Index report.size() is the empty line, + 1 the heading and + 2 the first figure, here the
    // output voltage.
    EXPECT_NE(all[report.size() + 2].find(","), std::string::npos);
    EXPECT_TRUE(all[report.size() + 2].ends_with(" В;"));
}

TEST(PsuCalcSimulation, TheRecordHoldsTheFiguresAndTheCorrectedDesign)
{
    const CliRun run = psuCalc(with(design12V, {"--simulate", "--format", "json"}));
    ASSERT_EQ(run.status, exit_status::complete) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    const auto& s = json.at("simulation");
    // These eight figures are expected twice: in the method's simulation and, under the same
    // names, in the one nested in correctedDesign.
    const std::vector<const char*> figures{
        "outputVoltageMean",   "rippleCoefficient", "rippleVoltagePeakToPeak",
        "secondaryCurrentRms", "primaryCurrentRms", "diodeCurrentPeak",
        "inputPower",          "outputPower"};
    std::vector<const char*> simulated = figures;
    // Six members stand only in the outer simulation, which makes 8 + 6 = 14. The size check below
    // is exact, so a member added to the record must be added here too.
    simulated.insert(simulated.end(),
                     {"windingTemperature", "primaryResistance", "secondaryResistance", "leakageInductance",
                      "correctedSecondaryTurns", "correctedOutputVoltageMean"});
    // contains comes first because operator[] on a const nlohmann object requires the key to
    // exist.
    for (const char* name : simulated)
        EXPECT_TRUE(s.contains(name) && s[name].is_number()) << name;
    EXPECT_EQ(s.size(), simulated.size());
    // Within 1 % of the requested 12 V, so from 11.88 to 12.12 V.
    EXPECT_NEAR(s["correctedOutputVoltageMean"].get<double>(), 12, 0.12);
    // The text report of these inputs shows sopr1 as 32.569 Ohm, so the simulated primary must be
    // above about 97.7 Ohm.
    EXPECT_GT(s["primaryResistance"].get<double>(), 3 * json["design"]["sopr1"].get<double>())
        << "the copper's, not the method's sopr1";
    EXPECT_LT(s["outputPower"].get<double>(), s["inputPower"].get<double>());

    const auto& c = json.at("correctedDesign");
    EXPECT_EQ(c["complete"], true);
    EXPECT_FALSE(c.contains("reason"));
    EXPECT_TRUE(c["Marka"].is_string());
    // Only presence and type are checked, and the size of correctedDesign is not, so a further
    // member does not fail here.
    for (const char* name : {"ws",
                             "ws2",
                             "dm1",
                             "dm2",
                             "diz1",
                             "diz2",
                             "lm1",
                             "lm2",
                             "Spr11",
                             "Spr22",
                             "wc1",
                             "wc2",
                             "N1",
                             "N2",
                             "gap",
                             "Psym",
                             "tr",
                             "KPDtr",
                             "C",
                             "windingTemperature",
                             "primaryResistance",
                             "secondaryResistance",
                             "leakageInductance",
                             "magnetizingInductance",
                             "currentDensity1",
                             "currentDensity2"})
        EXPECT_TRUE(c.contains(name) && c[name].is_number()) << name;
    // The outer simulation repeats two values of the corrected design. They are compared without a
    // tolerance, as both must be the same number.
    EXPECT_EQ(c["ws2"], s["correctedSecondaryTurns"]);
    EXPECT_EQ(c["simulation"]["outputVoltageMean"], s["correctedOutputVoltageMean"]);
    for (const char* name : figures)
        EXPECT_TRUE(c["simulation"].contains(name)) << name;
    EXPECT_EQ(c["simulation"].size(), figures.size());
    EXPECT_GE(c["gap"].get<double>(), 2);
    // The limit is the --kz of design12V: the corrected design has to keep the requested ripple in
    // the simulation as well.
    EXPECT_LE(c["simulation"]["rippleCoefficient"].get<double>(), 0.05);
    // The simulated lines must not be appended to the report array; the new data has members of
    // its own.
    EXPECT_EQ(json["report"].size(), report_lines::length::complete) << "the report stays as it is";

    const auto& r = json.at("ratings");
    for (const char* name : {"capacitance",
                             "capacitorVoltage",
                             "capacitorRippleCurrent",
                             "noLoadOutputVoltage",
                             "lowMainsOutputVoltage",
                             "lowMainsOutputMinimum",
                             "regulation",
                             "diodeAverageCurrent",
                             "diodeRmsCurrent",
                             "diodePeakCurrent",
                             "diodeReverseVoltage",
                             "switchOnPeakCurrent",
                             "diodeCurrentRating",
                             "diodeSurgeRating",
                             "diodeVoltageRating",
                             "primaryCurrentRms",
                             "fuse",
                             "transformerPower",
                             "secondaryNoLoadVoltage",
                             "windingTemperatureAtHighestAmbient",
                             "windingTemperatureLimit"})
        EXPECT_TRUE(r.contains(name) && r[name].is_number()) << name;
    // A chosen part may be larger than the calculated value but not smaller.
    EXPECT_GE(r["capacitance"].get<double>(), c["C"].get<double>());
    // The capacitor is rated for the output voltage without load, not for the nominal 12 V.
    EXPECT_GE(r["capacitorVoltage"].get<double>(), r["noLoadOutputVoltage"].get<double>());
    EXPECT_EQ(r["windingTemperatureLimit"], 105);
}

TEST(PsuCalcSimulation, ADesignThatIsNotCompleteIsNotSimulatedAndSaysWhy)
{
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("psu-calc-netlist-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string netlist = (folder / "design.cir").string();
    // The baseline: the run with the new flags must give the same output, and the same errors
    // followed by two notes.
    const CliRun plain = psuCalc(coilDoesNotFit);
    const CliRun run = psuCalc(with(coilDoesNotFit, {"--simulate", "--netlist", netlist}));
    EXPECT_EQ(run.status, exit_status::aborted);
    EXPECT_EQ(run.out, plain.out);
    // The order is fixed: first the note on the simulation, then the one on the netlist.
    EXPECT_EQ(run.err, plain.err + "Information: " + notSimulatedText +
                           "\nInformation: " + netlistNotWrittenText + "\n");
    // Not even an empty file may be left behind.
    EXPECT_FALSE(std::filesystem::exists(netlist));

    const CliRun json = psuCalc(with(coilDoesNotFit, {"--simulate", "--format", "json"}));
    const auto record = nlohmann::json::parse(json.out);
    EXPECT_FALSE(record.contains("simulation"));
    EXPECT_FALSE(record.contains("correctedDesign"));
    EXPECT_EQ(record["messages"].back(),
              (nlohmann::json{{"kind", "information"}, {"text", notSimulatedText}}));
    std::filesystem::remove_all(folder);
}

// A core section far beyond any catalogue's: a primary of a fraction of a turn and resistances that
// no copper has.
std::vector<std::string> hugeCore(const char* section)
{
    // The section is the sixth field of --core: "1e6" gives X;14;35;14;15;1e6;190.3.
    return with(design12V, {"--core-search", "manual", "--core",
                            std::string("X;14;35;14;15;") + section + ";190.3", "--simulate"});
}

TEST(PsuCalcSimulation, ACircuitThatIsNotPhysicalIsAMessageNeverAFigure)
{
    // 1e300 still fits a double, but its square does not, so the last case also covers arithmetic
    // that overflows.
    for (const char* section : {"1e16", "1e18", "1e300"}) {
        SCOPED_TRACE(section);
        const CliRun text = psuCalc(hugeCore(section));
        EXPECT_EQ(text.status, exit_status::platformError);
        // The expected text stops before the resistance, whose value depends on the section.
        EXPECT_NE(text.err.find(
                      "Platform error: The simulation failed: the primary winding resistance (element R1) "
                      "is "),
                  std::string::npos)
            << text.err;
        EXPECT_EQ(text.out.find("Моделирование схемы"), std::string::npos) << "no simulated line";
        const CliRun json = psuCalc(with(hugeCore(section), {"--format", "json"}));
        const auto record = nlohmann::json::parse(json.out);
        EXPECT_FALSE(record.contains("simulation"));
        EXPECT_EQ(record["ending"]["kind"], "platform-error");
    }
}

TEST(PsuCalcSimulation, ADesignThatCannotBeCorrectedSaysWhy)
{
    // The method's primary has 0.006 turns: one secondary turn already gives thousands of volts.
    const CliRun text = psuCalc(hugeCore("1e6"));
    // The method's own design still completes; only its correction is impossible, so this is no
    // error status.
    ASSERT_EQ(text.status, exit_status::complete) << text.err;
    const auto all = lines(text.out);
    // Counted from the end, the last four lines are the heading, this reason, an empty line and
    // the note that there are no ratings.
    EXPECT_EQ(all[all.size() - 3],
              "Исправленный расчет невозможен: выходное напряжение больше Uo уже при 1 витке "
              "вторичной обмотки.");
    EXPECT_EQ(all[all.size() - 4], "Исправленный расчет:");
    EXPECT_EQ(all[all.size() - 2], "");
    EXPECT_EQ(all.back(), noRatingsText);
    for (const std::string& line : all)
        EXPECT_EQ(line.find("i.o"), std::string::npos) << line;
    const auto record = nlohmann::json::parse(psuCalc(with(hugeCore("1e6"), {"--format", "json"})).out);
    const auto& s = record.at("simulation");
    // The 14 members of a correctable design less the two corrected ones, which must be absent and
    // not null or zero.
    EXPECT_EQ(s.size(), 12u);
    EXPECT_FALSE(s.contains("correctedSecondaryTurns"));
    EXPECT_FALSE(s.contains("correctedOutputVoltageMean"));
    EXPECT_FALSE(record.contains("ratings"));
    // The whole object is compared, so no half-finished figures may stand beside the reason. The
    // reason is the text line's, without its opening words and final full stop.
    EXPECT_EQ(
        record["correctedDesign"],
        (nlohmann::json{{"complete", false},
                        {"reason", "выходное напряжение больше Uo уже при 1 витке вторичной обмотки"}}));
}

TEST(PsuCalcSimulation, TheNetlistIsWrittenForACompleteDesign)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("psu-calc-netlist-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string netlist = (folder / "design.cir").string();
    const std::string method = (folder / "method.cir").string();
    // Both files are asked for in one run and without --simulate, so a netlist must not depend on
    // that flag.
    const CliRun run = psuCalc(with(design12V, {"--netlist", netlist, "--method-netlist", method}));
    EXPECT_EQ(run.status, exit_status::complete);
    EXPECT_EQ(run.out, psuCalc(design12V).out) << "the netlists add no line to the report";
    // A file that cannot be opened reads as an empty text, which then fails the checks on its
    // content.
    const auto read = [](const std::string& file) {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // A separate run of the same design supplies the core's designation that the netlist must
    // name.
    const auto json = nlohmann::json::parse(psuCalc(with(design12V, {"--simulate", "--format", "json"})).out);
    const std::string text = read(netlist);
    EXPECT_TRUE(text.starts_with("* ")) << "a title line first";
    // The leading line break makes the match begin at the start of a line.
    EXPECT_NE(text.find("\n* The corrected design: " + json["correctedDesign"]["Marka"].get<std::string>()),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("\n.end\n"));
    EXPECT_NE(text.find(".meas tran outputVoltageMean AVG v(out)"), std::string::npos);
    const std::string own = read(method);
    EXPECT_NE(own.find("\n* The method's own design, its windings at "), std::string::npos) << own;
    // The corrected design and the method's own must not end up as the same circuit in both files.
    EXPECT_NE(own, text);

    // The folder "missing" is never created, so opening the netlist fails, and that must end the
    // run as a platform error although the design itself is complete.
    const CliRun failed =
        psuCalc(with(design12V, {"--netlist", (folder / "missing" / "design.cir").string()}));
    EXPECT_EQ(failed.status, exit_status::platformError);
    EXPECT_TRUE(failed.err.starts_with("Platform error: Cannot create file ")) << failed.err;
    std::filesystem::remove_all(folder);
}

} // namespace
