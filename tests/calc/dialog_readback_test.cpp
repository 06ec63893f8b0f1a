/*
 * Checks how the texts of the core and wire dialogs are turned into numbers, and how a bad entry
 * ends the calculation. Emptiness of any box is tested first, then the conversion of all numbers,
 * then whether each is above zero, in box order. The first two failures differ in kind: an empty
 * box shows a stop message and throws EAbort, while a text that is no number throws PlatformError
 * and shows nothing. A helper turns either exception into a plain result, which the case tables
 * compare with the expected texts.
 */
#include "calc/dialog_readback.h"

#include <gtest/gtest.h>

#include "calc/errors.h"
#include "support/scripted_host.h"

namespace {

// What the read-back did: took the entries, stopped with a message, or ended in a platform error.
struct ReadBackResult {
    // Empty together with an empty platformError means that the entries were accepted.
    std::optional<ShownMessage> stop;
    std::string platformError;
};

// Serves core and wire boxes alike. The converted data is dropped because the case tables look
// only at the ending; a separate test checks converted core values.
template <class Boxes> ReadBackResult readBackOf(const Boxes& boxes)
{
    ScriptedHost host;
    ReadBackResult result;
    try {
        readBack(host, boxes);
    } catch (const EAbort&) {
        EXPECT_EQ(host.messages.size(), 1u);
        // The size check above does not end the function, so at() is used: with no message it
        // throws instead of reading past the end.
        result.stop = host.messages.at(0);
    } catch (const PlatformError& error) {
        EXPECT_TRUE(host.messages.empty());
        result.platformError = platformErrorText(error);
    }
    return result;
}

// The stop message, or the platform error, or neither, that a read-back ended with.
void expectOutcome(const ReadBackResult& result, const char* stop, const char* platformError)
{
    if (stop) {
        // ASSERT_TRUE returns from this function when there is no message, which keeps the
        // dereference below valid.
        ASSERT_TRUE(result.stop);
        EXPECT_EQ(*result.stop, (ShownMessage{MessageKind::stop, stop}));
    } else {
        EXPECT_FALSE(result.stop);
    }
    EXPECT_EQ(result.platformError, platformError ? platformError : "");
}

struct CoreCase {
    const char* name;
    // The texts go in the order designation, a, h, c, b, Sst, Gst, as the expected messages show.
    // The sign checks follow the same order.
    CoreBoxes boxes;
    const char* stop;          // the stop message; nullptr: none
    const char* platformError; // nullptr: none
};

class CoreReadBack : public testing::TestWithParam<CoreCase> {};

TEST_P(CoreReadBack, StopsOnAnEmptyBoxOrTheFirstNumberNotAboveZero)
{
    const CoreCase& c = GetParam();
    expectOutcome(readBackOf(c.boxes), c.stop, c.platformError);
}

constexpr const char* notEntered = "Данные не введены. Расчет остановлен.";

// Several cases carry a second fault to fix the order: NotANumber has -1 in a later box, and ZeroA
// has a negative Sst, but only the earlier check may speak. Blanks are not an empty box and fail
// as a number. Two values reach zero indirectly: -0 is negative zero, and 1E-400 is too small for
// a double and becomes 0, so both are refused as not above zero.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CoreReadBack,
    testing::Values(
        CoreCase{"Accepted", {"Ш20", "20", "50", "20", "25", "4.7", "600"}, nullptr, nullptr},
        CoreCase{"EmptyDesignation", {"", "20", "50", "20", "25", "4.7", "600"}, notEntered, nullptr},
        CoreCase{"EmptyWeight", {"Ш20", "20", "50", "20", "25", "4.7", ""}, notEntered, nullptr},
        // Emptiness comes before conversion, conversion before the sign checks.
        CoreCase{"EmptyBeforeNotANumber", {"Ш20", "x", "50", "20", "25", "4.7", ""}, notEntered, nullptr},
        CoreCase{"NotANumber",
                 {"Ш20", "20", "5 0", "20", "-1", "4.7", "600"},
                 nullptr,
                 "'5 0' is not a valid floating point value."},
        CoreCase{"Blanks",
                 {"Ш20", "20", "  ", "20", "25", "4.7", "600"},
                 nullptr,
                 "'  ' is not a valid floating point value."},
        CoreCase{"ZeroA", {"Ш20", "0", "50", "20", "25", "-1", "600"}, "Неверный ввод размера a.", nullptr},
        CoreCase{
            "NegativeH", {"Ш20", "20", "-50", "20", "25", "4.7", "600"}, "Неверный ввод размера h.", nullptr},
        CoreCase{"ZeroC", {"Ш20", "20", "50", "0", "25", "4.7", "600"}, "Неверный ввод размера c.", nullptr},
        CoreCase{"ZeroB", {"Ш20", "20", "50", "20", "-0", "4.7", "600"}, "Неверный ввод размера b.", nullptr},
        CoreCase{"ZeroSst",
                 {"Ш20", "20", "50", "20", "25", "0", "600"},
                 "Неверный ввод активной площади сечения среднего стержня.",
                 nullptr},
        CoreCase{"ZeroGst",
                 {"Ш20", "20", "50", "20", "25", "4.7", "1E-400"},
                 "Неверный ввод веса магнитопровода.",
                 nullptr}),
    [](const auto& info) { return info.param.name; });

