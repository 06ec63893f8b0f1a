// The designs of a sweep: ranges counted in decimal with TO included when a whole number of steps
// reaches it, lists, the product in input order, and every sweep that cannot be made.
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "calc/number_text.h"
#include "sweep/sweep_plan.h"

namespace {

// The texts an axis puts into its input box, one for each value, in order. Each value goes into a
// new design, so nothing is left over from the one before. The axis must sweep an input box: for
// step or core-kind there is no input to dereference.
std::vector<std::string> texts(const SweepAxis& axis, char separator = '.')
{
    std::vector<std::string> values;
    for (std::size_t i = 0; i < axis.size(); ++i) {
        DesignSettings design;
        axis.apply(i, design, separator);
        values.push_back(design.inputs[*axis.setting.input()]);
    }
    return values;
}

struct RangeCase {
    const char* flag;
    // Of the texts written into the box. The range itself may use the other sign:
    // kz=0.1:0.109:0.003 is given with points and comes out with commas.
    char separator;
    std::vector<std::string> values;
};

// Zeros at the end are dropped, so 0.5 + 2 * 0.25 comes out as "1" and a step of
// 0.000000000000000250 counts as 0.00000000000000025. FROM equal to TO is a range of one value,
// whatever the step.
const RangeCase rangeCases[] = {
    {"uo=5:25:5", '.', {"5", "10", "15", "20", "25"}},
    // Summed in binary, the tenth value would be 0.09999999999999999 and TO lost.
    {"kz=0.01:0.1:0.01",
     '.',
     {"0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09", "0.1"}},
    {"io=0.1:0.35:0.1", '.', {"0.1", "0.2", "0.3"}}, // TO not reached: the last value below it
    {"upr=0,5:1,5:0,25", ',', {"0,5", "0,75", "1", "1,25", "1,5"}},
    {"uo=4:4:1", '.', {"4"}},
    {"uo=99.5:100:0.125", '.', {"99.5", "99.625", "99.75", "99.875", "100"}},
    {"kz=0.1:0.109:0.003", ',', {"0,1", "0,103", "0,106", "0,109"}},
    // 18 decimals, FROM at 1.5 * 10^18 units of them: as fine and as large as the counting holds.
    {"upr=1.5:1.5:0.000000000000000001", '.', {"1.5"}},
    {"io=0.1:0.100000000000001:0.000000000000000250",
     '.',
     {"0.1", "0.10000000000000025", "0.1000000000000005", "0.10000000000000075", "0.100000000000001"}},
};

TEST(SweepRange, CountsInDecimalAndIncludesToWhenReached)
{
    for (const RangeCase& c : rangeCases) {
        const SweepAxis axis = parseSweepAxis(c.flag);
        EXPECT_EQ(texts(axis, c.separator), c.values) << c.flag;
    }
}

// Each value is the double that its text converts to, as typed into the box.
TEST(SweepRange, EachValueIsTheNumberAsTyped)
{
    const SweepAxis axis = parseSweepAxis("kz=0.01:0.1:0.01");
    // Compared exactly, without a tolerance: a value reached by adding 0.01 in binary could miss
    // its literal by the last bit and give a design other than the one typed by hand. That there
    // are ten values is checked by the same range in the table above.
    const double expected[] = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1};
    const std::vector<std::string> values = texts(axis);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(textToNumber(values[i], '.'), expected[i]) << values[i];
}

// The order is the user's, not sorted: 3, 1, 5 stays so, and tape comes before plate. std::get
// throws when the axis holds another type of value, so the type is checked along with the
// contents.
TEST(SweepLists, TakeTheStepsAndCoreKindsInTheirOrder)
{
    const SweepAxis steps = parseSweepAxis("step=3,1,5");
    EXPECT_EQ(std::get<std::vector<int>>(steps.values), (std::vector<int>{3, 1, 5}));
    const SweepAxis kinds = parseSweepAxis("core-kind=tape,plate");
    EXPECT_EQ(std::get<std::vector<CoreKind>>(kinds.values),
              (std::vector<CoreKind>{CoreKind::tape, CoreKind::plate}));
}

struct BadSweep {
    const char* flag;
    const char* reason; // part of the message
};

