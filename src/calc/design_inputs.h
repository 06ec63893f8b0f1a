// The four design inputs: Uo (V), Io (A), Kz and Upr (V), in the main window's boxes Edit1..Edit4.
// Tested for emptiness, converted, then range-checked in that order; the first failure ends the
// command before the report is touched. The mains of the options is checked after them, in range
// (mains.h) or an input error.
//
// Each input is one row of designInputs: every host, psu-calc's flags, the sweep, the record of a run
// and the CSV read the inputs from it, so an input is added there and nowhere else.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc/calculation_host.h"
#include "calc/design_state.h"
#include "report/messages.h"
#include "report/report_lines.h"
#include "report/report_writer.h"

// The values that the range check lets through: lowest <= value <= highest, or value < highest where
// the upper limit is not included.
struct InputLimits {
    double lowest, highest;
    bool highestIncluded;
    bool accept(double value) const
    {
        return !(value < lowest || (highestIncluded ? value > highest : value >= highest));
    }
};

struct DesignInput {
    InputBox box;
    std::string_view name; // in the design record, the JSON record's inputs and the CSV header
    std::string_view unit; // "" for a pure number
    Quantity DesignState::*member;
    std::optional<double> ConvertedInputs::*converted;
    InputLimits limits;
    const char* rangeMessage; // for a value outside the limits
    std::string_view flag;    // of psu-calc: --uo TEXT, --sweep uo=FROM:TO:STEP
    const report_lines::ValueLine* reportLine;
};

// In box order, which is the order of the checks. Kz's upper limit is 0.11 and exclusive, although
// its box is labelled up to 0.1.
// clang-format off
inline constexpr DesignInput designInputs[] = {
    {InputBox::Uo, "Uo", "V", &DesignState::Uo, &ConvertedInputs::Uo, {4, 100, true}, messages::badUo, "uo", &report_lines::Uo},
    {InputBox::Io, "Io", "A", &DesignState::Io, &ConvertedInputs::Io, {0.1, 4, true}, messages::badIo, "io", &report_lines::Io},
    {InputBox::Kz, "Kz", "", &DesignState::Kz, &ConvertedInputs::Kz, {0.01, 0.11, false}, messages::badKz, "kz", &report_lines::Kz},
    {InputBox::Upr, "Upr", "V", &DesignState::Upr, &ConvertedInputs::Upr, {0.5, 1.5, true}, messages::badUpr, "upr", &report_lines::Upr},
};
// clang-format on

inline constexpr std::size_t inputCount = std::size(designInputs);

// The row of a box: its place in designInputs.
constexpr std::size_t inputIndex(InputBox box)
{
    std::size_t i = 0;
    while (i + 1 < inputCount && designInputs[i].box != box)
        ++i;
    return i;
}

constexpr const DesignInput& designInput(InputBox box)
{
    return designInputs[inputIndex(box)];
}

// One value per input box (its text, a flag's value), looked up by box; listed in the table's order.
template <class T> struct PerInput {
    std::array<T, inputCount> values{};

    T& operator[](InputBox box) { return values[inputIndex(box)]; }
    const T& operator[](InputBox box) const { return values[inputIndex(box)]; }
    auto begin() { return values.begin(); }
    auto end() { return values.end(); }
    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }
    bool operator==(const PerInput&) const = default;
};

// The texts of the input boxes.
using InputTexts = PerInput<std::string>;

const InputLimits& inputLimits(InputBox box);

void readInputs(CalculationHost& host, DesignState& s);

// The heading and the line of each input; then, for a mains other than 220 V at 50 Hz, its line.
void writeInputLines(ReportWriter& report, const DesignState& s);
