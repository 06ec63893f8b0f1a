// The window that the calculate command runs in: the main window's input boxes, option buttons and
// report area, the three data dialogs and the message boxes. The GUI, psu-calc and the tests each
// provide one; texts cross it as UTF-8. The report area is the host's line sink (appendLine).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc/mains.h"
#include "report/language.h"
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

// The number of a button, as in its window name "RadioButtonN".
constexpr int number(OptionButton button)
{
    return static_cast<int>(button);
}

// The button of a place among all of them, 0 for RadioButton1.
constexpr OptionButton buttonAt(int place)
{
    return static_cast<OptionButton>(number(OptionButton::RadioButton1) + place);
}

constexpr std::size_t placeOf(OptionButton button)
{
    return static_cast<std::size_t>(number(button) - number(OptionButton::RadioButton1));
}

// A group of buttons that make one choice: its buttons from first to last in window order, and the
// one that a run checks when none is.
struct Group {
    OptionButton first, last, fallback;

    constexpr int size() const { return number(last) - number(first) + 1; }
    constexpr bool holds(OptionButton b) const
    {
        return number(first) <= number(b) && number(b) <= number(last);
    }
};

inline constexpr Group stepGroup{OptionButton::RadioButton1, OptionButton::RadioButton5,
                                 OptionButton::RadioButton2};
inline constexpr Group coreSearchGroup{OptionButton::RadioButton6, OptionButton::RadioButton7,
                                       OptionButton::RadioButton7};
inline constexpr Group coreKindGroup{OptionButton::RadioButton8, OptionButton::RadioButton9,
                                     OptionButton::RadioButton8};
inline constexpr Group wireSearchGroup{OptionButton::RadioButton10, OptionButton::RadioButton11,
                                       OptionButton::RadioButton11};

// Every group, in the order in which a run checks their defaults.
inline constexpr Group groups[] = {coreSearchGroup, coreKindGroup, stepGroup, wireSearchGroup};

// The buttons of all groups: the size of anything kept per button.
inline constexpr std::size_t count = [] {
    std::size_t n = 0;
    for (const Group& g : groups)
        n += static_cast<std::size_t>(g.size());
    return n;
}();

// The groups hold RadioButton1..RadioButtonN, each once.
static_assert([] {
    for (std::size_t p = 0; p < count; ++p) {
        int holders = 0;
        for (const Group& g : groups)
            holders += g.holds(buttonAt(static_cast<int>(p))) ? 1 : 0;
        if (holders != 1)
            return false;
    }
    return true;
}());

// The search steps are the captions of the step buttons, 1 upwards.
inline constexpr int firstStep = 1;
inline constexpr int lastStep = firstStep + stepGroup.size() - 1;

// The button of search step 1..5.
constexpr OptionButton stepButton(int step)
{
    return buttonAt(static_cast<int>(placeOf(stepGroup.first)) + step - firstStep);
}

// A step as typed ("1" ... "5"); none for any other text.
constexpr std::optional<int> parseStep(std::string_view text)
{
    if (text.empty() || text[0] == '0')
        return std::nullopt;
    int step = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        step = step * 10 + (ch - '0');
        if (step > lastStep)
            return std::nullopt;
    }
    return step < firstStep ? std::nullopt : std::optional<int>(step);
}

// "1, 2, 3, 4, 5".
inline std::string stepChoices()
{
    std::string list;
    for (int step = firstStep; step <= lastStep; ++step)
        list += (list.empty() ? "" : ", ") + std::to_string(step);
    return list;
}

inline constexpr OptionButton coreSearchManual = coreSearchGroup.first;
inline constexpr OptionButton coreSearchAutomatic = coreSearchGroup.last;
inline constexpr OptionButton plateCore = coreKindGroup.first;
inline constexpr OptionButton tapeCore = coreKindGroup.last;
inline constexpr OptionButton wireSearchManual = wireSearchGroup.first;
inline constexpr OptionButton wireSearchAutomatic = wireSearchGroup.last;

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
    // False for a host with no core dialog: the caption is then never built for it.
    virtual bool showsCoreRequirement() const { return true; }
    virtual CoreBoxes showCoreDialog() = 0;                // modal
    virtual WireBoxes showWireDialog(Winding winding) = 0; // modal
    virtual void showMessage(MessageKind kind, const std::string& text) = 0;
    virtual void clearReport() = 0;
    // The mains the design is for, as the host holds it, checked by the run with the inputs; a host
    // without such a setting designs for the method's 220 V at 50 Hz.
    virtual MainsSupply mainsSupply() const { return {}; }
    // The language of the report's lines; the host shows the messages in it too. Russian unless the
    // host is told otherwise.
    virtual ReportLanguage language() const { return ReportLanguage::ru; }
    // appendLine(line), of LineSink: a line at the end of the report area.
};