// The limits apply to the values the sweep reaches: 0.05 + 6 * 0.01 is exactly 0.11, which kz
// excludes, so that range is refused at its last value. A step of 0.0000000000000001 can still be
// counted in decimal, but 20 / 1e-16 = 2 * 10^17 values are over the limit. An empty item in a
// list is an item like the others and is quoted as ''.
const BadSweep badSweeps[] = {
    {"uo=5:25:0", "step must be above 0"},
    {"uo=5:25:-5", "step must be above 0"},
    {"uo=25:5:5", "FROM must not be above TO"},
    {"uo=2:10:1", "2 is outside the limits of uo, 4...100"},
    {"uo=90:110:10", "110 is outside the limits of uo, 4...100"},
    {"io=0.05:1:0.05", "0.05 is outside the limits of io, 0.1...4"},
    {"kz=0.05:0.11:0.01", "0.11 is outside the limits of kz, 0.01...0.11 (0.11 excluded)"},
    {"upr=0.5:2:0.5", "2 is outside the limits of upr, 0.5...1.5"},
    {"uo=5:25", "a range is FROM:TO:STEP"},
    {"uo=5:25:5:5", "a range is FROM:TO:STEP"},
    {"uo=a:25:5", "must be numbers"},
    {"uo=5.:25:5", "must be numbers"},
    {"uo=.5:25:5", "must be numbers"},
    {"uo=1e1:25:5", "must be numbers"},
    {"uo=5.1234567890123456:25:1", "must be numbers"}, // 17 significant digits
    {"uo=5:25:0.0000000000000001", "more than 10000000 values"},
    {"uo=4:100:0.00000001", "more than 10000000 values"},
    {"Uo=5:25:5", "NAME one of uo, io, kz, upr, step, core-kind"},
    {"uo", "NAME=FROM:TO:STEP"},
    {"step=6", "one of 1, 2, 3, 4, 5, not '6'"},
    {"step=1,,2", "not ''"},
    {"step=", "not ''"},
    {"core-kind=plate,round", "plate or tape, not 'round'"},
};

TEST(SweepAxis, ThatCannotBeMadeSaysWhy)
{
    for (const BadSweep& bad : badSweeps) {
        try {
            parseSweepAxis(bad.flag);
            // Reached only when the parse did not throw; without it a range accepted by mistake
            // would pass unnoticed.
            ADD_FAILURE() << bad.flag << ": no error";
        } catch (const SweepError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.reason), std::string::npos)
                << bad.flag << ": " << error.what();
        }
    }
}

