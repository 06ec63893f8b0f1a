// The simulated figures as lines after the report, in the report's number style: a label, the
// figure's name, "=", the number with its precision and decimals, the unit.
#pragma once

#include <string>
#include <vector>

#include "simulation/simulation.h"

// The heading, one line per figure, then the corrected turns and their output, or one line that says
// why no turns give Uo.
std::vector<std::string> simulationLines(const SimulatedFigures& figures, const TurnsCorrection& correction,
                                         char decimalSeparator);

// Why no whole secondary turns give Uo, with the nearest turns tried and their output.
std::string correctionMissText(const TurnsCorrection& correction, char decimalSeparator);

// Why a design is not simulated: only a complete one is.
inline constexpr const char* notSimulatedText = "Моделирование выполняется только для законченного расчета.";
