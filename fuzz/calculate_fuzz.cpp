// A whole calculate() through the scripted host, with fuzzed box texts, options, decimal separator,
// dialog answers and catalogue gaps, over the rows of the bundled catalogue held in memory. The run
// ends (libFuzzer's -timeout catches a loop) in one of its kinds with a shown message where it stops;
// the report is as long as a stage's lines reach, each line has its label, its suffix and a number in
// the report's form (never "inf" or "nan"); every assigned number is finite. A second run without
// the lines, after the floating-point fault flags were raised, ends the same with the same design.
//
// The input, line by line (a byte '\n' ends a line):
//   control   separator ('.' or ','), search step ('0' or '-' none, '1'..'5', else bits), core search and
//             wire search ('m', 'a', '-' none, else bits), core kind ('p', 't', '-', else bits),
//             catalogue ('-' all rows, else a mask: row i of a table is missing when bit i % 8 is set)
//   4 lines   the texts of the boxes Uo, Io, Kz, Upr
//   then      "C" seven core boxes separated by ';', "1" or "2" three wire boxes of the primary or the
//             secondary winding, "T" a field number '1'..'9', ':', ';', '<' (10..12) and the text that
//             every catalogue row holds in that field
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/calculate.h"
#include "calc/core_kinds.h"
#include "calc/design_fields.h"
#include "calc/key_series.h"
#include "catalogue/sqlite_catalogue.h"
#include "catalogue/table_catalogue.h"
#include "fuzz_support.h"
#include "report/report_lines.h"
#include "support/scripted_host.h"

namespace {

using fuzz::require;
using fuzz::shown;
namespace lines = report_lines;

// The bundled catalogue's rows, read once; a run looks them up in memory.
class MemoryCatalogue : public TableCatalogue {
public:
    // `values` holds what the store returned for allFields(table), so the position in `fieldText`
    // counts along that list.
    struct Row {
        double key;
        std::vector<CatalogueValue> values;
    };

    // A table with a core kind takes its keys from that kind's facts, the others from
    // WireSections. Keys that the store does not hold are passed over, but a table left without
    // rows fails the check. The store closes with the constructor, so the runs never touch SQLite.
    MemoryCatalogue()
    {
        SqliteCatalogue store(aliasesAt(PSU_FUZZ_CATALOGUE));
        const auto load = [&](CatalogueTable table, std::span<const double> keys) {
            const TableLayout& layout = tableLayout(table);
            for (const double key : keys) {
                // Only the last row kept is compared, so a repeat is caught right after its first
                // copy: keys 1, 1, 2 give two rows.
                if (!rows_[table].empty() && rows_[table].back().key == key)
                    continue; // a key that its series holds twice
                if (auto values = store.lookup(table, layout.keyField, key, allFields(table)))
                    rows_[table].push_back({key, std::move(*values)});
            }
            require(!rows_[table].empty(), std::string("no rows in ") + layout.name);
        };
        for (const TableLayout& layout : catalogueTables)
            load(layout.table, layout.coreKind ? coreKindFacts(*layout.coreKind).keys
                                               : std::span<const double>(WireSections));
    }

    // The mask repeats every eight rows: 5 (binary 101) hides rows 0, 2, 8, 10 and so on, counted
    // in the order the constructor kept them.
    unsigned missing = 0; // row i of a table is missing when bit i % 8 is set
    // The position in a row's values, from 0, and the text put there in each row that is found. A
    // position past the table's last field changes nothing.
    std::optional<std::pair<std::size_t, std::string>> fieldText;

    // Rows are found by exact equality of the key. The names of the key field and of the wanted
    // fields are ignored: a row comes back with all its loaded fields. The table must be one that
    // the constructor loaded, or `at` throws.
    std::optional<std::vector<CatalogueValue>> lookup(CatalogueTable table, std::string_view, double key,
                                                      std::string_view) override
    {
        const std::vector<Row>& rows = rows_.at(table);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].key != key)
                continue;
            // A masked row ends the search at once, and the caller cannot tell it from a key that
            // the table never had.
            if ((missing >> (i % 8)) & 1)
                return std::nullopt;
            // The text goes into a copy, so the loaded rows stay as they were for the next input.
            std::vector<CatalogueValue> values = rows[i].values;
            if (fieldText && fieldText->first < values.size())
                values[fieldText->first] = fieldText->second;
            return values;
        }
        return std::nullopt;
    }

private:
    // Filled by the constructor and only read afterwards, which keeps a row's index, and so the
    // meaning of a mask bit, the same for each input.
    std::map<CatalogueTable, std::vector<Row>> rows_;
};

