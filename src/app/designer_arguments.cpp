/*
 * Sorts the words of the command line into a DesignerArguments and builds the usage text once, at
 * start-up. The parser makes one pass from left to right: an option is matched by its name before
 * "=", another word is the design file, and the first word that breaks a rule ends the pass with a
 * DesignerUsageError. What concerns option and file together waits until the pass is over.
 * asksForPdfExport scans the words separately and checks neither values nor the file.
 */
#include "app/designer_arguments.h"

#include <string_view>

#include "base/shortest_number.h"
#include "calc/mains.h"

namespace {

constexpr std::string_view exportPdfFlag = "--export-pdf";

std::string usage()
{
    std::string text = "Usage: psu-designer [--help | --version] [Qt options] [FILE]\n"
                       "       psu-designer --export-pdf OUT FILE\n\n"
                       "Opens the window that designs a low-power mains power supply (a ";
    text += shortestNumber(mains::U1) + " V / " + shortestNumber(mains::frequency) + " Hz";
    text += R"( step-down transformer,
a four-diode bridge and a smoothing capacitor) and writes its report; psu-calc runs the same
calculation without a window.

Arguments:
  FILE                a design file (.psud) to open in the window, as "Open Project..." opens
                      one: its inputs, options and mains are set, its data dialogs answered from
                      it and its calculation run; a file that cannot be opened is said in the
                      window's error box
  --export-pdf OUT    write the design of FILE as a PDF document to OUT, with no window shown and
                      no display needed (Qt's offscreen platform): FILE's calculation runs as
                      psu-calc runs a design file, its data dialogs answered from the file and its
                      messages on standard error as psu-calc writes them, and OUT is the document
                      that the window's "Export to PDF..." writes after the same run, in the file's
                      language; a run that ends at the input check has no report and writes none
  --help, -h          print this text
  --version           print the version
  --                  ends the options: the argument after it is FILE, also when it starts with "-"
Qt's own options, such as -platform NAME or -style NAME, are Qt's, read before these.

Environment:
  PSU_CATALOGUE_DATABASE      the catalogue database; else the user's own catalogue,
                              psu-designer/catalogues.db in XDG_DATA_HOME (unset or empty:
                              ~/.local/share) when it exists; else the bundled one beside the
                              program or in ../share/psu-designer
  QT_QPA_PLATFORM             Qt's platform: xcb or wayland, from the session when unset (always
                              offscreen with --export-pdf)

Exit status: 0 the window was closed, or the text of --help or --version printed; 2 usage error;
3 standard output could not be written. With --export-pdf, psu-calc's for the same design: 0 the
report is complete; 1 the calculation ended with a message (a stopped design's document holds its
report so far); 2 a usage error, or a FILE that is not a whole design file of this version; 3 a
platform error: FILE cannot be read, the calculation failed, or OUT cannot be written (no OUT is
left then).

Example:
  psu-designer --export-pdf design.pdf design.psud
)";
    return text;
}

// Must stay above designerUsageText, which points into this string: within one source file such
// objects are initialised from top to bottom, and the pointer holds as long as the string is
// neither changed nor destroyed.
const std::string usageString = usage();

} // namespace

const char* const designerUsageText = usageString.c_str();

DesignerArguments parseDesignerArguments(const std::vector<std::string>& args)
{
    DesignerArguments parsed;
    // Turned off by the first "--" for good, so "-- --help" opens a file named "--help", and a
    // second "--" is itself taken as FILE.
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options && arg == "--") {
            options = false;
            continue;
        }
        if (options && arg.starts_with("-")) {
            // Only a long option is split at "=": "--export-pdf=a=b.pdf" gives the flag
            // "--export-pdf" and the value "a=b.pdf", as the first "=" counts. Without one,
            // substr(0, npos) keeps the whole word, so "-h=1" stays in one piece and is unknown.
            const auto equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
            const std::string flag = arg.substr(0, equals);
            if (flag == exportPdfFlag) {
                // As psu-calc's flags: the next argument as it stands, or what follows "=".
                if (equals == std::string::npos && i + 1 == args.size())
                    throw DesignerUsageError(flag + " needs a value");
                // The ++i steps over the value, so the loop doesn't read it again as an option or
                // as FILE. The test above guarantees that this next word exists.
                std::string pdf = equals == std::string::npos ? args[++i] : arg.substr(equals + 1);
                if (pdf.empty())
                    throw DesignerUsageError("the PDF file's name is empty");
                parsed.exportPdf = std::move(pdf);
                continue;
            }
            // A pointer to the bool member that the flag sets; null marks a flag that is neither
            // of the two, a lone "-" included.
            bool DesignerArguments::*const on = flag == "--help" || flag == "-h" ? &DesignerArguments::help
                                                : flag == "--version"            ? &DesignerArguments::version
                                                                                 : nullptr;
            if (!on)
                throw DesignerUsageError("unknown argument '" + arg + "'");
            // Tested after the name, so "--version=1" is told that it takes no value, while
            // "--foo=1" is reported as unknown.
            if (equals != std::string::npos)
                throw DesignerUsageError(flag + " takes no value");
            parsed.*on = true;
            continue;
        }
        if (arg.empty())
            throw DesignerUsageError("the design file's name is empty");
        if (parsed.designFile)
            throw DesignerUsageError("one design file at most: '" + *parsed.designFile + "', then '" + arg +
                                     "'");
        parsed.designFile = arg;
    }
    // Tested only after the loop because FILE may stand before or after the option.
    if (parsed.exportPdf && !parsed.designFile)
        throw DesignerUsageError("--export-pdf needs the design file to export: --export-pdf OUT.pdf FILE");
    return parsed;
}

bool asksForPdfExport(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (arg == "--")
            return false;
        // The "=" is part of the prefix, so a longer name such as "--export-pdfx" doesn't match.
        if (arg == exportPdfFlag || arg.starts_with(std::string(exportPdfFlag) + '='))
            return true;
    }
    return false;
}
