#include "simulation/simulation_lines.h"

#include "report/format_fixed.h"
#include "report/report_lines.h"
#include "report/report_writer.h"

namespace {

// Labels are padded to this many characters, so that the names stand in one column.
constexpr std::size_t labelWidth = 56;

std::size_t characters(const std::string& utf8)
{
    std::size_t count = 0;
    for (const unsigned char byte : utf8)
        count += (byte & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

struct Line {
    std::string_view label;
    std::string_view name;
    double value;
    int precision, digits;
    std::string unit;
    report_lines::Rounding rounding = report_lines::Rounding::asComputed;
};

std::string padded(std::string label)
{
    label.append(labelWidth > characters(label) ? labelWidth - characters(label) : 1, ' ');
    return label;
}

std::string lineText(const Line& line, char separator)
{
    const report_lines::ValueLine value{"", line.precision, line.digits, line.unit, line.rounding};
    return padded(std::string(line.label)) + std::string(line.name) + "=" +
           valueLine(value, line.value, separator);
}

// " витка;": built by appending, which g++ 12 at -O3 does not take for overlapping copies.
std::string unitText(std::string_view unit)
{
    std::string text(1, ' ');
    text += unit;
    text += ';';
    return text;
}

} // namespace

std::string correctionMissText(const TurnsCorrection& c, char separator)
{
    const std::string volts = formatFixed(c.supply.figures.outputVoltageMean, 5, 3, separator) + " В";
    const std::string turns = formatFixed(roundHalfToEven(c.secondaryTurns), 5, 0, separator);
    switch (c.miss) {
    case CorrectionMiss::aboveAtOneTurn:
        return "выходное напряжение больше Uo уже при 1 витке (" + volts + ")";
    case CorrectionMiss::belowAtMostTurns:
        return "выходное напряжение меньше Uo и при " + turns + " витках (" + volts + ")";
    case CorrectionMiss::unsettled:
        return "подбор не сошелся за " + std::to_string(c.simulations) + " расчетов схемы, ближе всего " +
               turns + " витков (" + volts + ")";
    case CorrectionMiss::none:
        break;
    }
    return {};
}

std::vector<std::string> simulationLines(const SimulatedFigures& f, const TurnsCorrection& correction,
                                         char separator)
{
    using enum report_lines::Rounding;
    const std::span<const FigureField> fields = figureFields();
    std::vector<Line> lines;
    for (const FigureField& field : fields) {
        // The figures' last line ends the sentence; a pure number has neither unit nor mark.
        std::string unit;
        if (!field.unit.empty()) {
            unit += ' ';
            unit += field.unit;
            unit += &field == &fields.back() ? '.' : ';';
        }
        lines.push_back({field.label, field.name, figureValue(field, f), 5, field.digits, std::move(unit)});
    }
    const std::span<const CorrectionField> corrected = correctionFields();
    if (correction.found())
        for (const CorrectionField& field : corrected)
            lines.push_back({field.label, field.name, field.value(correction), 5, field.digits,
                             unitText(field.unit), field.wholeNumber ? wholeNumber : asComputed});
    std::vector<std::string> text{"Моделирование схемы блока питания:"};
    for (const Line& line : lines)
        text.push_back(lineText(line, separator));
    if (!correction.found())
        text.push_back(padded(std::string(corrected.front().label)) + std::string(corrected.front().name) +
                       " не найдено: " + correctionMissText(correction, separator) + ".");
    return text;
}
