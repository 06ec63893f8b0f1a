// The sections of the check in English: the parts list and the notes that the check composes with
// their numbers, beside the Russian of the same figures.
#include "simulation/section_language.h"

#include <gtest/gtest.h>

#include "simulation/rating_fields.h"
#include "simulation/simulation_lines.h"
#include "simulation/supply_corners.h"
#include "support/language_lines.h"

namespace {

TEST(SectionLanguage, EveryEnglishTextIsAscii)
{
    // Both tables are held in the braced list for the whole loop, so the references to their pairs
    // stay valid.
    for (const auto table : {sectionTexts(), sentencePhrases()})
        for (const TextPair& pair : table) {
            EXPECT_TRUE(isAscii(pair.en)) << pair.en;
            // The Russian half is printed because an empty English text could not show which entry
            // it belongs to.
            EXPECT_FALSE(pair.en.empty()) << pair.ru;
        }
}

// Parts that no standard value covers: the parts list's sentences as partRatings composes them.
PartRatings ratingsBeyondEveryStandard()
{
    // Only the figures that must exceed the standard values are set; the other corners keep their
    // defaults, as nothing is simulated here.
    CorrectedDesign corrected;
    corrected.design.Io = 1;
    SupplyCorners corners;
    corners.nominal.figures.secondaryCurrentRms = 2;
    corners.nominal.figures.primaryCurrentRms = 400;
    corners.switchOn.figures.diodeCurrentPeak = 450;
    corners.noLoadHighest = 5000;
    PartRatings r = partRatings(corrected, corners);
    // Overwritten after partRatings, since ratingLines takes the temperature from the ratings. The
    // caution expected below is 12.5 over, which puts the limit at 105.
    r.windingTemperatureAtHighestAmbient = 117.5; // above the enamel's class: the warning too
    return r;
}

TEST(SectionLanguage, ThePartsListInEnglishHasTheRussianNumbersLineByLine)
{
    const PartRatings r = ratingsBeyondEveryStandard();
    for (const char separator : {'.', ','}) {
        const std::vector<std::string> ru = ratingLines(r, separator);
        const std::vector<std::string> en = ratingLines(r, separator, ReportLanguage::en);
        // Fatal on purpose: the loop indexes en by the size of ru and would read past the end of a
        // shorter list.
        ASSERT_EQ(en.size(), ru.size());
        for (std::size_t i = 0; i < ru.size(); ++i) {
            EXPECT_TRUE(isAscii(en[i])) << en[i];
            // The wording differs between the languages, so only the numbers are compared; one
            // lost or altered in translation fails here.
            EXPECT_EQ(numbersOf(en[i]), numbersOf(ru[i])) << en[i];
        }
        EXPECT_EQ(ru, ratingLines(r, separator, ReportLanguage::ru));
    }
    const std::vector<std::string> en = ratingLines(r, '.', ReportLanguage::en);
    // Finds the first line that contains the name followed by "=". Without one it returns an empty
    // string, which fails the ends_with checks instead of stopping the test.
    const auto line = [&](std::string_view name) {
        for (const std::string& l : en)
            if (l.find(std::string(name) + "=") != std::string::npos)
                return l;
        return std::string();
    };
    // Only the end of the line is fixed, so the text before the name may change. The 450 A is the
    // diode peak at switch-on, not the 450 V limit in the next check.
    EXPECT_TRUE(line("Idsr").ends_with("Idsr=none: no rectifier diodes of a mean current of at least 0.750 A "
                                       "and a surge current of at least 450.000 A;"))
        << line("Idsr");
    EXPECT_TRUE(line("Ucr").ends_with(
        "Ucr=none: highest voltage 5000.000 V is above the largest standard value 450.000 V;"))
        << line("Ucr");
    // The fuse current is twice the primary's RMS current: 2 x 400 = 800.
    EXPECT_TRUE(line("Ifus").ends_with(
        "Ifus=none: fuse current 800.000 A is above the largest standard value 6.300 A;"))
        << line("Ifus");
    EXPECT_EQ(en.back(), "Caution: at 40 C^0 the windings run hotter than the PEL wire allows by 12.5 C^0.");
}

TEST(SectionLanguage, ASentenceKeepsItsNumbersAndTheCoresDesignation)
{
    // The longer phrase first: " Вт/м^2" is not " V" followed by the rest.
    EXPECT_EQ(sentenceText("Плотность потерь 3096,7 Вт/м^2 выше области кривой перегрева расчета (до 1762,5 "
                           "Вт/м^2): перегрев по теплоотдаче поверхности.",
                           ReportLanguage::en),
              "The loss density 3096,7 W/m^2 is above the range of the method's overheating curve (up to "
              "1762,5 W/m^2): overheating from the surface's heat transfer.");
    // The designation has Cyrillic letters and must come through untouched, so a composed
    // sentence, unlike the table entries, need not be ASCII.
    EXPECT_EQ(sentenceText("обмотки не помещаются в окне на магнитопроводе ШЛ32x64, а большего в ряду нет",
                           ReportLanguage::en),
              "the windings do not fit in the window on the core ШЛ32x64, and the series has no larger one");
    // These words open the sentence above, where they were translated; asked for in Russian they
    // must come back unchanged.
    const std::string russian = "обмотки не помещаются в окне";
    EXPECT_EQ(sentenceText(russian, ReportLanguage::ru), russian);
}

TEST(SectionLanguage, AnUncorrectedDesignSaysWhyInEnglish)
{
    DesignState design;
    PhysicalCheck check;
    check.corrected.complete = false;
    // The reason is stored in Russian without a capital or full stop, because physicalCheckLines
    // sets it after a colon and closes the sentence itself.
    check.corrected.reason = "исправление не сошлось за 40 шагов";
    const std::vector<std::string> en = physicalCheckLines(design, check, '.', ReportLanguage::en);
    EXPECT_EQ(en.back(), "No corrected design: the correction did not converge in 40 steps.");
    // Covers the lines before the last too, where a phrase left in Russian would show as
    // non-ASCII.
    for (const std::string& line : en)
        EXPECT_TRUE(isAscii(line)) << line;
    EXPECT_EQ(physicalCheckLines(design, check, '.').back(),
              "Исправленный расчет невозможен: исправление не сошлось за 40 шагов.");
}

} // namespace
