// psu-calc for another mains: the method's mains given by its flags changes no byte, a mains outside
// its range is refused as the inputs are, and a sweep over the mains voltage designs each voltage as a
// single run does.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>

#include "cli_run.h"
#include "report/messages.h"
#include "report/report_lines.h"

namespace {

using Json = nlohmann::json;

// The first list is taken by value, so a shared constant such as design12V stays as it is. The
// added flags go to the end: the Comma case below relies on this, giving --kz a second time with a
// comma and still expecting a complete run.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Runs the program twice, without and with the mains flags, and compares exit status, stdout and
// stderr. These are EXPECT checks, so one difference does not hide the others. The args must not
// set the mains themselves, or the first run would no longer show the default.
void expectSameRun(const std::vector<std::string>& args, const std::vector<std::string>& mainsFlags)
{
    const CliRun without = psuCalc(args);
    const CliRun given = psuCalc(with(args, mainsFlags));
    EXPECT_EQ(given.status, without.status);
    EXPECT_EQ(given.out, without.out);
    EXPECT_EQ(given.err, without.err);
}

// These equal the defaults, so giving them must not add the mains line that another mains brings
// to the report.
const std::vector<std::string> methodsMains{"--mains-voltage", "220", "--mains-frequency", "50"};

// The designs of the golden reports (tests/calc/golden), in each output format.
TEST(PsuCalcMains, TheMethodsMainsGivenChangesNoByteOfTheGoldenDesigns)
{
    // Each design starts with --uo and its value, because the trace in the loop below reads
    // design[1].
    const std::vector<std::vector<std::string>> designs{
        {"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1"},
        {"--uo", "12", "--io", "1", "--kz", "0,05", "--upr", "1", "--core-kind", "tape",
         "--decimal-separator", ","},
        {"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1", "--core-search", "manual", "--wire-search",
         "manual", "--core", "Ш14x15;14;35;14;15;2.1;190.3", "--wire1", "0.16;0.179;0.18", "--wire2",
         "0.57;2.27;0.616"},
        {"--uo", "100", "--io", "4", "--kz", "0.05", "--upr", "1", "--wire2", "2.44;41.6;2.6"},
        {"--uo", "40", "--io", "0.1", "--kz", "0.05", "--upr", "1", "--step", "1"},
        // Ended at the input check: nothing on stdout.
        {"--uo", "200", "--io", "1", "--kz", "0.05", "--upr", "1"},
    };
    // Six designs in three outputs make 18 comparisons. The first output spells out its type
    // because the element type of the braced list is deduced from it; the bare pairs after it give
    // none.
    for (const auto& design : designs)
        for (const std::vector<std::string>& output :
             {std::vector<std::string>{}, {"--format", "json"}, {"--output", "-"}}) {
            SCOPED_TRACE(design[1] + " " + (output.empty() ? "text" : output[1]));
            expectSameRun(with(design, output), methodsMains);
        }
    // The voltage written otherwise, with the separator given.
    expectSameRun({"--uo", "12", "--io", "1", "--kz", "0,05", "--upr", "1", "--decimal-separator", ","},
                  {"--mains-voltage", "220,0", "--mains-frequency", "50"});
    // Blanks around the number and an exponent are accepted: 2.2E2 is 220. The frequency is left
    // out here, so the voltage flag alone must change nothing either.
    expectSameRun({"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1", "--format", "json"},
                  {"--mains-voltage", " 2.2E2 "});
}

// Varied designs, as the calculation's fuzz target draws them, with both options and every output.
TEST(PsuCalcMains, TheMethodsMainsGivenChangesNoByteOfVariedRuns)
{
    // The fixed seed repeats the same designs on every run with one standard library. The
    // generator's sequence is standardised but the distributions' is not, so another library may
    // draw other designs.
    std::mt19937 random(2026);
    // Draws a value and rounds it to the given decimals as text, so decimal(0.01, 0.11, 3) gives
    // texts from "0.010" to "0.110". The separator is a point, which the program expects when
    // --decimal-separator is not given.
    const auto decimal = [&](double low, double high, int decimals) {
        std::uniform_real_distribution<double> value(low, high);
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", decimals, value(random));
        return std::string(text);
    };
    std::uniform_int_distribution<int> step(1, 5), coin(0, 1), output(0, 2);
    int complete = 0;
    // The elements of a braced list are evaluated from left to right, so the draws have a fixed
    // order. Adding, removing or moving a draw changes every design after it, and with them the
    // count checked at the end.
    for (int run = 0; run < 300; ++run) {
        // A few beyond the inputs' limits, so that the input check's ending is among them.
        std::vector<std::string> args{
            "--uo",   decimal(3, 101, 2),           "--io",        decimal(0.09, 4.1, 3),
            "--kz",   decimal(0.01, 0.11, 3),       "--upr",       decimal(0.5, 1.5, 2),
            "--step", std::to_string(step(random)), "--core-kind", coin(random) ? "tape" : "plate"};
        // 0 leaves the plain text report, 1 asks for JSON and 2 sends the report file to stdout.
        const int format = output(random);
        if (format == 1)
            args = with(args, {"--format", "json"});
        if (format == 2)
            args = with(args, {"--output", "-"});
        // The trace prints the whole command line, so a failing design can be repeated by hand.
        SCOPED_TRACE(testing::PrintToString(args));
        expectSameRun(args, methodsMains);
        // A third run of the same arguments, only for its status: 0 adds one to the count. The
        // loop thus calls the program 900 times.
        complete += psuCalc(args).status == 0;
    }
    // Most of them are whole designs, not runs that stopped early.
    EXPECT_GT(complete, 150);
}

const std::vector<std::string> design12V{"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1"};

// One command line added to design12V and what it must lead to. The texts are plain pointers, so
// whatever they point to must outlive the tests.
struct MainsArguments {
    // Becomes the last part of the test's name, so it has to be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    std::vector<std::string> flags;
    int status;
    const char* err; // nothing: a complete run, with no message
};

class PsuCalcMainsCheck : public testing::TestWithParam<MainsArguments> {};

// A refused run must leave stdout empty whether it ends with status 1 or 2; an accepted one must
// leave stderr empty.
TEST_P(PsuCalcMainsCheck, RefusesAMainsOutsideItsRange)
{
    const MainsArguments& c = GetParam();
    const CliRun run = psuCalc(with(design12V, c.flags));
    EXPECT_EQ(run.status, c.status);
    if (!c.err) {
        EXPECT_EQ(run.err, "");
        return;
    }
    // Only the beginning is compared, so a row may give just the part of a message that matters to
    // it.
    EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    EXPECT_EQ(run.out, "");
}

// The table keeps c_str() of this string, so it must stay a constant that lives as long as the
// program. With the line break at its end, the comparison covers the whole message line and not
// just its start.
const std::string badVoltage = std::string("Error: ") + messages::badMainsVoltage + "\n";

// The statuses separate two refusals. A number outside 100 to 250, both ends allowed, is an input
// error with status 1: 99.99 and 250.01 fail, 100 and 250 pass. A text that gives no usable number
// is a usage error with status 2, and 1E400, too large for a double, belongs there. The frequency
// is stricter: "50.0" is refused although it equals 50. In a sweep a voltage outside the limits is
// a usage error too, so 90:120:10 ends with 2 at its first value, 90.
INSTANTIATE_TEST_SUITE_P(
    Flags, PsuCalcMainsCheck,
    testing::Values(
        MainsArguments{"Lowest", {"--mains-voltage", "100"}, 0, nullptr},
        MainsArguments{"Highest", {"--mains-voltage", "250", "--mains-frequency", "60"}, 0, nullptr},
        MainsArguments{"Typical", {"--mains-voltage", "230"}, 0, nullptr},
        MainsArguments{"Fraction", {"--mains-voltage=127.5"}, 0, nullptr},
        MainsArguments{
            "Comma", {"--mains-voltage", "230,5", "--decimal-separator", ",", "--kz", "0,05"}, 0, nullptr},
        MainsArguments{"JustBelow", {"--mains-voltage", "99.99"}, 1, badVoltage.c_str()},
        MainsArguments{"JustAbove", {"--mains-voltage", "250.01"}, 1, badVoltage.c_str()},
        MainsArguments{"Zero", {"--mains-voltage", "0"}, 1, badVoltage.c_str()},
        MainsArguments{"Negative", {"--mains-voltage", "-220"}, 1, badVoltage.c_str()},
        MainsArguments{"NotANumber", {"--mains-voltage", "230V"}, 2, "psu-calc: --mains-voltage must be"},
        MainsArguments{"Empty", {"--mains-voltage", ""}, 2, "psu-calc: --mains-voltage must be"},
        MainsArguments{
            "OtherSeparator", {"--mains-voltage", "230,5"}, 2, "psu-calc: --mains-voltage must be"},
        MainsArguments{"Overflow", {"--mains-voltage", "1E400"}, 2, "psu-calc: --mains-voltage must be"},
        MainsArguments{"NoValue", {"--mains-voltage"}, 2, "psu-calc: --mains-voltage needs a value"},
        MainsArguments{"FrequencyOther",
                       {"--mains-frequency", "55"},
                       2,
                       "psu-calc: --mains-frequency must be 50 or 60 (Hz), not '55'"},
        MainsArguments{
            "FrequencyDecimal", {"--mains-frequency", "50.0"}, 2, "psu-calc: --mains-frequency must be"},
        MainsArguments{"FrequencyEmpty", {"--mains-frequency", ""}, 2, "psu-calc: --mains-frequency must be"},
        MainsArguments{
            "SweptRangeOutside",
            {"--sweep", "mains-voltage=90:120:10"},
            2,
            "psu-calc: --sweep mains-voltage=90:120:10: 90 is outside the limits of mains-voltage"},
        MainsArguments{"SweptFrequencyOther",
                       {"--sweep", "mains-frequency=50,400"},
                       2,
                       "psu-calc: --sweep mains-frequency: each value must be 50 or 60, not '400'"},
        MainsArguments{"SweptAndGiven",
                       {"--mains-voltage", "230", "--sweep", "mains-voltage=100:200:50"},
                       2,
                       "psu-calc: --mains-voltage and --sweep mains-voltage=... both set"}),
    [](const auto& info) { return info.param.name; });

// A refused voltage is an input error of the record, which names the mains as it was given.
TEST(PsuCalcMains, TheRecordOfARefusedMainsNamesIt)
{
    // 300 V is above the limit of 250 V while 60 Hz is allowed, so the voltage alone causes the
    // refusal.
    const CliRun run =
        psuCalc(with(design12V, {"--mains-voltage", "300", "--mains-frequency", "60", "--format", "json"}));
    EXPECT_EQ(run.status, 1);
    const Json record = Json::parse(run.out);
    EXPECT_EQ(record["ending"]["kind"], "input-error");
    EXPECT_EQ(record["inputs"]["mainsVoltage"], 300);
    EXPECT_EQ(record["inputs"]["mainsFrequency"], 60);
    EXPECT_TRUE(record["report"].empty());
}

// The whole run at 120 V / 60 Hz: the mains line, and the design's record against the mains.
TEST(PsuCalcMains, ADesignAt120VoltsAnd60HertzSaysSoAndDesignsForIt)
{
    const CliRun text = psuCalc(with(design12V, {"--mains-voltage", "120", "--mains-frequency", "60"}));
    ASSERT_EQ(text.status, 0) << text.err;
    const std::vector<std::string> report = lines(text.out);
    // Another mains adds one line to a complete report. The check is an ASSERT because the next
    // one reads the line at index 6.
    ASSERT_EQ(report.size(), report_lines::length::complete + 1);
    EXPECT_EQ(report[6],
              "Напряжение и частота питающей сети                            U1=120.000 В, f=60.000 Гц;");

    const CliRun json =
        psuCalc(with(design12V, {"--mains-voltage", "120", "--mains-frequency", "60", "--format", "json"}));
    const Json record = Json::parse(json.out);
    EXPECT_EQ(record["inputs"]["mainsVoltage"], 120);
    EXPECT_EQ(record["inputs"]["mainsFrequency"], 60);
    const Json& d = record["design"];
    // Twice the mains frequency: 2 * 60 = 120, where the default 50 Hz gives 100.
    EXPECT_EQ(d["fog"], 120);
    // Kt is the ratio of the mains voltage to U2, here about 120 / 16.579 = 7.24, so the product
    // must return the mains voltage.
    EXPECT_NEAR(d["Kt"].get<double>() * d["U2"].get<double>(), 120, 1e-12);
    // Hand figures (tests/calc/mains_test.cpp has their working): at 60 Hz U2 = 16.579 V and
    // C = 2921.1 uF for this design; the voltage equation's 4.44 * 60 and 120 V in ws.
    EXPECT_NEAR(d["U2"].get<double>(), 16.579, 0.0005);
    // Both tolerances are half a unit of the last digit of the hand figure: 0.0005 for 16.579 and
    // 0.05 for 2921.1.
    EXPECT_NEAR(d["C"].get<double>(), 2921.1, 0.05);
    // The transformer's voltage equation worked backwards from the record. Dividing by 10000 turns
    // Sst from square centimetres into square metres.
    const double volts =
        4.44 * 60 * d["ws"].get<double>() * d["Bm"].get<double>() * d["Sst"].get<double>() / 10000;
    // The expected value is 0.95 * 120 = 114 V. A tolerance of 1e-9 holds only if the record keeps
    // ws, Bm and Sst unrounded.
    EXPECT_NEAR(volts, 0.95 * 120, 1e-9);
    EXPECT_EQ(record["report"].size(), report_lines::length::complete + 1);
}

// Splits the CSV into records and drops the carriage return before each line break. If it stayed,
// the ends_with checks on the last columns would fail.
std::vector<std::string> csvRecords(const std::string& text)
{
    std::vector<std::string> records;
    for (const std::string& line : lines(text))
        records.push_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
    return records;
}

// Each voltage of the sweep is the single run at that voltage, in the JSON records and in the CSV.
TEST(PsuCalcMains, ASweepOverTheMainsVoltageDesignsEachVoltageAsASingleRun)
{
    // The range gives five voltages and the list two frequencies, so ten rows. Two threads are
    // asked for, and the rows must still come in the order of the sweep.
    const std::vector<std::string> sweep =
        with(design12V,
             {"--sweep", "mains-voltage=100:250:37.5", "--sweep", "mains-frequency=50,60", "--threads", "2"});
    const CliRun json = psuCalc(with(sweep, {"--format", "json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    const std::vector<std::string> rows = lines(json.out);
    const std::vector<std::string> voltages{"100", "137.5", "175", "212.5", "250"};
    ASSERT_EQ(rows.size(), voltages.size() * 2);
    // The sweep given last changes fastest, so a voltage takes two rows in turn: row 3 has voltage
    // 3 / 2 = 1, which is 137.5, and the odd index means 60 Hz.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& voltage = voltages[i / 2];
        const std::string frequency = i % 2 ? "60" : "50";
        SCOPED_TRACE(voltage + " V, " + frequency + " Hz");
        const Json row = Json::parse(rows[i]);
        const Json single =
            Json::parse(psuCalc(with(design12V, {"--mains-voltage", voltage, "--mains-frequency", frequency,
                                                 "--format", "json"}))
                            .out);
        EXPECT_EQ(row["inputs"], single["inputs"]);
        EXPECT_EQ(row["design"], single["design"]);
        EXPECT_EQ(row["ending"]["kind"], "complete");
        // Exact equality is right here because multiples of 0.5 have an exact binary form.
        EXPECT_EQ(row["inputs"]["mainsVoltage"].get<double>(), std::stod(voltage));
    }

    const CliRun csv = psuCalc(sweep);
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> records = csvRecords(csv.out);
    // The header is record 0, so row i of the JSON is record i + 1. Record 3 is row 2, 137.5 V at
    // 50 Hz, and record 10 is row 9, 250 V at 60 Hz.
    ASSERT_EQ(records.size(), rows.size() + 1);
    EXPECT_TRUE(records[0].ends_with(",C,U2,mainsVoltage,mainsFrequency"));
    EXPECT_TRUE(records[3].ends_with(",137.5,50")) << records[3];
    EXPECT_TRUE(records[10].ends_with(",250,60")) << records[10];
}

} // namespace
