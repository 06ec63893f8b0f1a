// The window that the calculate command runs in: the main window's input boxes, option buttons and
// report area, the three data dialogs and the message boxes. The GUI, psu-calc and the tests each
// provide one; texts cross it as UTF-8. The report area is the host's line sink (appendLine).
#pragma once

#include <string>

#include "report/line_sink.h"

enum class InputBox { Uo, Io, Kz, Upr };

// The option buttons by their window names; option_button below names them by what they choose.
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

namespace option_button {

inline constexpr int firstStep = 1;
inline constexpr int lastStep = 5;

// The button of search step 1..5.
constexpr OptionButton stepButton(int step)
{
    return static_cast<OptionButton>(static_cast<int>(OptionButton::RadioButton1) + step - firstStep);
}

inline constexpr OptionButton coreSearchManual = OptionButton::RadioButton6;
inline constexpr OptionButton coreSearchAutomatic = OptionButton::RadioButton7;
inline constexpr OptionButton plateCore = OptionButton::RadioButton8;
inline constexpr OptionButton tapeCore = OptionButton::RadioButton9;
inline constexpr OptionButton wireSearchManual = OptionButton::RadioButton10;
inline constexpr OptionButton wireSearchAutomatic = OptionButton::RadioButton11;

// The number of a button, as in its window name "RadioButtonN".
constexpr int number(OptionButton button)
{
    return static_cast<int>(button);
}

} // namespace option_button

enum class Winding { primary, secondary }; // Form3, Form4

enum class MessageKind { inputError, stop, information };

// The texts of the core dialog's boxes when it closed.
struct CoreBoxes {
    std::string marka, a, h, c, b, Sst, Gst;
};

// The texts of a wire dialog's boxes when it closed: copper diameter, weight of 1 m, diameter over
// insulation.
struct WireBoxes {
    std::string dm, g, diz;
};

class CalculationHost : public LineSink {
public:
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
    // appendLine(line), of LineSink: a line at the end of the report area.
};