// The result has at least one part, so parse() may read parts[0] even of an empty input. Empty
// parts are kept: "a;;b" gives "a", "" and "b".
std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts(1);
    for (const char ch : text) {
        if (ch == separator)
            parts.emplace_back();
        else
            parts.back() += ch;
    }
    return parts;
}

// One parsed input, kept apart from the host so that hostFor() can build two hosts with the same
// answers from it.
struct RunInput {
    char separator = '.';
    std::vector<OptionButton> checked;
    std::string boxes[4];
    std::vector<CoreBoxes> coreAnswers;
    // Index 0 is the primary winding and 1 the secondary.
    std::vector<WireBoxes> wireAnswers[2];
    unsigned missing = 0;
    std::optional<std::pair<std::size_t, std::string>> fieldText;
};

// The low two bits allow what a radio group would not: both buttons checked or neither. The named
// letters go before the bits: 'a' is 0x61, whose low bits are 01, yet it checks only the automatic
// button, while 'c' (0x63) checks both.
void checkGroup(RunInput& run, char choice, OptionButton manual, OptionButton automatic, char manualLetter,
                char automaticLetter)
{
    unsigned bitsSet = static_cast<unsigned char>(choice) & 3;
    if (choice == manualLetter)
        bitsSet = 1;
    else if (choice == automaticLetter)
        bitsSet = 2;
    else if (choice == '-')
        bitsSet = 0;
    if (bitsSet & 1)
        run.checked.push_back(manual);
    if (bitsSet & 2)
        run.checked.push_back(automatic);
}

// Any bytes make a run: absent lines leave their defaults, lines with an unknown first letter are
// passed over, and answers beyond the limits are dropped.
RunInput parse(std::string_view bytes)
{
    using namespace option_button;
    const std::vector<std::string> parts = split(bytes, '\n');
    RunInput run;
    // The padding lets a short control line be indexed up to 5, with '-' (none) for what it lacks.
    const std::string control = parts[0] + "-----";
    run.separator = control[0] == ',' ? ',' : '.';
    const auto step = static_cast<unsigned char>(control[1]);
    // A digit picks one step: '3' gives 1 << 2, the third button. Another byte gives its low five
    // bits: 'G' (0x47) gives 7, the first three buttons together.
    const unsigned steps = step == '0' || step == '-'   ? 0
                           : step >= '1' && step <= '5' ? 1u << (step - '1')
                                                        : step & 0x1F;
    for (int s = firstStep; s <= lastStep; ++s)
        if ((steps >> (s - firstStep)) & 1)
            run.checked.push_back(stepButton(s));
    // The bytes are read in the order core search, core kind, wire search.
    checkGroup(run, control[2], coreSearchManual, coreSearchAutomatic, 'm', 'a');
    checkGroup(run, control[3], plateCore, tapeCore, 'p', 't');
    checkGroup(run, control[4], wireSearchManual, wireSearchAutomatic, 'm', 'a');
    // After an empty control line the string is just five long, and index 5 reads its terminating
    // null, which is also a mask of 0.
    run.missing = control[5] == '-' ? 0 : static_cast<unsigned char>(control[5]);

    for (std::size_t i = 0; i < 4 && i + 1 < parts.size(); ++i)
        run.boxes[i] = parts[i + 1];
    // Part 0 is the control line and parts 1 to 4 are the boxes, so the tagged lines begin at 5.
    for (std::size_t i = 5; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part.empty())
            continue;
        std::vector<std::string> f = split(std::string_view(part).substr(1), ';');
        if (part[0] == 'C' && run.coreAnswers.size() < 4) {
            // A short answer is filled up with empty boxes and a long one is cut: "C1;2" gives
            // "1", "2" and five empty boxes. A fifth "C" line matches no branch and is dropped.
            f.resize(7);
            run.coreAnswers.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6]});
        } else if ((part[0] == '1' || part[0] == '2') && run.wireAnswers[part[0] - '1'].size() < 3) {
            f.resize(3);
            run.wireAnswers[part[0] - '1'].push_back({f[0], f[1], f[2]});
        } else if (part[0] == 'T' && part.size() >= 2) {
            // '1' gives field 0, ':' gives 9 and '<' gives 11; other bytes wrap, so 'A' (16 after
            // '1') gives 4. The text is taken from the uncut line and may hold ';'. A later "T"
            // line replaces an earlier one.
            run.fieldText.emplace(static_cast<unsigned char>(part[1] - '1') % 12, part.substr(2));
        }
    }
    return run;
}

