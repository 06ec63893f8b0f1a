#include "sweep/sweep_csv.h"

#include <array>
#include <charconv>
#include <vector>

#include "calc/core_kinds.h"
#include "calc/design_fields.h"

namespace {

constexpr std::array<std::string_view, 26> columns{
    "Uo",  "Io",  "Kz",   "Upr", "searchStep", "coreKind", "ending", "message", "Marka",
    "a",   "b",   "Gst",  "ws",  "ws2",        "Spr11",    "Spr22",  "dm1",     "dm2",
    "Gm1", "Gm2", "Psym", "tr",  "KPDtr",      "Oshtr",    "C",      "U2"};

// The columns before these are the inputs, the options, the ending and the designation.
constexpr std::size_t firstQuantity = 9;

void appendNumber(std::string& out, double value)
{
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void appendText(std::string& out, std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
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

void appendInput(std::string& out, const std::optional<double>& value)
{
    if (value)
        appendNumber(out, *value);
    out += ',';
}

// The design record's members of the quantity columns, found once by their record names.
const std::vector<Quantity DesignState::*>& quantityMembers()
{
    static const std::vector<Quantity DesignState::*> members = [] {
        std::vector<Quantity DesignState::*> found;
        for (std::size_t c = firstQuantity; c < columns.size(); ++c)
            for (const DesignField& field : designFields())
                if (field.name == columns[c])
                    found.push_back(field.member);
        return found;
    }();
    return members;
}

} // namespace

std::span<const std::string_view> sweepCsvColumns()
{
    return columns;
}

std::string sweepCsvHeader()
{
    std::string header;
    for (const std::string_view name : columns)
        header += (header.empty() ? "" : ",") + std::string(name);
    return header + "\r\n";
}

std::string sweepCsvRecord(const SweepRow& row)
{
    const DesignState& s = row.outcome.design;
    std::string out;
    appendInput(out, s.converted.Uo);
    appendInput(out, s.converted.Io);
    appendInput(out, s.converted.Kz);
    appendInput(out, s.converted.Upr);
    out += std::to_string(s.options.searchStep) + ',';
    out += std::string(coreKindFacts(s.options.coreKind).name) + ',';
    out += std::string(sweepEndingName(row)) + ',';
    appendText(out, sweepEndingMessage(row));
    out += ',';
    if (s.Gst.assigned())
        appendText(out, s.Marka);
    for (const auto member : quantityMembers()) {
        out += ',';
        if ((s.*member).assigned())
            appendNumber(out, s.*member);
    }
    return out + "\r\n";
}
