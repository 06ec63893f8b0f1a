// The window of one design in a sweep: its input boxes and options, the searches automatic, and data
// dialogs that nobody answers. Nothing waits and no box is shown.
//
// A design that would need a dialog (a core or a wire that the catalogue lacks) must end as "needs
// data", with the dialog and the key looked up. calculate() classifies every exception itself, so
// the host does not throw: it notes the first dialog shown and hands back empty boxes, and the run
// stops as after an unanswered dialog (messages::dataNotEntered) without any change to single runs.
// The sweep reads the note and the key from the design record; the stop's message, a consequence of
// the unanswered dialog, is not kept among the design's messages.
#pragma once

#include <optional>
#include <vector>

#include "calc/calculation_host.h"
#include "sweep/sweep_plan.h"

enum class DataDialog { core, primaryWire, secondaryWire };

struct ShownNotice {
    MessageKind kind;
    std::string text;
};

class SweepHost : public CalculationHost {
public:
    SweepHost(const DesignSettings& design, char decimalSeparator);

    char decimalSeparator() const override { return decimalSeparator_; }
    std::string inputText(InputBox box) const override;
    void clearInput(InputBox box) override;
    bool isChecked(OptionButton button) const override;
    void check(OptionButton button) override;
    void clearDialogs() override {}
    bool showsCoreRequirement() const override { return false; } // the caption of a dialog never shown
    void setCoreRequirement(const std::string&) override {}
    CoreBoxes showCoreDialog() override;
    WireBoxes showWireDialog(Winding winding) override;
    void showMessage(MessageKind kind, const std::string& text) override;
    void clearReport() override {}
    void appendLine(const std::string&) override {}
    MainsSupply mainsSupply() const override { return mains_; }

    // The first dialog that the run showed, if any.
    const std::optional<DataDialog>& dialogShown() const { return dialog_; }
    // The messages shown before it (all of them when no dialog was shown).
    const std::vector<ShownNotice>& messages() const { return messages_; }

private:
    InputTexts inputs_;
    std::array<bool, option_button::count> checked_{}; // by button place
    char decimalSeparator_;
    std::optional<DataDialog> dialog_;
    std::vector<ShownNotice> messages_;
    MainsSupply mains_;
};
