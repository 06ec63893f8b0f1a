// The physical check of a complete design: the method's design as it will be built (physical_circuit.h)
// at its windings' working temperature, and the corrected design that delivers the asked Uo.
//
// Working temperature: the resistances at a temperature give, simulated, the RMS currents; their copper
// loss over the method's cooling surface Soxl gives the overheating (heat_model.h) and so the next
// temperature, until the temperature the resistances used and the one that results agree within 2 K.
//
// The corrected design starts from the method's and changes, in this order, what keeps it from
// delivering Uo within 1 % at Io and nominal mains:
//   the secondary turns (turns_search.h);
//   where no turns reach Uo, the next thicker wire of the winding whose resistance, referred to the
//   secondary, is the larger; where the coil no longer fits, the next core of the series (same kind,
//   the same search step), with the method's primary turns and wire sections for its section;
// and after each change computes again, with the turns and the simulated RMS currents, every stage the
// method computes after the turns: the wire sections for the current density j (the catalogue's next
// section, never thinner than the wire it has), turns per layer and layers, the coil's build and the
// window fit (at least the method's 2 mm), the copper loss I^2 R, the cooling surface, the overheating,
// the efficiency; and the capacitance, scaled until the simulated ripple coefficient lies within 80 to
// 100 % of Kz. The stages are the method's own (calc/), with the copper loss, the overheating and the
// efficiency of the physical check in place of the method's.
#pragma once

#include <string>

#include "calc/catalogue.h"
#include "calc/design_state.h"
#include "simulation/physical_circuit.h"
#include "simulation/simulation.h"

inline constexpr double outputTolerance = 0.01;   // share of Uo
inline constexpr double temperatureAgreement = 2; // K
inline constexpr double leastWindowGap = 2;       // mm, the method's

// A design simulated at its windings' working temperature.
struct PhysicalRun {
    SimulatedSupply supply;
    WindingCopper copper;   // at the temperature the circuit took
    double overheating = 0; // K: what the simulated copper loss gives
    double copperLoss = 0;  // W, at the circuit's temperature
    double lossDensity = 0; // W/m^2 over Soxl
    int simulations = 0;
};

struct CorrectedDesign {
    bool complete = false;
    std::string reason; // why not, in words (Russian, as the report's sections)
    // The method's record with each stage after the turns computed again: Marka .. Gst, ws, ws2,
    // Spr11, Spr22, dm, g, diz, I1 and I2 (the simulated RMS currents), j1, j2 (the current densities),
    // wc, N, tw, tcoil, lm, Soxl, qoxl, Psym (I^2 R), tr (the heat model's), KPDtr, C, Ioa, Ior.
    DesignState design;
    PhysicalRun run;
    bool beyondMethodCurve = false; // its loss density lies past the peak of the method's curve
    int simulations = 0;
    int wireChanges = 0, coreChanges = 0;
};

struct PhysicalCheck {
    PhysicalRun method;
    CorrectedDesign corrected;
};

// The method's design at its working temperature.
PhysicalRun runAtWorkingTemperature(const DesignState& s, CheckBudget& budget);

// The whole check within one budget; the catalogue gives the thicker wires and the larger cores. Throws
// SimulationError when a run fails or the budget runs out, PlatformError for a catalogue fault.
PhysicalCheck checkDesign(const DesignState& method, Catalogue& catalogue, CheckBudget& budget);
