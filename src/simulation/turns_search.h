// The search for the secondary turns whose simulated mean output is the asked Uo.
//
// The output of w turns is nearly V = a w - b w^2 - c: the induced voltage grows with the turns, the
// drop in the copper with their square (more turns of longer mean length), and c is the two diodes'
// drop. Each guess fits a and b to the two trials nearest Uo, with c = 2 Upr, and takes the smaller root
// of V = Uo; between turns that give less and more than Uo it stays strictly inside them. When the fitted
// peak lies below Uo, the peak's turns are tried, and when they too give less, no turns reach Uo.
#pragma once

#include <functional>

#include "simulation/simulation.h"

enum class TurnsMiss {
    none,
    aboveAtOneTurn, // even one turn gives more than Uo
    peaksBelow,     // the output peaks below Uo as the turns grow
    unsettled,      // the trials ran out with turns on both sides of Uo still apart
};

struct TurnsSearch {
    TurnsMiss miss = TurnsMiss::none;
    double turns = 0;       // found, or the nearest tried
    SimulatedSupply supply; // at those turns
    int simulations = 0;

    bool found() const { return miss == TurnsMiss::none; }
};

// `simulate(turns)` runs the supply with that many secondary turns (each call one run of the budget);
// the search starts at `startTurns` and takes whole turns within `tolerance` (a share of Uo) as found,
// or else the nearest of two neighbouring turns on either side of Uo.
TurnsSearch searchSecondaryTurns(double startTurns, double Uo, double diodesDrop, double tolerance,
                                 const std::function<SimulatedSupply(double turns)>& simulate);
