// The sweep's range and list texts, over any bytes: the text of psu-calc's --sweep (NAME=FROM:TO:STEP,
// step=..., core-kind=..., mains-frequency=...) and, when the input is four lines "NAME\nFROM\nTO\nSTEP", the
// boxes of the window's sweep as they stand, with either decimal separator of the main window. Nothing
// crashes or overflows; a text is refused, with its reason after the range, exactly when a reference that
// counts every number exactly in 128 bits (at 10^-18) says so; an accepted range has the reference's count,
// and its values are the reference's texts, within the input's limits, in the plan's designs as well. The
// mains voltage is a range as an input is, within 100...250 V, and its designs take the value the text reads
// as.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/design_inputs.h"
#include "calc/mains.h"
#include "calc/number_text.h"
#include "fuzz_support.h"
#include "sweep/sweep_plan.h"

namespace {

using fuzz::require;
using fuzz::shown;

__extension__ typedef __int128 Wide;

// Appended, not "'" + text: g++ 12 at -O3 sees overlapping copies in that (GCC bug 105329).
std::string quoted(std::string_view text)
{
    std::string q = "'";
    q += text;
    q += '\'';
    return q;
}

constexpr int referenceScale = 18;
// What sweep_plan.h documents: 15 significant digits, 18 decimals, a number below 2^61 units of the finest
// decimal of its range, at most maxSweepDesigns values.
constexpr int mostDigits = 15, mostDecimals = 18;
constexpr Wide mostUnits = (Wide{1} << 61) - 1;

Wide power10(int n)
{
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

struct Number {
    Wide atto = 0;            // the value * 10^18, when decimals <= 18
    std::size_t decimals = 0; // digits after the separator
};

// A number of the grammar with at most 15 significant digits (the first non-zero digit and all after
// it), its separator "." or "," (or `only`), or nothing.
std::optional<Number> readNumber(std::string_view text, std::optional<char> only)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const std::size_t separator = only ? text.find(*only) : text.find_first_of(".,");
    const std::string_view whole = text.substr(0, separator);
    const std::string_view fraction =
        separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
    const auto allDigits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    };
    if (whole.empty() || !allDigits(whole) || (separator != std::string_view::npos && fraction.empty()) ||
        !allDigits(fraction))
        return std::nullopt;
    std::string digits = std::string(whole) + std::string(fraction);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > mostDigits)
        return std::nullopt;
    Number n;
    n.decimals = fraction.size();
    if (n.decimals <= referenceScale) {
        Wide units = 0;
        for (const char ch : digits)
            units = units * 10 + (ch - '0');
        n.atto = (negative ? -units : units) * power10(referenceScale - static_cast<int>(n.decimals));
    }
    return n;
}

// The shortest decimal text of atto * 10^-18.
std::string referenceText(Wide atto, char separator)
{
    const bool negative = atto < 0;
    Wide magnitude = negative ? -atto : atto;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    if (digits.size() <= referenceScale)
        digits.insert(0, referenceScale + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - referenceScale);
    std::string fraction = digits.substr(digits.size() - referenceScale);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string text = (negative ? "-" : "") + whole;
    if (!fraction.empty())
        text += separator + fraction;
    return text;
}

// A refusal whose text begins with prefix + reason; what() ends at a NUL byte of the texts.
void requireRefused(const std::optional<std::string>& error, const std::string& prefix,
                    const std::string& reason, const std::string& where)
{
    const std::string expected = prefix + reason;
    require(error.has_value(), [&] { return where + ": accepted, but the reference refuses it: " + reason; });
    const std::string shownPart = expected.c_str();
    require(shownPart.size() < expected.size() ? *error == shownPart : error->starts_with(expected),
            [&] { return where + ": the message " + shown(*error) + ", not " + shown(expected); });
}

// What a range sweeps: an input, or the mains voltage.
const InputLimits& limitsOf(SweptSetting setting)
{
    static constexpr InputLimits mainsVoltage{mains::lowestVoltage, mains::highestVoltage, true};
    return setting.input() ? inputLimits(*setting.input()) : mainsVoltage;
}

DecimalRange rangeOf(SweptSetting setting, std::string_view from, std::string_view to, std::string_view step,
                     std::optional<char> separator = std::nullopt)
{
    return setting.input() ? inputRange(*setting.input(), from, to, step, separator)
                           : mainsVoltageRange(from, to, step, separator);
}

