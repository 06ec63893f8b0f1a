// The transformer's design factors and the core product it requires.
//
// From the overall power Ptip (W), empirical fits by core kind (core_kinds.cpp) give the induction
// Bm (T), the current density j (A/mm^2), the window fill kok, the efficiency eta (a fraction) and
// the steel fill kst. The required product of steel section and window area is then
//     k1 = 1 / eta + 1,  D = 1.11 * k1 * 50 * Bm * j * kok * kst,  SstSok11 = Ptip * 100 / D   (cm^4)
// with 50 Hz the mains frequency (mains.h). The fits are used as they come out, without limits.
// At another mains f takes the place of 50 (s.options.mains): the voltage equation's f in the core
// product. The fits of Bm, j, kok, eta and kst stay the 50 Hz ones; the induction refinement then
// moves Bm by the no-load current, whose steel curves follow f (induction_refinement.h).
#pragma once

#include <string>

#include "calc/calculation_host.h"
#include "calc/design_state.h"
#include "report/report_writer.h"

// Bm, j, kok, eta and kst; SstSok11; the requirement caption of the core dialog.
void determineCoreRequirement(CalculationHost& host, DesignState& s);

// Line 24, written before the requirement is computed: a fault in it leaves the heading in the report.
void writeTransformerHeading(ReportWriter& report);

// Bm, j, kok, eta and kst from Ptip, by s.options.coreKind.
void fitCoreFactors(DesignState& s);

// SstSok11 from Ptip and the current Bm, j, kok, eta, kst.
void computeRequiredCoreProduct(DesignState& s);

// "Cечение магнитопровода не менее____" (messages::coreRequirement, in `language`) and SstSok11 with
// precision 7 and three decimals.
std::string coreRequirementCaption(double SstSok11, char decimalSeparator,
                                   ReportLanguage language = ReportLanguage::ru);

// The caption of s.SstSok11 set on a host that shows it.
void showCoreRequirement(CalculationHost& host, const DesignState& s);
