/*
 * Turns texts of the form NAME=VALUES into the axes of a sweep, and numbers the combinations of
 * their values so that a design can be built from its index alone. parseSweepAxis finds the name
 * in one table and hands the values to a list parser or to rangeWithin, which holds a range as
 * whole numbers in units of its finest decimal, so that no rounding builds up along it. SweepPlan
 * then refuses repeated settings and too many combinations, and its design() splits an index into
 * one position for each axis, whose apply() writes the value. Unusable input is thrown as a
 * SweepError.
 */
#include "sweep/sweep_plan.h"

#include <algorithm>
#include <limits>

#include "base/shortest_number.h"
#include "base/text_split.h"
#include "calc/core_kinds.h"
#include "calc/design_inputs.h"
#include "calc/mains.h"
#include "calc/number_text.h"

namespace {

struct NamedSetting {
    SweptSetting setting = SweptOption::step; // a placeholder until the table is filled
    std::string_view name;
};

// The inputs, then the options.
constexpr auto settings = [] {
    constexpr NamedSetting options[] = {{SweptOption::step, "step"},
                                        {SweptOption::coreKind, "core-kind"},
                                        {SweptOption::mainsVoltage, "mains-voltage"},
                                        {SweptOption::mainsFrequency, "mains-frequency"}};
    // Sized from both sources, so a new input or option gets its place without a change here. The
    // order is also that of the names listed in the message for a bad axis.
    std::array<NamedSetting, inputCount + std::size(options)> all{};
    std::size_t n = 0;
    for (const DesignInput& input : designInputs)
        all[n++] = {input.box, input.flag};
    for (const NamedSetting& option : options)
        all[n++] = option;
    return all;
}();

// Up to 15 significant digits keep every value and the arithmetic of a range exact in 64 bits.
constexpr int maxDigits = 15;
// 10^18 is the largest power of ten in 64 bits: a number with more decimals cannot be counted.
constexpr int maxDecimals = 18;
// A range's numbers in units of its finest decimal stay below this, so that TO - FROM and
// FROM + i * STEP fit 64 bits too.
constexpr std::int64_t maxUnits = std::numeric_limits<std::int64_t>::max() / 4;

// The value is units / 10^scale: "0,05" is {5, 2} and "12.50" is {1250, 2}. Trailing zeros are
// kept, so they count towards the scale of a range.
struct Decimal {
    std::int64_t units;
    int scale; // maxDecimals + 1 for any finer number
};

// n <= maxDecimals.
std::int64_t power10(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Digits with at most one decimal point ("." or ",", or only `separator`): at least one digit before it
// and, when there is a point, at least one after it ("0.5", never ".5" or "5."); an optional minus sign
// before them.
std::optional<Decimal> parseDecimal(std::string_view text, std::optional<char> separator)
{
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    Decimal d{0, 0};
    int digits = 0;
    bool point = false, digitBefore = false, digitAfter = false;
    for (const char ch : text) {
        // When a separator is given, the other sign falls through to the digit test and is
        // refused: with ',' the text "0.5" is no number.
        if (separator ? ch == *separator : ch == '.' || ch == ',') {
            if (point || !digitBefore)
                return std::nullopt;
            point = true;
            continue;
        }
        if (ch < '0' || ch > '9')
            return std::nullopt;
        // Leading zeros are not significant: "0.05" counts one digit, while "1.00" counts three.
        if (d.units != 0 || ch != '0')
            ++digits;
        // Tested before the digit is added, so units stays below 10^15 and the multiplication by
        // 10 cannot overflow.
        if (digits > maxDigits)
            return std::nullopt;
        d.units = d.units * 10 + (ch - '0');
        (point ? digitAfter : digitBefore) = true;
        // Counted no further than one past the most, however long the text.
        if (point && d.scale <= maxDecimals)
            ++d.scale;
    }
    // Reached without a digit by an empty text or a lone "-", and without a decimal by "5.".
    if (!digitBefore || (point && !digitAfter))
        return std::nullopt;
    if (negative)
        d.units = -d.units;
    return d;
}

std::string limitsText(const InputLimits& limits)
{
    // Limits of 1 and 10 read "1...10", or "1...10 (10 excluded)" when the highest is not
    // included.
    return shortestNumber(limits.lowest) + "..." + shortestNumber(limits.highest) +
           (limits.highestIncluded ? "" : " (" + shortestNumber(limits.highest) + " excluded)");
}

std::vector<int> parseSteps(std::string_view list)
{
    std::vector<int> steps;
    for (const std::string_view item : splitAt(list, ',')) {
        // One bad item refuses the whole list. Good ones keep their order, and a repeated one is
        // kept as a further value of the axis.
        const std::optional<int> step = option_button::parseStep(item);
        if (!step) {
            SweepError error(SweepError::Kind::badStep, "step: each value must be one of " +
                                                            option_button::stepChoices() + ", not '" +
                                                            std::string(item) + "'");
            error.text = item;
            throw error;
        }
        steps.push_back(*step);
    }
    return steps;
}

std::vector<CoreKind> parseCoreKinds(std::string_view list)
{
    std::vector<CoreKind> kinds;
    for (const std::string_view item : splitAt(list, ',')) {
        std::string names;
        bool found = false;
        // The loop does not stop at a match: the same pass gathers the names that the message
        // needs when nothing matches.
        for (const CoreKind kind : coreKinds) {
            const CoreKindFacts& facts = coreKindFacts(kind);
            names += (names.empty() ? "" : " or ") + std::string(facts.name);
            if (item == facts.name) {
                kinds.push_back(kind);
                found = true;
            }
        }
        if (!found) {
            SweepError error(SweepError::Kind::badCoreKind,
                             "core-kind: each value must be " + names + ", not '" + std::string(item) + "'");
            error.text = item;
            throw error;
        }
    }
    return kinds;
}

// The frequencies offered (mains.h), each written as a whole number.
std::vector<double> parseFrequencies(std::string_view list)
{
    std::vector<double> frequencies;
    for (const std::string_view item : splitAt(list, ',')) {
        std::optional<double> found;
        std::string names;
        for (const double f : mains::frequencies) {
            const std::string name = shortestNumber(f);
            names += (names.empty() ? "" : " or ") + name;
            // Texts are compared, not numbers, so an item must be written just as shortestNumber
            // writes the frequency: "50.0" would not match "50".
            if (item == name)
                found = f;
        }
        if (!found) {
            SweepError error(SweepError::Kind::badMainsFrequency, "mains-frequency: each value must be " +
                                                                      names + ", not '" + std::string(item) +
                                                                      "'");
            error.text = item;
            throw error;
        }
        frequencies.push_back(*found);
    }
    return frequencies;
}

constexpr InputLimits mainsVoltageLimits{mains::lowestVoltage, mains::highestVoltage, true};

// Declared ahead of its definition because inputRange and mainsVoltageRange, which come first,
// both call it.
DecimalRange rangeWithin(const std::string& name, const InputLimits& limits, std::string_view from,
                         std::string_view to, std::string_view step, std::optional<char> decimalSeparator);

} // namespace

std::string_view settingName(SweptSetting setting)
{
    // A setting that is not in the table gives an empty name.
    for (const NamedSetting& named : settings)
        if (named.setting == setting)
            return named.name;
    return {};
}

std::string DecimalRange::text(std::size_t i, char decimalSeparator) const
{
    const std::int64_t units = from + static_cast<std::int64_t>(i) * step;
    // The sign is taken off first and put back at the end, so that the padding zeros go between it
    // and the digits: -5 at scale 2 becomes "005", "0.05", then "-0.05".
    std::string digits = std::to_string(units < 0 ? -units : units);
    if (scale > 0) {
        // Pads until one digit is left before the separator. With from 5, step 5 and scale 2,
        // value 1 is 10 units: "10" becomes "010", then "0.10", and the zero is stripped to "0.1".
        if (digits.size() <= static_cast<std::size_t>(scale))
            digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, decimalSeparator);
        // The separator stops the stripping before the whole part: 1000 units at scale 2 go from
        // "10.00" to "10." and end as "10". At scale 0 there is no separator, so this must stay
        // inside the condition.
        while (digits.back() == '0')
            digits.pop_back();
        if (digits.back() == decimalSeparator)
            digits.pop_back();
    }
    return units < 0 ? "-" + digits : digits;
}

