// The report's number format and value lines against the way they were first written: the number
// decomposed through the standard library's text and built digit by digit in strings, the label and
// suffix looked up for every line. The quicker code must give every byte of the same text.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/format_fixed.h"
#include "report/report_language.h"
#include "report/report_lines.h"
#include "report/report_writer.h"

namespace {

namespace reference {

// One digit before the point and 17 after it, which is why to_chars is asked for one less. The
// rounding below works on these digits and not on the exact binary value.
constexpr int significantDigits = 18;

// Stands for 0.d1d2d3... times ten to the power E, so a positive E is the number of digits before
// the decimal point: 123.456 has digits starting 123456 and E = 3.
struct Decimal {
    std::string digits;
    int E = 0;
};

// Takes a magnitude without a sign, since a minus would end up among the digits. 123.456 is
// written with the exponent e+02; the digits are collected without the point, and E becomes 2 + 1
// = 3.
Decimal decompose(double magnitude)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, significantDigits - 1);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const auto exponentAt = text.find('e');
    Decimal decimal;
    for (char ch : text.substr(0, exponentAt))
        if (ch != '.')
            decimal.digits += ch;
    // Stays 0 when from_chars finds no number, as for the texts of infinity and NaN, and E is then
    // 1.
    int exponent = 0;
    // Without an 'e' in the text, npos + 1 wraps to 0 and the whole text is taken, where a larger
    // start would throw.
    std::string_view exponentText = text.substr(exponentAt + 1);
    // from_chars reads a minus sign but does not accept a plus.
    if (exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    decimal.E = exponent + 1;
    return decimal;
}

// Carries no sign, so a negative value that rounds to zero prints as plain zero: -0.04 with one
// decimal gives 0.0.
std::string zeroText(int digits, char decimalSeparator)
{
    std::string text = "0";
    if (digits > 0) {
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(digits), '0');
    }
    return text;
}

// Cuts the decimal digits to the K that the format can show, rounds on the first digit cut off,
// and writes the result in fixed or exponent form. For 1234.5678 with precision 5 and 3 decimals,
// E = 4 and K = min(7, 5) = 5; 12345 is followed by 6, becomes 12346 and prints as 1234.600.
std::string formatFixed(double value, int precision, int digits, char decimalSeparator)
{
    // Negative zero compares equal to 0 as well and so loses its sign here.
    if (value == 0)
        return zeroText(digits, decimalSeparator);
    Decimal decimal = decompose(std::fabs(value));
    int E = decimal.E;
    const int K = std::min(E + digits, precision);
    // The value is too small for even its first digit to round up into the last decimal. K = 0
    // must go on, because there the first digit decides: 0.06 with one decimal has E = -1 and
    // becomes 0.1, while 0.04 ends as zero below.
    if (K < 0)
        return zeroText(digits, decimalSeparator);
    std::string kept = decimal.digits.substr(0, static_cast<std::size_t>(K));
    // One digit settles the rounding, with a 5 going away from zero. 0.285 has the digits
    // 284999..., so with two decimals the 4 is looked at and the result is 0.28.
    if (K < significantDigits && decimal.digits[static_cast<std::size_t>(K)] >= '5') {
        int i = K - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {
            // Every kept digit was a nine, or none was kept, so the carry makes a new leading
            // digit. 9.9996 with three decimals keeps 9999, which becomes 1 with E raised from 1
            // to 2, and prints as 10.000.
            kept.assign(1, '1');
            ++E;
        }
    }
    // Zeros at the end would otherwise show in the exponent form, where 99999.96 has to give 1E5.
    // The fixed form fills them in again through keptDigit.
    while (!kept.empty() && kept.back() == '0')
        kept.pop_back();
    if (kept.empty())
        return zeroText(digits, decimalSeparator);
    std::string text = value < 0 ? "-" : "";
    // Uses E after the carry: 99999.96 starts with E = 5, which fits precision 5, and only the
    // rounding to 100000 moves it to the exponent form.
    if (E > precision) {
        text += kept.front();
        if (kept.size() > 1) {
            text += decimalSeparator;
            text.append(kept, 1);
        }
        text += 'E';
        text += std::to_string(E - 1);
        return text;
    }
    // Positions outside the kept digits read as zero, both before the first digit and after the
    // last. 0.000706 with five decimals keeps 71 at E = -3, so positions -3 to 1 give 00071.
    const auto keptDigit = [&](int position) {
        return position >= 0 && position < static_cast<int>(kept.size())
                   ? kept[static_cast<std::size_t>(position)]
                   : '0';
    };
    if (E <= 0) {
        text += '0';
    } else {
        for (int i = 0; i < E; ++i)
            text += keptDigit(i);
    }
    if (digits > 0) {
        text += decimalSeparator;
        for (int k = 1; k <= digits; ++k)
            text += keptDigit(E + k - 1);
    }
    return text;
}

