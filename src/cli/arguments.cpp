/*
 * Turns the command line into one Arguments record, or throws a UsageError that says what is wrong
 * with it. Each flag has a handler that checks its value and stores it; the arguments are walked
 * once in the order given, then a design file is applied, and last come the checks on combinations
 * of flags. Numbers that depend on the decimal separator are kept as typed, since the separator
 * may come later; mainsSupplyOf converts the mains voltage once it is known. The usage text is
 * built once, before main runs.
 */
#include "cli/arguments.h"

#include <filesystem>
#include <functional>
#include <map>

#include "base/platform_error.h"
#include "base/shortest_number.h"
#include "base/text_split.h"
#include "calc/core_kinds.h"
#include "calc/mains.h"
#include "calc/number_text.h"
#include "cli/design_arguments.h"
#include "cli/sweep_arguments.h"

namespace {

// "220 V / 50 Hz" from the mains the calculation designs for.
std::string mainsRating()
{
    std::string rating = shortestNumber(mains::U1);
    rating += " V / ";
    rating += shortestNumber(mains::frequency);
    rating += " Hz";
    return rating;
}

std::string usage()
{
    std::string text = "Usage: psu-calc [options]\n\nDesigns a mains power supply (a ";
    text += mainsRating();
    // From here on a raw literal, printed with its line breaks and spaces as they stand. Only the
    // rating above follows the mains constants: a range, choice or default that changes in the
    // code has to be changed in this text as well.
    text += R"( step-down transformer, a four-diode bridge and a
smoothing capacitor) as the desktop program does, without its window, and prints the report. The
texts are those of the window's input boxes; they are converted with the decimal separator, and a
value outside its range ends the run with the window's message.

Design inputs (a missing one is an empty box):
  --uo TEXT          output voltage Uo, V, 4...100
  --io TEXT          load current Io, A, 0.1...4
  --kz TEXT          ripple coefficient Kz, 0.01...0.1 (up to, not including, 0.11)
  --upr TEXT         forward drop of one diode Upr, V, 0.5...1.5
The mains (absent: 220 V at 50 Hz; another mains adds its line to the report after the inputs):
  --mains-voltage TEXT        mains voltage U1, V RMS, 100...250, with the decimal separator as the
                              inputs; outside the range the run ends with the window's message
  --mains-frequency 50|60     mains frequency f, Hz
Options (absent: none checked in the window, and the default applies):
  --step N                    search step of the core series, 1...5 (default 2)
  --core-search auto|manual   core from the catalogue, or typed in the core dialog (default auto)
  --core-kind plate|tape      plate or tape-wound core (default plate)
  --wire-search auto|manual   wires from the catalogue, or typed in the wire dialogs (default auto)
Answers of the data dialogs (absent: the boxes stay empty, which stops the run):
  --core "MARKA;a;h;c;b;Sst;Gst"   designation, sizes a, h, c, b in mm, section Sst in cm^2, weight Gst
                                   in g; repeat it for each showing of the dialog, the last one stays
  --wire1 "dm;g;diz"          primary wire: copper diameter in mm, weight of 1 m in g, diameter over
                              insulation in mm
  --wire2 "dm;g;diz"          secondary wire, the same
Other:
  --decimal-separator C       "," or "." (default: that of the locale, LC_NUMERIC)
  --language ru|en            the language of the report lines, the messages and the sections of
                              --simulate, in the report file and JSON record too (default ru); the
                              numbers, JSON names and codes are the same in both
  --design FILE               take the design from a design file (.psud): the inputs as typed, the
                              options, the answers of the data dialogs, the mains, the decimal
                              separator and the language; a flag given as well overrides the file's
                              value (--core replaces all its core answers). With --sweep the file
                              gives the base design, without its dialog answers
  --save-design FILE          also write the design of the flags (after --design) as a design file,
                              whatever the run ends with; not with --sweep
  --catalogue FILE            the catalogue database (default: see PSU_CATALOGUE_DATABASE below)
  --output FILE               also write the report file (Windows-1251, CR LF); "-" writes it to
                              standard output instead of the report lines
  --format text|json|csv      the report lines (default), or one JSON record of the run; csv only
                              with --sweep
  --simulate                  check the complete design as it will be built (ngspice): after the
                              report and an empty line, the figures its circuit gives at Io with
                              the windings' copper at their working temperature, then the corrected
                              design that delivers Uo (turns, wires, core, capacitance) and its
                              figures, then the parts to buy with their margins (with --format
                              json, "simulation", "correctedDesign" and "ratings");
                              with --sweep, each design's check in the columns of its row
  --netlist FILE              write the corrected design's circuit as a SPICE netlist that prints
                              the same figures (ngspice -b FILE); "-" writes it to standard output
                              instead of the report lines
  --method-netlist FILE       the same for the method's own design
  --help, -h                  print this text
  --version                   print the version
A flag's value is the next argument as it stands (--uo -5), or follows "=" (--uo=-5); "--" ends the
flags. Standard output holds one thing: the report lines (with the figures of --simulate), the JSON
record, the report file (--output -) or a netlist (--netlist -, --method-netlist -). Two of them,
two outputs naming one file, and a netlist with --sweep are usage errors.

Sweeps (every design automatic, its rows on standard output in input order):
  --sweep NAME=FROM:TO:STEP   sweep the input uo, io, kz or upr from FROM to TO (included when a
                              whole number of steps reaches it), e.g. --sweep uo=5:25:5; the
                              numbers with "." or ","
  --sweep mains-voltage=FROM:TO:STEP   sweep the mains voltage, 100...250 V, as an input
  --sweep mains-frequency=50,60        sweep the mains frequency
  --sweep step=1,2,3          sweep the search step, or the core kind: --sweep core-kind=plate,tape
                              Repeat --sweep for the product of all, the first changing slowest; the
                              flags give the rest. Output: --format csv (default; RFC 4180 with a
                              header row) or json (one record per line). A design that needs a data
                              dialog ends as needs-data, naming the dialog and the key.
                              With --simulate each row gains, after the design's own, the columns
                              simulatedOutputVoltage (the method's design simulated, in V),
                              correctedComplete (true or false), correctedMarka, correctedWs,
                              correctedWs2, correctedDm1, correctedDm2 (mm), correctedC (uF),
                              correctedOutputVoltage (V), correctedTr (degC) and correctedReason
                              (why no corrected design, or why the check failed); empty for a
                              design that did not complete. Its designs run in worker processes of
                              psu-calc, since the simulator holds one circuit per process.
  --threads N                 workers of a sweep (threads; processes with --simulate), 1...1024
                              (default: one per core); at most 64 run, so that the rows waiting for
                              their turn stay few
  For example, Uo from 4 to 100 V at 1 A for both core kinds, as a CSV table:
    psu-calc --sweep uo=4:100:1 --sweep core-kind=plate,tape --io 1 --kz 0.05 --upr 1 > sweep.csv

Environment:
  PSU_CATALOGUE_DATABASE      the catalogue database when --catalogue is not given; else the user's
                              own catalogue, psu-designer/catalogues.db in XDG_DATA_HOME (unset or
                              empty: ~/.local/share) when it exists; else the bundled one beside the
                              program or in ../share/psu-designer

Output: the report lines on standard output; each message box on standard error, one line each.
Exit status: 0 complete report, 1 ended with a message, 2 usage error, 3 platform error. A design
file that is not a whole one of this version (damaged, not a design file, of a newer format, a
member wrong) is a usage error, one that cannot be read a platform error; neither runs or writes
anything. A sweep: 0 when every design ran (whatever each ended with), 3 when standard output
failed, 130 when Ctrl+C or 143 when SIGTERM stopped it (the rows written so far are whole).

Examples:
  psu-calc --uo 12 --io 1 --kz 0.05 --upr 1
  psu-calc --uo 12,5 --io 0,5 --kz 0,05 --upr 0,8 --decimal-separator , --core-kind tape --output report.txt
)";
    return text;
}