DecimalRange inputRange(InputBox input, std::string_view from, std::string_view to, std::string_view step,
                        std::optional<char> decimalSeparator)
{
    return rangeWithin(std::string(settingName(input)), inputLimits(input), from, to, step, decimalSeparator);
}

DecimalRange mainsVoltageRange(std::string_view from, std::string_view to, std::string_view step,
                               std::optional<char> decimalSeparator)
{
    return rangeWithin(std::string(settingName(SweptOption::mainsVoltage)), mainsVoltageLimits, from, to,
                       step, decimalSeparator);
}

namespace {

DecimalRange rangeWithin(const std::string& name, const InputLimits& limits, std::string_view from,
                         std::string_view to, std::string_view step, std::optional<char> decimalSeparator)
{
    // The range as typed opens each message below, so the user sees which one was refused.
    const std::string range =
        name + "=" + std::string(from) + ":" + std::string(to) + ":" + std::string(step);
    const std::string_view texts[] = {from, to, step};
    std::optional<Decimal> numbers[3];
    // The index is also cast to RangeBox to name the faulty box, so the texts must stay in the
    // order from, to, step.
    for (int b = 0; b < 3; ++b) {
        numbers[b] = parseDecimal(texts[b], decimalSeparator);
        if (!numbers[b]) {
            SweepError error(SweepError::Kind::notANumber,
                             range + ": FROM, TO and STEP must be numbers such as 5, 0.05 or 0,05 (at most " +
                                 std::to_string(maxDigits) + " digits)");
            error.box = static_cast<RangeBox>(b);
            error.text = texts[b];
            throw error;
        }
    }
    const Decimal &f = *numbers[0], &t = *numbers[1], &s = *numbers[2];
    DecimalRange r;
    // The finest of the three sets the unit: 1:2:0.05 has scales 0, 0 and 2, so it is held as from
    // 100, last 200 and step 5, which makes 21 values.
    r.scale = std::max({f.scale, t.scale, s.scale});
    // Must come before scaled(): power10 overflows 64 bits beyond maxDecimals.
    if (r.scale > maxDecimals) {
        SweepError error(SweepError::Kind::tooManyDecimals, range + ": FROM, TO and STEP must have at most " +
                                                                std::to_string(maxDecimals) + " decimals");
        // The comparison below is strict, so among equally fine numbers the first is named.
        int finest = 0;
        for (int b = 1; b < 3; ++b)
            if (numbers[b]->scale > numbers[finest]->scale)
                finest = b;
        error.box = static_cast<RangeBox>(finest);
        throw error;
    }
    const auto scaled = [&](const Decimal& d) {
        const std::int64_t factor = power10(r.scale - d.scale);
        // The limit is divided instead of the number multiplied, so the test itself cannot
        // overflow. With 18 decimals the factor is 10^18 and maxUnits / factor is 2: a FROM of 2
        // still fits, a 3 is refused.
        if ((d.units < 0 ? -d.units : d.units) > maxUnits / factor)
            throw SweepError(SweepError::Kind::tooManyDigits,
                             range + ": too many digits between the largest number and the finest decimal");
        return d.units * factor;
    };
    r.from = scaled(f);
    const std::int64_t last = scaled(t);
    r.step = scaled(s);
    // Needed before the count, which divides by the step. It holds for a range of one value too:
    // 5:5:0 is refused.
    if (r.step <= 0)
        throw SweepError(SweepError::Kind::stepNotAbove0, range + ": the step must be above 0");
    if (r.from > last)
        throw SweepError(SweepError::Kind::fromAboveTo, range + ": FROM must not be above TO");
    // The division rounds down, so TO is a bound that need not be reached: 1:2:0.3 is 10, 20 and 3
    // units, 10 / 3 gives 3, and the 4 values are 1, 1.3, 1.6 and 1.9.
    const auto count = static_cast<std::uint64_t>((last - r.from) / r.step) + 1;
    if (count > maxSweepDesigns) {
        SweepError error(SweepError::Kind::tooManyValues,
                         range + ": more than " + std::to_string(maxSweepDesigns) + " values");
        error.count = count;
        throw error;
    }
    r.count = static_cast<std::size_t>(count);

    // The values rise, so the first and the last stand for all.
    for (const std::size_t i : {std::size_t{0}, r.count - 1}) {
        // The last value reached is tested, not TO: 1:2:0.3 is tested at 1 and 1.9, so it passes
        // even where 2 is an excluded limit. The text always has a point here, whatever separator
        // was typed.
        const std::string value = r.text(i, '.');
        if (!limits.accept(textToNumber(value, '.'))) {
            SweepError error(SweepError::Kind::outsideLimits, range + ": " + value +
                                                                  " is outside the limits of " + name + ", " +
                                                                  limitsText(limits));
            error.text = value;
            throw error;
        }
    }
    return r;
}

} // namespace

