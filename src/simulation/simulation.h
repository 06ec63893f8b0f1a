// The check of a complete design by simulating its circuit (supply_circuit.h) in ngspice: the figures
// the design really gives, and the secondary turns that give the asked output voltage.
//
// A run starts from the capacitor as the circuit has it (empty, or charged near where the output
// settles) and lasts until the filter has settled: the mean output over the first and the second half
// of the last five mains cycles may differ by at most 0.2 % (from a charged start, 0.05 %), else the
// run is made twice as long (up to three times); a charged start that does not settle so starts again
// from empty.
//
// One time limit holds for the whole check of a design, all its runs together. A circuit that is not
// physical is never run, and a figure that is not finite, or an input power that is not above 0 (so
// that the efficiency has no value), fails the run: no figure that is not a number reaches a line.
#pragma once

#include <chrono>
#include <functional>
#include <span>
#include <string_view>

#include "simulation/ngspice_session.h"
#include "simulation/supply_circuit.h"
#include "simulation/waveform_figures.h"

// How long the whole check of a design may take.
inline constexpr std::chrono::milliseconds designCheckLimit{60000};

// How far a check has come: the runs started, the share of the current run done, the time taken.
struct CheckProgress {
    int runs = 0;
    double runDone = 0; // 0..1
    std::chrono::steady_clock::duration elapsed{};
};

// The time a check may still take, shared by its runs, and who is told of its progress (from the
// checking thread and from ngspice's own: it must be safe to call from either).
class CheckBudget {
public:
    explicit CheckBudget(std::chrono::milliseconds limit = designCheckLimit,
                         std::function<void(const CheckProgress&)> progress = {});

    void setDeadline(std::chrono::steady_clock::time_point deadline) { deadline_ = deadline; }
    int runs() const { return runs_; }

    // A run begins; the limit of what its analysis may take.
    RunLimit nextRun();

private:
    std::chrono::milliseconds limit_;
    std::chrono::steady_clock::time_point start_, deadline_;
    std::function<void(const CheckProgress&)> progress_;
    int runs_ = 0;
};

struct SimulatedSupply {
    SimulatedFigures figures;
    Waveforms waves;       // over the measured cycles
    SupplyCircuit circuit; // as it ran: a charged start that did not settle ran from empty
    TransientSpan span;    // the span that settled
};

// The netlist of the run as it ran, so that the ngspice command measures what it gave.
std::string runNetlist(const SimulatedSupply& run, const std::vector<std::string>& comments = {});

// Each throws SimulationError when the simulation fails or the budget runs out; without a budget, a
// run has a check's limit of its own.
SimulatedSupply simulateCircuit(const SupplyCircuit& circuit, CheckBudget& budget);
SimulatedSupply simulateCircuit(const SupplyCircuit& circuit);

// The first `cycles` mains cycles from the circuit's start (an empty capacitor for a switch-on), in
// one run: its figures are over the whole run, so that the diode's peak is the switch-on surge.
SimulatedSupply simulateStart(const SupplyCircuit& circuit, double cycles, CheckBudget& budget);
