// The JSON record of a run, from fuzzed numbers (any finite double: subnormals, extremes, integers
// beyond 2^53, both zeros) and texts (any bytes, valid UTF-8 or not): always one line of valid JSON
// that a JSON parser reads back member by member, each number the same double bit for bit, each text
// the same but for U+FFFD in place of each maximal ill-formed subsequence. A NaN or an infinity in
// the record is a PlatformError and no text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/platform_error.h"
#include "base/version.h"
#include "calc/design_fields.h"
#include "fuzz_support.h"
#include "report/json_record.h"

namespace {

using fuzz::require;
using fuzz::shown;
using Json = nlohmann::ordered_json;

// The text with U+FFFD for each maximal subpart of an ill-formed sequence (Unicode, chapter 3).
std::string replacedInvalid(std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += text[i++];
            continue;
        }
        // The length of the sequence and the range of its second byte; the others are 80..BF.
        std::size_t length = 0;
        // The second byte's range rules out what the lead byte alone would let through: E0 80..9F
        // and F0 80..8F are overlong forms, ED A0..BF are surrogates, F4 90..BF lie beyond
        // U+10FFFF. A lead that no branch takes (80..C1, F5..FF) keeps length 0.
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        std::size_t good = 1; // bytes of a well-formed prefix
        while (length != 0 && good < length && i + good < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + good]);
            const bool fits = good == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
            if (!fits)
                break;
            ++good;
        }
        if (length != 0 && good == length)
            out.append(text.substr(i, length));
        else
            out += "\xEF\xBF\xBD";
        // Skips the well-formed prefix alone, so the byte that did not fit is read again as a
        // lead: E2 82 41 gives one U+FFFD for the first two bytes, then "A". As good starts at 1,
        // the loop moves on even past a byte that starts no sequence.
        i += good;
    }
    return out;
}

// Lets doubles be compared more strictly than by ==, which takes 0.0 and -0.0 as equal although
// their sign bits differ.
std::uint64_t bits(double value)
{
    std::uint64_t b;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

// The result is finite in every case, so that a refusal by jsonRecord can be blamed on the
// poisoned number alone. An input that has run out gives case 0 with zero bits, which is 0.0.
double numberOf(fuzz::Input& input)
{
    switch (input.byte() % 4) {
    case 0: {
        std::uint64_t b = input.raw<std::uint64_t>();
        // An exponent of all ones means infinity or NaN. Clearing bit 62 turns 0x7FF into 0x3FF, a
        // magnitude from 1 up to below 2, with sign and mantissa kept.
        if (((b >> 52) & 0x7FF) == 0x7FF)
            b &= ~(std::uint64_t{1} << 62); // finite
        double value;
        std::memcpy(&value, &b, sizeof value);
        return value;
    }
    case 1:
        return static_cast<double>(input.raw<std::int16_t>());
    case 2:
        // Beyond 2^53 the conversion may round; the rounded double is both what the record gets
        // and what is compared later.
        return static_cast<double>(input.raw<std::int64_t>());
    default: {
        using limits = std::numeric_limits<double>;
        const double special[] = {0.0,
                                  -0.0,
                                  limits::denorm_min(),
                                  -limits::denorm_min(),
                                  limits::min(),
                                  limits::max(),
                                  -limits::max(),
                                  1e21,
                                  1e22,
                                  9007199254740992.0,
                                  0.1,
                                  -1e-300};
        return special[input.byte() % std::size(special)];
    }
    }
}

// Adding at the end of a deque leaves the earlier strings where they are, so their views stay
// valid; a growing vector would move them, and the characters of a short string with them. The
// object must outlive the record.
struct Texts {
    std::deque<std::string> kept; // the record holds views of the names
    std::string_view keep(std::string text) { return kept.emplace_back(std::move(text)); }
};

// Numbers named as the design's fields, in record order, each name once; or, for the simulation, any
// names, a repeated one too.
std::vector<RecordedNumber> numbersOf(fuzz::Input& input, Texts& texts, bool designNames)
{
    std::vector<RecordedNumber> numbers;
    const std::size_t count = input.byte() % 12;
    const auto fields = designFields();
    std::size_t next = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (designNames) {
            // Skips 0 to 7 fields, then takes one and steps past it, so the index only grows and
            // no name comes twice. Skips of 2, 0 and 3 take fields 2, 3 and 7.
            next += input.byte() % 8;
            // Past the last field the list ends early, with fewer numbers than count.
            if (next >= fields.size())
                break;
            const DesignField& field = fields[next++];
            numbers.push_back({field.name, numberOf(input), field.unit});
        } else {
            // Made valid UTF-8 first: a record's names are its own constants.
            numbers.push_back({texts.keep(replacedInvalid(input.text(8))), numberOf(input), ""});
        }
    }
    return numbers;
}