SweepAxis parseSweepAxis(std::string_view text)
{
    const auto equals = text.find('=');
    // Without '=' the position is npos and the name is the whole text. The test after the loop
    // then refuses it even if the name is known, before equals + 1 could wrap round to 0.
    const std::string_view name = text.substr(0, equals);
    const NamedSetting* named = nullptr;
    std::string names;
    for (const NamedSetting& setting : settings) {
        names += (names.empty() ? "" : ", ") + std::string(setting.name);
        if (setting.name == name)
            named = &setting;
    }
    if (equals == std::string_view::npos || !named) {
        // Appended, not "'" + text: g++ 12 at -O3 warns a false overlap of the literal's copy.
        std::string message = "'";
        message += text;
        message += "' must be NAME=FROM:TO:STEP or NAME=A,B,..., NAME one of ";
        message += names;
        throw SweepError(SweepError::Kind::badAxis, message);
    }
    const std::string_view value = text.substr(equals + 1);
    // The options are taken out one by one, so that the last line, which dereferences
    // setting.input(), is reached by the inputs alone.
    if (named->setting == SweptOption::step)
        return {named->setting, parseSteps(value)};
    if (named->setting == SweptOption::coreKind)
        return {named->setting, parseCoreKinds(value)};
    if (named->setting == SweptOption::mainsFrequency)
        return {named->setting, parseFrequencies(value)};
    // Parts are separated by colons, so a decimal comma stays within its number: "1:2:0,5" has
    // three parts.
    const std::vector<std::string_view> parts = splitAt(value, ':');
    if (parts.size() != 3)
        throw SweepError(SweepError::Kind::notARange, std::string(text) + ": a range is FROM:TO:STEP");
    if (named->setting == SweptOption::mainsVoltage)
        return {named->setting, mainsVoltageRange(parts[0], parts[1], parts[2])};
    return {named->setting, inputRange(*named->setting.input(), parts[0], parts[1], parts[2])};
}

