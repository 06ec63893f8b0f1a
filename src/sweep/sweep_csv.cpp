#include "sweep/sweep_csv.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "base/shortest_number.h"
#include "calc/core_kinds.h"
#include "calc/design_fields.h"
#include "calc/design_inputs.h"
#include "report/utf8_text.h"

namespace {

// After the inputs (design_inputs.h): the options, the ending and the designation, then the quantities.
constexpr std::string_view afterInputs[]{
    "searchStep", "coreKind", "ending", "message", "Marka", "a",    "b",  "Gst",   "ws",    "ws2", "Spr11",
    "Spr22",      "dm1",      "dm2",    "Gm1",     "Gm2",   "Psym", "tr", "KPDtr", "Oshtr", "C",   "U2"};

// Last, so that the columns before them stay where they were: the mains of the design.
constexpr std::string_view afterQuantities[]{"mainsVoltage", "mainsFrequency"};

constexpr std::size_t firstQuantity = inputCount + 5;
constexpr std::size_t endOfQuantities = inputCount + std::size(afterInputs);

constexpr auto columns = [] {
    std::array<std::string_view, endOfQuantities + std::size(afterQuantities)> all{};
    std::size_t n = 0;
    for (const DesignInput& input : designInputs)
        all[n++] = input.name;
    for (const std::string_view name : afterInputs)
        all[n++] = name;
    for (const std::string_view name : afterQuantities)
        all[n++] = name;
    return all;
}();

void appendQuoted(std::string& out, std::string_view text)
{
    // A loop over the characters: find_first_of looks for each of them apart, at a cost that shows in
    // a sweep.
    const bool plain = std::none_of(
        text.begin(), text.end(), [](char ch) { return ch == ',' || ch == '"' || ch == '\r' || ch == '\n'; });
    if (plain) {
        out += text;
        return;
    }
    out += '"';
    for (const char ch : text) {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    out += '"';
}

// The design record's members of the quantity columns, found once by their record names.
const std::vector<Quantity DesignState::*>& quantityMembers()
{
    static const std::vector<Quantity DesignState::*> members = [] {
        std::vector<Quantity DesignState::*> found;
        for (std::size_t c = firstQuantity; c < endOfQuantities; ++c)
            for (const DesignField& field : designFields())
                if (field.name == columns[c])
                    found.push_back(field.member);
        return found;
    }();
    return members;
}

// The number columns of a record: the inputs, the quantities and the mains.
constexpr std::size_t numberColumns =
    inputCount + (endOfQuantities - firstQuantity) + std::size(afterQuantities);

// The texts of the numbers that this thread wrote last, a few for each number column, by the number's
// bits: over a sweep most columns repeat a few values (the inputs, the catalogue's data, the mains),
// and the shortest text of a double costs more than the rest of its field. The same bits give the same
// text, so a record is byte for byte what it would be without them.
class NumberTexts {
public:
    std::string_view text(std::size_t column, double value)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        Entry& entry = entries_[column][(bits * 0x9E3779B97F4A7C15u) >> (64 - slotBits)];
        if (entry.size == 0 || entry.bits != bits) {
            entry.bits = bits;
            char text[shortestNumberCapacity];
            const std::string_view written = shortestNumber(value, text);
            std::memcpy(entry.text, written.data(), written.size());
            entry.size = static_cast<std::uint8_t>(written.size());
        }
        return {entry.text, entry.size};
    }

private:
    static constexpr int slotBits = 4;
    struct Entry {
        std::uint64_t bits;
        std::uint8_t size; // 0: empty; a number's text never is
        char text[shortestNumberCapacity];
    };
    Entry entries_[numberColumns][std::size_t{1} << slotBits];
};

// One for each thread that writes records, made at its first record: kept in the thread's own storage,
// its 17 kB would be zeroed for every thread the program starts (Qt's among them), writer or not.
thread_local std::unique_ptr<NumberTexts> numberTexts;

// Hands each field's text to `take` in column order, with whether it is a number's (or empty), which
// never needs quotes.
template <class Take> void forEachField(const SweepRow& row, Take take)
{
    const DesignState& s = row.outcome.design;
    if (!numberTexts)
        numberTexts = std::make_unique<NumberTexts>(); // zeroed: no entry
    NumberTexts& texts = *numberTexts;
    std::size_t column = 0; // of the number columns
    const auto number = [&](bool assigned, double value) {
        const std::size_t c = column++;
        take(assigned ? texts.text(c, value) : std::string_view(), true);
    };
    for (const DesignInput& each : designInputs) {
        const std::optional<double>& value = s.converted.*each.converted;
        number(value.has_value(), value.value_or(0));
    }
    char step[std::numeric_limits<int>::digits10 + 2];
    take(std::string_view(step, std::to_chars(step, std::end(step), s.options.searchStep).ptr), true);
    take(coreKindFacts(s.options.coreKind).name, false);
    take(sweepEndingName(row), false);
    // A designation comes from the catalogue, and a message may name its file: bytes that are not
    // UTF-8 are replaced as in the JSON record.
    const auto textField = [&](std::string_view value) {
        if (isUtf8(value))
            take(value, false);
        else
            take(validUtf8(value), false);
    };
    textField(sweepEndingMessage(row));
    textField(s.Gst.assigned() ? std::string_view(s.Marka) : std::string_view());
    for (const auto member : quantityMembers())
        number((s.*member).assigned(), s.*member);
    number(true, s.options.mains.voltage);
    number(true, s.options.mains.frequency);
}

constexpr std::size_t recordCapacity = 640;

} // namespace

std::span<const std::string_view> sweepCsvColumns()
{
    return columns;
}

std::string sweepCsvHeader(std::span<const std::string_view> extraColumns)
{
    std::string header;
    for (const std::string_view name : columns) {
        if (!header.empty())
            header += ',';
        header += name;
    }
    for (const std::string_view name : extraColumns) {
        header += ',';
        header += name;
    }
    return header + "\r\n";
}

std::vector<std::string> sweepCsvFields(const SweepRow& row)
{
    std::vector<std::string> fields;
    fields.reserve(columns.size());
    forEachField(row, [&](std::string_view field, bool) { fields.emplace_back(field); });
    return fields;
}

std::string sweepCsvRecord(const SweepRow& row, std::span<const SweepExtraField> extra)
{
    std::string out;
    // Room for a record of full-length numbers, so that it is allocated once.
    out.reserve(recordCapacity);
    bool first = true;
    forEachField(row, [&](std::string_view field, bool number) {
        if (!first)
            out += ',';
        first = false;
        if (number)
            out += field;
        else
            appendQuoted(out, field);
    });
    char text[shortestNumberCapacity];
    for (const SweepExtraField& field : extra) {
        out += ',';
        if (const double* number = std::get_if<double>(&field))
            out += shortestNumber(*number, text);
        else if (const bool* yes = std::get_if<bool>(&field))
            out += *yes ? "true" : "false";
        else if (const std::string* words = std::get_if<std::string>(&field))
            appendQuoted(out, isUtf8(*words) ? *words : validUtf8(*words));
    }
    out += "\r\n";
    return out;
}

std::string csvRecord(const std::vector<std::string>& fields)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        appendQuoted(out, fields[i]);
    }
    out += "\r\n";
    return out;
}
