/*
 * Answers the calculation's questions from one design's settings: the constructor fills the inputs
 * and checks the buttons, and the first data dialog asked for is noted, which silences showMessage
 * from then on.
 */
#include "sweep/sweep_host.h"

#include "calc/core_kinds.h"

SweepHost::SweepHost(const DesignSettings& design, char decimalSeparator)
    : inputs_(design.inputs), decimalSeparator_(decimalSeparator), mains_(design.mains)
{
    using namespace option_button;
    check(coreSearchAutomatic);
    check(wireSearchAutomatic);
    // A design without a step or a core kind gets no button checked for it here.
    if (design.step)
        check(stepButton(*design.step));
    if (design.coreKind)
        check(coreKindFacts(*design.coreKind).button);
}

std::string SweepHost::inputText(InputBox box) const
{
    return inputs_[box];
}

void SweepHost::clearInput(InputBox box)
{
    inputs_[box].clear();
}

bool SweepHost::isChecked(OptionButton button) const
{
    // at() throws std::out_of_range for a place beyond the table instead of reading past it.
    return checked_.at(option_button::placeOf(button));
}

void SweepHost::check(OptionButton button)
{
    checked_.at(option_button::placeOf(button)) = true;
}

CoreBoxes SweepHost::showCoreDialog()
{
    if (!dialog_)
        dialog_ = DataDialog::core;
    return {};
}

WireBoxes SweepHost::showWireDialog(Winding winding)
{
    if (!dialog_)
        dialog_ = winding == Winding::primary ? DataDialog::primaryWire : DataDialog::secondaryWire;
    return {};
}

void SweepHost::showMessage(MessageKind kind, const std::string& text)
{
    if (!dialog_)
        messages_.push_back({kind, text});
}