// Beside its text, an error says its kind and what it is about, for a window's own words.
TEST(SweepAxis, ThatCannotBeMadeSaysItsKindAndDetails)
{
    using Kind = SweepError::Kind;
    // Here the box is expected for a number that cannot be read and for too many decimals, and the
    // text is the offending value as typed, which may be empty. The count is what was asked for:
    // (100 - 4) / 0.00000001 = 9,600,000,000 steps, and one more for FROM itself.
    const struct {
        const char* flag;
        Kind kind;
        std::optional<RangeBox> box;
        std::string text;
        std::uint64_t count;
    } cases[] = {
        {"uo=5:25:0", Kind::stepNotAbove0, {}, "", 0},
        {"uo=25:5:5", Kind::fromAboveTo, {}, "", 0},
        {"uo=90:110:10", Kind::outsideLimits, {}, "110", 0},
        {"uo=5:x:5", Kind::notANumber, RangeBox::to, "x", 0},
        {"uo=5:25:", Kind::notANumber, RangeBox::step, "", 0},
        {"uo=5:5:0.0000000000000000001", Kind::tooManyDecimals, RangeBox::step, "", 0},
        {"uo=4:5:0.000000000000000001", Kind::tooManyDigits, {}, "", 0},
        {"uo=4:100:0.00000001", Kind::tooManyValues, {}, "", 9'600'000'001},
        {"uo=5:25", Kind::notARange, {}, "", 0},
        {"Uo=5:25:5", Kind::badAxis, {}, "", 0},
        {"step=6", Kind::badStep, {}, "6", 0},
        {"core-kind=round", Kind::badCoreKind, {}, "round", 0},
    };
    for (const auto& each : cases) {
        try {
            parseSweepAxis(each.flag);
            ADD_FAILURE() << each.flag << ": no error";
        } catch (const SweepError& error) {
            EXPECT_EQ(error.kind, each.kind) << each.flag;
            EXPECT_EQ(error.box, each.box) << each.flag;
            EXPECT_EQ(error.text, each.text) << each.flag;
            EXPECT_EQ(error.count, each.count) << each.flag;
        }
    }
    try {
        // The first axis has 96 / 0.00001 + 1 = 9,600,001 values and is within the limit by
        // itself; the two core kinds double it to 19,200,002. So the parse succeeds and the plan
        // is what refuses.
        SweepPlan({}, {parseSweepAxis("uo=4:100:0.00001"), parseSweepAxis("core-kind=plate,tape")}, '.');
        ADD_FAILURE() << "no error";
    } catch (const SweepError& error) {
        EXPECT_EQ(error.kind, Kind::tooManyDesigns);
        EXPECT_EQ(error.count, 19'200'002u);
        EXPECT_STREQ(error.what(), "more than 10000000 designs in one sweep");
    }
    try {
        // The two ranges share no value: naming the same setting twice is enough.
        SweepPlan({}, {parseSweepAxis("uo=4:6:1"), parseSweepAxis("uo=7:8:1")}, '.');
        ADD_FAILURE() << "no error";
    } catch (const SweepError& error) {
        EXPECT_EQ(error.kind, Kind::sweptTwice);
    }
}

// Given a decimal separator, a range takes that one only; without, either.
TEST(SweepRange, TakesOnlyTheSeparatorItIsGiven)
{
    // FROM has a point and TO a comma in one range, which passes because no separator is given:
    // 0.5, 1 and 1.5 are three values.
    EXPECT_EQ(inputRange(InputBox::Io, "0.5", "1,5", "0.5").count, 3u);
    EXPECT_EQ(inputRange(InputBox::Io, "0.5", "1.5", "0.5", '.').count, 3u);
    EXPECT_EQ(inputRange(InputBox::Io, "0,5", "1,5", "0,5", ',').count, 3u);
    // A whole number suits either separator, so in the last case FROM = 1 and TO = 2 pass and the
    // error falls on STEP.
    const struct {
        const char *from, *step;
        char separator;
        RangeBox box;
    } refused[] = {{"0,5", "1", '.', RangeBox::from},
                   {"0.5", "1", ',', RangeBox::from},
                   {"1", "0.5", ',', RangeBox::step}};
    for (const auto& each : refused) {
        // The error text begins with the range in the form of a flag, although inputRange got its
        // parts one by one, so the flag is put together here for the comparison.
        const std::string flag = "io=" + std::string(each.from) + ":2:" + each.step;
        try {
            inputRange(InputBox::Io, each.from, "2", each.step, each.separator);
            ADD_FAILURE() << flag << ": no error";
        } catch (const SweepError& error) {
            EXPECT_EQ(error.kind, SweepError::Kind::notANumber) << flag;
            EXPECT_EQ(error.box, each.box) << flag;
            // psu-calc's text as it stands.
            EXPECT_EQ(std::string(error.what()),
                      flag +
                          ": FROM, TO and STEP must be numbers such as 5, 0.05 or 0,05 (at most 15 digits)");
        }
    }
}

// "uo=4:5:0.0...01" with a step of so many decimals.
std::string fineStep(std::size_t decimals)
{
    // fineStep(3) is "uo=4:5:0.001". The count must be at least 1, since decimals - 1 is unsigned
    // and would wrap at 0.
    return "uo=4:5:0." + std::string(decimals - 1, '0') + "1";
}

// Numbers that the decimal counting cannot hold, whatever their place: more decimals than 10^18 counts,
// or more units of the finest decimal than 64 bits keep exact through TO - FROM. The power of ten once
// overflowed here (a SIGFPE from 64 decimals on).
TEST(SweepRange, ANumberTheDecimalCountingCannotHoldIsRefused)
{
    const std::string decimals = "FROM, TO and STEP must have at most 18 decimals";
    const std::string digits = "too many digits between the largest number and the finest decimal";
    const std::string zeros70(70, '0');
    // Decimals are limited to 18, and within that the size in units of the finest decimal is
    // limited too: 999999999999999 with 4 decimals is nearly 10^19 units, beyond a signed 64-bit
    // number. Both refusals come before the checks of meaning: the negative step is reported for
    // its digits and not its sign, and -999999999999999 for its digits and not the limits of uo.
    // The last case has one decimal more than the finest range accepted in rangeCases.
    const std::pair<std::string, std::string> cases[] = {
        {fineStep(18), digits}, // 4 * 10^18 units
        {fineStep(19), decimals},
        {fineStep(20), decimals},
        {fineStep(21), decimals},
        {fineStep(41), decimals},
        {fineStep(64), decimals},
        {fineStep(65), decimals},
        {fineStep(71), decimals},
        {fineStep(100'000), decimals},
        {"uo=4:5:0,00000000000000000000001", decimals},
        {"kz=0." + zeros70 + "1:0.1:0.01", decimals},
        {"kz=0.01:0." + zeros70 + "1:0.01", decimals},
        {"kz=0." + zeros70 + "1:0." + zeros70 + "2:0." + zeros70 + "1", decimals},
        {"uo=999999999999999:999999999999999:0.0001", digits},
        {"uo=-999999999999999:4:0.0001", digits},
        {"uo=4:5:-0.000000000000000001", digits},
        {"upr=1.5:1.5:0.0000000000000000001", decimals},
    };
    for (const auto& [flag, reason] : cases) {
        try {
            parseSweepAxis(flag);
            ADD_FAILURE() << flag << ": no error";
        } catch (const SweepError& error) {
            // The whole message is compared, not a part of it: the range comes back in full, even
            // the one with 100,000 decimals.
            EXPECT_EQ(std::string(error.what()), flag + ": " + reason);
        }
    }
}

TEST(SweepPlan, RunsTheProductWithTheFirstAxisSlowest)
{
    DesignSettings base;
    // Uo is left empty because the sweep fills it; Io and the step are not swept and must reach
    // each design unchanged.
    base.inputs = {{"", "1", "0.05", "1"}};
    base.step = 3;
    const SweepPlan plan(base, {parseSweepAxis("uo=4:6:1"), parseSweepAxis("core-kind=plate,tape")}, ',');
    ASSERT_EQ(plan.size(), 6u);
    std::vector<std::pair<std::string, CoreKind>> designs;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        // Design i takes value i / 2 of uo and i % 2 of the core kinds: i = 3 gives 5 and tape.
        // Results are told apart by this index, so changing the order of the axes changes which
        // design a number means.
        const DesignSettings d = plan.design(i);
        EXPECT_EQ(d.inputs[InputBox::Io], "1");
        EXPECT_EQ(d.step, 3);
        designs.emplace_back(d.inputs[InputBox::Uo], *d.coreKind);
    }
    using enum CoreKind;
    EXPECT_EQ(designs, (std::vector<std::pair<std::string, CoreKind>>{
                           {"4", plate}, {"4", tape}, {"5", plate}, {"5", tape}, {"6", plate}, {"6", tape}}));
}

// The first two axes alone make 961 * 391 = 375,751 designs, which the last check accepts; with 10
// values of kz and 11 of upr it would be 41,332,610, over the limit of 10,000,000. The 961 is 96 /
// 0.1 + 1 and the 391 is 3.9 / 0.01 + 1, both ends included.
TEST(SweepPlan, RefusesASettingSweptTwiceAndTooManyDesigns)
{
    EXPECT_THROW(SweepPlan({}, {parseSweepAxis("uo=4:6:1"), parseSweepAxis("uo=7:8:1")}, '.'), SweepError);
    // 961 * 391 * 10 * 11 designs
    EXPECT_THROW(SweepPlan({},
                           {parseSweepAxis("uo=4:100:0.1"), parseSweepAxis("io=0.1:4:0.01"),
                            parseSweepAxis("kz=0.01:0.1:0.01"), parseSweepAxis("upr=0.5:1.5:0.1")},
                           '.'),
                 SweepError);
    EXPECT_EQ(SweepPlan({}, {parseSweepAxis("uo=4:100:0.1"), parseSweepAxis("io=0.1:4:0.01")}, '.').size(),
              961u * 391u);
}

} // namespace