// Each call builds a fresh host, so the second run meets the same boxes, options and answers as
// the first, whatever the first did to its host.
ScriptedHost hostFor(const RunInput& run)
{
    ScriptedHost host;
    host.separator = run.separator;
    host.withInputs(run.boxes[0], run.boxes[1], run.boxes[2], run.boxes[3]);
    for (const OptionButton button : run.checked)
        host.check(button);
    host.coreAnswers.assign(run.coreAnswers.begin(), run.coreAnswers.end());
    for (int w = 0; w < 2; ++w)
        host.wireAnswers[w].assign(run.wireAnswers[w].begin(), run.wireAnswers[w].end());
    return host;
}

// A number as formatFixed writes it: "-" only before a nonzero value; fixed with at most `precision`
// integer digits and exactly `digits` decimals, or the scientific form d[,ddd]E<n> without trailing
// zeros.
bool isReportNumber(std::string_view text, char separator, int precision, int digits, bool wholeNumber)
{
    // The sign is cut off before the digits are checked and remembered for the test of a negative
    // zero at the end.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    // An empty part is refused too, so "5." and ".5" fail, and so does the empty exponent of "1E".
    const auto allDigits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // With ',' as separator "2E15" and "1,5E7" pass; "1,50E7" fails for its trailing zero, "1,E7"
    // for its empty fraction, and "1E-7" because the exponent may hold digits only. `precision`
    // and `digits` are not applied to this form.
    if (const auto e = text.find('E'); e != std::string_view::npos) {
        const std::string_view mantissa = text.substr(0, e), exponent = text.substr(e + 1);
        if (!allDigits(exponent) || exponent.front() == '0' || mantissa.empty() || mantissa[0] < '1' ||
            mantissa[0] > '9')
            return false;
        return mantissa.size() == 1 || (mantissa.size() > 2 && mantissa[1] == separator &&
                                        allDigits(mantissa.substr(2)) && mantissa.back() != '0');
    }
    const auto point = text.find(separator);
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    // "0" passes as a whole part, but "007" does not, nor does one longer than `precision`.
    if (!allDigits(whole) || (whole.size() > 1 && whole.front() == '0') ||
        whole.size() > static_cast<std::size_t>(precision))
        return false;
    // With `digits` 0 even the separator is refused; with 3, "1.250" passes and "1.25" does not.
    if (digits == 0 ? point != std::string_view::npos
                    : point == std::string_view::npos ||
                          fraction.size() != static_cast<std::size_t>(digits) || !allDigits(fraction))
        return false;
    // A value rounded to a whole number may still be written with decimals, but they must be
    // zeros: "12.000" passes, "12.500" does not.
    if (wholeNumber && fraction.find_first_not_of('0') != std::string_view::npos)
        return false;
    // The text has lost its sign by now, so "-0.000" is seen here as "0.000" and refused for the
    // remembered minus.
    const bool zero = text.find_first_not_of(std::string("0") + separator) == std::string_view::npos;
    return !(negative && zero);
}

// The form of each report line, in report order.
struct LineForm {
    // A fixed text that the line must equal, or the value line that gives its label, suffix and
    // number form.
    std::variant<std::string_view, const lines::ValueLine*> form;
    bool designation = false; // the label, then the core's designation as typed
};

// Built on the first call and kept. A form's position is the index of its report line, so a line
// added to the report must be added here at the same place.
const std::vector<LineForm>& lineForms()
{
    static const std::vector<LineForm> forms = [] {
        std::vector<LineForm> f;
        const auto plain = [&](std::string_view text) { f.push_back({text}); };
        const auto value = [&](const lines::ValueLine& line) { f.push_back({&line}); };
        plain(lines::title);
        plain(lines::inputsHeading);
        for (const auto* line : {&lines::Uo, &lines::Io, &lines::Kz, &lines::Upr})
            value(*line);
        plain(lines::rectifierHeading);
        for (const auto* line :
             {&lines::Lp, &lines::U2, &lines::I2, &lines::Kt, &lines::I1, &lines::Po, &lines::Ptip})
            value(*line);
        plain(lines::diodesHeading);
        for (const auto* line : {&lines::Iovp, &lines::Ivp, &lines::Ivmaxp, &lines::Uobmaxp, &lines::fog,
                                 &lines::C, &lines::Um, &lines::Kf})
            value(*line);
        plain(lines::transformerHeading);
        value(lines::SstSok11);
        value(lines::SstSok12);
        f.push_back({lines::Marka, true});
        for (const auto* line :
             {&lines::Iot,   &lines::ws,   &lines::ws2,   &lines::Spr1, &lines::Spr2,  &lines::Spr11,
              &lines::Spr22, &lines::wc1,  &lines::wc2,   &lines::N1,   &lines::N2,    &lines::diz1,
              &lines::diz2,  &lines::Psym, &lines::Soxl,  &lines::tr,   &lines::sopr1, &lines::sopr2,
              &lines::DDU1,  &lines::DDU2, &lines::KPDtr, &lines::Oshtr})
            value(*line);
        // The count shows a form left out or added; two forms in the wrong order show only when
        // checkLine() meets a report.
        require(f.size() == static_cast<std::size_t>(lines::lineCount), "the line forms miss a line");
        return f;
    }();
    return forms;
}