std::size_t SweepAxis::size() const
{
    // A range stores no values, only their count; the lists have one element for each value.
    return std::visit(
        [](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, DecimalRange>)
                return v.count;
            else
                return v.size();
        },
        values);
}

void SweepAxis::apply(std::size_t index, DesignSettings& design, char decimalSeparator) const
{
    // The index must be below size(): the lists are read without a bounds check, and a range would
    // run on past its last value. The kind of values held must also suit the setting, as
    // parseSweepAxis pairs them.
    if (const auto* range = std::get_if<DecimalRange>(&values)) {
        if (setting == SweptOption::mainsVoltage)
            // The decimal value as typed, read back as the calculation reads a text.
            design.mains.voltage = textToNumber(range->text(index, '.'), '.');
        else
            design.inputs[*setting.input()] = range->text(index, decimalSeparator);
    } else if (const auto* steps = std::get_if<std::vector<int>>(&values))
        design.step = (*steps)[index];
    else if (const auto* frequencies = std::get_if<std::vector<double>>(&values))
        design.mains.frequency = (*frequencies)[index];
    else
        design.coreKind = std::get<std::vector<CoreKind>>(values)[index];
}

SweepPlan::SweepPlan(DesignSettings base, std::vector<SweepAxis> axes, char decimalSeparator)
    : base_(std::move(base)), axes_(std::move(axes)), decimalSeparator_(decimalSeparator)
{
    for (std::size_t i = 0; i < axes_.size(); ++i) {
        // A setting may be swept by one axis only: in design() the earlier axis is applied last
        // and would overwrite the value of the later one, giving the same design several times.
        for (std::size_t j = 0; j < i; ++j)
            if (axes_[j].setting == axes_[i].setting)
                throw SweepError(SweepError::Kind::sweptTwice,
                                 std::string(settingName(axes_[i].setting)) + " is swept twice");
        const std::size_t n = axes_[i].size();
        // The test for 0 comes first because the next one divides by n. Dividing the limit keeps
        // the product from overflowing before it is judged, and an axis without values is refused
        // here as well.
        if (n == 0 || size_ > maxSweepDesigns / n) {
            SweepError error(SweepError::Kind::tooManyDesigns,
                             "more than " + std::to_string(maxSweepDesigns) + " designs in one sweep");
            std::uint64_t count = 0;
            // The product includes this axis but none after it, and is held at UINT64_MAX when it
            // does not fit.
            error.count = __builtin_mul_overflow(size_, n, &count) ? UINT64_MAX : count;
            throw error;
        }
        size_ *= n;
    }
}

DesignSettings SweepPlan::design(std::size_t index) const
{
    // A copy of the base, so settings that no axis sweeps keep their base values; without axes the
    // base itself is the one design.
    DesignSettings design = base_;
    // The index is read as a number whose digits are the axes' positions, the last axis changing
    // fastest. With axes of 2 and 3 values, index 4 gives 4 % 3 = 1 for the last axis, then 4 / 3
    // = 1 and 1 % 2 = 1 for the first. What is left of an index beyond the last design is dropped,
    // so it would wrap round.
    for (std::size_t a = axes_.size(); a-- > 0;) {
        const std::size_t n = axes_[a].size();
        axes_[a].apply(index % n, design, decimalSeparator_);
        index /= n;
    }
    return design;
}