// The range's values as the plan puts them into the designs' boxes, at a few indices or all.
void checkValues(SweptSetting input, const DecimalRange& range, Wide from, Wide step,
                 const std::string& where)
{
    const std::size_t count = range.count;
    std::vector<std::size_t> indices;
    if (count <= 200) {
        for (std::size_t i = 0; i < count; ++i)
            indices.push_back(i);
    } else {
        for (std::size_t i = 0; i < 64; ++i)
            indices.insert(indices.end(), {i, count - 1 - i, count / 2 + i});
    }
    const SweepAxis axis{input, range};
    const SweepPlan plan({}, {axis}, ',');
    require(plan.size() == count, [&] { return where + ": the plan's size differs from the range's count"; });
    const InputLimits& limits = limitsOf(input);
    for (const std::size_t i : indices) {
        const Wide atto = from + static_cast<Wide>(i) * step;
        const std::string expected = referenceText(atto, '.');
        const std::string point = range.text(i, '.');
        require(point == expected, [&] {
            return where + ": value " + std::to_string(i) + " is " + shown(point) + ", not " + expected;
        });
        require(range.text(i, ',') == referenceText(atto, ','),
                [&] { return where + ": value " + std::to_string(i) + " with ',' differs"; });
        require(limits.accept(textToNumber(point, '.')),
                [&] { return where + ": value " + point + " outside the input's limits"; });
        const DesignSettings design = plan.design(i);
        require(input.input() ? design.inputs[*input.input()] == referenceText(atto, ',')
                              : design.mains.voltage == std::strtod(expected.c_str(), nullptr),
                [&] { return where + ": design " + std::to_string(i) + " has another value"; });
    }
}

