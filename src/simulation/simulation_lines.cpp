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
    const char* label;
    const char* name;
    double value;
    int precision, digits;
    const char* unit;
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
    return padded(line.label) + line.name + "=" + valueLine(value, line.value, separator);
}

constexpr const char* correctedTurnsLabel = "Число витков вторичной обмотки для заданного Uo";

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
    std::vector<Line> lines{
        {"Среднее значение выходного напряжения", "Uoм", f.outputVoltageMean, 5, 3, " В;"},
        {"Коэффициент пульсаций напряжения", "Kzм", f.rippleCoefficient, 5, 3, ""},
        {"Размах пульсаций выходного напряжения", "Uппм", f.rippleVoltagePeakToPeak, 5, 3, " В;"},
        {"Действующее значение тока вторичной обмотки", "I2м", f.secondaryCurrentRms, 5, 3, " А;"},
        {"Действующее значение тока первичной обмотки", "I1м", f.primaryCurrentRms, 5, 3, " А;"},
        {"Амплитудное значение тока диода", "Ivmaxм", f.diodeCurrentPeak, 5, 3, " А;"},
        {"Мощность, потребляемая от сети", "Pвхм", f.inputPower, 5, 3, " Вт;"},
        {"Мощность нагрузки", "Poм", f.outputPower, 5, 3, " Вт;"},
        {"КПД блока питания", "КПДм", f.efficiency(), 5, 1, " %."},
        {correctedTurnsLabel, "ws2к", correction.secondaryTurns, 5, 1, " витка;", wholeNumber},
        {"Среднее выходное напряжение при ws2к", "Uoк", correction.supply.figures.outputVoltageMean, 5, 3,
         " В;"},
    };
    if (!correction.found())
        lines.resize(lines.size() - 2);
    std::vector<std::string> text{"Моделирование схемы блока питания:"};
    for (const Line& line : lines)
        text.push_back(lineText(line, separator));
    if (!correction.found())
        text.push_back(padded(correctedTurnsLabel) +
                       "ws2к не найдено: " + correctionMissText(correction, separator) + ".");
    return text;
}
