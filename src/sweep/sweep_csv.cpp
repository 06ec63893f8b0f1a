#include "sweep/sweep_csv.h"

#include <algorithm>
#include <array>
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

// Hands each field's text to `take` in column order.
template <class Take> void forEachField(const SweepRow& row, Take take)
{
    const DesignState& s = row.outcome.design;
    char text[shortestNumberCapacity];
    const auto input = [&](const std::optional<double>& value) {
        take(value ? shortestNumber(*value, text) : std::string_view());
    };
    for (const DesignInput& each : designInputs)
        input(s.converted.*each.converted);
    take(std::to_string(s.options.searchStep));
    take(coreKindFacts(s.options.coreKind).name);
    take(sweepEndingName(row));
    // A designation comes from the catalogue, and a message may name its file: bytes that are not
    // UTF-8 are replaced as in the JSON record.
    const auto textField = [&](std::string_view value) {
        if (isUtf8(value))
            take(value);
        else
            take(validUtf8(value));
    };
    textField(sweepEndingMessage(row));
    textField(s.Gst.assigned() ? std::string_view(s.Marka) : std::string_view());
    for (const auto member : quantityMembers())
        take((s.*member).assigned() ? shortestNumber(s.*member, text) : std::string_view());
    take(shortestNumber(s.options.mains.voltage, text));
    take(shortestNumber(s.options.mains.frequency, text));
}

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
    forEachField(row, [&](std::string_view field) { fields.emplace_back(field); });
    return fields;
}

std::string sweepCsvRecord(const SweepRow& row, std::span<const SweepExtraField> extra)
{
    std::string out;
    bool first = true;
    forEachField(row, [&](std::string_view field) {
        if (!first)
            out += ',';
        first = false;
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
    return out + "\r\n";
}

std::string csvRecord(const std::vector<std::string>& fields)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        appendQuoted(out, fields[i]);
    }
    return out + "\r\n";
}