// inputRange against the reference, with either separator or only `separator` (the window's boxes).
void checkRange(SweptSetting input, std::string_view fromText, std::string_view toText,
                std::string_view stepText, std::optional<char> separator = std::nullopt)
{
    const std::string name(settingName(input));
    const std::string range =
        name + "=" + std::string(fromText) + ":" + std::string(toText) + ":" + std::string(stepText);
    const std::string where = quoted(shown(range));

    std::optional<DecimalRange> made;
    std::optional<std::string> error;
    try {
        made = rangeOf(input, fromText, toText, stepText, separator);
    } catch (const SweepError& e) {
        error = e.what();
    }
    const auto refused = [&](const std::string& reason) {
        requireRefused(error, range + ": ", reason, where);
    };

    const std::optional<Number> from = readNumber(fromText, separator), to = readNumber(toText, separator),
                                step = readNumber(stepText, separator);
    if (!from || !to || !step)
        return refused("FROM, TO and STEP must be numbers such as 5, 0.05 or 0,05 (at most 15 digits)");
    const std::size_t finest = std::max({from->decimals, to->decimals, step->decimals});
    if (finest > mostDecimals)
        return refused("FROM, TO and STEP must have at most 18 decimals");
    const Wide unit = power10(referenceScale - static_cast<int>(finest));
    for (const Number* n : {&*from, &*to, &*step})
        if ((n->atto < 0 ? -n->atto : n->atto) / unit > mostUnits)
            return refused("too many digits between the largest number and the finest decimal");
    if (step->atto <= 0)
        return refused("the step must be above 0");
    if (from->atto > to->atto)
        return refused("FROM must not be above TO");
    const Wide count = (to->atto - from->atto) / step->atto + 1;
    if (count > static_cast<Wide>(maxSweepDesigns))
        return refused("more than " + std::to_string(maxSweepDesigns) + " values");
    const InputLimits& limits = limitsOf(input);
    for (const Wide atto : {from->atto, from->atto + (count - 1) * step->atto}) {
        // strtod of the C locale: another conversion than the program's.
        const std::string text = referenceText(atto, '.');
        if (!limits.accept(std::strtod(text.c_str(), nullptr)))
            return refused(text + " is outside the limits of " + name + ", ");
    }

    require(made.has_value(), [&] { return where + ": refused with " + shown(error.value_or("")); });
    require(static_cast<Wide>(made->count) == count, [&] {
        return where + ": " + std::to_string(made->count) + " values, the reference counts " +
               std::to_string(static_cast<long long>(count));
    });
    checkValues(input, *made, from->atto, step->atto, where);
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

const std::pair<std::string_view, SweptSetting> names[] = {
    {"uo", InputBox::Uo},
    {"io", InputBox::Io},
    {"kz", InputBox::Kz},
    {"upr", InputBox::Upr},
    {"step", SweptOption::step},
    {"core-kind", SweptOption::coreKind},
    {"mains-voltage", SweptOption::mainsVoltage},
    {"mains-frequency", SweptOption::mainsFrequency},
};

std::optional<SweptSetting> named(std::string_view name)
{
    for (const auto& [text, setting] : names)
        if (text == name)
            return setting;
    return std::nullopt;
}

// parseSweepAxis against the reference: the name, then a list or a range.
void checkAxis(std::string_view text)
{
    const std::string where = quoted(shown(text));
    std::optional<SweepAxis> axis;
    std::optional<std::string> error;
    try {
        axis = parseSweepAxis(text);
    } catch (const SweepError& e) {
        error = e.what();
    }
    const std::size_t equals = text.find('=');
    const std::optional<SweptSetting> setting =
        equals == std::string_view::npos ? std::nullopt : named(text.substr(0, equals));
    if (!setting) {
        requireRefused(error, quoted(text) + " must be NAME=FROM:TO:STEP or NAME=A,B,..., ",
                       "NAME one of uo, io, kz, upr, step, core-kind, mains-voltage, mains-frequency", where);
        return;
    }
    const std::string_view value = text.substr(equals + 1);
    const std::vector<std::string_view> items = split(value, ',');

    if (*setting == SweptOption::mainsFrequency) {
        std::vector<double> expected;
        for (const std::string_view item : items) {
            if (item != "50" && item != "60") {
                requireRefused(error, "mains-frequency: ",
                               "each value must be 50 or 60, not '" + std::string(item) + "'", where);
                return;
            }
            expected.push_back(item == "50" ? 50 : 60);
        }
        require(axis.has_value(), [&] { return where + ": refused with " + shown(error.value_or("")); });
        require(axis->setting == *setting && std::get<std::vector<double>>(axis->values) == expected,
                where + ": other frequencies");
        return;
    }
    if (!setting->input() && *setting != SweptOption::mainsVoltage) {
        const bool steps = *setting == SweptOption::step;
        std::vector<int> expectedSteps;
        std::vector<CoreKind> expectedKinds;
        for (const std::string_view item : items) {
            if (steps && item.size() == 1 && item[0] >= '1' && item[0] <= '5') {
                expectedSteps.push_back(item[0] - '0');
            } else if (!steps && (item == "plate" || item == "tape")) {
                expectedKinds.push_back(item == "plate" ? CoreKind::plate : CoreKind::tape);
            } else {
                requireRefused(error, steps ? "step: " : "core-kind: ",
                               std::string(steps ? "each value must be one of 1, 2, 3, 4, 5"
                                                 : "each value must be plate or tape") +
                                   ", not '" + std::string(item) + "'",
                               where);
                return;
            }
        }
        require(axis.has_value(), [&] { return where + ": refused with " + shown(error.value_or("")); });
        require(axis->setting == *setting && axis->size() == items.size(),
                [&] { return where + ": another setting or size"; });
        if (steps)
            require(std::get<std::vector<int>>(axis->values) == expectedSteps, where + ": other steps");
        else
            require(std::get<std::vector<CoreKind>>(axis->values) == expectedKinds, where + ": other kinds");
        return;
    }

    const std::vector<std::string_view> parts = split(value, ':');
    if (parts.size() != 3) {
        requireRefused(error, std::string(text) + ": ", "a range is FROM:TO:STEP", where);
        return;
    }
    // The range on its own against the reference; the axis is that range, or the same refusal.
    checkRange(*setting, parts[0], parts[1], parts[2]);
    std::optional<DecimalRange> made;
    std::optional<std::string> madeError;
    try {
        made = rangeOf(*setting, parts[0], parts[1], parts[2]);
    } catch (const SweepError& e) {
        madeError = e.what();
    }
    require(error == madeError, [&] { return where + ": refused otherwise than the range on its own"; });
    if (made) {
        const auto* range = std::get_if<DecimalRange>(&axis->values);
        require(axis->setting == *setting && range && range->from == made->from &&
                    range->step == made->step && range->count == made->count && range->scale == made->scale,
                where + ": the axis differs from the range");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkAxis(text);
    // The window: the swept input chosen from its list, the three boxes as typed, with the main
    // window's decimal separator.
    const std::vector<std::string_view> lines = split(text, '\n');
    if (lines.size() == 4)
        if (const std::optional<SweptSetting> input = named(lines[0]); input && input->input())
            for (const char separator : {'.', ','})
                checkRange(*input->input(), lines[1], lines[2], lines[3], separator);
    return 0;
}