// Never changed after it is built, so the pointer taken from it below stays valid for the whole
// run.
const std::string usageString = usage();

} // namespace

// Has to be defined after usageString: within one source file such objects are initialized in the
// order of their definitions. An initializer in another source file may run earlier and find this
// pointer still null.
const char* const usageText = usageString.c_str();

namespace {

// The last six fields are the numbers; everything before them is the designation.
CoreBoxes parseCore(const std::string& text)
{
    // Tested on the whole text before it is split, so a line break within one of the numbers is
    // refused too.
    if (text.find_first_of("\r\n") != std::string::npos)
        throw UsageError("--core: a designation is one line");
    const std::vector<std::string_view> fields = splitAt(text, ';');
    if (fields.size() < 7)
        throw UsageError("--core needs seven ';'-separated fields: MARKA;a;h;c;b;Sst;Gst");
    const std::size_t n = fields.size();
    // Counting from the end lets a designation hold ';' itself. "A;B;1;2;3;4;5;6" has n = 8, so
    // the loop runs for i = 1 alone and makes "A;B", and a is fields[2], "1".
    std::string marka(fields[0]);
    for (std::size_t i = 1; i < n - 6; ++i) {
        marka += ';';
        marka += fields[i];
    }
    // The fields are views into `text`, so each is copied into a string of its own. They stay
    // unconverted, because a --decimal-separator may still follow on the command line.
    return CoreBoxes{marka,
                     std::string(fields[n - 6]),
                     std::string(fields[n - 5]),
                     std::string(fields[n - 4]),
                     std::string(fields[n - 3]),
                     std::string(fields[n - 2]),
                     std::string(fields[n - 1])};
}

WireBoxes parseWire(const std::string& flag, const std::string& text)
{
    // Exactly three, unlike a core's fields: a wire has no designation that could take up an extra
    // ';'. The flag's name is passed in because --wire1 and --wire2 share this function and the
    // message has to name the right one.
    const std::vector<std::string_view> fields = splitAt(text, ';');
    if (fields.size() != 3)
        throw UsageError(flag + " needs three ';'-separated fields: dm;g;diz");
    return WireBoxes{std::string(fields[0]), std::string(fields[1]), std::string(fields[2])};
}

SearchMode parseSearch(const std::string& flag, const std::string& value)
{
    // Compared exactly, so "Auto" or an empty value is refused.
    if (value == "auto")
        return SearchMode::automatic;
    if (value == "manual")
        return SearchMode::manual;
    throw UsageError(flag + " must be auto or manual, not '" + value + "'");
}

CoreKind parseCoreKind(const std::string& value)
{
    // Collects the names already tried, so that when no kind matches the message lists every
    // choice, as in "plate or tape". A kind added to coreKinds is accepted and listed without a
    // change here.
    std::string names;
    for (const CoreKind kind : coreKinds) {
        const CoreKindFacts& facts = coreKindFacts(kind);
        if (value == facts.name)
            return kind;
        names += (names.empty() ? "" : " or ") + std::string(facts.name);
    }
    throw UsageError("--core-kind must be " + names + ", not '" + value + "'");
}

double parseMainsFrequency(const std::string& value)
{
    // The text is compared, not its value: "50" matches, "50.0" and "050" do not. That keeps this
    // flag independent of the decimal separator, which may not be known yet.
    std::string names;
    for (const double f : mains::frequencies) {
        const std::string name = shortestNumber(f);
        if (value == name)
            return f;
        names += (names.empty() ? "" : " or ") + name;
    }
    throw UsageError("--mains-frequency must be " + names + " (Hz), not '" + value + "'");
}

namespace fs = std::filesystem;

// The file that writing `name` reaches: the absolute name with the symbolic links of its existing part
// resolved, and a link to a file yet to be made followed to the name that the writing creates.
fs::path fileReached(const std::string& name)
{
    // The calls here take an error_code, so a name that the file system cannot resolve gives a
    // less exact path instead of an exception.
    std::error_code error;
    fs::path path = fs::absolute(name, error);
    if (error)
        return fs::path(name).lexically_normal();
    // One link is followed per turn, and the loop ends at the first name that is no link, whether
    // or not it exists. The limit of 40 stops links that lead to each other in a circle.
    for (int links = 0; links < 40 && fs::is_symlink(path, error); ++links) {
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            break;
        // A relative target counts from the directory of its link, not from the working directory:
        // the link /w/out.txt to data/new.txt gives /w/data/new.txt.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    // Resolves links among the existing directories and removes "." and "..", so that two
    // spellings of one file compare equal even before the file is made.
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : resolved;
}

// Two names of one file: the same file reached, or, of two existing files, the same device and inode
// (hard links).
bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    // equivalent() finds hard links, whose paths differ, but gives false when a file does not
    // exist yet; comparing the paths reached covers that case.
    return fs::equivalent(a, b, error) || fileReached(a) == fileReached(b);
}

// Standard output holds one thing: the report lines (with the simulation's figures after them), the
// JSON record, the report file (--output -) or a netlist (--netlist -, --method-netlist -); and two
// outputs never write one file. A sweep has no netlist.
void checkOutputs(const Arguments& a)
{
    // An absent option is an empty optional, which equals no text, so this and the later tests
    // against "-" need no separate test for presence.
    if (a.saveDesign == "-")
        throw UsageError("--save-design writes a file, not standard output");
    if (a.saveDesign && !a.sweeps.empty())
        throw UsageError("--save-design writes one design, and a sweep has many");
    // `path` refers into the Arguments being checked, so this table is valid only within the call.
    // `netlist` marks the outputs that hold the circuit of a single design.
    struct Output {
        const char* flag;
        const std::optional<std::string>& path;
        bool netlist;
    };
    // The order of the rows decides which flag a message names first. --save-design takes part for
    // its file name only, as its "-" is refused above.
    const Output outputs[] = {{"--output", a.output, false},
                              {"--netlist", a.netlist, true},
                              {"--method-netlist", a.methodNetlist, true},
                              {"--save-design", a.saveDesign, false}};
    for (const Output& o : outputs)
        if (o.netlist && o.path && !a.sweeps.empty())
            throw UsageError(std::string(o.flag) + " writes the circuit of one design, and a sweep has many");
    for (const Output& o : outputs)
        if (o.path == "-" && a.format == OutputFormat::json)
            throw UsageError(std::string(o.flag) + " - and --format json both write to standard output");
    // k starts after i, so each pair is compared once and no output is compared with itself.
    for (std::size_t i = 0; i < std::size(outputs); ++i)
        for (std::size_t k = i + 1; k < std::size(outputs); ++k)
            if (outputs[i].path == "-" && outputs[k].path == "-")
                throw UsageError(std::string(outputs[i].flag) + " - and " + outputs[k].flag +
                                 " - both write to standard output");
    // The report lines appear only while no output has taken standard output, and the simulation's
    // figures need them. With --format json the figures go into the record, and a "-" beside it
    // has already been refused.
    for (const Output& o : outputs)
        if (a.simulate && o.path == "-")
            throw UsageError(std::string("--simulate writes its figures after the report lines, which ") +
                             o.flag + " - replaces on standard output");
    // "-" is left out because it means standard output and is no file name: as a path it would
    // equal "./-", a real file. Names are compared by the file they reach, so "a.txt" and
    // "./a.txt" clash; the message quotes the second one as typed.
    for (std::size_t i = 0; i < std::size(outputs); ++i)
        for (std::size_t k = i + 1; k < std::size(outputs); ++k)
            if (outputs[i].path && outputs[k].path && outputs[i].path != "-" && outputs[k].path != "-" &&
                sameFile(*outputs[i].path, *outputs[k].path))
                throw UsageError(std::string(outputs[i].flag) + " and " + outputs[k].flag +
                                 " both write the file '" + *outputs[k].path + "'");
}

} // namespace

