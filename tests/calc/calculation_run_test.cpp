// Whole runs of the calculate command through the scripted host, on the bundled catalogue.
#include "calc/calculate.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "calc/copper_losses.h"
#include "calc/design_inputs.h"
#include "calc/efficiency.h"
#include "calc/induction_refinement.h"
#include "calc/rectifier.h"
#include "calc/winding_layout.h"
#include "calc/winding_turns.h"
#include "catalogue/sqlite_catalogue.h"
#include "report/messages.h"
#include "report/report_lines.h"
#include "support/golden_report.h"
#include "support/scripted_host.h"

namespace {

using namespace option_button;
using namespace report_lines;

// The notices shown before the manual dialogs. The tests compare whole message lists, so both the
// wording and the order of the dialogs are pinned through these constants.
constexpr const char* enterCore = "Ввод данных магнитопровода.";
constexpr const char* enterPrimary = "Ввод данных провода для первичной обмотки трансформатора.";
constexpr const char* enterSecondary = "Ввод данных провода для вторичной обмотки трансформатора.";

ShownMessage information(const char* text)
{
    return {MessageKind::information, text};
}

ShownMessage stop(const char* text)
{
    return {MessageKind::stop, text};
}

// The core and wires that the catalogue gives the design Uo = 12 V, Io = 1 A with a plate core.
const CoreBoxes Sh14x15{"Ш14x15", "14", "35", "14", "15", "2.1", "190.3"};
// Wire boxes as typed texts. The first is the nominal copper diameter and the third the diameter
// over insulation, which the read-back cases below rely on when they put a 0 in one of them.
const WireBoxes primaryWire{"0.16", "0.179", "0.18"};
const WireBoxes secondaryWire{"0.57", "2.27", "0.616"};

// One scripted run. The rows below fill it by position, so a new member belongs at the end with a
// default, or every row shifts. Answers left out mean a dialog with nothing to type: a first
// showing then closes empty and the run stops with dataNotEntered. When the list runs out after an
// earlier answer, the dialog keeps the boxes it already holds, so one core can serve many
// showings.
struct Design {
    const char* name; // also the golden report's file name
    // Exactly four texts are needed, because hostFor indexes 0 to 3 without a check. The first is
    // Uo and the second Io; they stay texts so that a comma or a letter can be tested as typed.
    std::vector<std::string> inputs;
    std::vector<OptionButton> options;
    char separator = '.';
    std::vector<CoreBoxes> coreAnswers{};
    std::vector<WireBoxes> primaryAnswers{};
    std::vector<WireBoxes> secondaryAnswers{};
};

// Turns a design into a host that is ready to run. Each call builds a fresh host, so two runs of
// one design share neither messages nor report lines unless a test reuses the host on purpose.
ScriptedHost hostFor(const Design& d)
{
    ScriptedHost host;
    host.withInputs(d.inputs[0], d.inputs[1], d.inputs[2], d.inputs[3]);
    for (OptionButton button : d.options)
        host.check(button);
    host.separator = d.separator;
    host.coreAnswers.assign(d.coreAnswers.begin(), d.coreAnswers.end());
    // Index 0 holds the answers for the primary winding and index 1 those for the secondary.
    host.wireAnswers[0].assign(d.primaryAnswers.begin(), d.primaryAnswers.end());
    host.wireAnswers[1].assign(d.secondaryAnswers.begin(), d.secondaryAnswers.end());
    return host;
}

// The directory comes from the build as a macro that must expand to a string literal. The name may
// carry a subdirectory, as "en/manual_core_and_wires" does.
std::string goldenFile(const char* name)
{
    return std::string(PSU_GOLDEN_DIR) + "/" + name + ".txt";
}

// GoogleTest constructs the fixture anew for each test, so the catalogue object is shared only by
// the runs inside one test, never between tests.
class CalculationRun : public testing::Test {
protected:
    SqliteCatalogue catalogue{aliasesAt(PSU_TEST_CATALOGUE)};
};

// A design with everything its run must leave behind. The design's name serves both as the golden
// file and as the parameter's test name, so it may hold only letters, digits and underscores and
// must be unique in the suite.
struct GoldenCase {
    Design design;
    Ending::Kind outcome;
    std::vector<ShownMessage> messages;
    // Checked apart from the golden text, so that the constants in length are tied to real
    // reports. A stopped run has the count of the stage it reached.
    std::size_t lines;
};

class GoldenRun : public CalculationRun, public testing::WithParamInterface<GoldenCase> {};

// Runs the design once and checks ending, messages, line count and text. All the checks are
// EXPECTs, so one run reports each kind of mismatch; a wrong ending also prints its message, which
// often explains the others.
TEST_P(GoldenRun, WritesTheReportLineByLine)
{
    const GoldenCase& c = GetParam();
    ScriptedHost host = hostFor(c.design);
    const RunOutcome outcome = calculate(host, catalogue);
    EXPECT_EQ(outcome.ending.kind, c.outcome) << outcome.ending.message;
    EXPECT_EQ(host.messages, c.messages);
    EXPECT_EQ(host.report.size(), c.lines);
    EXPECT_TRUE(matchesGolden(host.report, goldenFile(c.design.name)));
}

// The lines of the rectifier of the designs at 12 V and 1 A agree with the worked example of the
// rectifier (tests/calc/rectifier_test.cpp); their whole reports were checked against an independent
// computation of the formulas on the bundled catalogue rows.
INSTANTIATE_TEST_SUITE_P(
    Designs, GoldenRun,
    testing::Values(
        GoldenCase{{"plate_automatic", {"12", "1", "0.05", "1"}, {}}, Ending::complete, {}, length::complete},
        GoldenCase{{"tape_automatic_comma", {"12", "1", "0,05", "1"}, {tapeCore}, ','},
                   Ending::complete,
                   {},
                   length::complete},
        // Two raising passes, each with the notice and the dialog, which keeps the typed core.
        GoldenCase{{"manual_core_and_wires",
                    {"12", "1", "0.05", "1"},
                    {coreSearchManual, wireSearchManual},
                    '.',
                    {Sh14x15},
                    {primaryWire},
                    {secondaryWire}},
                   Ending::complete,
                   {information(enterCore), information(enterCore), information(enterCore),
                    information(enterPrimary), information(enterSecondary)},
                   length::complete},
        // The secondary section lies above the series, so its key is 0 and only its dialog opens.
        GoldenCase{
            {"secondary_wire_typed", {"100", "4", "0.05", "1"}, {}, '.', {}, {}, {{"2.44", "41.6", "2.6"}}},
            Ending::complete,
            {information("Провода для вторичной обмотки в базе нет.")},
            length::complete},
        // Step 1 takes the smallest core the requirement allows; its window is too narrow.
        GoldenCase{{"coil_does_not_fit", {"40", "0.1", "0.05", "1"}, {stepButton(1)}},
                   Ending::stopped,
                   {stop(messages::coilDoesNotFit)},
                   length::stoppedAtWindowFit}),
    [](const auto& info) { return info.param.design.name; });

// Both conditions are ASSERTs because back() on an empty report is undefined, and a run that
// stopped early would end with some other line.
TEST_F(CalculationRun, TheCompleteReportEndsWithTheErrorFigure)
{
    ScriptedHost host = hostFor({"plate", {"12", "1", "0.05", "1"}, {}});
    ASSERT_EQ(calculate(host, catalogue).ending.kind, Ending::complete);
    ASSERT_EQ(host.report.size(), length::complete);
    EXPECT_EQ(host.report.back(), std::string(report_lines::Oshtr.label) + "10.9 %.");
}

// Three answers drive three showings: the light core at the first selection, again after the first
// raise, then the 190.3 core, whose weight brings the no-load current into the band. Its boxes
// stay in the dialog if more passes follow, hence the check for at least 3 showings.
TEST_F(CalculationRun, AManualRefinementAsksAgainWithTheNewRequirement)
{
    // A light core first: the no-load current is below the band, the induction is raised, and the
    // dialog comes again with the smaller requirement; then the catalogue's core.
    const CoreBoxes light{"light", "14", "35", "14", "15", "2.1", "60"};
    ScriptedHost host =
        hostFor({"manual", {"12", "1", "0.05", "1"}, {coreSearchManual}, '.', {light, light, Sh14x15}});
    ASSERT_EQ(calculate(host, catalogue).ending.kind, Ending::complete);

    ASSERT_GE(host.coreRequirementsShown.size(), 3u);
    // Compares each caption with the one before it, starting at the second. Two equal neighbours
    // would mean that the dialog opened before the new requirement had been written to the host.
    for (std::size_t i = 1; i < host.coreRequirementsShown.size(); ++i)
        EXPECT_NE(host.coreRequirementsShown[i], host.coreRequirementsShown[i - 1]) << "showing " << i + 1;
    // The caption is set before the dialog opens and not after it, so the last one shown is still
    // the one the host holds.
    EXPECT_EQ(host.coreRequirementsShown.back(), host.coreRequirement);
    // Ptip = 20.737 W: Bm 1.2996, j 5.0408, kok 0.24495, eta 0.60046 give 9.293 cm^4 at first.
    EXPECT_EQ(host.coreRequirementsShown.front(), "Cечение магнитопровода не менее____9.293");
    // Only the core accepted last reaches the report; the mark "light" of the rejected answers
    // must not appear on this line.
    EXPECT_EQ(host.report[26], std::string(report_lines::Marka) + "Ш14x15");
}

// A weight of 0.001 can never bring the no-load current up to the band, so each pass raises the
// induction and asks again until the bound stops the run. One scripted answer is enough, since the
// dialog keeps it for the later showings.
TEST_F(CalculationRun, TheRefinementBoundEndsTheRunAfterTheTransformerHeading)
{
    const CoreBoxes featherweight{"feather", "14", "35", "14", "15", "2.1", "0.001"};
    ScriptedHost host =
        hostFor({"bound", {"12", "1", "0.05", "1"}, {coreSearchManual}, '.', {featherweight}});
    EXPECT_EQ(calculate(host, catalogue).ending.kind, Ending::stopped);

    EXPECT_EQ(host.coreRequirementsShown.size(), 21u) << "the first selection and 20 passes";
    // 21 notices, one before each showing, and the stop message at the end: 21 + 1 = 22.
    ASSERT_EQ(host.messages.size(), 22u);
    EXPECT_EQ(host.messages.back(), stop(messages::refinementBound));
    // The core lines are written only once the refinement has settled, so the heading is the last
    // line although a core was typed 21 times.
    ASSERT_EQ(host.report.size(), length::stoppedAtCore);
    EXPECT_EQ(host.report.back(), report_lines::transformerHeading);
}

// A run that ends because of what a dialog gave back. The design's own name stays empty in these
// cases, as no golden file is read; the outer name labels the test.
struct ReadBackCase {
    const char* name;
    Design design;
    Ending::Kind outcome;
    const char* text; // the stop message or the platform error
    std::size_t lines;
};

class ReadBackRun : public CalculationRun, public testing::WithParamInterface<ReadBackCase> {};

// The two endings differ in who shows the text. A stop is already the last message on the host,
// while a platform error is only handed back in the outcome and leaves the notice as the last
// message.
TEST_P(ReadBackRun, EndsTheRunWhereTheDialogClosed)
{
    const ReadBackCase& c = GetParam();
    ScriptedHost host = hostFor(c.design);
    const RunOutcome outcome = calculate(host, catalogue);
    EXPECT_EQ(outcome.ending.kind, c.outcome);
    if (c.outcome == Ending::platformError) {
        EXPECT_EQ(outcome.ending.message, c.text);
        // back() needs at least one message; the notice that precedes the dialog provides it.
        EXPECT_NE(host.messages.back().kind, MessageKind::stop);
    } else {
        EXPECT_EQ(host.messages.back(), stop(c.text));
    }
    EXPECT_EQ(host.report.size(), c.lines);
}

// The golden plate design's inputs, known to pass the input checks and to complete, so that a
// failure in the cases below can come only from the dialog.
const std::vector<std::string> design12V{"12", "1", "0.05", "1"};

// The line count tells which dialog ended the run: bad core boxes leave stoppedAtCore lines, bad
// wire boxes of either winding stoppedAtWires. A text that is no number is a platform error, while
// a number out of range is a stop that names the box. "2,1" falls in the first group because the
// separator is a point. The secondary cases script a good primary wire first, or the run would end
// one dialog too early.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, ReadBackRun,
    testing::Values(
        ReadBackCase{"CoreClosedEmpty",
                     {"", design12V, {coreSearchManual}},
                     Ending::stopped,
                     messages::dataNotEntered,
                     length::stoppedAtCore},
        ReadBackCase{"CoreNotANumber",
                     {"", design12V, {coreSearchManual}, '.', {{"Ш", "14", "35", "14", "15", "2,1", "190"}}},
                     Ending::platformError,
                     "'2,1' is not a valid floating point value.",
                     length::stoppedAtCore},
        ReadBackCase{"CoreZeroWidth",
                     {"", design12V, {coreSearchManual}, '.', {{"Ш", "14", "35", "0", "15", "2.1", "190"}}},
                     Ending::stopped,
                     "Неверный ввод размера c.",
                     length::stoppedAtCore},
        ReadBackCase{"CoreNegativeWeight",
                     {"", design12V, {coreSearchManual}, '.', {{"Ш", "14", "35", "14", "15", "2.1", "-190"}}},
                     Ending::stopped,
                     "Неверный ввод веса магнитопровода.",
                     length::stoppedAtCore},
        ReadBackCase{"PrimaryClosedEmpty",
                     {"", design12V, {wireSearchManual}},
                     Ending::stopped,
                     messages::dataNotEntered,
                     length::stoppedAtWires},
        ReadBackCase{"PrimaryNotANumber",
                     {"", design12V, {wireSearchManual}, '.', {}, {{"0.16", "0.179", "x"}}},
                     Ending::platformError,
                     "'x' is not a valid floating point value.",
                     length::stoppedAtWires},
        ReadBackCase{"SecondaryZeroDiameter",
                     {"", design12V, {wireSearchManual}, '.', {}, {primaryWire}, {{"0", "2.27", "0.616"}}},
                     Ending::stopped,
                     "Неверный ввод номинального диаметра провода по меди.",
                     length::stoppedAtWires},
        ReadBackCase{"SecondaryZeroInsulation",
                     {"", design12V, {wireSearchManual}, '.', {}, {primaryWire}, {{"0.57", "2.27", "0"}}},
                     Ending::stopped,
                     "Неверный ввод диаметра провода по изоляции.",
                     length::stoppedAtWires}),
    [](const auto& info) { return info.param.name; });

