// A simulation that could not run to its end, or whose circuit or figures are not physical:
// "The simulation failed: REASON".
#pragma once

#include <string>

#include "base/platform_error.h"

class SimulationError : public PlatformError {
public:
    explicit SimulationError(const std::string& reason) : PlatformError("The simulation failed: " + reason) {}
};
