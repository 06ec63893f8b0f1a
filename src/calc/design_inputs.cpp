/*
 * Brings the texts of the input boxes into the design record and prints the numbers as report
 * lines, with both directions driven by the rows of designInputs. Reading goes in whole rounds
 * over the table, each finished for all boxes before the next begins, and a failed check leaves by
 * exception. The record's inputs are written last, after the mains has passed too.
 */
#include "calc/design_inputs.h"

#include "calc/errors.h"
#include "calc/number_text.h"

// Evaluated at compile time: moving Upr from the last row stops the build.
static_assert(inputIndex(InputBox::Upr) == inputCount - 1 && designInput(InputBox::Kz).name == "Kz");

const InputLimits& inputLimits(InputBox box)
{
    return designInput(box).limits;
}

void readInputs(CalculationHost& host, DesignState& s)
{
    for (const DesignInput& input : designInputs)
        if (host.inputText(input.box).empty())
            abortCalculation(host, messages::inputsMissing, MessageKind::inputError);

    const char separator = host.decimalSeparator();
    PerInput<double> values;
    for (const DesignInput& input : designInputs) {
        values[input.box] = textToNumber(host.inputText(input.box), separator);
        // Stored before the range checks, so a refused number can still be read from converted.
        s.converted.*input.converted = values[input.box];
    }

    for (const DesignInput& input : designInputs) {
        // Kz = 0.105 passes; 0.11 is refused and its box cleared.
        if (!input.limits.accept(values[input.box])) {
            host.clearInput(input.box);
            abortCalculation(host, input.rangeMessage, MessageKind::inputError);
        }
    }
    // The mains came with the options; a host that offers only what may be chosen never fails here.
    if (!s.options.mains.voltageInRange())
        abortCalculation(host, messages::badMainsVoltage, MessageKind::inputError);
    if (!s.options.mains.frequencyOffered())
        abortCalculation(host, messages::badMainsFrequency, MessageKind::inputError);
    for (const DesignInput& input : designInputs)
        s.*input.member = values[input.box];
}

void writeInputLines(ReportWriter& report, const DesignState& s)
{
    report.plain(report_lines::inputsHeading);
    for (const DesignInput& input : designInputs)
        report.value(*input.reportLine, s.*input.member);
    // The method's mains goes unsaid, and its report keeps the method's lines.
    if (s.options.mains != MainsSupply{})
        report.values(report_lines::mainsVoltage, s.options.mains.voltage, report_lines::mainsFrequency,
                      s.options.mains.frequency);
}
