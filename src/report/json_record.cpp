/*
 * Turns the plain data of a run into one line of JSON in two passes. The first builds a tree whose
 * objects keep their order of insertion, so the order of the assignments is the order of the
 * members in the text. The second walks that tree recursively and appends to a single string, with
 * its own writing of strings and numbers in place of the library's. An absent optional part leaves
 * no member behind, while empty messages, inputs or design still appear as [] or {}.
 */
#include "report/json_record.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "base/platform_error.h"
#include "base/shortest_number.h"
#include "base/version.h"
#include "report/utf8_text.h"

namespace {

using Json = nlohmann::ordered_json;

// The escape of a character that a JSON string cannot hold as it is, as the library writes it: the
// two-character escapes, other control characters as \u00xx.
void appendEscape(unsigned char c, std::string& out)
{
    static constexpr char hex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\r':
        out += "\\r";
        return;
    default:
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 0xF];
    }
}

// A UTF-8 string as the library writes it (every other byte as it is), without a serializer of its own
// for each string.
void appendString(std::string_view text, std::string& out)
{
    out += '"';
    // Start of the bytes not yet copied. For a"b the quote at 1 copies a, writes the escape and
    // moves this to 2; the append after the loop copies b.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The comparison needs the unsigned byte: where char is signed, the bytes of a Cyrillic
        // letter are negative and would pass for control characters.
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text.substr(plain, i - plain));
        appendEscape(c, out);
        plain = i + 1;
    }
    // When the last byte was escaped, plain equals text.size(), for which substr() gives an empty
    // view and does not throw.
    out.append(text.substr(plain));
    out += '"';
}

// The repair of a sweep's CSV table, rather than the library's own, so that the two agree.
void appendText(const std::string& text, std::string& out)
{
    if (isUtf8(text))
        appendString(text, out);
    else
        appendString(validUtf8(text), out);
}

// The library writes a double in a text that reads back as the same number but is not always the
// shortest such text; shortestNumber() always gives the shortest.
void dump(const Json& value, std::string& out)
{
    switch (value.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.get_ref<const Json::object_t&>()) {
            if (!first)
                out += ',';
            first = false;
            appendText(key, out);
            out += ':';
            dump(member, out);
        }
        out += '}';
        return;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const Json& element : value.get_ref<const Json::array_t&>()) {
            if (!first)
                out += ',';
            first = false;
            dump(element, out);
        }
        out += ']';
        return;
    }
    case Json::value_t::number_float: {
        const double number = value.get<double>();
        // The library's own writer would put null here, and the loss of the figure would go
        // unnoticed.
        if (!std::isfinite(number))
            throw PlatformError("A number of the record is not finite");
        // "-0" is a JSON integer, which parsers read as 0: the sign of a negative zero needs a fraction.
        if (number == 0 && std::signbit(number)) {
            out += "-0.0";
            return;
        }
        char text[shortestNumberCapacity];
        out += shortestNumber(number, text);
        return;
    }
    case Json::value_t::string:
        appendText(value.get_ref<const std::string&>(), out);
        return;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: {
        // The longest 64-bit integers, 18446744073709551615 and -9223372036854775808, take 20
        // characters each, so to_chars() cannot run out of room.
        char text[24];
        const auto end = value.is_number_unsigned()
                             ? std::to_chars(text, text + sizeof text, value.get<std::uint64_t>())
                             : std::to_chars(text, text + sizeof text, value.get<std::int64_t>());
        out.append(text, end.ptr);
        return;
    }
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    default:
        out += value.dump();
    }
}

Json numbers(const std::vector<RecordedNumber>& numbers)
{
    // Starting from an object makes an empty list {} and not null. A name that comes twice keeps
    // its first place and takes the last value.
    Json object = Json::object();
    for (const RecordedNumber& number : numbers)
        object[std::string(number.name)] = number.value;
    return object;
}

} // namespace

std::string jsonRecord(const RunRecord& record)
{
    Json json;
    json["format"] = recordFormat;
    json["version"] = programVersion;
    json["ending"] = {{"kind", record.endingKind}, {"exitStatus", record.exitStatus}};
    if (record.needsData)
        json["needsData"] = {{"dialog", record.needsData->dialog},
                             {"key", record.needsData->key},
                             {"value", record.needsData->value}};
    // Set before the loop, so that a run without messages still has an array here.
    json["messages"] = Json::array();
    for (const RecordedMessage& message : record.messages)
        json["messages"].push_back({{"kind", message.kind}, {"text", message.text}});
    json["inputs"] = numbers(record.inputs);
    if (record.options)
        json["options"] = {{"searchStep", record.options->searchStep},
                           {"coreSearch", record.options->coreSearch},
                           {"coreKind", record.options->coreKind},
                           {"wireSearch", record.options->wireSearch}};
    json["design"] = numbers(record.design);
    // The designation is text and cannot be a RecordedNumber; it follows the numbers in the object
    // and gets no entry under units.
    if (record.Marka)
        json["design"]["Marka"] = *record.Marka;
    json["units"] = Json::object();
    for (const RecordedNumber& number : record.design)
        json["units"][std::string(number.name)] = number.unit;
    if (record.simulation)
        json["simulation"] = numbers(*record.simulation);
    if (const auto& c = record.correctedDesign) {
        // The members of an ordered object lie in a vector, and a new key in json may move them:
        // this reference holds only until json itself gets another member.
        Json& corrected = json["correctedDesign"];
        corrected["complete"] = c->complete;
        if (!c->complete)
            corrected["reason"] = c->reason;
        if (c->complete) {
            corrected["Marka"] = c->Marka;
            for (const RecordedNumber& number : c->numbers)
                corrected[std::string(number.name)] = number.value;
            corrected["simulation"] = numbers(c->simulation);
        }
    }
    if (record.ratings)
        json["ratings"] = numbers(*record.ratings);
    // The alternative held by the variant decides the JSON type. A name already used above
    // replaces that member's value in its old place.
    for (const RecordedMember& member : record.members)
        std::visit([&](const auto& value) { json[std::string(member.name)] = value; }, member.value);
    if (record.report)
        json["report"] = *record.report;
    std::string out;
    dump(json, out);
    return out;
}
