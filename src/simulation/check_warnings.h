// Where the method's design, simulated as it will be built, fails what was asked of it: the mean
// output below Uo or more than `farAboveUo` above it; a winding's wire carrying, at the simulated RMS
// current, more than the current density j the method chose (I1м / Spr11 and I2м / Spr22, A/mm^2); a
// coil that leaves less than the method's 2 mm of the window (c - tcoil). Each is a sentence in the
// window's words, numbers in the report's style, in `language` (the same numbers in English).
#pragma once

#include <string>
#include <vector>

#include "calc/design_state.h"
#include "report/language.h"
#include "simulation/waveform_figures.h"

inline constexpr double farAboveUo = 0.1; // share of Uo

// None when the design holds.
std::vector<std::string> methodWarnings(const DesignState& s, const SimulatedFigures& f,
                                        char decimalSeparator, ReportLanguage language = ReportLanguage::ru);
