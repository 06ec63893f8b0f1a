/*
 * Plays the user for a calculation: boxes and buttons are read from maps, and each showing of a
 * dialog is recorded and takes the next queued answer, which then stays in the boxes.
 */
#include "support/scripted_host.h"

ScriptedHost& ScriptedHost::withInputs(std::string uo, std::string io, std::string kz, std::string upr)
{
    inputs[InputBox::Uo] = std::move(uo);
    inputs[InputBox::Io] = std::move(io);
    inputs[InputBox::Kz] = std::move(kz);
    inputs[InputBox::Upr] = std::move(upr);
    return *this;
}

std::string ScriptedHost::inputText(InputBox box) const
{
    const auto it = inputs.find(box);
    // A box the test never set reads as empty, and the const lookup adds no entry.
    return it == inputs.end() ? std::string() : it->second;
}

bool ScriptedHost::isChecked(OptionButton button) const
{
    const auto it = checked.find(button);
    return it != checked.end() && it->second;
}

void ScriptedHost::clearDialogs()
{
    // Only the boxes are emptied; queued answers wait for later showings.
    ++dialogsCleared;
    coreBoxes = {};
    wireBoxes[0] = {};
    wireBoxes[1] = {};
}

CoreBoxes ScriptedHost::showCoreDialog()
{
    // Records the caption as it stood when the dialog opened.
    coreRequirementsShown.push_back(coreRequirement);
    if (!coreAnswers.empty()) {
        coreBoxes = coreAnswers.front();
        coreAnswers.pop_front();
    }
    return coreBoxes;
}

WireBoxes ScriptedHost::showWireDialog(Winding winding)
{
    wireDialogsShown.push_back(winding);
    const int i = winding == Winding::primary ? 0 : 1;
    if (!wireAnswers[i].empty()) {
        wireBoxes[i] = wireAnswers[i].front();
        wireAnswers[i].pop_front();
    }
    return wireBoxes[i];
}
