/*
 * Runs the whole calculation from four typed texts to its ending, to pin down which inputs are
 * accepted, which message a rejected one gets and what stays untouched after a rejection. A
 * ScriptedHost supplies the box texts and records messages and report, while CountedCatalogue
 * passes lookups on to real data and counts them. The order under test is emptiness of the boxes,
 * then conversion to numbers, then ranges, and only then the design. Host and catalogue are made
 * anew for each case, so no count or message carries over.
 */
#include "calc/calculate.h"

#include <gtest/gtest.h>

#include "calc/errors.h"
#include "catalogue/sqlite_catalogue.h"
#include "report/report_lines.h"
#include "support/scripted_host.h"

namespace {

// The bundled catalogue, counting the lookups: accepted inputs make complete designs, and a rejected
// input never reaches a catalogue.
class CountedCatalogue : public TableCatalogue {
public:
    // Raised before the call is passed on, so a lookup that finds nothing counts as well.
    int lookups = 0;

    std::optional<std::vector<CatalogueValue>> lookup(CatalogueTable table, std::string_view keyField,
                                                      double key, std::string_view fieldList) override
    {
        ++lookups;
        return bundled_.lookup(table, keyField, key, fieldList);
    }

private:
    SqliteCatalogue bundled_{aliasesAt(PSU_TEST_CATALOGUE)};
};

// A platform error fails the test here, but EXPECT_NE lets the function go on and return false.
// Callers can therefore read false as a stop with a message.
bool ranToAnEnd(CalculationHost& host, Catalogue& catalogue)
{
    const Ending ending = calculate(host, catalogue).ending;
    EXPECT_NE(ending.kind, Ending::platformError) << ending.message;
    return ending.kind == Ending::complete;
}

// Put into the host before a run. Finding it unchanged afterwards shows that a rejected input
// neither cleared the report nor added to it.
const std::vector<std::string> previousReport{"the previous report"};

struct InputCase {
    const char* name;
    const char* uo;
    const char* io;
    const char* kz;
    const char* upr;
    const char* message;                  // nothing: accepted
    // Stays empty for accepted inputs and for the message about empty boxes, which clears nothing.
    std::optional<InputBox> clearedBox{}; // the box emptied before the message
};

class InputCheckTest : public testing::TestWithParam<InputCase> {};

TEST_P(InputCheckTest, RejectsWithTheMessageOfTheFirstFailedCheck)
{
    const InputCase& c = GetParam();
    ScriptedHost host;
    host.withInputs(c.uo, c.io, c.kz, c.upr);
    host.report = previousReport;
    CountedCatalogue catalogue;
    const bool aborted = !ranToAnEnd(host, catalogue);

    const std::map<InputBox, std::string> typed{
        {InputBox::Uo, c.uo}, {InputBox::Io, c.io}, {InputBox::Kz, c.kz}, {InputBox::Upr, c.upr}};
    // An empty optional equals no box, so without a cleared box all four texts must stand exactly
    // as typed, surrounding blanks included.
    for (const auto& [box, text] : typed)
        EXPECT_EQ(host.inputText(box), c.clearedBox == box ? "" : text) << "box " << static_cast<int>(box);

    if (c.message == nullptr) {
        EXPECT_FALSE(aborted);
        EXPECT_TRUE(host.messages.empty());
        // ASSERT_GE leaves the test before the index below could run past a short report. Six
        // lines are the title, the inputs heading and one line per input.
        ASSERT_GE(host.report.size(), 6u);
        EXPECT_EQ(host.report[0], report_lines::title);
        return;
    }
    EXPECT_TRUE(aborted);
    EXPECT_EQ(catalogue.lookups, 0);
    // Comparing the whole list also fails on a second message, so one rejection must show exactly
    // one.
    EXPECT_EQ(host.messages, (std::vector<ShownMessage>{{MessageKind::inputError, c.message}}));
    EXPECT_EQ(host.report, previousReport);
}

constexpr const char* empty = "Введите исходные данные расчета.";
constexpr const char* badUo = "Неправильный ввод выходного напряжения блока питания.";
constexpr const char* badIo = "Неправильный ввод тока нагрузки.";
constexpr const char* badKz = "Неправильный ввод коэффициента пульсаций напряжения.";
constexpr const char* badUpr = "Неправильный ввод падения напряжения на диоде.";

// Pairs on either side of an edge fix whether the edge itself is accepted: Uo passes at 4 and 100
// and fails at 3.99 and 100.01. Kz differs in that 0.109 passes but 0.11 is already rejected. The
// last two cases fix the number format: blanks around a number are ignored, and 1E1 is read as 10,
// which is within the range of Uo.
INSTANTIATE_TEST_SUITE_P(
    Limits, InputCheckTest,
    testing::Values(InputCase{"UoLow", "4", "1", "0.05", "1", nullptr},
                    InputCase{"UoHigh", "100", "1", "0.05", "1", nullptr},
                    InputCase{"UoBelow", "3.99", "1", "0.05", "1", badUo, InputBox::Uo},
                    InputCase{"UoAbove", "100.01", "1", "0.05", "1", badUo, InputBox::Uo},
                    InputCase{"UoNegative", "-12", "1", "0.05", "1", badUo, InputBox::Uo},
                    InputCase{"IoLow", "12", "0.1", "0.05", "1", nullptr},
                    InputCase{"IoHigh", "12", "4", "0.05", "1", nullptr},
                    InputCase{"IoBelow", "12", "0.09", "0.05", "1", badIo, InputBox::Io},
                    InputCase{"KzLow", "12", "1", "0.01", "1", nullptr},
                    InputCase{"KzPointOne", "12", "1", "0.1", "1", nullptr},
                    InputCase{"KzBelowLimit", "12", "1", "0.109", "1", nullptr},
                    InputCase{"KzLimit", "12", "1", "0.11", "1", badKz, InputBox::Kz},
                    InputCase{"KzHalf", "12", "1", "0.5", "1", badKz, InputBox::Kz},
                    InputCase{"UprLow", "12", "1", "0.05", "0.5", nullptr},
                    InputCase{"UprHigh", "12", "1", "0.05", "1.5", nullptr},
                    InputCase{"UprAbove", "12", "1", "0.05", "1.6", badUpr, InputBox::Upr},
                    InputCase{"Blanks", " 12 ", "  1", "0.05  ", " 1 ", nullptr},
                    InputCase{"Exponent", "1E1", "1", "0.05", "1", nullptr}),
    [](const auto& info) { return info.param.name; });

// Each case holds two faults at once, and the expected message shows which check came first. In
// the last one both 200 and 10 are out of range, yet the Io box must keep its 10.
INSTANTIATE_TEST_SUITE_P(Order, InputCheckTest,
                         testing::Values(
                             // Emptiness is tested before anything is converted or range-checked.
                             InputCase{"EmptyBeforeRange", "200", "1", "0.05", "", empty},
                             InputCase{"EmptyBeforeConversion", "x", "", "0.05", "1", empty},
                             // Only the first range failure is reported, and only its box is emptied.
                             InputCase{"FirstRangeOnly", "200", "10", "0.05", "1", badUo, InputBox::Uo}),
                         [](const auto& info) { return info.param.name; });

TEST(InputCheck, ATextThatIsNotANumberIsAPlatformErrorAndNothingIsCleared)
{
    struct Case {
        const char* uo;
        const char* io;
        char separator;
        const char* text;
    };
    // The first case also has Io out of range, so the failed conversion of Uo must win over the
    // range message. Three blanks pass the emptiness check and fail only as a number. The
    // separator is the host's: 12.5 fails under a comma, and 1,0 fails under a point.
    for (const Case& c : {Case{"x", "10", '.', "'x' is not a valid floating point value."},
                          Case{"12.5", "1", ',', "'12.5' is not a valid floating point value."},
                          Case{"   ", "1", '.', "'   ' is not a valid floating point value."},
                          Case{"12", "1,0", '.', "'1,0' is not a valid floating point value."}}) {
        ScriptedHost host;
        host.withInputs(c.uo, c.io, "0.05", "1");
        host.separator = c.separator;
        host.report = previousReport;
        CountedCatalogue catalogue;
        // Called directly because ranToAnEnd would fail the test on the platform error expected
        // here.
        const Ending ending = calculate(host, catalogue).ending;
        EXPECT_EQ(ending.kind, Ending::platformError) << "accepted " << c.uo;
        EXPECT_EQ(ending.message, c.text);
        EXPECT_EQ(host.inputText(InputBox::Uo), c.uo);
        EXPECT_EQ(host.inputText(InputBox::Io), c.io);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(host.report, previousReport);
        EXPECT_EQ(catalogue.lookups, 0);
    }
}

TEST(Report, StartsWithTheTitleAndTheInputLinesOfTheConvertedValues)
{
    ScriptedHost host;
    host.withInputs(" 12,0 ", "1", "5E-2", "1");
    host.separator = ',';
    host.report = previousReport;
    CountedCatalogue catalogue;
    EXPECT_TRUE(ranToAnEnd(host, catalogue));

    using namespace report_lines;
    ASSERT_GE(host.report.size(), 6u);
    EXPECT_EQ(host.report[0], title);
    EXPECT_EQ(host.report[1], inputsHeading);
    // The typed text was " 12,0 " and the line has 12,000, so the report is formatted from the
    // number and not copied from the box. Likewise 5E-2 becomes 0,050, with the host's comma in
    // the output too.
    EXPECT_EQ(host.report[2], std::string(Uo.label) + "12,000 В;");
    EXPECT_EQ(host.report[3], std::string(Io.label) + "1,000 А;");
    EXPECT_EQ(host.report[4], std::string(Kz.label) + "0,050");
    EXPECT_EQ(host.report[5], std::string(Upr.label) + "1,000 В;");
}

} // namespace
