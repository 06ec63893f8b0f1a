// The main window's calculation over the Qt host. A run of the window's own shows the data dialogs
// and keeps what they gave, so that a project can be saved with them; the run of an opened project
// answers the dialogs from the project without showing them, and speaks the project's language, so
// that its report and messages are those psu-calc --design writes for the file.
#pragma once

#include <optional>
#include <vector>

#include "app/qt_host.h"
#include "design/design_file.h"

// What the data dialogs gave in one run: each showing of the core dialog in order, and the boxes of
// each wire dialog shown (none: not shown).
struct DialogRecord {
    std::vector<CoreBoxes> cores;
    std::optional<WireBoxes> primaryWire, secondaryWire;

    bool anyShown() const { return !cores.empty() || primaryWire || secondaryWire; }
};

bool sameDialogs(const DialogRecord& a, const DialogRecord& b);

class WindowCalculationHost : public QtCalculationHost {
public:
    // A run of the window: the dialogs are shown and recorded.
    WindowCalculationHost(TSDIAppForm& mainWindow, TForm2& coreDialog, TForm3& primaryWireDialog,
                          TForm4& secondaryWireDialog, char decimalSeparator);
    // The run of an opened project, in its separator and language, its dialogs answered as psu-calc
    // answers them from the file.
    WindowCalculationHost(TSDIAppForm& mainWindow, TForm2& coreDialog, TForm3& primaryWireDialog,
                          TForm4& secondaryWireDialog, const DesignFile& project);

    ReportLanguage language() const override;
    CoreBoxes showCoreDialog() override;
    WireBoxes showWireDialog(Winding winding) override;
    void showMessage(MessageKind kind, const std::string& text) override;
    void clearDialogs() override;

    const DialogRecord& record() const { return record_; }

private:
    TSDIAppForm& window_;
    const DesignFile* project_ = nullptr;
    DialogRecord record_;
    // The project's answers as the dialogs would hold them.
    CoreBoxes coreBoxes_;
    WireBoxes wireBoxes_[2];
};
