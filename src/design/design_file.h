// The design file (".psud"): a design as the engineer set it up, to be opened again, handed on or
// kept under version control. It holds what was typed and chosen, never what the calculation
// derives, so that reopening it runs the same calculation with the same conversions and messages.
//
// The format is JSON, "format": "psu-design/1" (README, "The design file"). Reading is strict: a
// member that format 1 does not name is refused rather than ignored, since every member of the format
// changes the report, and one passed over (a typo, or a member of a later version that writes a newer
// format) would silently give another report than the one saved.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculation_host.h"
#include "calc/design_inputs.h"
#include "calc/design_state.h"
#include "report/language.h"

inline constexpr std::string_view designFileFormat = "psu-design/1";
inline constexpr std::string_view designFileExtension = ".psud";
// The most a design file may hold; a larger file is not read beyond it.
inline constexpr std::size_t designFileSizeLimit = 1 << 20;
// The longest text a box keeps, in characters: the most a window's input box holds.
inline constexpr std::size_t designTextLimit = 32767;

struct DesignFile {
    InputTexts inputs;           // the four boxes as typed
    char decimalSeparator = '.'; // the one the texts were typed with: ',' or '.'
    // The option buttons; none: no button of the group checked, and the run's default applies.
    std::optional<int> searchStep; // 1...5
    std::optional<SearchMode> coreSearch;
    std::optional<CoreKind> coreKind;
    std::optional<SearchMode> wireSearch;
    std::string mainsVoltage = "220";                    // as typed, with the decimal separator
    double mainsFrequency = 50;                          // 50 or 60 Hz
    std::vector<CoreBoxes> cores;                        // the core dialog's boxes at each showing, in order
    std::optional<WireBoxes> primaryWire, secondaryWire; // none: the dialog's boxes left empty
    ReportLanguage language = ReportLanguage::ru;
};

bool operator==(const DesignFile& a, const DesignFile& b);

struct DesignFileError {
    enum class Kind {
        unreadable,    // cannot be opened or read, or is not a regular file: the platform's fault
        tooLarge,      // more than designFileSizeLimit bytes
        damaged,       // not JSON, or JSON cut short
        notDesignFile, // JSON, but no "format": "psu-design/..."
        newerFormat,   // "psu-design/2" or later
        invalid,       // a member missing, unknown, of the wrong type or value
    };
    Kind kind;
    std::string message; // names the file and what is wrong
};

// The design, or why there is none: exactly one of the two.
struct DesignFileReading {
    std::optional<DesignFile> design;
    std::optional<DesignFileError> error;
};

DesignFileReading readDesignFile(const std::string& path);
// The same reading of a file's bytes, `name` naming the file in the messages.
DesignFileReading parseDesignFile(std::string_view bytes, const std::string& name);

// What of `design` a design file cannot keep, so that reading it back would fail: a text that is not
// UTF-8, holds a control character or is too long, a search step or a frequency out of range, a
// separator other than ',' and '.'. None when it can be written.
std::optional<std::string> designFileProblem(const DesignFile& design);

// The file's text: indented JSON, one member a line, UTF-8, ending with a newline.
std::string designFileText(const DesignFile& design);
// Writes through a temporary file renamed over the old one (base/safe_file_writer.h): a failure leaves
// the old file. PlatformError "Cannot create file PATH"; std::invalid_argument when designFileProblem.
void writeDesignFile(const std::string& path, const DesignFile& design);
