// psu-designer's own arguments, read as psu-calc reads its own: --help, --version and one design file
// to open. Qt's options (-platform NAME, -style NAME, ...) are Qt's: QApplication takes them out of
// argv before main() reads these.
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
};

// Throws DesignerUsageError with a message for the user.
DesignerArguments parseDesignerArguments(const std::vector<std::string>& args);

extern const char* const designerUsageText;

// The exit statuses, psu-calc's for the same endings.
namespace designer_exit_status {
inline constexpr int complete = 0;
inline constexpr int usage = 2;
inline constexpr int platformError = 3;
} // namespace designer_exit_status
