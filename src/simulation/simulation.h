// The check of a complete design by simulating its circuit (supply_circuit.h) in ngspice: the figures
// the design really gives, and the secondary turns that give the asked output voltage.
//
// A run starts from an empty capacitor and lasts until the filter has settled: the mean output over
// the first and the second half of the last five mains cycles may differ by at most 0.2 %, else the
// run is made twice as long (up to three times).
#pragma once

#include <chrono>

#include "calc/design_state.h"
#include "simulation/supply_circuit.h"
#include "simulation/waveform_figures.h"

// How long one ngspice run may take before it counts as hung.
inline constexpr std::chrono::milliseconds simulationLimit{20000};

struct SimulatedSupply {
    SimulatedFigures figures;
    Waveforms waves; // over the measured cycles
    TransientSpan span;
};

// Throws SimulationError when the simulation fails.
SimulatedSupply simulateCircuit(const SupplyCircuit& circuit);
SimulatedSupply simulateDesign(const DesignState& s);

struct TurnsCorrection {
    double secondaryTurns = 0; // whole turns
    SimulatedSupply supply;    // at those turns
    int simulations = 0;       // runs the search took
};

// The whole secondary turns, the primary kept and the secondary resistance scaled with the turns,
// whose simulated mean output voltage is nearest the asked Uo (within 1 % where whole turns allow it):
// a secant search on the turns, bracketed between turns that give less and more than Uo.
TurnsCorrection correctSecondaryTurns(const DesignState& s);