// `index` counts from 0, while the messages count lines from 1. An index past the last form makes
// `at` throw.
void checkLine(const std::string& line, std::size_t index, char separator)
{
    const LineForm& form = lineForms().at(index);
    const auto where = [&](const char* what) {
        return "line " + std::to_string(index + 1) + " '" + shown(line) + "': " + what;
    };
    if (const auto* text = std::get_if<std::string_view>(&form.form)) {
        // The designation is free text, so only the label before it can be checked.
        require(form.designation ? line.starts_with(*text) : line == *text,
                [&] { return where("not its text"); });
        return;
    }
    const lines::ValueLine& value = *std::get<const lines::ValueLine*>(form.form);
    // Label and suffix could overlap in a short line and both match. The length check rules that
    // out, and without it the subtraction below could wrap round.
    require(line.starts_with(value.label) && line.ends_with(value.suffix) &&
                line.size() >= value.label.size() + value.suffix.size(),
            [&] { return where("not its label and suffix"); });
    const std::string_view number = std::string_view(line).substr(
        value.label.size(), line.size() - value.label.size() - value.suffix.size());
    require(isReportNumber(number, separator, value.precision, value.digits,
                           value.rounding == lines::Rounding::wholeNumber),
            [&] { return where("not a number of the report"); });
}

// The caption has no entry among the line forms, so its number form stands here: at most 7 integer
// digits and exactly 3 decimals, or the scientific form.
void checkCaption(const std::string& caption, char separator)
{
    constexpr std::string_view label = "Cечение магнитопровода не менее____";
    require(caption.starts_with(label) &&
                isReportNumber(std::string_view(caption).substr(label.size()), separator, 7, 3, false),
            [&] { return "the core dialog's caption '" + shown(caption) + "'"; });
}

