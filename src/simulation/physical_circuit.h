// A design's supply as it will be built, for the simulated check (the report's own sopr1, sopr2 and Lp
// stay as the method gives them):
//   R1, R2  the copper of each winding at the windings' temperature (winding_physics.h): ws turns of
//           mean length lm1 of copper dm1 thick, ws2 turns of lm2 of dm2
//   Lp      the leakage of the two concentric windings (Fortescue, winding_physics.h), referred to the
//           secondary: ws2 turns, the mean turn (lm1 + lm2) / 2, the builds tw1 and tw2 with the
//           method's 0.2 mm of insulation between them (its lm2), over the winding height hw
//   mains   the design's own (its options): U1 RMS at the frequency f
//   Lm, Rc  from the no-load current of the core at Bm: U1 / (2 pi f Ior) and U1 / Ioa
//   diodes  the drop Upr at 0.5 Io with the series resistance of the typical diode (typical_parts.h)
//   C       the design's C, with the series resistance of a typical electrolytic rated for Uobmaxp
//   load    a sink of Io, below Uo / 2 the resistance Uo / (2 Io)
#pragma once

#include "calc/design_state.h"
#include "simulation/supply_circuit.h"

// The windings at a temperature.
struct WindingCopper {
    double temperature = 0; // degrees C
    double R1 = 0, R2 = 0;  // ohm
    double leakage = 0;     // H, referred to the secondary
};

WindingCopper windingCopper(const DesignState& s, double temperature);

SupplyCircuit physicalCircuit(const DesignState& s, const WindingCopper& copper);

// The copper loss I1^2 R1 + I2^2 R2 (W) at the RMS currents `I1` and `I2` (A).
double copperLoss(const WindingCopper& copper, double I1, double I2);
