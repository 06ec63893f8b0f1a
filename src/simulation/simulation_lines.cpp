/*
 * Turns a finished check into lines of text: the simulated figures of the method's design, then
 * what the corrected design changed, its values and its own simulated figures. physicalCheckLines
 * sets the order, while figureLines and fieldLines walk the field tables and lay their lines out
 * through ownLine. Labels, units and sentences are written in Russian and pass through sectionText
 * or sentenceText, so a text changed here has to be changed in the translation pairs as well.
 */
#include "simulation/simulation_lines.h"

#include <cmath>

#include "report/format_fixed.h"
#include "report/report_lines.h"
#include "report/report_writer.h"
#include "simulation/check_fields.h"
#include "simulation/heat_model.h"
#include "simulation/section_language.h"

namespace {

// A line in the simulated figures' style: the unit, then ";" or, at the section's end, ".".
std::string ownLine(std::string_view label, std::string_view name, double value, int digits,
                    std::string_view unit, bool last, bool whole, char separator, ReportLanguage language)
{
    // The closing mark belongs to the unit: a figure without a unit gets neither ";" nor ".".
    std::string unitText;
    if (!unit.empty()) {
        unitText += ' ';
        unitText += sectionText(unit, language);
        unitText += last ? '.' : ';';
    }
    using enum report_lines::Rounding;
    // The label in the ValueLine stays empty because the label and the name are put in front
    // below. Padding comes after translation, as the Russian and English labels differ in length.
    const report_lines::ValueLine line{"", 5, digits, unitText, whole ? wholeNumber : asComputed};
    std::string text = padded(sectionText(label, language));
    text += sectionText(name, language);
    text += '=';
    text += valueLine(line, value, separator);
    return text;
}

void figureLines(std::vector<std::string>& text, const SimulatedFigures& f, char separator,
                 ReportLanguage language)
{
    // The last field is recognised by its address, so the loop has to take the fields by
    // reference; a copy would never match and the section would end in ";".
    const std::span<const FigureField> fields = figureFields();
    for (const FigureField& field : fields)
        text.push_back(ownLine(field.label, field.name, figureValue(field, f), field.digits, field.unit,
                               &field == &fields.back(), false, separator, language));
}

// With `besideReport`, a quantity the report has its own figure for shows it after the unit:
// "R1м=378.660 Ом (sopr1=32.569 Ом);".
void fieldLines(std::vector<std::string>& text, std::span<const CheckField> fields,
                const CheckedDesign& design, char separator, ReportLanguage language,
                bool besideReport = false)
{
    for (const CheckField& field : fields) {
        const double value = field.value(design);
        // Such a field keeps the report's own line, even when besideReport is set.
        if (field.reportLine) {
            text.push_back(valueLine(*field.reportLine, value, separator, language));
            continue;
        }
        std::string line = ownLine(field.label, field.name, value, field.digits, field.unit, false,
                                   field.wholeNumber, separator, language);
        if (besideReport && field.reported) {
            // Relies on the line ending in ";". A field with a reported figure therefore needs a
            // unit: without one ownLine adds no mark and this would cut off the last digit.
            line.pop_back(); // the ";"
            line += " (";
            line += field.reportedName;
            line += '=';
            line += formatFixed(design.design.*field.reported, 5, field.digits, separator);
            line += ' ';
            line += sectionText(field.unit, language);
            line += ");";
        }
        text.push_back(std::move(line));
    }
}

} // namespace

std::string padded(std::string label)
{
    std::size_t characters = 0;
    // UTF-8 continuation bytes (10xxxxxx) are not counted, so "Ом", four bytes long, counts as two
    // characters and gets 54 spaces.
    for (const unsigned char byte : label)
        characters += (byte & 0xC0) != 0x80 ? 1 : 0;
    // The comparison comes before the subtraction because the sizes are unsigned: a label longer
    // than labelWidth would otherwise ask for an enormous number of spaces.
    label.append(labelWidth > characters ? labelWidth - characters : 1, ' ');
    return label;
}

std::string correctedChanges(const DesignState& method, const DesignState& corrected, ReportLanguage language)
{
    struct Change {
        bool changed;
        const char* name;
    };
    // The order of this table is the order in the text. Turns are compared as whole numbers, so
    // 812.2 against 812.4 is no change, while the other values are compared exactly.
    const Change changes[] = {
        {method.Marka != corrected.Marka, "магнитопровод"},
        {std::round(method.ws) != std::round(corrected.ws), "число витков первичной обмотки"},
        {std::round(method.ws2) != std::round(corrected.ws2), "число витков вторичной обмотки"},
        {method.dm1 != corrected.dm1, "провод первичной обмотки"},
        {method.dm2 != corrected.dm2, "провод вторичной обмотки"},
        {method.C != corrected.C, "емкость конденсатора"},
    };
    std::string text;
    for (const Change& change : changes) {
        if (!change.changed)
            continue;
        if (!text.empty())
            text += ", ";
        text += sectionText(change.name, language);
    }
    return text;
}

std::string beyondMethodCurveText(const CorrectedDesign& c, char separator, ReportLanguage language)
{
    if (!c.beyondMethodCurve)
        return {};
    // The sentence is composed whole in Russian and translated afterwards, phrase by phrase, so
    // its numbers already carry the chosen separator.
    return sentenceText("Плотность потерь " + formatFixed(c.design.qoxl, 5, 1, separator) +
                            " Вт/м^2 выше области кривой перегрева расчета (до " +
                            formatFixed(methodCurvePeakLossDensity, 5, 1, separator) +
                            " Вт/м^2): перегрев по теплоотдаче поверхности.",
                        language);
}

std::vector<std::string> physicalCheckLines(const DesignState& method, const PhysicalCheck& check,
                                            char separator, ReportLanguage language)
{
    const auto in = [language](std::string_view russian) { return sectionText(russian, language); };
    std::vector<std::string> text{in("Моделирование схемы блока питания (при токе нагрузки Io):")};
    figureLines(text, check.method.supply.figures, separator, language);
    // Only the method's design is shown beside the report's figures; the corrected design below is
    // listed without them.
    fieldLines(text, physicalFields(), {method, check.method}, separator, language, true);
    text.emplace_back();
    text.emplace_back(in("Исправленный расчет:"));
    const CorrectedDesign& c = check.corrected;
    // An incomplete correction ends the section with its reason, before its design or its run is
    // read.
    if (!c.complete) {
        text.push_back(in("Исправленный расчет невозможен: ") + sentenceText(c.reason, language) + ".");
        return text;
    }
    const std::string changes = correctedChanges(method, c.design, language);
    text.push_back(in("Изменено: ") + (changes.empty() ? in("ничего") : changes) + ".");
    text.push_back(labelInLanguage(report_lines::Marka, language) + c.design.Marka);
    const CheckedDesign corrected{c.design, c.run};
    fieldLines(text, correctedFields(), corrected, separator, language);
    fieldLines(text, physicalFields(), corrected, separator, language);
    // The text is empty within the curve, so adding it without this test would leave a blank line.
    if (c.beyondMethodCurve)
        text.push_back(beyondMethodCurveText(c, separator, language));
    text.emplace_back(in("Моделирование исправленной схемы:"));
    figureLines(text, c.run.supply.figures, separator, language);
    return text;
}
