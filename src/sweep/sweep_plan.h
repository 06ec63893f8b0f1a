// The designs of a sweep: the main window's inputs and options with some of them swept, the inputs
// uo, io, kz and upr each over a range FROM:TO:STEP, the step and the core kind over a list, the mains
// voltage over a range and its frequency over a list, and every
// design of their product in input order: the first axis given changes slowest, the last fastest.
//
// A range is counted in decimal, so that its values are the numbers as a user types them (kz
// 0.01:0.1:0.01 is 0.01, 0.02, ... 0.1, never 0.060000000000000005) and TO is included when FROM plus
// a whole number of steps reaches it. Each value goes into its input box as a text, and the
// calculation converts it as a typed one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/calculation_host.h"
#include "calc/design_inputs.h"
#include "calc/design_state.h"

// The boxes of a range: FROM, TO and STEP.
enum class RangeBox { from, to, step };

// A sweep that cannot be made, with a text for the user of psu-calc; its kind and details let a
// window say the same in its own words.
class SweepError : public std::runtime_error {
public:
    enum class Kind {
        notANumber,      // box, text
        tooManyDecimals, // box
        tooManyDigits,
        stepNotAbove0,
        fromAboveTo,
        tooManyValues,     // count
        outsideLimits,     // text: the value, with "."
        badStep,           // text: the item
        badCoreKind,       // text: the item
        badMainsFrequency, // text: the item
        badAxis,
        notARange,
        sweptTwice,
        tooManyDesigns, // count, at most UINT64_MAX
    };

    SweepError(Kind kind, const std::string& what) : std::runtime_error(what), kind(kind) {}

    Kind kind;
    std::optional<RangeBox> box;
    std::string text;
    std::uint64_t count = 0;
};

// What one design takes from the main window: the texts of the input boxes, the search step and the
// core kind (none: no button checked, and the default applies), and the mains. The searches are always
// automatic.
struct DesignSettings {
    InputTexts inputs;
    std::optional<int> step;
    std::optional<CoreKind> coreKind;
    MainsSupply mains;
};

enum class SweptOption { step, coreKind, mainsVoltage, mainsFrequency };

// What an axis sweeps: one of the design inputs, or an option.
class SweptSetting {
public:
    constexpr SweptSetting(InputBox input) : input_(input) {}
    constexpr SweptSetting(SweptOption option) : option_(option) {}

    constexpr std::optional<InputBox> input() const { return input_; }
    constexpr std::optional<SweptOption> option() const { return option_; }
    bool operator==(const SweptSetting&) const = default;

private:
    std::optional<InputBox> input_;
    std::optional<SweptOption> option_;
};

// An input's flag ("uo", "io", ... as design_inputs.h names them), "step", "core-kind", "mains-voltage"
// or "mains-frequency".
std::string_view settingName(SweptSetting setting);

// FROM + i * STEP for i = 0 .. count - 1, each units * 10^-scale.
struct DecimalRange {
    std::int64_t from = 0, step = 1;
    std::size_t count = 0;
    int scale = 0;

    // The i-th value as a text with the decimal separator, without trailing zeros: "0.05", "12".
    std::string text(std::size_t i, char decimalSeparator) const;
};

struct SweepAxis {
    SweptSetting setting;
    // A range of an input or of the mains voltage; the steps; the core kinds; the mains frequencies.
    std::variant<DecimalRange, std::vector<int>, std::vector<CoreKind>, std::vector<double>> values;

    std::size_t size() const;
    // Puts the axis's index-th value into the design.
    void apply(std::size_t index, DesignSettings& design, char decimalSeparator) const;
};

// The range of a swept input: FROM, TO and STEP are decimal numbers ("5", "0.05" or "0,05"; with
// `decimalSeparator` only that one) of at most 15 significant digits and 18 decimals, each below 2^61
// units of the finest decimal among them (4:5:0.000000000000000001 is not); STEP must be above 0, FROM
// not above TO, and every value within the input's limits (design_inputs.h).
DecimalRange inputRange(InputBox input, std::string_view from, std::string_view to, std::string_view step,
                        std::optional<char> decimalSeparator = std::nullopt);

// The range of the mains voltage, as inputRange with the limits 100...250 V (mains.h).
DecimalRange mainsVoltageRange(std::string_view from, std::string_view to, std::string_view step,
                               std::optional<char> decimalSeparator = std::nullopt);

// "uo=5:25:5", "io=0.5:2:0.5", "kz=...", "upr=...", "step=1,2,3", "core-kind=plate,tape",
// "mains-voltage=100:250:10", "mains-frequency=50,60".
SweepAxis parseSweepAxis(std::string_view text);

// At most so many designs in one sweep.
inline constexpr std::size_t maxSweepDesigns = 10'000'000;

class SweepPlan {
public:
    // A setting swept twice, or more designs than maxSweepDesigns, is a SweepError.
    SweepPlan(DesignSettings base, std::vector<SweepAxis> axes, char decimalSeparator);

    std::size_t size() const { return size_; }
    DesignSettings design(std::size_t index) const;
    const std::vector<SweepAxis>& axes() const { return axes_; }
    char decimalSeparator() const { return decimalSeparator_; }

private:
    DesignSettings base_;
    std::vector<SweepAxis> axes_;
    char decimalSeparator_;
    std::size_t size_ = 1;
};