std::string valueLine(const report_lines::ValueLine& line, double value, char decimalSeparator,
                      ReportLanguage language)
{
    // A whole-number line is rounded half to even before formatting, so 1234.5 shows as 1234.0
    // although the format itself would take the half upward.
    const double shown =
        line.rounding == report_lines::Rounding::wholeNumber ? roundHalfToEven(value) : value;
    return labelInLanguage(line.label, language) +
           formatFixed(shown, line.precision, line.digits, decimalSeparator) +
           inLanguage(line.suffix, language);
}

} // namespace reference

// Values of every kind the format meets: report magnitudes, the ends of the quick decomposition
// (1E-4, 1E18) and beyond, decimal halves and their neighbouring doubles, powers of ten and of two,
// whole numbers, and doubles of any bit pattern.
std::vector<double> variedValues()
{
    std::vector<double> values;
    // The fixed seed repeats the same values from run to run, so a mismatch can be reproduced with
    // the same standard library.
    std::mt19937_64 random(20261221);
    // Adds the doubles next to v on both sides, where an error in the last bit would turn a
    // rounding the other way.
    const auto withNeighbours = [&](double v) {
        values.push_back(v);
        values.push_back(std::nextafter(v, 0.0));
        values.push_back(std::nextafter(v, INFINITY));
    };
    for (int exponent = -30; exponent <= 30; ++exponent) {
        withNeighbours(std::pow(10.0, exponent));
        withNeighbours(std::ldexp(1.0, exponent * 3));
    }
    for (double edge : {1e-4, 1e18, 9.9999999999999995e17, 99999.95, 0.99999999999999989})
        withNeighbours(edge);
    // A half at decimal place n: (k + 0.5) / 10^n.
    std::uniform_int_distribution<int> place(0, 8);
    std::uniform_int_distribution<std::int64_t> whole(0, 999'999);
    // With 28 and place 2 this gives 0.285, a half in decimal that the double can only come close
    // to.
    for (int i = 0; i < 20'000; ++i)
        withNeighbours((static_cast<double>(whole(random)) + 0.5) / std::pow(10.0, place(random)));
    std::uniform_real_distribution<double> decade(-8.0, 20.0);
    // Drawing the exponent evenly spreads the values over all decades; drawing the value itself
    // would put nearly all of them in the largest.
    for (int i = 0; i < 100'000; ++i)
        values.push_back(std::pow(10.0, decade(random)));
    for (int i = 0; i < 100'000; ++i) {
        // Random bits reach subnormals, huge values and negative ones. NaN and infinity are left
        // out here because they have a test of their own.
        const double v = std::bit_cast<double>(random());
        if (std::isfinite(v))
            values.push_back(v);
    }
    for (int i = 0; i <= 100'000; i += 7)
        values.push_back(i);
    // The count is taken before the loop, since the loop appends to the same vector and would
    // otherwise negate its own additions.
    const std::size_t positives = values.size();
    for (std::size_t i = 0; i < positives; i += 3)
        values.push_back(-values[i]);
    return values;
}

TEST(ReportTextReference, TheNumberFormatGivesTheReferenceTextInEveryFormat)
{
    const std::vector<double> values = variedValues();
    struct Format {
        int precision, digits;
    };
    // The report's formats, then the ends that the header allows.
    const Format formats[] = {{5, 3},   {5, 1}, {5, 5},  {8, 6},  {7, 3},
                              {18, 18}, {2, 0}, {18, 0}, {2, 18}, {12, 9}};
    std::size_t compared = 0;
    for (const Format& format : formats)
        for (char separator : {'.', ','})
            for (double value : values) {
                const std::string expected =
                    reference::formatFixed(value, format.precision, format.digits, separator);
                // Stops at the first mismatch instead of reporting one for each of the millions of
                // comparisons. The bits are printed because a shortened decimal could name a
                // neighbouring double.
                ASSERT_EQ(formatFixed(value, format.precision, format.digits, separator), expected)
                    << "value " << std::bit_cast<std::uint64_t>(value) << " (bits) in format "
                    << format.precision << "," << format.digits;
                ++compared;
            }
    // Guards against a list of values that has shrunk unnoticed: ten formats with two separators
    // need more than 250,000 values to pass.
    EXPECT_GT(compared, 5'000'000u);
}

// A value that is not finite should not reach the format, but a figure of a failed simulation can:
// its text stays as it was wherever the first code gave a defined one (up to 3 kept digits).
TEST(ReportTextReference, AValueThatIsNotFiniteKeepsItsText)
{
    // Infinity and NaN are written as three letters without an exponent, so the reference has E =
    // 1 and K is at most digits + 1. With up to 2 decimals the digit at K is at worst the string's
    // terminator; 3 decimals with precision 5 would index beyond it.
    for (double value : {NAN, -NAN, INFINITY, -INFINITY})
        for (int precision : {2, 5, 18})
            for (int digits : {0, 1, 2})
                for (char separator : {'.', ','})
                    EXPECT_EQ(formatFixed(value, precision, digits, separator),
                              reference::formatFixed(value, precision, digits, separator))
                        << value << " in format " << precision << "," << digits;
}

TEST(ReportTextReference, EveryValueLineIsTheReferenceLineInBothLanguages)
{
    namespace l = report_lines;
    const l::ValueLine lines[] = {
        l::Uo,      l::Io,   l::Kz,   l::Upr,   l::mainsVoltage, l::mainsFrequency, l::Lp,       l::U2,
        l::I2,      l::Kt,   l::I1,   l::Po,    l::Ptip,         l::Iovp,           l::Ivp,      l::Ivmaxp,
        l::Uobmaxp, l::fog,  l::C,    l::Um,    l::Kf,           l::SstSok11,       l::SstSok12, l::Iot,
        l::ws,      l::ws2,  l::Spr1, l::Spr2,  l::Spr11,        l::Spr22,          l::wc1,      l::wc2,
        l::N1,      l::N2,   l::diz1, l::diz2,  l::Psym,         l::Soxl,           l::tr,       l::sopr1,
        l::sopr2,   l::DDU1, l::DDU2, l::KPDtr, l::Oshtr};
    // Includes a half for the whole-number lines, values that need the exponent form, a carry into
    // a sixth digit and one value too small to show.
    const double values[] = {0,   12,     1,        0.05,     0.7,   220,      50,  2.5,
                             3.5, 1234.5, 0.000706, 123456.7, -3.25, 99999.96, 1e-7};
    for (ReportLanguage language : {ReportLanguage::ru, ReportLanguage::en})
        for (char separator : {'.', ','})
            for (const l::ValueLine& line : lines)
                for (double value : values)
                    EXPECT_EQ(valueLine(line, value, separator, language),
                              reference::valueLine(line, value, separator, language))
                        << line.label << " " << value;
}

// The writer's lines as a sink receives them: one value, two values joined, a text, a plain text. A
// sink that keeps only copies gets them through the copying appendLine; one that takes them over gets
// every line handed over.
class CopiedLines : public LineSink {
public:
    void appendLine(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

class TakenLines : public CopiedLines {
public:
    using CopiedLines::appendLine;
    // Declaring this overload alone would hide the copying one in this class, so the using
    // declaration above brings that back.
    void appendLine(std::string&& line) override
    {
        lines.push_back(std::move(line));
        ++taken;
    }
    // Counts only the lines that arrive as rvalues; a line that was copied leaves it behind the
    // size of lines.
    std::size_t taken = 0;
};

// Fills the sink as a side effect and returns the lines it should then hold, in the same order.
// The two lists must be changed together.
std::vector<std::string> writtenLines(LineSink& sink, char separator, ReportLanguage language)
{
    namespace l = report_lines;
    ReportWriter writer(sink, separator, language);
    writer.plain(l::title);
    // The title has a translation, while the next text is in no table and must come through
    // unchanged in both languages.
    writer.plain("a text the tables do not hold");
    // A half on a whole-number line: 4700.5 is shown as 4700.0.
    writer.value(l::C, 4700.5);
    writer.values(l::mainsVoltage, 127, l::mainsFrequency, 60);
    writer.text(l::Marka, "ШЛ16х25");
    return {
        inLanguage(l::title, language),
        "a text the tables do not hold",
        reference::valueLine(l::C, 4700.5, separator, language),
        reference::valueLine(l::mainsVoltage, 127, separator, language) +
            reference::valueLine(l::mainsFrequency, 60, separator, language),
        labelInLanguage(l::Marka, language) + "ШЛ16х25",
    };
}

TEST(ReportTextReference, TheWriterSendsTheReferenceLines)
{
    for (ReportLanguage language : {ReportLanguage::ru, ReportLanguage::en})
        for (char separator : {'.', ','}) {
            CopiedLines copied;
            const std::vector<std::string> expected = writtenLines(copied, separator, language);
            EXPECT_EQ(copied.lines, expected);
            TakenLines taken;
            // The returned lines are not needed again, as the same separator and language give the
            // same ones.
            writtenLines(taken, separator, language);
            EXPECT_EQ(taken.lines, expected);
            // Equal counts mean that no line came through the copying overload.
            EXPECT_EQ(taken.taken, expected.size());
        }
}

} // namespace