// Guards against state kept between runs, in the host's report as well as in the design. The 100 V
// design runs first on a host of its own to give the reference, then as the third run on a used
// host; both reports must match line by line.
TEST_F(CalculationRun, NothingCarriesOverFromOneRunToTheNext)
{
    const Design assigned{"12V", design12V, {}};
    const Design unassigned{"100V", {"100", "4", "0.05", "1"}, {}, '.', {}, {}, {{"2.44", "41.6", "2.6"}}};
    ScriptedHost alone = hostFor(unassigned);
    ASSERT_EQ(calculate(alone, catalogue).ending.kind, Ending::complete);
    // No secondary section is assigned for this design, so the line shows the starting value 0.
    // That makes it the line where a value left over from an earlier run would appear.
    EXPECT_EQ(alone.report[33], std::string(report_lines::Spr22.label) + "0.00000 мм^2;");

    // One window, three runs: the same inputs give the same report, and a section that the second
    // design leaves unassigned is 0, not the first design's value.
    ScriptedHost host = hostFor(assigned);
    ASSERT_EQ(calculate(host, catalogue).ending.kind, Ending::complete);
    // A copy, because the next run writes into the same host.report.
    const std::vector<std::string> first = host.report;
    ASSERT_EQ(calculate(host, catalogue).ending.kind, Ending::complete);
    // Equality also proves that a run replaces the report: appended lines would double its length.
    EXPECT_EQ(host.report, first);
    host.withInputs("100", "4", "0.05", "1");
    // Replaces the secondary answers only; the first two runs found their wires in the catalogue
    // and opened no dialog.
    host.wireAnswers[1] = {{"2.44", "41.6", "2.6"}};
    ASSERT_EQ(calculate(host, catalogue).ending.kind, Ending::complete);
    EXPECT_EQ(host.report, alone.report);
}

