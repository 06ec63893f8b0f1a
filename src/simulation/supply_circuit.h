// The supply as a circuit: what the simulation runs and what the netlist describes. Where each value
// comes from is said where it is made (physical_circuit.h); the elements are:
//   mains  U1 RMS at its frequency f, the design's mains (physical_circuit.h), from its peak (so that the
//          magnetising current starts without an offset)
//   R1     the primary winding's resistance
//   Lm, Rc the magnetising inductance and the core loss beside it, both at the primary
//   E1, F1 an ideal transformer of ratio ws2 / ws: the secondary's voltage follows the primary's, and
//          the primary takes the secondary's current in that ratio. With Lm beside it, this is the
//          windings' coupled pair with k = 1 and the leakage apart. (Coupled inductors of k just below 1
//          left the simulator stepping without end on some turns.)
//   R2, Lp the secondary winding's resistance and the leakage inductance, referred to the secondary
//   D1..D4 the bridge; each diode's model gives the forward drop Upr at 0.5 Io with its series
//          resistance (at 27 degrees C), and 10 Mohm across it stands for its reverse leakage: without
//          that path the secondary floats while the bridge is off, and the simulator stalls
//   C, Resr the filter capacitance and its series resistance
//   Bload  the load: a sink of Io, below Uo / 2 the resistance Uo / (2 Io)
// A circuit is simulated only when it is physical: every value finite, each resistance at least 1 µΩ
// (below that the simulator's own conductance floor and rounding take over), each inductance,
// capacitance, turns ratio, the diodes' saturation current and the load's voltage above 0, its current
// not below 0 (without load).
// Left out: core saturation and the dependence of Lm on the induction, the diodes' recovery and
// capacitance, the mains' own impedance.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/design_state.h"
#include "calc/mains.h"
#include "simulation/waveform_figures.h"

struct SupplyCircuit {
    double mainsRms = mains::U1, mainsFrequency = mains::frequency;
    double R1 = 0, Lm = 0, Rc = 0;
    double turnsRatio = 0; // ws2 / ws
    double R2 = 0, Lp = 0;
    double diodeSaturationCurrent = 0, diodeSeriesResistance = 0.05, diodeLeakageResistance = 1e7;
    double C = 0, capacitorSeriesResistance = 1e-6; // F, ohm
    // V on the capacitor at the start: 0 is empty (switch-on); near the settled output, the run
    // settles sooner and is judged settled more strictly (transientSpan, simulation.h).
    double initialOutput = 0;
    LoadSink load;
};

// Is of the diode equation V = Vt ln(I / Is + 1) + I Rs (N = 1, 27 degrees C) that gives the drop
// `Upr` at the current `I` through the series resistance `Rs`.
double diodeSaturationCurrent(double Upr, double I, double Rs);

// Throws SimulationError naming the first element whose value is not finite or not physical.
void checkPhysical(const SupplyCircuit& circuit);

// What the netlist's element `name` stands for (any case); empty for a name it does not have.
std::string elementMeaning(std::string_view name);

// A value in a message: six significant digits, with "." whatever the C library's locale.
std::string shortNumber(double value);

// The transient analysis: from 0 to `stop` (s), kept from `stop - measured`, time step `step` (s).
struct TransientSpan {
    double stop = 0.3, measured = 0.1, step = 50e-6;
    double settledDrift = 0.002; // the share by which the halves of the measured cycles' mean may differ
    double measuredFrom() const { return stop - measured; }
};

// How long the filter takes to settle: from an empty capacitor five times the load's resistance times
// C, from a charged one one and a half times; at least 10 and 5 mains cycles, at most 100 (0.2 s, 0.1 s
// and 2 s at 50 Hz); measured over the last 5 cycles, in steps of 1/400 of a cycle.
TransientSpan transientSpan(const SupplyCircuit& circuit);

// The circuit as SPICE lines that the ngspice command runs as they stand (ngspice -b FILE); with
// measures, the .meas lines print the same figures as the simulation measures.
std::vector<std::string> netlist(const SupplyCircuit& circuit, const TransientSpan& span, bool withMeasures);

// The circuit as the text of a netlist file, with its measures: what "save the netlist" writes; the
// `comments` lines ("* ...") come after the first line.
std::string netlistText(const SupplyCircuit& circuit, const std::vector<std::string>& comments = {});
std::string netlistText(const SupplyCircuit& circuit, const TransientSpan& span,
                        const std::vector<std::string>& comments);
