// psu-calc --format json: one JSON record of the run, which a JSON parser reads back to the numbers
// of the report.
#include <charconv>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/version.h"
#include "calc/copper_losses.h"
#include "calc/core_requirement.h"
#include "calc/design_fields.h"
#include "calc/design_inputs.h"
#include "calc/efficiency.h"
#include "calc/induction_refinement.h"
#include "calc/rectifier.h"
#include "calc/winding_layout.h"
#include "calc/winding_turns.h"
#include "cli/psu_calc.h"
#include "cli_run.h"
#include "report/messages.h"
#include "support/golden_report.h"

namespace {

using Json = nlohmann::json;

// Checks the framing before parsing: the first line break must be the last character, so the
// record can be read as one line. Text that is not JSON makes parse throw, which fails the test.
Json record(const CliRun& run)
{
    EXPECT_TRUE(run.out.ends_with("}\n")) << "one object and a line break";
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "on one line";
    return Json::parse(run.out);
}

// Keeps the lines in the order in which they are written, so that reportOf can compare them with
// the printed report by position.
class Lines : public LineSink {
public:
    std::vector<std::string> lines;
    void appendLine(const std::string& line) override { lines.push_back(line); }
};

// The report that the record's design gives, written anew from its numbers alone.
std::vector<std::string> reportOf(const Json& design, char separator, std::size_t length)
{
    // Quantities missing from the record keep the values that DesignState starts with. For a run
    // that stopped early they reach only lines that are cut off at the end.
    DesignState s;
    // Each field pairs a name in the record with a pointer to a double member, so a quantity added
    // to designFields is read back here without further change.
    for (const DesignField& field : designFields())
        if (design.contains(field.name))
            s.*field.member = design[std::string(field.name)].get<double>();
    // The designation is a text, so it is not among the double fields and is copied by itself.
    s.Marka = design.value("Marka", "");
    Lines report;
    ReportWriter writer(report, separator);
    // The writers append to one list, so they must be called in the order of the report's
    // sections; a swap would move every line after it.
    writer.plain(report_lines::title);
    writeInputLines(writer, s);
    writeRectifierLines(writer, s);
    writeTransformerHeading(writer);
    writeCoreLines(writer, s);
    writeTurnsLines(writer, s);
    writeLayoutLines(writer, s);
    writeLossesLines(writer, s);
    writeEfficiencyLines(writer, s);
    // All sections are written even for a stopped run, then cut to the length of the printed
    // report. A result that is too short would be filled up with empty lines and fail the
    // comparison.
    report.lines.resize(length);
    return report.lines;
}

// One golden run. The golden name selects the report file and also names the test. The separator
// must be the one that args give to the program, because reportOf writes the numbers with it.
struct GoldenRecord {
    const char* golden;
    std::vector<std::string> args;
    char separator;
    const char* endingKind;
    int exitStatus;
    // Set when the wires are given by hand: two lines of the report then cannot be written from
    // the record.
    bool wiresTyped = false;
};

class PsuCalcRecord : public testing::TestWithParam<GoldenRecord> {};

// Runs the same arguments as text and as JSON, then checks the record in two directions: its
// report equals the text output and the golden file, and its numbers alone produce the same lines
// again.
TEST_P(PsuCalcRecord, HoldsTheNumbersThatTheReportPrints)
{
    const GoldenRecord& c = GetParam();
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--format", "json"});
    const CliRun run = psuCalc(args);
    const CliRun text = psuCalc(c.args);
    const Json json = record(run);

    EXPECT_EQ(run.status, c.exitStatus);
    EXPECT_EQ(run.err, text.err) << "stderr is the same in both formats";
    EXPECT_EQ(json["format"], "psu-calc/1");
    EXPECT_EQ(json["version"], programVersion);
    // The whole object is compared, so an additional key fails as well as a wrong value.
    EXPECT_EQ(json["ending"], (Json{{"kind", c.endingKind}, {"exitStatus", c.exitStatus}}));

    const auto report = json["report"].get<std::vector<std::string>>();
    EXPECT_EQ(report, lines(text.out));
    EXPECT_TRUE(matchesGolden(report, std::string(PSU_GOLDEN_DIR) + "/" + c.golden + ".txt"));
    std::vector<std::string> fromRecord = reportOf(json["design"], c.separator, report.size());
    if (c.wiresTyped) {
        // The report shows the accepted sections before the wires are chosen; a typed wire then takes
        // the calculated section, and the record holds that last value.
        const Json& design = json["design"];
        EXPECT_EQ(design["Spr11"], design["Spr1"]);
        EXPECT_EQ(design["Spr22"], design["Spr2"]);
        // Indexes from 0, so the 33rd and 34th lines. They are first required to differ, which
        // shows that the exception is still needed, and then replaced so that the comparison below
        // covers all the other lines.
        for (const std::size_t line : {32u, 33u}) {
            EXPECT_NE(fromRecord[line], report[line]);
            fromRecord[line] = report[line];
        }
    }
    EXPECT_EQ(fromRecord, report);

    // Rebuilds stderr from the messages of the record. A kind other than the two known here gets
    // the caption "?", which cannot match and so fails the test.
    std::vector<std::string> messages;
    for (const Json& message : json["messages"]) {
        const std::string kind = message["kind"];
        const std::string caption = kind == "information" ? "Information"
                                    : kind == "warning"   ? "Warning"
                                                          : "?";
        messages.push_back(caption + ": " + message["text"].get<std::string>());
    }
    EXPECT_EQ(messages, lines(run.err));

    for (const auto& [name, value] : json["design"].items()) {
        if (name == "Marka") {
            EXPECT_TRUE(value.is_string());
            EXPECT_FALSE(json["units"].contains(name));
            continue;
        }
        EXPECT_TRUE(value.is_number()) << name;
        EXPECT_TRUE(json["units"].contains(name)) << name;
    }
    // The loop found a unit for every number; equal counts, less the designation, show that units
    // holds no name that design lacks.
    EXPECT_EQ(json["units"].size() + 1, json["design"].size());
    EXPECT_EQ(json["units"]["C"], "uF");
    EXPECT_EQ(json["units"]["Kz"], "");
}

// The last design stops because its coil does not fit, so it also tests a shortened report and a
// design with quantities left out. Only the manual run types its wires and sets the last member.
INSTANTIATE_TEST_SUITE_P(
    Designs, PsuCalcRecord,
    testing::Values(GoldenRecord{"plate_automatic",
                                 {"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1"},
                                 '.',
                                 "complete",
                                 exit_status::complete},
                    GoldenRecord{"tape_automatic_comma",
                                 {"--uo", "12", "--io", "1", "--kz", "0,05", "--upr", "1", "--core-kind",
                                  "tape", "--decimal-separator", ","},
                                 ',',
                                 "complete",
                                 exit_status::complete},
                    GoldenRecord{"manual_core_and_wires",
                                 {"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1", "--core-search",
                                  "manual", "--wire-search", "manual", "--core",
                                  "Ш14x15;14;35;14;15;2.1;190.3", "--wire1", "0.16;0.179;0.18", "--wire2",
                                  "0.57;2.27;0.616"},
                                 '.',
                                 "complete",
                                 exit_status::complete,
                                 true},
                    GoldenRecord{"coil_does_not_fit",
                                 {"--uo", "40", "--io", "0.1", "--kz", "0.05", "--upr", "1", "--step", "1"},
                                 '.',
                                 "stopped",
                                 exit_status::aborted}),
    [](const auto& info) { return info.param.golden; });

// The JSON type keeps an object's names sorted by their bytes, capitals first, and not in the
// order of the text. Expected lists must be sorted that way: "Uo" comes before "mainsFrequency".
std::vector<std::string> keys(const Json& object)
{
    std::vector<std::string> names;
    for (const auto& [name, value] : object.items())
        names.push_back(name);
    return names;
}

// Four runs that end at different points: a complete one, one stopped in the design, one refused
// by the range check and one whose input is not a number. Each record may hold only what was
// reached by then.
TEST(PsuCalcRecord, LeavesOutWhatTheRunNeverReached)
{
    const Json complete =
        record(psuCalc({"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1", "--format", "json"}));
    EXPECT_EQ(complete["design"].size(), designFields().size() + 1) << "every quantity, and the designation";
    // None of these options is on the command line, so this fixes the defaults.
    EXPECT_EQ(complete["options"], (Json{{"searchStep", 2},
                                         {"coreSearch", "automatic"},
                                         {"coreKind", "plate"},
                                         {"wireSearch", "automatic"}}));

    const Json stopped = record(psuCalc(
        {"--uo", "40", "--io", "0.1", "--kz", "0.05", "--upr", "1", "--step", "1", "--format", "json"}));
    // The stop comes after tcoil is calculated, so tcoil is in the record; Psym and Oshtr belong
    // to later steps and must be absent, not zero.
    EXPECT_TRUE(stopped["design"].contains("tcoil"));
    EXPECT_FALSE(stopped["design"].contains("Psym"));
    EXPECT_FALSE(stopped["design"].contains("Oshtr"));
    EXPECT_EQ(stopped["messages"],
              (Json::array({{{"kind", "warning"}, {"text", messages::coilDoesNotFit}}})));

    // Every input is converted before any is range-checked; none enters the design.
    const CliRun rejectedRun =
        psuCalc({"--uo", "3", "--io", "1", "--kz", "0.05", "--upr", "1", "--format", "json"});
    const Json rejected = record(rejectedRun);
    // An output voltage of 3 is a valid number but not an allowed one, which gives status 1 and
    // not the 3 of a failed conversion.
    EXPECT_EQ(rejectedRun.status, exit_status::aborted);
    EXPECT_EQ(rejected["ending"], (Json{{"kind", "input-error"}, {"exitStatus", 1}}));
    // The mains is always there, the default one too.
    EXPECT_EQ(
        rejected["inputs"],
        (Json{
            {"Uo", 3}, {"Io", 1}, {"Kz", 0.05}, {"Upr", 1}, {"mainsVoltage", 220}, {"mainsFrequency", 50}}));
    EXPECT_TRUE(rejected["design"].empty());
    EXPECT_TRUE(rejected["units"].empty());
    EXPECT_TRUE(rejected["report"].empty());
    EXPECT_EQ(rejected["messages"], (Json::array({{{"kind", "error"}, {"text", messages::badUo}}})));

    // The conversion stops at the first text that is not a number.
    const CliRun failedRun =
        psuCalc({"--uo", "12", "--io", "1,5", "--kz", "0.05", "--upr", "1", "--format", "json"});
    const Json failed = record(failedRun);
    EXPECT_EQ(failedRun.status, exit_status::platformError);
    EXPECT_EQ(failed["ending"], (Json{{"kind", "platform-error"}, {"exitStatus", 3}}));
    // Uo was converted before "1,5" failed for Io, and Kz and Upr were never tried, so they are
    // missing although the command line has them.
    EXPECT_EQ(keys(failed["inputs"]), (std::vector<std::string>{"Uo", "mainsFrequency", "mainsVoltage"}));
    EXPECT_EQ(failed["messages"], (Json::array({{{"kind", "platform-error"},
                                                 {"text", "'1,5' is not a valid floating point value."}}})));
    EXPECT_EQ(failedRun.err, "Platform error: '1,5' is not a valid floating point value.\n");
}

TEST(PsuCalcRecord, ATypedDesignationIsValidJsonWhateverItsBytes)
{
    // The designation holds a quote, a backslash, a tab and the byte FF, which cannot occur in
    // UTF-8. Written unchanged, any of them would make the record invalid JSON.
    const CliRun run =
        psuCalc({"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1", "--core-search", "manual", "--core",
                 "Ш\"14\\x15\xff\t;14;35;14;15;2.1;190.3", "--format", "json"});
    const Json json = record(run);
    // The quote, the backslash and the tab come back as typed; the invalid byte becomes the
    // replacement character U+FFFD.
    EXPECT_EQ(json["design"]["Marka"], "Ш\"14\\x15\uFFFD\t");
    // The last of the fields separated by semicolons, so the odd characters in the first one did
    // not disturb the splitting.
    EXPECT_EQ(json["design"]["Gst"], 190.3);
    EXPECT_EQ(json["options"]["coreSearch"], "manual");
}

TEST(PsuCalcRecord, AReportFileThatCannotBeWrittenEndsTheRecordAsAPlatformError)
{
    // The folder does not exist, so creating the file fails whatever the rights of the user who
    // runs the tests.
    const std::string missing = "/nonexistent-folder/report.txt";
    const CliRun run = psuCalc(
        {"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1", "--output", missing, "--format", "json"});
    const Json json = record(run);
    EXPECT_EQ(run.status, exit_status::platformError);
    EXPECT_EQ(json["ending"], (Json{{"kind", "platform-error"}, {"exitStatus", 3}}));
    // The failure comes after the design, so its message is the last one.
    EXPECT_EQ(json["messages"].back(),
              (Json{{"kind", "platform-error"}, {"text", "Cannot create file " + missing + "."}}));
    // The calculation had finished before the file was tried, so the record still carries the
    // complete report.
    EXPECT_EQ(json["report"].size(), report_lines::length::complete);
}

TEST(PsuCalcRecord, NumbersAreTheShortestTextsThatReadBackTheSame)
{
    const CliRun run = psuCalc({"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1", "--format", "json"});
    const Json json = record(run);
    // The trailing comma closes the number: a longer text such as 0.05000000000000000277, or 100.0
    // for fog, would not match.
    EXPECT_NE(run.out.find("\"Kz\":0.05,"), std::string::npos);
    EXPECT_NE(run.out.find("\"fog\":100,"), std::string::npos);
    for (const auto& [name, value] : json["design"].items()) {
        if (!value.is_number())
            continue;
        const double number = value.get<double>();
        char shortest[32];
        // Without a format or precision, to_chars gives the shortest text that reads back to the
        // same double. It writes no terminating zero, so the string is built from the start and
        // the returned end.
        const std::string text(shortest, std::to_chars(shortest, shortest + sizeof shortest, number).ptr);
        // The raw output is searched because parsing would hide how a number was written. The
        // comma in the pattern means that a number must not be the last member of its object.
        EXPECT_NE(run.out.find("\"" + name + "\":" + text + ","), std::string::npos) << name << " " << text;
    }
}

} // namespace