// Every report line, formatted from a design record: the same lines whether the run wrote them or not.
class LineList : public LineSink {
public:
    std::vector<std::string> lines;
    void appendLine(const std::string& line) override { lines.push_back(line); }
};

// Calls the section writers directly, in the report's order, without going through calculate. Two
// designs count as equal when they print alike, so differences below the printed digits do not
// matter, and fields that a stopped run never reached are compared too.
std::vector<std::string> linesOf(const DesignState& s)
{
    LineList list;
    // The separator is fixed at a point, whatever the host of the run used, so that the lines
    // depend on the design alone.
    ReportWriter report(list, '.');
    writeInputLines(report, s);
    writeRectifierLines(report, s);
    writeCoreLines(report, s);
    writeTurnsLines(report, s);
    writeLayoutLines(report, s);
    writeLossesLines(report, s);
    writeEfficiencyLines(report, s);
    return list.lines;
}

// Ties the returned design to the written lines. Formatting the returned C and Oshtr again must
// give the very lines of the report, one from the middle and one from the end, which would fail if
// the design were copied out before the last stage.
TEST_F(CalculationRun, HandsBackTheDesignThatTheReportShows)
{
    ScriptedHost host = hostFor({"plate", design12V, {}});
    const RunOutcome outcome = calculate(host, catalogue);
    ASSERT_EQ(outcome.ending.kind, Ending::complete);
    EXPECT_TRUE(outcome.ending.message.empty());
    EXPECT_EQ(outcome.design.Uo, 12);
    EXPECT_EQ(outcome.design.Marka, Sh14x15.marka);
    EXPECT_EQ(host.report.back(), valueLine(Oshtr, outcome.design.Oshtr, '.'));
    EXPECT_EQ(host.report[20], valueLine(C, outcome.design.C, '.'));
}

