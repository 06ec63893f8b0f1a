// The process's one ngspice, as a shared library: a netlist in, the vectors of its transient analysis
// out. ngspice keeps one circuit in global state, so runs take turns (a lock), and its own output is
// captured, never printed; its error lines become the failure's message. It starts without any of its
// start-up files, which could run any command.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/simulation_error.h"

using Vectors = std::map<std::string, std::vector<double>>;

// ngspice's shared library, as the dynamic loader finds it: loaded at the first run, never before.
extern const char* const ngspiceLibraryFile;

// Loads ngspice's library from `file` (a name the dynamic loader looks up, or a path) and finds the
// functions that a run calls. Throws SimulationError, with the loader's reason, when it cannot.
void loadNgspiceLibrary(const std::string& file);

// What bounds one run, and what it tells while it runs.
struct RunLimit {
    std::chrono::steady_clock::time_point deadline;
    std::string whenReached;                   // the failure's reason when the deadline comes first
    std::function<void(double done)> progress; // the analysis's share done (0..1), from ngspice's thread
};

// What an element of the netlist stands for, by its name ("R1"); empty when nothing is known of it.
using ElementMeaning = std::function<std::string(std::string_view name)>;

// Runs the netlist's analysis and returns the named vectors ("time", "out", "v1#branch"). Throws
// SimulationError when ngspice rejects the netlist, the analysis fails or does not converge, a vector
// is missing, or the deadline comes first (the run is then halted). A failure that ngspice puts on a
// line or an element names that element, its line and, through `meaning`, what it stands for.
Vectors runTransient(const std::vector<std::string>& netlist, const std::vector<std::string>& names,
                     const RunLimit& limit, const ElementMeaning& meaning = {});
