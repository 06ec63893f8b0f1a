// The netlists of a checked design, as psu-calc's --netlist and --method-netlist and the simulation
// window save them: the circuit as it will be built, after comment lines that say which design it is.
#pragma once

#include <string>

#include "simulation/corrected_design.h"

enum class NetlistOf {
    corrected, // the corrected design; the method's own, with the reason, when none was found
    method,    // the method's own design
};

// Each the netlist of the run as it ran (simulation.h), so that the ngspice command measures what it gave.
std::string checkedNetlist(const PhysicalCheck& check, NetlistOf design);
