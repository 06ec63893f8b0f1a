// The check of a complete design by simulating its circuit (supply_circuit.h) in ngspice: the figures
// the design really gives, and the secondary turns that give the asked output voltage.
//
// A run starts from an empty capacitor and lasts until the filter has settled: the mean output over
// the first and the second half of the last five mains cycles may differ by at most 0.2 %, else the
// run is made twice as long (up to three times).
//
// One time limit holds for the whole check of a design, all its runs together. A circuit that is not
// physical is never run, and a figure that is not finite, or an input power that is not above 0 (so
// that the efficiency has no value), fails the run: no figure that is not a number reaches a line.
#pragma once

#include <chrono>
#include <functional>
#include <span>
#include <string_view>

#include "calc/design_state.h"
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
    Waveforms waves; // over the measured cycles
    TransientSpan span;
};

// Each throws SimulationError when the simulation fails or the budget runs out; without a budget, a
// run has a check's limit of its own.
SimulatedSupply simulateCircuit(const SupplyCircuit& circuit, CheckBudget& budget);
SimulatedSupply simulateCircuit(const SupplyCircuit& circuit);
SimulatedSupply simulateDesign(const DesignState& s, CheckBudget& budget);
SimulatedSupply simulateDesign(const DesignState& s);

// Why no turns give Uo: even one turn gives more; the most turns tried still give less; the search
// ended with turns on both sides of Uo still apart.
enum class CorrectionMiss { none, aboveAtOneTurn, belowAtMostTurns, unsettled };

struct TurnsCorrection {
    CorrectionMiss miss = CorrectionMiss::none;
    double secondaryTurns = 0; // whole turns: found, or the nearest tried
    SimulatedSupply supply;    // at those turns
    int simulations = 0;       // runs the search took

    bool found() const { return miss == CorrectionMiss::none; }
};

// One figure of the corrected design, written after the simulated figures (figureFields()) wherever
// they are written, and only when the correction found turns.
struct CorrectionField {
    double (*value)(const TurnsCorrection&);
    std::string_view name;           // in the text section: "ws2к"
    std::string_view label;          // before the name in the text section
    std::string_view unit;           // in the text section, Russian
    int digits;                      // decimals in the text section and the window
    bool wholeNumber;                // rounded half to even: the text keeps `digits`, the window none
    std::string_view recordName;     // the JSON record's member
    std::string_view recordUnit;     // beside it in the JSON record, SI; "" for a pure number
    Quantity DesignState::*designed; // the designed value the window shows beside it
};

// The corrected design's figures, in the order of the text section, the JSON record and the window.
std::span<const CorrectionField> correctionFields();

// The whole secondary turns, the primary kept and the secondary resistance scaled with the turns,
// whose simulated mean output voltage is nearest the asked Uo (within 1 % where whole turns allow it):
// a secant search on the turns, bracketed between turns that give less and more than Uo. Not found
// when even one turn gives more than Uo, or the search ends without turns on both sides of Uo.
TurnsCorrection correctSecondaryTurns(const DesignState& s, CheckBudget& budget);
TurnsCorrection correctSecondaryTurns(const DesignState& s);

// The whole check: the design's own circuit, then the correction of its turns, within one budget.
struct DesignCheck {
    SimulatedSupply asDesigned;
    TurnsCorrection correction;
};
DesignCheck checkDesign(const DesignState& s, CheckBudget& budget);