// ReportLines::skipped may change nothing but the report. The four designs cover an automatic run,
// a comma as separator, a run that stops at the window fit and a run with all three dialogs, so
// messages and endings are compared in each situation.
TEST_F(CalculationRun, WithoutLinesTheDesignIsTheSameAndTheReportAreaStaysAsItWas)
{
    for (const Design& d :
         {Design{"plate", design12V, {}}, Design{"tape", {"12", "1", "0,05", "1"}, {tapeCore}, ','},
          Design{"coil", {"40", "0.1", "0.05", "1"}, {stepButton(1)}},
          Design{"typed",
                 design12V,
                 {coreSearchManual, wireSearchManual},
                 '.',
                 {Sh14x15},
                 {primaryWire},
                 {secondaryWire}}}) {
        // Adds the design's name to a failure message, since all the designs share the lines
        // below.
        SCOPED_TRACE(d.name);
        ScriptedHost written = hostFor(d);
        const RunOutcome withLines = calculate(written, catalogue);
        ScriptedHost skipped = hostFor(d);
        // A marker line: it must survive, so a skipped run may neither append to the report area
        // nor clear it.
        skipped.report = {"the previous report"};
        const RunOutcome withoutLines = calculate(skipped, catalogue, ReportLines::skipped);

        EXPECT_EQ(withoutLines.ending.kind, withLines.ending.kind);
        EXPECT_EQ(withoutLines.ending.message, withLines.ending.message);
        EXPECT_EQ(skipped.messages, written.messages);
        EXPECT_EQ(skipped.report, std::vector<std::string>{"the previous report"});
        EXPECT_EQ(linesOf(withoutLines.design), linesOf(withLines.design));
    }
}