TEST(CoreReadBack, TakesTheDesignationAsTypedAndTheNumbersConverted)
{
    ScriptedHost host;
    host.separator = ',';
    // The designation keeps its outer blanks and its semicolon, whereas the numbers are read with
    // the host's comma. 4,9E-324 is the smallest double above zero and must be accepted, unlike
    // 1E-400 in the table above.
    const CoreData e = readBack(host, CoreBoxes{"  ШЛ 16x20;b ", "16", "40", "16", "20", "2,9", "4,9E-324"});
    EXPECT_EQ(e.Marka, "  ШЛ 16x20;b ");
    EXPECT_EQ(e.Sst, 2.9);
    EXPECT_EQ(e.Gst, std::numeric_limits<double>::denorm_min()) << "a subnormal weight is above zero";
    EXPECT_TRUE(host.messages.empty());
}

struct WireCase {
    const char* name;
    // The order is copper diameter, weight of 1 m, insulated diameter.
    WireBoxes boxes;
    const char* stop;
    const char* platformError;
};

class WireReadBack : public testing::TestWithParam<WireCase> {};

TEST_P(WireReadBack, StopsOnAnEmptyBoxOrTheFirstNumberNotAboveZero)
{
    const WireCase& c = GetParam();
    expectOutcome(readBackOf(c.boxes), c.stop, c.platformError);
}

// EmptyLast has a zero, a non-number and an empty box, and the empty one decides although it comes
// last. NotANumber ends in a zero that must not be reported, because conversion comes before the
// sign checks.
INSTANTIATE_TEST_SUITE_P(
    Boxes, WireReadBack,
    testing::Values(
        WireCase{"Accepted", {"0.35", "0.855", "0.39"}, nullptr, nullptr},
        WireCase{"Empty", {"", "", ""}, notEntered, nullptr},
        WireCase{"EmptyLast", {"0", "x", ""}, notEntered, nullptr},
        WireCase{"NotANumber", {"0.35", "x", "0"}, nullptr, "'x' is not a valid floating point value."},
        WireCase{"ZeroDiameterBeforeNegativeWeight",
                 {"0", "-1", "0.39"},
                 "Неверный ввод номинального диаметра провода по меди.",
                 nullptr},
        WireCase{"NegativeWeight", {"0.35", "-1", "0"}, "Неверный ввод веса 1м медного провода.", nullptr},
        WireCase{"ZeroInsulatedDiameter",
                 {"0.35", "0.855", "0"},
                 "Неверный ввод диаметра провода по изоляции.",
                 nullptr}),
    [](const auto& info) { return info.param.name; });

} // namespace
