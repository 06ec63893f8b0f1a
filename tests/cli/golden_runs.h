// The whole runs of the golden reports (tests/calc/golden) as psu-calc's flags: the four designs, the
// stops, the errors and the manual runs, with what each writes on standard error in either language.
#pragma once

#include <string>
#include <vector>

#include "cli/psu_calc.h"

namespace golden_runs {

// Both lists are taken by value, so the shared constants passed in are not changed and can be
// extended again for another run.
inline std::vector<std::string> joined(std::vector<std::string> args, std::vector<std::string> more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

inline const std::vector<std::string> design12V{"--uo", "12", "--io", "1", "--kz", "0.05", "--upr", "1"};
// Built from design12V, which has to be defined above it: the variables of this header are
// initialised in the order of their definitions.
inline const std::vector<std::string> manualDesign = joined(
    design12V, {"--core-search", "manual", "--wire-search", "manual", "--core",
                "Ш14x15;14;35;14;15;2.1;190.3", "--wire1", "0.16;0.179;0.18", "--wire2", "0.57;2.27;0.616"});

// One run with its expected exit status and its messages in both languages. The status is a single
// field because the language must not change how a run ends.
struct LanguageRun {
    const char* golden; // the Russian report's name; the English one is en/NAME
    std::vector<std::string> args;
    int status;
    // The leading words such as "Information:" and "Warning:" stay English in both texts; only the
    // message after them is translated. The platform error about '1x4' is the same in both.
    std::string russianErr, englishErr;
};

inline const std::string enterCore = "Information: Entry of the core data.\n";

// Runs that need no typed data write nothing on standard error. The manual run reports the core
// entry three times although --core is given once, and then each winding once. In the fourth run
// the searches are left automatic, but the secondary wire is not in the catalogue, so the --wire2
// answer is used after a message. The last two differ only in the third number of the core: "1x4"
// cannot be read and is a platform error, while 0 is read and then stops the run.
inline const LanguageRun languageRuns[] = {
    {"plate_automatic", design12V, exit_status::complete, "", ""},
    {"tape_automatic_comma",
     {"--uo", "12", "--io", "1", "--kz", "0,05", "--upr", "1", "--core-kind", "tape", "--decimal-separator",
      ","},
     exit_status::complete,
     "",
     ""},
    {"manual_core_and_wires", manualDesign, exit_status::complete,
     "Information: Ввод данных магнитопровода.\nInformation: Ввод данных магнитопровода.\n"
     "Information: Ввод данных магнитопровода.\n"
     "Information: Ввод данных провода для первичной обмотки трансформатора.\n"
     "Information: Ввод данных провода для вторичной обмотки трансформатора.\n",
     enterCore + enterCore + enterCore +
         "Information: Entry of the wire data for the primary winding of the transformer.\n"
         "Information: Entry of the wire data for the secondary winding of the transformer.\n"},
    {"secondary_wire_typed",
     {"--uo", "100", "--io", "4", "--kz", "0.05", "--upr", "1", "--wire2", "2.44;41.6;2.6"},
     exit_status::complete,
     "Information: Провода для вторичной обмотки в базе нет.\n",
     "Information: The wire for the secondary winding is not in the catalogue.\n"},
    {"coil_does_not_fit",
     {"--uo", "40", "--io", "0.1", "--kz", "0.05", "--upr", "1", "--step", "1"},
     exit_status::aborted,
     "Warning: Зазора между вторичной обмоткой и окном магнитопровода нет. Попробуйте изменить исходные "
     "параметры.\n",
     "Warning: There is no gap between the secondary winding and the core window. Try changing the input "
     "parameters.\n"},
    // A platform error in the middle: the report up to the core's heading.
    {"core_not_a_number",
     joined(design12V, {"--core-search", "manual", "--core", "Ш14x15;14;35;1x4;15;2.1;190.3"}),
     exit_status::platformError,
     "Information: Ввод данных магнитопровода.\nPlatform error: '1x4' is not a valid floating point value.\n",
     "Information: Entry of the core data.\nPlatform error: '1x4' is not a valid floating point value.\n"},
    // A stop after the core dialog.
    {"core_size_zero",
     joined(design12V, {"--core-search", "manual", "--core", "Ш14x15;14;35;0;15;2.1;190.3"}),
     exit_status::aborted, "Information: Ввод данных магнитопровода.\nWarning: Неверный ввод размера c.\n",
     "Information: Entry of the core data.\nWarning: Invalid input of the size c.\n"},
};

} // namespace golden_runs
