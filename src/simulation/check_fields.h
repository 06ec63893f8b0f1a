// The quantities of the physical check beside the simulated figures (waveform_figures.h), in one table
// each, which every output reads: psu-calc's text sections and JSON record, and the window.
//   physicalFields   the windings as the circuit took them: temperature, copper resistances, leakage;
//                    of the method's design and of the corrected one
//   correctedFields  the corrected design's record, in the report's lines where the report has the
//                    quantity, and the method's value beside it in the window
#pragma once

#include <span>
#include <string_view>

#include "calc/design_state.h"
#include "report/report_lines.h"
#include "simulation/corrected_design.h"

// A design and its physical run, as the fields read them.
struct CheckedDesign {
    const DesignState& design;
    const PhysicalRun& run;
};

struct CheckField {
    double (*value)(const CheckedDesign&);
    std::string_view recordName; // the JSON member
    std::string_view recordUnit; // beside it, SI; "" for a pure number
    // The text line: the report's own where it has the quantity, else label, name, unit and digits
    // in the simulated figures' style.
    const report_lines::ValueLine* reportLine;
    std::string_view label, name, unit;
    int digits;
    bool wholeNumber;
    // The report's own figure for the quantity, which the method's section shows beside it; nullptr
    // for none.
    Quantity DesignState::*reported = nullptr;
    std::string_view reportedName = "";
};

std::span<const CheckField> physicalFields();
std::span<const CheckField> correctedFields();