MainsSupply mainsSupplyOf(const Arguments& arguments, char decimalSeparator)
{
    // A value that was not given keeps the default of MainsSupply, so without either flag the
    // result is the default supply.
    MainsSupply supply;
    if (arguments.mainsFrequency)
        supply.frequency = *arguments.mainsFrequency;
    if (!arguments.mainsVoltage)
        return supply;
    // Stays empty both when parseNumber finds no number and when it throws, so that both end in
    // the one usage error below instead of a platform error.
    std::optional<double> voltage;
    try {
        voltage = parseNumber(*arguments.mainsVoltage, decimalSeparator);
    } catch (const PlatformError&) {
        // Beyond the range of a double: not a voltage either.
    }
    if (!voltage)
        throw UsageError("--mains-voltage must be a number of volts, " +
                         shortestNumber(mains::lowestVoltage) + "..." +
                         shortestNumber(mains::highestVoltage) + ", with the decimal separator '" +
                         std::string(1, decimalSeparator) + "', not '" + *arguments.mainsVoltage + "'");
    // Only text that is no number is refused here. A number outside the range named in the message
    // above passes on unchanged, since the range does not end in a usage error.
    supply.voltage = *voltage;
    return supply;
}

Arguments parseArguments(const std::vector<std::string>& args, DesignFileUse designFile)
{
    Arguments parsed;
    using Handler = std::function<void(const std::string&)>;
    // The handlers hold `parsed` by reference and run as their flags are met. A repeated flag
    // therefore overwrites its earlier value, except --core and --sweep, which gather theirs in
    // the order given. The first value refused ends the parsing.
    std::map<std::string, Handler> flags{
        {"--step",
         [&](const std::string& v) {
             parsed.step = option_button::parseStep(v);
             if (!parsed.step)
                 throw UsageError("--step must be one of " + option_button::stepChoices() + ", not '" + v +
                                  "'");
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
             // The check above leaves a single character, so v[0] is the whole value.
             parsed.decimalSeparator = v[0];
         }},
        {"--language",
         [&](const std::string& v) {
             const std::optional<ReportLanguage> language = languageNamed(v);
             if (!language)
                 throw UsageError("--language must be ru or en, not '" + v + "'");
             parsed.language = *language;
             // Kept beside the language, because the value alone cannot tell a given "ru" from the
             // default, and a given flag goes before the design file's language.
             parsed.languageGiven = true;
         }},
        {"--design", [&](const std::string& v) { parsed.design = v; }},
        {"--save-design", [&](const std::string& v) { parsed.saveDesign = v; }},
        {"--catalogue", [&](const std::string& v) { parsed.catalogue = v; }},
        {"--output", [&](const std::string& v) { parsed.output = v; }},
        {"--netlist", [&](const std::string& v) { parsed.netlist = v; }},
        {"--method-netlist", [&](const std::string& v) { parsed.methodNetlist = v; }},
        {"--sweep", [&](const std::string& v) { parsed.sweeps.push_back(parseSweepFlag(v)); }},
        {"--threads", [&](const std::string& v) { parsed.threads = parseThreads(v); }},
        {"--mains-voltage", [&](const std::string& v) { parsed.mainsVoltage = v; }},
        {"--mains-frequency", [&](const std::string& v) { parsed.mainsFrequency = parseMainsFrequency(v); }},
        {"--format",
         [&](const std::string& v) {
             if (v != "text" && v != "json" && v != "csv")
                 throw UsageError("--format must be text, json or csv, not '" + v + "'");
             parsed.format = v == "json"  ? OutputFormat::json
                             : v == "csv" ? OutputFormat::csv
                                          : OutputFormat::text;
             // Tells a given "text" from no flag at all, which matters because the default is text
             // for one design and csv for a sweep.
             parsed.formatGiven = true;
         }},
    };
    // Adds a flag for each design input, "--uo" for one named "uo". `box` is copied into the
    // handler, so it does not depend on the loop variable. emplace keeps an entry that exists, so
    // an input must not share its name with a flag above.
    for (const DesignInput& input : designInputs)
        flags.emplace("--" + std::string(input.flag),
                      [&parsed, box = input.box](const std::string& v) { parsed.inputs[box] = v; });
    // Flags without a value, each mapped to the member it sets; --help and -h share one.
    const std::map<std::string, bool Arguments::*> switches{{"--help", &Arguments::help},
                                                            {"-h", &Arguments::help},
                                                            {"--version", &Arguments::version},
                                                            {"--simulate", &Arguments::simulate}};

    // Counted by index because a flag may use up the argument after it.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Nothing takes operands, so "--" may only come last. A "--" that stands as the value of a
        // flag never gets here, since the flag has already taken it.
        if (arg == "--") {
            if (i + 1 < args.size())
                throw UsageError("unexpected operand '" + args[i + 1] + "'");
            break;
        }
        // --flag=value is --flag value; a value may hold "=" itself.
        const auto equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        // For "--uo=-5" equals is 4, so the flag is "--uo" and the value "-5". Without "=" it is
        // npos and substr keeps the whole argument. Only arguments that start with "--" are split,
        // so "-h=1" is an unknown argument.
        const std::string flag = arg.substr(0, equals);
        if (const auto on = switches.find(flag); on != switches.end()) {
            // Refused rather than ignored, so that "--simulate=no" does not switch the simulation
            // on.
            if (equals != std::string::npos)
                throw UsageError(flag + " takes no value");
            parsed.*on->second = true;
            continue;
        }
        const auto handler = flags.find(flag);
        if (handler == flags.end())
            throw UsageError("unknown argument '" + arg + "'");
        if (equals != std::string::npos) {
            // The value may be empty: "--uo=" hands an empty text to the handler.
            handler->second(arg.substr(equals + 1));
            continue;
        }
        if (i + 1 >= args.size())
            throw UsageError(flag + " needs a value");
        // Takes the next argument whatever it looks like, so negative numbers need no quoting, and
        // "--uo --io" makes "--io" the value of --uo. The increment keeps the loop from reading it
        // again as a flag.
        handler->second(args[++i]);
    }
    // The flags first: one that sweeps a setting takes the place of the file's value.
    if (parsed.design && designFile == DesignFileUse::read && !parsed.help && !parsed.version)
        applyDesignFile(parsed, designFileAt(*parsed.design), *parsed.design);
    // Conflicts between flags can be judged only once all are read, as either one of a pair may
    // come first.
    checkOutputs(parsed);
    checkSweepArguments(parsed);
    return parsed;
}