// Comparing the bits tells 0 from -0 and lets a NaN equal itself, neither of which == does.
std::uint64_t bits(double value)
{
    std::uint64_t b;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

// Equal means bit for bit, with no tolerance. Whether a quantity was assigned counts as well, so
// one never set differs from one set to 0.
bool sameDesign(const DesignState& a, const DesignState& b)
{
    for (const DesignField& field : designFields()) {
        const Quantity& x = a.*field.member;
        const Quantity& y = b.*field.member;
        if (x.assigned() != y.assigned() || bits(x) != bits(y))
            return false;
    }
    const auto sameOptional = [](const std::optional<double>& x, const std::optional<double>& y) {
        return x.has_value() == y.has_value() && (!x || bits(*x) == bits(*y));
    };
    return a.Marka == b.Marka && sameOptional(a.converted.Uo, b.converted.Uo) &&
           sameOptional(a.converted.Io, b.converted.Io) && sameOptional(a.converted.Kz, b.converted.Kz) &&
           sameOptional(a.converted.Upr, b.converted.Upr) && a.options.searchStep == b.options.searchStep &&
           a.options.coreSearch == b.options.coreSearch && a.options.coreKind == b.options.coreKind &&
           a.options.wireSearch == b.options.wireSearch;
}

// How long the report is after each stage: 0 before it is begun, then the last line of each group.
constexpr std::size_t afterInputs = 0, afterCore = 24, afterCoreLines = 28, afterTurns = 34, afterLayout = 40,
                      afterLosses = 43;

// The kind of ending decides which report lengths are allowed; after that the lines written, the
// captions and the assigned numbers are checked whatever the ending was.
void checkRun(const RunInput& run, const ScriptedHost& host, const RunOutcome& outcome)
{
    const Ending& ending = outcome.ending;
    const std::size_t length = host.report.size();
    const auto where = [&](const char* what = "") {
        return "ending " + std::to_string(ending.kind) + " '" + shown(ending.message) + "', report of " +
               std::to_string(length) + " lines" + what;
    };
    switch (ending.kind) {
    case Ending::complete:
        require(length == lines::length::complete && ending.message.empty(), where);
        break;
    case Ending::stopped:
        // The message must be the last one shown, with the same kind and text. The test for an
        // empty list comes first because `back` needs an element.
        require(!ending.message.empty() && !host.messages.empty() &&
                    host.messages.back() == ShownMessage{ending.messageKind, ending.message},
                [&] { return where(": a stop without its message shown last"); });
        // Wrong input must stop the run before the report is begun; any other stop must leave the
        // report at one of the three stopping lengths.
        if (ending.messageKind == MessageKind::inputError)
            require(length == afterInputs, where);
        else
            require(ending.messageKind == MessageKind::stop &&
                        (length == lines::length::stoppedAtCore || length == lines::length::stoppedAtWires ||
                         length == lines::length::stoppedAtWindowFit),
                    where);
        break;
    case Ending::platformError:
        require(!ending.message.empty(), where);
        // A platform error may come after any stage but not inside one: 28 lines are allowed, 30
        // are not. Unlike a stop, it need not be among the shown messages.
        require(length == afterInputs || length == afterCore || length == afterCoreLines ||
                    length == afterTurns || length == afterLayout || length == afterLosses,
                [&] { return where(": the report ends within a stage"); });
        break;
    default:
        fuzz::fail(where(": an unknown kind"));
    }
    require(length == 0 || length >= lines::length::stoppedAtCore, where);
    for (std::size_t i = 0; i < length; ++i)
        checkLine(host.report[i], i, run.separator);
    for (const ShownMessage& message : host.messages)
        require(!message.text.empty(), "an empty message");
    for (const std::string& caption : host.coreRequirementsShown)
        checkCaption(caption, run.separator);
    // A run that ended before the core lines is not held to a caption here.
    if (length >= afterCore)
        checkCaption(host.coreRequirement, run.separator);

    // Every number the run assigned is finite, so that psu-calc can write its record.
    for (const DesignField& field : designFields()) {
        // Quantities that the run never reached are passed over; only the assigned ones must be
        // finite.
        const Quantity& value = outcome.design.*field.member;
        require(!value.assigned() || std::isfinite(value),
                [&] { return std::string(field.name) + " is not finite"; });
    }
}

} // namespace

// One input drives two runs over the same catalogue: the first is checked by itself in checkRun(),
// the second against the first. The catalogue is static, so the database is read only for the
// first input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MemoryCatalogue catalogue;
    const RunInput run = parse(std::string_view(reinterpret_cast<const char*>(data), size));
    // Both settings are written for each input, even when they are empty, because the catalogue
    // outlives the input and would carry the last one's gaps and text into this run.
    catalogue.missing = run.missing;
    catalogue.fieldText = run.fieldText;

    ScriptedHost host = hostFor(run);
    // The first run starts with no flag raised and the second with three, so a calculation that
    // took an old flag for its own fault would end differently.
    std::feclearexcept(FE_ALL_EXCEPT);
    const RunOutcome outcome = calculate(host, catalogue);
    checkRun(run, host, outcome);

    ScriptedHost quiet = hostFor(run);
    std::feraiseexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
    const RunOutcome again = calculate(quiet, catalogue, ReportLines::skipped);
    // Cleared again so that the raised flags do not outlast this input.
    std::feclearexcept(FE_ALL_EXCEPT);
    require(again.ending.kind == outcome.ending.kind &&
                again.ending.messageKind == outcome.ending.messageKind &&
                again.ending.message == outcome.ending.message,
            [&] {
                return "without the lines and after raised flags, the ending '" +
                       shown(again.ending.message) + "' instead of '" + shown(outcome.ending.message) + "'";
            });
    // The reports are left out of the comparison, since the second run is told to skip its lines;
    // what the user is shown must still agree in content and order.
    require(quiet.messages == host.messages && quiet.coreRequirementsShown == host.coreRequirementsShown &&
                quiet.wireDialogsShown == host.wireDialogsShown,
            "without the lines and after raised flags, other messages or dialogs");
    // The design is compared even when the run stopped early, so the quantities assigned up to the
    // stop must agree too.
    require(sameDesign(again.design, outcome.design),
            "without the lines and after raised flags, another design");
    require(quiet.report.empty(), "lines written where they were skipped");
    return 0;
}
