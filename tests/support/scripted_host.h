// A host whose boxes and dialog answers the test sets, and which records what the command showed.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/calculation_host.h"

struct ShownMessage {
    MessageKind kind;
    std::string text;
    bool operator==(const ShownMessage&) const = default;
};

class ScriptedHost : public CalculationHost {
public:
    char separator = '.';
    std::map<InputBox, std::string> inputs;
    std::map<OptionButton, bool> checked;
    std::string coreRequirement;
    bool showsCaption = true;    // false: a host with no core dialog
    int coreRequirementsSet = 0; // calls of setCoreRequirement
    CoreBoxes coreBoxes;
    WireBoxes wireBoxes[2];
    // The answer of each showing of a dialog, in order; when they run out, the boxes stay as they are.
    std::deque<CoreBoxes> coreAnswers;
    std::deque<WireBoxes> wireAnswers[2];
    std::vector<std::string> coreRequirementsShown; // Label13 at each showing of the core dialog
    std::vector<Winding> wireDialogsShown;
    std::vector<ShownMessage> messages;
    std::vector<std::string> report;
    int dialogsCleared = 0;
    MainsSupply mains;
    ReportLanguage reportLanguage = ReportLanguage::ru;

    ScriptedHost& withInputs(std::string uo, std::string io, std::string kz, std::string upr);

    char decimalSeparator() const override { return separator; }
    std::string inputText(InputBox box) const override;
    void clearInput(InputBox box) override { inputs[box].clear(); }
    bool isChecked(OptionButton button) const override;
    void check(OptionButton button) override { checked[button] = true; }
    void clearDialogs() override;
    void setCoreRequirement(const std::string& caption) override
    {
        coreRequirement = caption;
        ++coreRequirementsSet;
    }
    bool showsCoreRequirement() const override { return showsCaption; }
    CoreBoxes showCoreDialog() override;
    WireBoxes showWireDialog(Winding winding) override;
    void showMessage(MessageKind kind, const std::string& text) override { messages.push_back({kind, text}); }
    void clearReport() override { report.clear(); }
    void appendLine(const std::string& line) override { report.push_back(line); }
    MainsSupply mainsSupply() const override { return mains; }
    ReportLanguage language() const override { return reportLanguage; }
};
