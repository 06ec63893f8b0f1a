// The calculate command's window in the desktop program: the main window's boxes, option buttons and
// report area, the core and wire dialogs shown modally, and the program's message boxes.
#pragma once

#include "calc/calculation_host.h"

class TSDIAppForm;
class TForm2;
class TForm3;
class TForm4;

class QtCalculationHost : public CalculationHost {
public:
    QtCalculationHost(TSDIAppForm& mainWindow, TForm2& coreDialog, TForm3& primaryWireDialog,
                      TForm4& secondaryWireDialog, char decimalSeparator);

    char decimalSeparator() const override { return decimalSeparator_; }
    // The language chosen in the window's menu when the run began.
    ReportLanguage language() const override { return language_; }
    std::string inputText(InputBox box) const override;
    void clearInput(InputBox box) override;
    bool isChecked(OptionButton button) const override;
    void check(OptionButton button) override;
    void clearDialogs() override;
    void setCoreRequirement(const std::string& caption) override;
    CoreBoxes showCoreDialog() override;
    WireBoxes showWireDialog(Winding winding) override;
    void showMessage(MessageKind kind, const std::string& text) override;
    void clearReport() override;
    void appendLine(const std::string& line) override;
    MainsSupply mainsSupply() const override;

private:
    TSDIAppForm& mainWindow_;
    TForm2& coreDialog_;
    TForm3& primaryWireDialog_;
    TForm4& secondaryWireDialog_;
    char decimalSeparator_;
    ReportLanguage language_;
};
