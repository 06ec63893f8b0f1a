// The bridge rectifier and the smoothing filter, from the design inputs Uo (V), Io (A), Kz and Upr (V):
// the secondary voltage and current the transformer must deliver (U2 V, I2 A), the transformation
// ratio Kt, the primary current I1 (A), the load and overall powers Po and Ptip (W), the diode ratings
// (Iovp, Ivp, Ivmaxp A, Uobmaxp V), the ripple frequency fog (Hz), the filter capacitance C (µF), its
// working voltage Um (V) and the filtering coefficient Kf.
//
// The coefficients Br, Dr, Fr and Hr are curve fits in the rectifier parameter Ar. The constants are
// the method's rounded ones: 3.14, 0.707, 1.41, 2.7 as the base of the fits; only Um uses the exact
// square root of 2. The mains enter as 220 V in Kt, 50 Hz x 1.2 in rtr and Lp, and fog (mains.h).
//
// Another mains (s.options.mains, figures from MainsSupply): U1 in Kt; f in the denominators of rtr and
// Lp and f x 1.2 in their fourth roots; fog = 2 f, the full-wave bridge's ripple. The capacitance's
// fit Hr is for 50 Hz: C is multiplied by 50 / f, since the capacitor carries the load for the half
// period 1 / (2 f) between charges, and the ripple of a capacitor-input filter, about
// Io / (2 f C), stays the same with C ~ 1 / f. Br, Dr and Fr are fits in Ar alone, in which f does
// not enter, and stay as they are.
#pragma once

#include "calc/design_state.h"
#include "report/report_writer.h"

void computeRectifier(DesignState& s);

// The rectifier heading, Lp .. Ptip, the diode heading, Iovp .. Kf.
void writeRectifierLines(ReportWriter& report, const DesignState& s);
