// The no-load current of the chosen core, and the refinement of the induction Bm (T) until it lies
// within 30 to 50 per cent of the reference current I2 / Kt + I1.
//
// No-load current, with 2.7 the base of the steel's curves and 220 V the mains voltage (mains.h):
//     pst = 0.1065 * 2.7^(2.6305 Bm) (W/kg),  qst = 0.1705 * 2.7^(4.1381 Bm) (VA/kg),
//     Pst = pst * Gst * 0.001,  Ioa = Pst / 220,  Qst = qst * Gst * 0.001,  Ior = Qst / 220,
//     Iot = sqrt(Ioa^2 + Ior^2),  Iotrel = Iot / ((1 / Kt) * I2 + I1) * 100
// At another mains U1 takes the place of 220 (s.options.mains), and the steel curves, fits at 50 Hz,
// are scaled after Steinmetz's law at the same Bm (mains.h): pst by (f / 50)^1.3, the low end of the
// 1.3 to 1.5 of silicon steel near 50 Hz where hysteresis (~ f) outweighs eddy currents (~ f^2);
// qst by f / 50, since the peak field H at a given Bm is the same while a turn's voltage goes with f.
// Below the band Bm is raised, above it lowered, by 0.1 per pass; each pass computes the requirement
// anew, shows it in the core dialog's caption and selects a core again.
//
// The passes are bounded: at most 20 in a run, and none may take Bm to 0 or below. Beyond that the run
// stops with messages::refinementBound; the report then ends with the transformer heading.
#pragma once

#include "calc/calculation_host.h"
#include "calc/catalogue.h"
#include "calc/design_state.h"
#include "report/report_writer.h"

inline constexpr int maxRefinementPasses = 20;

// pst, qst, Pst, Ioa, Qst, Ior, Iot and Iotrel from Bm and Gst.
void computeNoLoadCurrent(DesignState& s);

// After the first core selection: the no-load current, and the passes while it lies outside the band.
void refineInduction(CalculationHost& host, Catalogue& catalogue, DesignState& s);

// The lines of SstSok11, SstSok12, Marka and Iot, after the passes.
void writeCoreLines(ReportWriter& report, const DesignState& s);
