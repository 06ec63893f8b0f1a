/*
 * Checks the lines of the printed report as valueLine joins them from a label, a formatted number
 * and a suffix, and the exact letters and spaces of the label table. Expected lines take their
 * label from the table, so a label's own text is checked only in the last test.
 */
#include "report/report_lines.h"
#include "report/report_writer.h"

#include <gtest/gtest.h>

namespace {

using namespace report_lines;

TEST(ValueLine, JoinsLabelNumberAndSuffix)
{
    EXPECT_EQ(valueLine(Uo, 12, '.'), std::string(Uo.label) + "12.000 В;");
    EXPECT_EQ(valueLine(Uo, 12, ','), std::string(Uo.label) + "12,000 В;");
    EXPECT_EQ(valueLine(Kz, 0.05, '.'), std::string(Kz.label) + "0.050");
    EXPECT_EQ(valueLine(KPDtr, 82.457381, '.'), std::string(KPDtr.label) + "82.5 %.");
}

TEST(ValueLine, WholeNumberLinesRoundHalfToEvenAndShowOneDecimal)
{
    EXPECT_EQ(valueLine(C, 4700.4, '.'), std::string(C.label) + "4700.0 мкФ;");
    EXPECT_EQ(valueLine(ws, 1234.5, '.'), std::string(ws.label) + "1234.0 витка;");
    EXPECT_EQ(valueLine(ws, 1235.5, '.'), std::string(ws.label) + "1236.0 витка;");
    EXPECT_EQ(valueLine(ws, 123456, '.'), std::string(ws.label) + "1.2346E5 витка;");
    // The value is rounded to 16 before it is formatted; the one-decimal format alone would give
    // 16.1.
    EXPECT_EQ(valueLine(N1, 16.05, '.'), std::string(N1.label) + "16.0");
}

// The letters that look Cyrillic but are Latin, and the label endings by line group.
TEST(ReportLines, LatinLettersAndLabelEndingsAreAsThePrintedReportHasThem)
{
    // One byte is enough to tell the letters apart, since a Latin C is one byte in UTF-8 and a
    // Cyrillic letter two.
    EXPECT_EQ(Psym.label.substr(0, 1), "C");
    EXPECT_EQ(sopr1.label.substr(0, 1), "C");
    EXPECT_EQ(sopr2.label.substr(0, 1), "C");
    EXPECT_EQ(tr.suffix, " C^0;");
    EXPECT_EQ(Um.suffix, " B;");
    EXPECT_EQ(Uo.suffix, " \u0412;"); // Cyrillic Ve elsewhere
    EXPECT_TRUE(N2.label.ends_with("N2="));
    EXPECT_TRUE(diz1.label.ends_with("diz1= "));
    EXPECT_TRUE(KPDtr.label.ends_with("KPDtr= "));
    EXPECT_TRUE(Oshtr.label.ends_with("трансформатора         "));
    EXPECT_TRUE(Marka.ends_with(std::string(52, ' ')));
    EXPECT_TRUE(title.starts_with(std::string(16, ' ') + "П"));
}

} // namespace
