// psu-designer's own arguments, read as psu-calc reads its own: --help, --version, one design file to
// open, and --export-pdf OUT to write that file's document without a window. Qt's options (-platform
// NAME, -style NAME, ...) are Qt's: QApplication takes them out of argv before main() reads these.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class DesignerUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DesignerArguments {
    bool help = false;
    bool version = false;
    std::optional<std::string> designFile; // FILE, as given: the design file to open at start
    std::optional<std::string> exportPdf;  // --export-pdf OUT: FILE's document to OUT, no window
};

// Throws DesignerUsageError with a message for the user.
DesignerArguments parseDesignerArguments(const std::vector<std::string>& args);

// Whether the arguments ask for --export-pdf, told before Qt reads its own options out of them (an
// option of Qt's is no usage error here): Qt's platform must be chosen before QApplication starts.
bool asksForPdfExport(const std::vector<std::string>& args);

extern const char* const designerUsageText;

// The exit statuses, psu-calc's for the same endings.
namespace designer_exit_status {
inline constexpr int complete = 0;
inline constexpr int usage = 2;
inline constexpr int platformError = 3;
} // namespace designer_exit_status
