#include "cli/arguments.h"

#include <functional>
#include <map>

#include "calc/core_kinds.h"

const char* const usageText =
    R"(Usage: psu-calc [options]

Runs the calculation of the power supply designer without its window and prints the report.

  --uo TEXT --io TEXT --kz TEXT --upr TEXT   the texts of the four input boxes (missing: empty)
  --step N                    search step 1..5 (absent: none checked, the default is 2)
  --core-search auto|manual   (absent: none checked, the default is auto)
  --core-kind plate|tape      (absent: none checked, the default is plate)
  --wire-search auto|manual   (absent: none checked, the default is auto)
  --core "MARKA;a;h;c;b;Sst;Gst"   the core dialog's boxes when it closes; repeat it for each showing
  --wire1 "dm;g;diz"          the primary wire dialog's boxes when it closes
  --wire2 "dm;g;diz"          the secondary wire dialog's boxes when it closes
  --decimal-separator C       "," or "." (default: the locale's)
  --catalogue FILE            the catalogue database (default: the bundled one)
  --output FILE               also write the report file (Windows-1251, CR LF)
  --help                      print this text

stdout: the report lines. stderr: each message box, one line each.
Exit status: 0 complete report, 1 ended with a message, 2 usage error, 3 platform error.
)";

namespace {

std::vector<std::string> splitFields(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find(';', start);
        fields.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

// The last six fields are the numbers; everything before them is the designation.
CoreBoxes parseCore(const std::string& text)
{
    if (text.find_first_of("\r\n") != std::string::npos)
        throw UsageError("--core: a designation is one line");
    std::vector<std::string> fields = splitFields(text);
    if (fields.size() < 7)
        throw UsageError("--core needs seven ';'-separated fields: MARKA;a;h;c;b;Sst;Gst");
    const std::size_t n = fields.size();
    std::string marka = fields[0];
    for (std::size_t i = 1; i < n - 6; ++i)
        marka += ";" + fields[i];
    return CoreBoxes{marka,         fields[n - 6], fields[n - 5], fields[n - 4],
                     fields[n - 3], fields[n - 2], fields[n - 1]};
}

WireBoxes parseWire(const std::string& flag, const std::string& text)
{
    const std::vector<std::string> fields = splitFields(text);
    if (fields.size() != 3)
        throw UsageError(flag + " needs three ';'-separated fields: dm;g;diz");
    return WireBoxes{fields[0], fields[1], fields[2]};
}

SearchMode parseSearch(const std::string& flag, const std::string& value)
{
    if (value == "auto")
        return SearchMode::automatic;
    if (value == "manual")
        return SearchMode::manual;
    throw UsageError(flag + " must be auto or manual, not '" + value + "'");
}

CoreKind parseCoreKind(const std::string& value)
{
    std::string names;
    for (const CoreKind kind : coreKinds) {
        const CoreKindFacts& facts = coreKindFacts(kind);
        if (value == facts.name)
            return kind;
        names += (names.empty() ? "" : " or ") + std::string(facts.name);
    }
    throw UsageError("--core-kind must be " + names + ", not '" + value + "'");
}

} // namespace

Arguments parseArguments(const std::vector<std::string>& args)
{
    Arguments parsed;
    using Handler = std::function<void(const std::string&)>;
    const std::map<std::string, Handler> flags{
        {"--uo", [&](const std::string& v) { parsed.uo = v; }},
        {"--io", [&](const std::string& v) { parsed.io = v; }},
        {"--kz", [&](const std::string& v) { parsed.kz = v; }},
        {"--upr", [&](const std::string& v) { parsed.upr = v; }},
        {"--step",
         [&](const std::string& v) {
             if (v.size() != 1 || v[0] < '1' || v[0] > '5')
                 throw UsageError("--step must be one of 1, 2, 3, 4, 5, not '" + v + "'");
             parsed.step = v[0] - '0';
         }},
        {"--core-search", [&](const std::string& v) { parsed.coreSearch = parseSearch("--core-search", v); }},
        {"--core-kind", [&](const std::string& v) { parsed.coreKind = parseCoreKind(v); }},
        {"--wire-search", [&](const std::string& v) { parsed.wireSearch = parseSearch("--wire-search", v); }},
        {"--core", [&](const std::string& v) { parsed.cores.push_back(parseCore(v)); }},
        {"--wire1", [&](const std::string& v) { parsed.wire1 = parseWire("--wire1", v); }},
        {"--wire2", [&](const std::string& v) { parsed.wire2 = parseWire("--wire2", v); }},
        {"--decimal-separator",
         [&](const std::string& v) {
             if (v != "," && v != ".")
                 throw UsageError("--decimal-separator must be ',' or '.', not '" + v + "'");
             parsed.decimalSeparator = v[0];
         }},
        {"--catalogue", [&](const std::string& v) { parsed.catalogue = v; }},
        {"--output", [&](const std::string& v) { parsed.output = v; }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            parsed.help = true;
            continue;
        }
        const auto handler = flags.find(flag);
        if (handler == flags.end())
            throw UsageError("unknown argument '" + flag + "'");
        if (i + 1 >= args.size())
            throw UsageError(flag + " needs a value");
        handler->second(args[++i]);
    }
    return parsed;
}
