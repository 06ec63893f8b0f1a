// psu-calc's flags and the design file: --save-design writes the design of the flags, --design reads
// one whose values the flags given as well override.
#pragma once

#include <string>
#include <vector>

#include "base/platform_error.h"
#include "cli/arguments.h"
#include "design/design_file.h"

// A design file that is not a whole design file of this version: a usage error, exit status 2.
class DesignFileUsageError : public UsageError {
public:
    using UsageError::UsageError;
};

// A design file that cannot be read at all: a platform error, exit status 3.
class DesignFileUnreadable : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// The file of --design: the design, or DesignFileUsageError or DesignFileUnreadable.
DesignFile designFileAt(const std::string& path);

// The design that the flags set up, the texts read with `decimalSeparator`.
DesignFile designOfArguments(const Arguments& arguments, char decimalSeparator);

// The file's values where the flags give none. A sweep takes from the file neither what it sweeps
// nor the dialogs' answers, which it never shows; a manual search in the file is a usage error there,
// unless a flag overrides it.
void applyDesignFile(Arguments& flags, const DesignFile& file, const std::string& path);

// The flags of a sweep's design as `arguments` hold them after a design file: the inputs, the
// options, the mains, the separator and the language, so that a worker process sets up the same
// design without reading the file again.
std::vector<std::string> sweepDesignFlags(const Arguments& arguments);
