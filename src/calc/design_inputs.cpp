#include "calc/design_inputs.h"

#include <array>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "report/messages.h"

namespace {

constexpr std::array inputBoxes{InputBox::Uo, InputBox::Io, InputBox::Kz, InputBox::Upr};

struct RangeCheck {
    InputBox box;
    InputLimits limits;
    const char* text;
};

// Kz's upper limit is 0.11 and exclusive, although its box is labelled up to 0.1.
constexpr std::array rangeChecks{
    RangeCheck{InputBox::Uo, {4, 100, true}, messages::badUo},
    RangeCheck{InputBox::Io, {0.1, 4, true}, messages::badIo},
    RangeCheck{InputBox::Kz, {0.01, 0.11, false}, messages::badKz},
    RangeCheck{InputBox::Upr, {0.5, 1.5, true}, messages::badUpr},
};

} // namespace

const InputLimits& inputLimits(InputBox box)
{
    return rangeChecks[static_cast<std::size_t>(box)].limits;
}

void readInputs(CalculationHost& host, DesignState& s)
{
    for (InputBox box : inputBoxes)
        if (host.inputText(box).empty())
            abortCalculation(host, messages::inputsMissing, MessageKind::inputError);

    const char separator = host.decimalSeparator();
    std::optional<double>* const converted[] = {&s.converted.Uo, &s.converted.Io, &s.converted.Kz,
                                                &s.converted.Upr};
    std::array<double, 4> values{};
    for (std::size_t i = 0; i < inputBoxes.size(); ++i) {
        values[i] = textToNumber(host.inputText(inputBoxes[i]), separator);
        *converted[i] = values[i];
    }

    for (std::size_t i = 0; i < rangeChecks.size(); ++i) {
        if (!rangeChecks[i].limits.accept(values[i])) {
            host.clearInput(rangeChecks[i].box);
            abortCalculation(host, rangeChecks[i].text, MessageKind::inputError);
        }
    }
    s.Uo = values[0];
    s.Io = values[1];
    s.Kz = values[2];
    s.Upr = values[3];
}

void writeInputLines(ReportWriter& report, const DesignState& s)
{
    report.plain(report_lines::inputsHeading);
    report.value(report_lines::Uo, s.Uo);
    report.value(report_lines::Io, s.Io);
    report.value(report_lines::Kz, s.Kz);
    report.value(report_lines::Upr, s.Upr);
}