// Three ways to end short of a complete run: a stop during the calculation, an input out of range
// and an input that is no number. Fields of the design start at 0, so a 0 shows that a stage was
// not reached and a positive value that it was.
TEST_F(CalculationRun, TellsHowTheRunEndedAndKeepsTheDesignAsFarAsItGot)
{
    ScriptedHost coil = hostFor({"coil", {"40", "0.1", "0.05", "1"}, {stepButton(1)}});
    const RunOutcome stopped = calculate(coil, catalogue);
    EXPECT_EQ(stopped.ending.kind, Ending::stopped);
    EXPECT_EQ(stopped.ending.messageKind, MessageKind::stop);
    EXPECT_EQ(stopped.ending.message, messages::coilDoesNotFit);
    EXPECT_GT(stopped.design.tcoil, 0) << "the layout was computed";
    EXPECT_EQ(stopped.design.Psym, 0) << "the losses were not";

    // Uo = 3 is a valid number outside the accepted range, so it is an input error shown by the
    // run, whereas the "x" further down fails in the conversion itself and becomes a platform
    // error.
    ScriptedHost outOfRange = hostFor({"range", {"3", "1", "0.05", "1"}, {}});
    const RunOutcome rejected = calculate(outOfRange, catalogue);
    EXPECT_EQ(rejected.ending.kind, Ending::stopped);
    EXPECT_EQ(rejected.ending.messageKind, MessageKind::inputError);
    EXPECT_EQ(rejected.ending.message, messages::badUo);
    EXPECT_EQ(rejected.design.Uo, 0) << "no input is taken before all are checked";
    // No button is checked in this host, and the step then reads as 2.
    EXPECT_EQ(rejected.design.options.searchStep, 2) << "the options were read";

    ScriptedHost notANumber = hostFor({"x", {"12", "x", "0.05", "1"}, {}});
    const RunOutcome failed = calculate(notANumber, catalogue);
    EXPECT_EQ(failed.ending.kind, Ending::platformError);
    EXPECT_EQ(failed.ending.message, "'x' is not a valid floating point value.");
}

