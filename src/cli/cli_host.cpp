/*
 * Plays the part of the main window for a calculation that has no screen. The constructor turns
 * the arguments into input texts and checked buttons; after that the calculation drives the
 * object, reading and clearing inputs, asking for dialog answers and appending report lines.
 * Messages are written out at once and also kept, so that the caller can collect them and the
 * report when the run is over. The arguments are held by reference and must outlive the host.
 */
#include "cli/cli_host.h"

#include "calc/core_kinds.h"
#include "report/report_language.h"
#include "report/report_lines.h"

CliHost::CliHost(const Arguments& arguments, char decimalSeparator, std::ostream& messages)
    : arguments_(arguments), decimalSeparator_(decimalSeparator), messages_(messages),
      mains_(mainsSupplyOf(arguments, decimalSeparator))
{
    // An input without a flag becomes an empty text, like a box left blank.
    for (const DesignInput& input : designInputs)
        inputs_[input.box] = arguments.inputs[input.box].value_or("");
    using namespace option_button;
    // Only options that were given are checked; otherwise the buttons stay as they are, all
    // unchecked.
    if (arguments.step)
        check(stepButton(*arguments.step));
    if (arguments.coreSearch)
        check(*arguments.coreSearch == SearchMode::manual ? coreSearchManual : coreSearchAutomatic);
    if (arguments.coreKind)
        check(coreKindFacts(*arguments.coreKind).button);
    if (arguments.wireSearch)
        check(*arguments.wireSearch == SearchMode::manual ? wireSearchManual : wireSearchAutomatic);
}

std::string CliHost::inputText(InputBox box) const
{
    return inputs_[box];
}

void CliHost::clearInput(InputBox box)
{
    inputs_[box].clear();
}

bool CliHost::isChecked(OptionButton button) const
{
    return checked_.at(option_button::placeOf(button));
}

void CliHost::check(OptionButton button)
{
    checked_.at(option_button::placeOf(button)) = true;
}

void CliHost::clearDialogs()
{
    // The count of showings is not reset, so the next core dialog goes on to the next answer
    // instead of starting over.
    coreBoxes_ = {};
    wireBoxes_[0] = {};
    wireBoxes_[1] = {};
}

CoreBoxes CliHost::showCoreDialog()
{
    // When the answers run out, the boxes keep the last one, as if "Далее>>" were pressed again.
    if (coreShowings_ < arguments_.cores.size())
        coreBoxes_ = arguments_.cores[coreShowings_];
    // Counts showings even past the last answer: with two answers, the third showing returns the
    // second again, unless clearDialogs emptied the boxes in between.
    ++coreShowings_;
    return coreBoxes_;
}

WireBoxes CliHost::showWireDialog(Winding winding)
{
    const bool primary = winding == Winding::primary;
    WireBoxes& boxes = wireBoxes_[primary ? 0 : 1];
    // The one answer serves every showing of that winding's dialog; without it the boxes come back
    // as they stand.
    if (const auto& answer = primary ? arguments_.wire1 : arguments_.wire2)
        boxes = *answer;
    return boxes;
}

void CliHost::clearReport()
{
    report_.clear();
    // Room for the longest report (the mains line is one more) without regrowing the list as it fills.
    report_.reserve(report_lines::lineCount + 1);
}

MessageNames messageNames(MessageKind kind)
{
    switch (kind) {
    case MessageKind::inputError:
        return {"Error", "error"};
    case MessageKind::stop:
        return {"Warning", "warning"};
    case MessageKind::information:
        break;
    }
    return {"Information", "information"};
}

void CliHost::showMessage(MessageKind kind, const std::string& text)
{
    const MessageNames names = messageNames(kind);
    // The text follows the report language, while the caption and the record kind stay English.
    const std::string shown = inLanguage(text, language());
    messages_ << names.caption << ": " << shown << '\n';
    shown_.push_back({names.recordKind, shown});
}
