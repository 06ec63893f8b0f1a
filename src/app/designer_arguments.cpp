#include "app/designer_arguments.h"

#include "base/shortest_number.h"
#include "calc/mains.h"

namespace {

std::string usage()
{
    std::string text = "Usage: psu-designer [--help | --version] [Qt options] [FILE]\n\n"
                       "Opens the window that designs a low-power mains power supply (a ";
    text += shortestNumber(mains::U1) + " V / " + shortestNumber(mains::frequency) + " Hz";
    text += R"( step-down transformer,
a four-diode bridge and a smoothing capacitor) and writes its report; psu-calc runs the same
calculation without a window.

Arguments:
  FILE                a design file (.psud) to open; this version opens none yet: a FILE ends the
                      program at once with exit status 2
  --help, -h          print this text
  --version           print the version
  --                  ends the options: the argument after it is FILE, also when it starts with "-"
Qt's own options, such as -platform NAME or -style NAME, are Qt's, read before these.

Environment:
  PSU_CATALOGUE_DATABASE      the catalogue database; else the user's own catalogue,
                              psu-designer/catalogues.db in XDG_DATA_HOME (unset or empty:
                              ~/.local/share) when it exists; else the bundled one beside the
                              program or in ../share/psu-designer
  QT_QPA_PLATFORM             Qt's platform: xcb or wayland, from the session when unset

Exit status: 0 the window was closed, or the text of --help or --version printed; 2 usage error;
3 standard output could not be written.
)";
    return text;
}

const std::string usageString = usage();

} // namespace

const char* const designerUsageText = usageString.c_str();

DesignerArguments parseDesignerArguments(const std::vector<std::string>& args)
{
    DesignerArguments parsed;
    bool options = true;
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            options = false;
            continue;
        }
        if (options && arg.starts_with("-")) {
            const auto equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
            const std::string flag = arg.substr(0, equals);
            bool DesignerArguments::*const on = flag == "--help" || flag == "-h" ? &DesignerArguments::help
                                                : flag == "--version"            ? &DesignerArguments::version
                                                                                 : nullptr;
            if (!on)
                throw DesignerUsageError("unknown argument '" + arg + "'");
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
    return parsed;
}