// The check comes before the lookup, so a missing member ends the run with its name in the
// message, not with the library's exception. The reference returned points into object, which must
// stay alive.
const Json& member(const Json& object, std::string_view name)
{
    require(object.is_object() && object.contains(name), [&] { return "no member " + std::string(name); });
    return object.at(std::string(name));
}

// An exact comparison, for texts that the record takes from constants; fuzzed texts go through
// requireText, which allows for replaced bytes.
bool isText(const Json& value, std::string_view text)
{
    return value.is_string() && value.get<std::string>() == text;
}

void requireText(const Json& value, const std::string& original, const std::string& what)
{
    require(value.is_string(), [&] { return what + " is not a string"; });
    require(value.get<std::string>() == replacedInvalid(original),
            [&] { return what + ": " + shown(value.get<std::string>()) + " for " + shown(original); });
}

// The object of the numbers as the record keeps them: a repeated name holds the last value in the
// place of its first.
void requireNumbers(const Json& object, const std::vector<RecordedNumber>& numbers, const std::string& what)
{
    // A vector, not a map, because the order of the members is checked too: a=1, b=2, a=3 is
    // expected as a=3, b=2.
    std::vector<std::pair<std::string, double>> expected;
    for (const RecordedNumber& number : numbers) {
        auto same = std::find_if(expected.begin(), expected.end(),
                                 [&](const auto& entry) { return entry.first == number.name; });
        if (same == expected.end())
            expected.emplace_back(std::string(number.name), number.value);
        else
            same->second = number.value;
    }
    require(object.is_object(), [&] { return what + " is not an object"; });
    std::size_t n = 0;
    // ordered_json keeps the members in the order of the text, so the n-th one can be held against
    // the n-th expected.
    for (const auto& item : object.items()) {
        const std::string& name = item.key();
        const Json& value = item.value();
        // Marka is the text among the design's numbers: it is passed over without advancing n, and
        // the caller checks it. This hangs on the caller passing exactly "design" as what.
        if (what == "design" && name == "Marka")
            continue;
        // Must stay ahead of the next checks, which index expected[n].
        require(n < expected.size(), [&] { return what + " has the extra member " + shown(name); });
        require(name == expected[n].first,
                [&] { return what + ": member " + shown(name) + " instead of " + shown(expected[n].first); });
        // A number without a fraction may be parsed as an integer, so any number type is accepted;
        // the conversion to double and the comparison of bits decide.
        require(value.is_number(), [&] { return what + "." + shown(name) + " is not a number"; });
        const double read = value.get<double>();
        require(bits(read) == bits(expected[n].second), [&] {
            // The %a form shows every bit of the mantissa. The longest such text, as
            // -0x1.fffffffffffffp+1023, has 24 characters, so two of them and the words between
            // fit.
            char text[80];
            std::snprintf(text, sizeof text, "%a read as %a", expected[n].second, read);
            return what + "." + shown(name) + ": " + text;
        });
        ++n;
    }
    // Extra members have failed inside the loop; what is left to catch here is a record that ended
    // too soon.
    require(n == expected.size(), [&] { return what + " lacks members"; });
}

} // namespace

