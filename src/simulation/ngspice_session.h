// The process's one ngspice, as a shared library: a netlist in, the vectors of its transient analysis
// out. ngspice keeps one circuit in global state, so runs take turns (a lock), and its own output is
// captured, never printed; its error lines become the failure's message.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "base/platform_error.h"

// A simulation that could not run to its end: "The simulation failed: REASON".
class SimulationError : public PlatformError {
public:
    explicit SimulationError(const std::string& reason) : PlatformError("The simulation failed: " + reason) {}
};

using Vectors = std::map<std::string, std::vector<double>>;

// Runs the netlist's analysis and returns the named vectors ("time", "out", "v1#branch"). Throws
// SimulationError when ngspice rejects the netlist, the analysis fails or does not converge, a vector
// is missing, or the run takes longer than `limit` (it is then halted).
Vectors runTransient(const std::vector<std::string>& netlist, const std::vector<std::string>& names,
                     std::chrono::milliseconds limit);
