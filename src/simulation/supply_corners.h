// The corrected design at the corners of its use, each simulated on its physical circuit
// (physical_circuit.h), with the filter capacitance of the E6 value at or above the corrected one:
//   nominal    nominal mains at Io, the windings at their working temperature
//   low mains  mains -10 % at Io, the windings at their working temperature at the highest ambient
//              (40 degrees C, 20 K above the check's): the lowest output, its mean and its lowest value
//   no load    mains +10 % without load (only the diodes' and the core's own currents): the highest
//              output, which the capacitor and the diodes' reverse voltage must stand; the windings cold
//   switch-on  mains +10 %, the capacitor empty, switched on at the mains' peak (phase 90 degrees, the
//              instant of the largest voltage across the empty capacitor): the first ten cycles, and
//              the peak diode current in them. The model has no core saturation, so the magnetising
//              inrush is not in it (the fuse's factor allows for it, part_ratings.h).
// The mains tolerance is that of public mains, IEC 60038: +-10 %. The output without load at nominal
// mains follows from the one at +10 %: the diodes pass only leakage there, so the output is the
// secondary's peak less two nearly constant drops, and the peak falls by the tenth the mains lost.
// Regulation = (output without load - output at Io) / output at Io, at nominal mains.
#pragma once

#include "simulation/corrected_design.h"

inline constexpr double mainsTolerance = 0.10; // IEC 60038
inline constexpr double highestAmbient = 40;   // degrees C, the design's rating
inline constexpr double switchOnCycles = 10;

struct SupplyCorners {
    double capacitance = 0; // uF, E6
    SimulatedSupply nominal, lowMains, noLoad, switchOn;
    double lowMainsMinimum = 0; // V, the lowest instantaneous output at low mains
    double noLoadHighest = 0;   // V, the highest output without load at +10 %
    double noLoadNominal = 0;   // V, the mean output without load at nominal mains
    double regulation = 0;      // %
    double hotTemperature = 0;  // degrees C: the windings at the highest ambient
};

// Four runs of `budget`.
SupplyCorners supplyCorners(const CorrectedDesign& corrected, CheckBudget& budget);
