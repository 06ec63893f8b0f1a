// Where the method's design, as simulated, fails what was asked: each warning at its bound, in the
// window's words, in Russian and in English.
#include <functional>
#include <gtest/gtest.h>

#include "simulation/check_warnings.h"

namespace {

// A design that holds: 12.1 V for 12 V asked, 4.5 and 4.8 A/mm^2 for j = 5, a gap of 5 mm.
struct Checked {
    DesignState s;
    SimulatedFigures f;
};

Checked holding()
{
    Checked c;
    c.s.Uo = 12;
    c.s.j = 5;
    // A density is the RMS current over the winding's section: 0.09 / 0.02 = 4.5 and 1.2 / 0.25 =
    // 4.8. Changing a section here also changes the densities written in the expected sentences.
    c.s.Spr11 = 0.02;
    c.s.Spr22 = 0.25;
    // The gap is c - tcoil, here 14 - 9 = 5. The cases change only tcoil, so their gaps all rest
    // on this 14.
    c.s.c = 14;
    c.s.tcoil = 9;
    c.f.outputVoltageMean = 12.1;
    c.f.primaryCurrentRms = 0.09;
    c.f.secondaryCurrentRms = 1.2;
    return c;
}

// One deviation from holding(). The expected list is the complete answer in its order, so an empty
// one demands that no warning is given.
struct Case {
    const char* what;
    std::function<void(Checked&)> change;
    std::vector<std::string> expected;
    // Last and with a default, so that a case may leave it out and get the decimal point.
    char separator = '.';
};

const std::string below = "Выходное напряжение Uoм=10.587 В ниже заданного Uo=12.000 В.";
// 0.133 / 0.02 = 6.65, over the 5 allowed.
const std::string primary =
    "Плотность тока первичной обмотки при токе I1м=0.133 А: 6.650 А/мм^2, больше допустимой j=5.000 А/мм^2.";
// 1.32 / 0.25 = 5.28; at 1.25 A the quotient is exactly 5, which must not warn.
const std::string secondary =
    "Плотность тока вторичной обмотки при токе I2м=1.320 А: 5.280 А/мм^2, больше допустимой j=5.000 А/мм^2.";
// 14 - 12.5 = 1.5; a tcoil of 12 leaves exactly 2, which still fits.
const std::string gap = "Катушка не помещается в окне магнитопровода: зазор 1.500 мм, менее 2 мм.";

TEST(MethodWarnings, EachFailureAtItsBound)
{
    // Each bound is tried from both sides, and the bound itself belongs to the designs that hold:
    // 12 V and 13.2 V (1.1 x 12) give nothing, 10.587 V and 13.5 V warn.
    const Case cases[] = {
        {"a design that holds", [](Checked&) {}, {}},
        {"exactly Uo", [](Checked& c) { c.f.outputVoltageMean = 12; }, {}},
        {"below Uo", [](Checked& c) { c.f.outputVoltageMean = 10.587; }, {below}},
        {"10 % above Uo", [](Checked& c) { c.f.outputVoltageMean = 13.2; }, {}},
        {"more than 10 % above Uo",
         [](Checked& c) { c.f.outputVoltageMean = 13.5; },
         {"Выходное напряжение Uoм=13.500 В выше заданного Uo=12.000 В более чем на 10 %."}},
        {"the primary over j", [](Checked& c) { c.f.primaryCurrentRms = 0.133; }, {primary}},
        {"the secondary at j", [](Checked& c) { c.f.secondaryCurrentRms = 1.25; }, {}},
        {"the secondary over j", [](Checked& c) { c.f.secondaryCurrentRms = 1.32; }, {secondary}},
        {"a gap of 2 mm", [](Checked& c) { c.s.tcoil = 12; }, {}},
        {"a gap under 2 mm", [](Checked& c) { c.s.tcoil = 12.5; }, {gap}},
        {"all at once, in that order",
         [](Checked& c) {
             // Four of the five warnings: an output cannot be below Uo and more than 10 % above it
             // at once.
             c.f.outputVoltageMean = 10.587;
             c.f.primaryCurrentRms = 0.133;
             c.f.secondaryCurrentRms = 1.32;
             c.s.tcoil = 12.5;
         },
         {below, primary, secondary, gap}},
        {"a decimal comma",
         [](Checked& c) { c.f.outputVoltageMean = 10.587; },
         {"Выходное напряжение Uoм=10,587 В ниже заданного Uo=12,000 В."},
         ','},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A fresh design for each case, so that no change carries over into the next.
        Checked c = holding();
        test.change(c);
        EXPECT_EQ(methodWarnings(c.s, c.f, test.separator), test.expected);
    }
}

// The same warnings in English: the same sentences with the same numbers, the figures' English names.
TEST(MethodWarnings, EachFailureInEnglish)
{
    // The bounds are left to the Russian test; these cases cover the wording, the order and the
    // separator, which alters the numbers but not the closing full stop.
    const Case cases[] = {
        {"a design that holds", [](Checked&) {}, {}},
        {"more than 10 % above Uo",
         [](Checked& c) { c.f.outputVoltageMean = 13.5; },
         {"The output voltage Uos=13.500 V is above the given Uo=12.000 V by more than 10 %."}},
        {"all at once, in that order",
         [](Checked& c) {
             c.f.outputVoltageMean = 10.587;
             c.f.primaryCurrentRms = 0.133;
             c.f.secondaryCurrentRms = 1.32;
             c.s.tcoil = 12.5;
         },
         {"The output voltage Uos=10.587 V is below the given Uo=12.000 V.",
          "The current density of the primary at I1s=0.133 A: 6.650 A/mm^2, above the allowed j=5.000 "
          "A/mm^2.",
          "The current density of the secondary at I2s=1.320 A: 5.280 A/mm^2, above the allowed j=5.000 "
          "A/mm^2.",
          "The coil does not fit in the core window: gap 1.500 mm, less than 2 mm."}},
        {"a decimal comma",
         [](Checked& c) { c.f.outputVoltageMean = 10.587; },
         {"The output voltage Uos=10,587 V is below the given Uo=12,000 V."},
         ','},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Checked c = holding();
        test.change(c);
        // The language follows the separator, so asking for English means passing the separator as
        // well.
        EXPECT_EQ(methodWarnings(c.s, c.f, test.separator, ReportLanguage::en), test.expected);
        // Russian, asked for, is the default's.
        EXPECT_EQ(methodWarnings(c.s, c.f, test.separator, ReportLanguage::ru),
                  methodWarnings(c.s, c.f, test.separator));
    }
}

} // namespace
