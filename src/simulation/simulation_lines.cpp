#include "simulation/simulation_lines.h"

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

std::string lineText(const Line& line, char separator)
{
    std::string label = line.label;
    label.append(labelWidth > characters(label) ? labelWidth - characters(label) : 1, ' ');
    const report_lines::ValueLine value{"", line.precision, line.digits, line.unit, line.rounding};
    return label + line.name + "=" + valueLine(value, line.value, separator);
}

} // namespace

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
        {"Число витков вторичной обмотки для заданного Uo", "ws2к", correction.secondaryTurns, 5, 1,
         " витка;", wholeNumber},
        {"Среднее выходное напряжение при ws2к", "Uoк", correction.supply.figures.outputVoltageMean, 5, 3,
         " В;"},
    };
    std::vector<std::string> text{"Моделирование схемы блока питания:"};
    for (const Line& line : lines)
        text.push_back(lineText(line, separator));
    return text;
}