// Builds a record from the bytes, writes it, parses the text and compares each part with the
// record. The order of the reads gives the bytes their meaning: a read added or moved changes what
// a stored input stands for.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    // Declared before the record, so it is destroyed after it and the views in the simulation's
    // names do not dangle.
    Texts texts;
    RunRecord record;
    constexpr std::string_view endings[] = {"complete", "stopped", "input-error", "platform-error"};
    constexpr std::string_view messageKinds[] = {"information", "warning", "error", "platform-error"};
    record.endingKind = endings[input.byte() % 4];
    record.exitStatus = input.raw<std::int32_t>();
    // One bit for each optional part: 1 options, 2 Marka, 4 simulation, 8 report; 0x10 and 0x20
    // together ask for a number that is not finite.
    const std::uint8_t parts = input.byte();
    for (std::size_t count = input.byte() % 4; count > 0; --count)
        record.messages.push_back({messageKinds[input.byte() % 4], input.text(40)});
    record.inputs = numbersOf(input, texts, true);
    if (parts & 1)
        record.options =
            RecordedOptions{input.raw<std::int32_t>(), input.byte() & 1 ? "manual" : "automatic",
                            input.byte() & 1 ? "tape" : "plate", input.byte() & 1 ? "manual" : "automatic"};
    record.design = numbersOf(input, texts, true);
    if (parts & 2)
        record.Marka = input.text(40);
    if (parts & 4)
        record.simulation = numbersOf(input, texts, false);
    if (parts & 8) {
        // Engaged even when no line follows: an empty report must appear as an empty array, unlike
        // an absent one, which has no member.
        record.report.emplace();
        for (std::size_t count = input.byte() % 6; count > 0; --count)
            record.report->push_back(input.text(60));
    }
    // Now and then one number is not finite: then the record is refused.
    const bool poisoned = (parts & 0x30) == 0x30 && !record.design.empty();
    // poisoned implies a design with at least one number, so the remainder below never divides by
    // zero.
    if (poisoned)
        record.design[input.byte() % record.design.size()].value =
            input.byte() & 1 ? std::numeric_limits<double>::quiet_NaN()
                             : -std::numeric_limits<double>::infinity();

    std::string text;
    try {
        text = jsonRecord(record);
    } catch (const PlatformError&) {
        // A refusal is right only for the poisoned record, and then there is no text to check. An
        // exception of another type is not caught and ends the run as a crash.
        require(poisoned, "a record of finite numbers was refused");
        return 0;
    }
    require(!poisoned, [&] { return "a record with a NaN or an infinity was written: " + shown(text); });
    // Line breaks inside the fuzzed texts have to be escaped, or one record would spread over
    // several lines.
    require(text.find_first_of("\r\n") == std::string::npos, "the record has a line break");

    Json json;
    try {
        // The parser also rejects ill-formed UTF-8 and anything but white space after the value,
        // so both are tested here.
        json = Json::parse(text);
    } catch (const Json::exception& e) {
        // fail does not return, so json holds a parsed value from here on.
        fuzz::fail(std::string("not JSON (") + e.what() + "): " + shown(text));
    }

    std::vector<std::string> names;
    for (const auto& [name, value] : json.items())
        names.push_back(name);
    // The full list in its order: a member that jsonRecord gains at the top level has to be added
    // here as well.
    std::vector<std::string> expectedNames{"format", "version", "ending", "messages", "inputs"};
    if (record.options)
        expectedNames.push_back("options");
    expectedNames.insert(expectedNames.end(), {"design", "units"});
    if (record.simulation)
        expectedNames.push_back("simulation");
    if (record.report)
        expectedNames.push_back("report");
    require(names == expectedNames, [&] { return "the members differ: " + shown(json.dump()); });

    require(isText(member(json, "format"), recordFormat), "format");
    require(isText(member(json, "version"), programVersion), "version");
    const Json& ending = member(json, "ending");
    require(isText(member(ending, "kind"), record.endingKind), "ending.kind");
    // Read as 64 bits, so that an exit status of -1 written as 4294967295 shows up as different
    // instead of wrapping back to -1.
    require(member(ending, "exitStatus").is_number_integer() &&
                member(ending, "exitStatus").get<std::int64_t>() == record.exitStatus,
            "ending.exitStatus");

    const Json& messages = member(json, "messages");
    // The size is checked first because indexing a constant JSON array past its end is undefined.
    require(messages.is_array() && messages.size() == record.messages.size(), "messages");
    for (std::size_t i = 0; i < record.messages.size(); ++i) {
        require(isText(member(messages[i], "kind"), record.messages[i].kind), "message kind");
        requireText(member(messages[i], "text"), record.messages[i].text, "message text");
    }
    requireNumbers(member(json, "inputs"), record.inputs, "inputs");
    if (record.options) {
        const Json& options = member(json, "options");
        require(member(options, "searchStep").is_number_integer() &&
                    member(options, "searchStep").get<std::int64_t>() == record.options->searchStep,
                "options.searchStep");
        require(isText(member(options, "coreSearch"), record.options->coreSearch) &&
                    isText(member(options, "coreKind"), record.options->coreKind) &&
                    isText(member(options, "wireSearch"), record.options->wireSearch),
                "options");
    }
    const Json& design = member(json, "design");
    requireNumbers(design, record.design, "design");
    // Compared both ways, since requireNumbers passes over Marka: it has to be there when the
    // record has one and absent, not null, when it has none.
    require(design.contains("Marka") == record.Marka.has_value(), "design.Marka");
    if (record.Marka)
        requireText(member(design, "Marka"), *record.Marka, "design.Marka");
    const Json& units = member(json, "units");
    require(units.is_object(), "units");
    // Looked up by name, which is unambiguous because numbersOf takes each design field at most
    // once.
    for (const RecordedNumber& number : record.design)
        require(isText(member(units, number.name), number.unit),
                [&] { return "units." + std::string(number.name); });
    if (record.simulation)
        requireNumbers(member(json, "simulation"), *record.simulation, "simulation");
    if (record.report) {
        const Json& report = member(json, "report");
        // Equal sizes make the indexing below valid and rule out lost or added lines, the empty
        // report included.
        require(report.is_array() && report.size() == record.report->size(), "report");
        for (std::size_t i = 0; i < record.report->size(); ++i)
            requireText(report[i], (*record.report)[i], "report line");
    }
    return 0;
}
