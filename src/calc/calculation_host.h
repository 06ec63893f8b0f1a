// The window that the calculate command runs in: the main window's input boxes, option buttons and
// report area, the three data dialogs and the message boxes. The GUI, psu-calc and the tests each
// provide one; texts cross it as UTF-8.
#pragma once

#include <string>

enum class InputBox { Edit1, Edit2, Edit3, Edit4 };

// RadioButton1..5: search step; 6/7: core search manual/auto; 8/9: plate/tape; 10/11: wire search
// manual/auto.
enum class OptionButton {
    RadioButton1 = 1,
    RadioButton2,
    RadioButton3,
    RadioButton4,
    RadioButton5,
    RadioButton6,
    RadioButton7,
    RadioButton8,
    RadioButton9,
    RadioButton10,
    RadioButton11,
};

enum class Winding { primary, secondary }; // Form3, Form4

enum class MessageKind { inputError, stop, information };

// The texts of the core dialog's boxes when it closed.
struct CoreBoxes {
    std::string Edit1, Edit2, Edit3, Edit4, Edit7, Edit8, Edit11;
};

// The texts of a wire dialog's boxes when it closed: copper diameter, weight of 1 m, diameter over
// insulation.
struct WireBoxes {
    std::string Edit1, Edit2, Edit3;
};

class CalculationHost {
public:
    virtual ~CalculationHost() = default;
    virtual char decimalSeparator() const = 0;
    virtual std::string inputText(InputBox box) const = 0;
    virtual void clearInput(InputBox box) = 0;
    virtual bool isChecked(OptionButton button) const = 0;
    virtual void check(OptionButton button) = 0;
    virtual void clearDialogs() = 0;
    virtual void setCoreRequirement(const std::string& caption) = 0; // Label13 of the core dialog
    virtual CoreBoxes showCoreDialog() = 0;                          // modal
    virtual WireBoxes showWireDialog(Winding winding) = 0;           // modal
    virtual void showMessage(MessageKind kind, const std::string& text) = 0;
    virtual void clearReport() = 0;
    virtual void appendLine(const std::string& line) = 0;
};