// A catalogue that fails as no catalogue should: with an exception that is not a platform error.
class ThrowingCatalogue : public Catalogue {
public:
    // Must be set before a run. An empty std::function throws std::bad_function_call when called,
    // which the run would turn into a platform error with a different text.
    std::function<void()> fail;
    std::optional<CoreData> findCore(CoreKind, double, char) override
    {
        fail();
        return std::nullopt;
    }
    std::optional<WireData> findWire(double, char) override { return std::nullopt; }
};

// The exception's what() becomes the message with a full stop added: "vector too long" gives
// "vector too long.". A thrown int has no text, so it gives the fixed "Unknown error.". No
// exception may leave calculate.
TEST(CalculationEnding, AnyOtherExceptionIsAPlatformErrorWithItsText)
{
    struct Case {
        std::function<void()> fail;
        const char* text;
    };
    for (const Case& c : {Case{[] { throw std::bad_alloc(); }, "std::bad_alloc."},
                          Case{[] { throw std::length_error("vector too long"); }, "vector too long."},
                          Case{[] { throw 42; }, "Unknown error."}}) {
        ThrowingCatalogue catalogue;
        catalogue.fail = c.fail;
        ScriptedHost host = hostFor({"12V", design12V, {}});
        const RunOutcome outcome = calculate(host, catalogue);
        EXPECT_EQ(outcome.ending.kind, Ending::platformError);
        EXPECT_EQ(outcome.ending.message, c.text);
        EXPECT_EQ(host.report.size(), length::stoppedAtCore);
        // The requirement is computed before the lookup that throws, and the design keeps it.
        EXPECT_GT(outcome.design.SstSok11, 0);
    }
}

// A host in English gets the report's lines and the core dialog's caption in English, the same
// report as psu-calc's; its messages it shows in its own language itself.
TEST_F(CalculationRun, AnEnglishHostGetsTheEnglishReportAndCaption)
{
    // The same design as the golden case of this name, so the Russian and English reports describe
    // one calculation and the first requirement is 9.293 in both captions.
    ScriptedHost host = hostFor({"manual_core_and_wires",
                                 {"12", "1", "0.05", "1"},
                                 {coreSearchManual, wireSearchManual},
                                 '.',
                                 {Sh14x15},
                                 {primaryWire},
                                 {secondaryWire}});
    // Has to be set before the run, which writes the lines and the caption as it goes.
    host.reportLanguage = ReportLanguage::en;
    ASSERT_EQ(calculate(host, catalogue).ending.kind, Ending::complete);
    EXPECT_TRUE(matchesGolden(host.report, goldenFile("en/manual_core_and_wires")));
    EXPECT_EQ(host.coreRequirementsShown.front(), "Core section at least____9.293");
    EXPECT_EQ(host.messages.front(), information(enterCore));
}

} // namespace
