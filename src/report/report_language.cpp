/*
 * Finds the English for the Russian texts of the report by looking up the Russian text itself. Two
 * constant tables hold the pairs: whole texts are replaced as they stand, while labels first get
 * their English words padded so that the name at the end keeps its column. Each table is turned
 * into a hash table at its first use and not changed afterwards, so the views handed out stay
 * valid. A text without an entry comes back in Russian, not as an error.
 */
#include "report/report_language.h"

#include <algorithm>
#include <unordered_map>

#include "report/messages.h"
#include "report/report_lines.h"

namespace {

namespace l = report_lines;
namespace m = messages;

// clang-format off
// Labels: the Russian label and the English words before the name.
constexpr TextPair labels[] = {
    {l::Uo.label, "Output voltage of the power supply"},
    {l::Io.label, "Load current"},
    {l::Kz.label, "Voltage ripple coefficient"},
    {l::Upr.label, "Voltage drop across a diode"},
    {l::mainsVoltage.label, "Mains voltage and frequency"},
    {l::Lp.label, "Leakage inductance of the transformer"},
    {l::U2.label, "Secondary winding voltage"},
    {l::I2.label, "Secondary winding current"},
    {l::Kt.label, "Turns ratio"},
    {l::I1.label, "Primary winding current"},
    {l::Po.label, "Load power"},
    {l::Ptip.label, "Overall power of the transformer"},
    {l::Iovp.label, "Mean current of a diode"},
    {l::Ivp.label, "RMS current of a diode"},
    {l::Ivmaxp.label, "Peak current of a diode"},
    {l::Uobmaxp.label, "Reverse voltage across a diode"},
    {l::fog.label, "Fundamental ripple frequency"},
    {l::C.label, "Filter capacitor capacitance"},
    {l::Um.label, "Working voltage of the capacitor"},
    {l::Kf.label, "Filtering factor"},
    {l::SstSok11.label, "Calculated core section"},
    {l::SstSok12.label, "Accepted core section"},
    {l::Marka, "Core type"},
    {l::Iot.label, "No-load current"},
    {l::ws.label, "Primary winding turns"},
    {l::ws2.label, "Secondary winding turns"},
    {l::Spr1.label, "Calculated wire section"},
    {l::Spr2.label, "Calculated wire section"},
    {l::Spr11.label, "Accepted wire section"},
    {l::Spr22.label, "Accepted wire section"},
    {l::wc1.label, "Turns per layer, primary"},
    {l::wc2.label, "Turns per layer, secondary"},
    {l::N1.label, "Layers of the winding"},
    {l::N2.label, "Layers of the winding"},
    {l::diz1.label, "Wire diameter over insulation"},
    {l::diz2.label, "Wire diameter over insulation"},
    {l::Psym.label, "Total copper losses of the coil"},
    {l::Soxl.label, "Cooling surface of the coil"},
    {l::tr.label, "Mean overheating of the coil"},
    {l::sopr1.label, "Primary winding resistance"},
    {l::sopr2.label, "Secondary winding resistance"},
    {l::DDU1.label, "Actual voltage drop in the winding"},
    {l::DDU2.label, "Actual voltage drop in the winding"},
    {l::KPDtr.label, "Transformer efficiency"},
    {l::Oshtr.label, "Relative error of the transformer"},
};

// Whole texts: headings, unit suffixes, messages.
constexpr TextPair texts[] = {
    {l::title, "                Low-power supply design program"},
    {l::inputsHeading, "Design input data:"},
    {l::rectifierHeading, "Rectifier and smoothing filter:"},
    {l::diodesHeading, "Choice of diodes from the handbook:"},
    {l::transformerHeading, "Step-down transformer:"},
    {" В;", " V;"},
    {" B;", " V;"}, // the Latin "B" of the capacitor's voltage
    {" А;", " A;"},
    {" В, ", " V, "},
    {" Гц;", " Hz;"},
    {" Гн;", " H;"},
    {" Вт;", " W;"},
    {" мкФ;", " uF;"},
    {" витка;", " turns;"},
    {" мм^2;", " mm^2;"},
    {" в/с;", " t/l;"},
    {" мм;", " mm;"},
    {" м^2;", " m^2;"},
    {" Ом;", " Ohm;"},

    {m::inputsMissing, "Enter the design input data."},
    {m::badUo, "Invalid input of the output voltage of the power supply."},
    {m::badIo, "Invalid input of the load current."},
    {m::badKz, "Invalid input of the voltage ripple coefficient."},
    {m::badUpr, "Invalid input of the voltage drop across a diode."},
    {m::badMainsVoltage, "Invalid input of the mains voltage."},
    {m::badMainsFrequency, "Invalid input of the mains frequency."},
    {m::enterCore, "Entry of the core data."},
    {m::coreNotInCatalogue, "The core is not in the catalogue."},
    {m::enterPrimaryWire, "Entry of the wire data for the primary winding of the transformer."},
    {m::primaryWireNotInCatalogue, "The wire for the primary winding is not in the catalogue."},
    {m::enterSecondaryWire, "Entry of the wire data for the secondary winding of the transformer."},
    {m::secondaryWireNotInCatalogue, "The wire for the secondary winding is not in the catalogue."},
    {m::coreRequirement, "Core section at least____"},
    {m::coreEntriesMissing, "Enter the core data."},
    {m::wireEntriesMissing, "Enter the winding wire data."},
    {m::dataNotEntered, "The data were not entered. The calculation is stopped."},
    {m::badCoreA, "Invalid input of the size a."},
    {m::badCoreH, "Invalid input of the size h."},
    {m::badCoreC, "Invalid input of the size c."},
    {m::badCoreB, "Invalid input of the size b."},
    {m::badCoreSst, "Invalid input of the active section area of the centre limb."},
    {m::badCoreGst, "Invalid input of the core weight."},
    {m::badWireDm, "Invalid input of the nominal copper diameter of the wire."},
    {m::badWireG, "Invalid input of the weight of 1 m of copper wire."},
    {m::badWireDiz, "Invalid input of the wire diameter over insulation."},
    {m::refinementBound, "The no-load current could not be brought to 30...50 %. The calculation is stopped."},
    {m::coilDoesNotFit, "There is no gap between the secondary winding and the core window. Try changing the input parameters."},
};
// clang-format on

using Table = std::unordered_map<std::string_view, std::string_view>;

// The table holds views and copies no characters, so the pairs must outlive it, as the constant
// arrays here do. If a Russian text comes twice, emplace() keeps the first pair and ignores the
// second.
Table tableOf(std::span<const TextPair> pairs)
{
    Table table;
    for (const TextPair& pair : pairs)
        table.emplace(pair.ru, pair.en);
    return table;
}

// Built once: the tables are constant.
const Table& wholeTable()
{
    // The first call fills the table, and the language makes other threads wait for that; later
    // calls only read it.
    static const Table table = tableOf(texts);
    return table;
}

std::size_t characters(std::string_view utf8)
{
    // Every byte but a continuation byte (10xxxxxx) begins a character: "Ток" has 6 bytes and
    // counts as 3.
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The English label: its words, padded to the column of the Russian label's name, then the name.
std::string englishLabel(std::string_view russian, std::string_view words)
{
    // The name follows the last run of two spaces or more; a label without one is its words only.
    const std::size_t run = russian.rfind("  ");
    // rfind() gives the last pair of spaces even within a longer run, and the search from there
    // ends at the name. In "Ток  I2" the run is found at byte 6 and the name at byte 8. Single
    // spaces do not separate, so a name may contain them.
    const std::size_t nameAt =
        run == std::string_view::npos ? russian.size() : russian.find_first_not_of(' ', run);
    const std::string_view name =
        nameAt == std::string_view::npos ? std::string_view() : russian.substr(nameAt);
    // Counted in characters, since a Cyrillic letter takes two bytes but one column: "Ток  I2" has
    // 7 characters, its name 2, so the name stands at column 5.
    const std::size_t column = characters(russian) - characters(name);
    std::string english(words);
    // At column 5, words of 3 letters get 2 spaces. Words that reach the column or pass it get one
    // space and push the name to the right; without the test the unsigned difference would be 0 or
    // wrap round. size() counts bytes, which equals columns only while the English words are plain
    // ASCII.
    english.append(column > english.size() ? column - english.size() : 1, ' ');
    return english + std::string(name);
}

using EnglishLabels = std::unordered_map<std::string_view, std::string>;

// Built once, as the tables are.
const EnglishLabels& englishLabels()
{
    // Unlike the whole texts, the finished labels exist nowhere else, so this table owns them as
    // strings; only its keys are views into the constant pairs.
    static const EnglishLabels table = [] {
        EnglishLabels english;
        for (const TextPair& pair : labels)
            english.emplace(pair.ru, englishLabel(pair.ru, pair.en));
        return english;
    }();
    return table;
}

} // namespace

std::optional<ReportLanguage> languageNamed(std::string_view name)
{
    // The match is exact, so "EN" and an empty name give no language.
    if (name == "ru")
        return ReportLanguage::ru;
    if (name == "en")
        return ReportLanguage::en;
    return std::nullopt;
}

std::string_view englishView(std::string_view russian)
{
    const Table& table = wholeTable();
    // The text must match byte for byte, its leading space and the alphabet of its letters
    // included. On a miss the result is the argument's own view, so the caller's text has to live
    // as long as the result is used.
    const auto found = table.find(russian);
    return found == table.end() ? russian : found->second;
}

std::string inLanguage(std::string_view russian, ReportLanguage language)
{
    // The copy frees the caller from the lifetime of the view, which may still point into russian.
    return std::string(inLanguageView(russian, language));
}

std::string_view englishLabelView(std::string_view russian)
{
    const EnglishLabels& table = englishLabels();
    const auto found = table.find(russian);
    // A hit points into a string owned by the static table, which stays in place because nothing
    // is added after the table is built.
    return found == table.end() ? russian : std::string_view(found->second);
}

std::string labelInLanguage(std::string_view russian, ReportLanguage language)
{
    return std::string(labelInLanguageView(russian, language));
}

std::span<const TextPair> wholeTexts()
{
    // The pairs come in the order written above, which the hash table does not keep.
    return texts;
}

std::span<const TextPair> labelTexts()
{
    // These are the bare English words, without the padding and the name that englishLabelView()
    // returns with them.
    return labels;
}
