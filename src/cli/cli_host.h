// The window of psu-calc: the input boxes and options come from the arguments, the dialogs are
// answered from them, messages go to stderr and the report area is kept for stdout.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "calc/calculation_host.h"
#include "cli/arguments.h"
#include "report/json_record.h"

// How a message box of each kind is named: on stderr ("Warning: TEXT") and in the JSON record.
struct MessageNames {
    const char* caption;
    const char* recordKind;
};
MessageNames messageNames(MessageKind kind);
inline constexpr MessageNames platformErrorNames{"Platform error", "platform-error"};

class CliHost : public CalculationHost {
public:
    CliHost(const Arguments& arguments, char decimalSeparator, std::ostream& messages);

    char decimalSeparator() const override { return decimalSeparator_; }
    ReportLanguage language() const override { return arguments_.language; }
    std::string inputText(InputBox box) const override;
    void clearInput(InputBox box) override;
    bool isChecked(OptionButton button) const override;
    void check(OptionButton button) override;
    void clearDialogs() override;
    void setCoreRequirement(const std::string&) override {} // no dialog shows it
    bool showsCoreRequirement() const override { return false; }
    CoreBoxes showCoreDialog() override;
    WireBoxes showWireDialog(Winding winding) override;
    void showMessage(MessageKind kind, const std::string& text) override;
    void clearReport() override;
    void appendLine(const std::string& line) override { report_.push_back(line); }
    void appendLine(std::string&& line) override { report_.push_back(std::move(line)); }
    MainsSupply mainsSupply() const override { return mains_; }

    const std::vector<std::string>& report() const { return report_; }
    // Every message box shown, in order, as the JSON record names them.
    const std::vector<RecordedMessage>& messages() const { return shown_; }

private:
    const Arguments& arguments_;
    char decimalSeparator_;
    std::ostream& messages_;
    InputTexts inputs_;
    std::array<bool, option_button::count> checked_{}; // by button place
    CoreBoxes coreBoxes_;
    WireBoxes wireBoxes_[2];
    std::size_t coreShowings_ = 0;
    std::vector<std::string> report_;
    std::vector<RecordedMessage> shown_;
    MainsSupply mains_;
};
