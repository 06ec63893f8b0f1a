// The coil's overheating from its copper loss, for the physical check (the report's tr stays the
// method's curve).
//
//   dT = q / hs,  q = Psym / Soxl (W/m^2 of the method's cooling surface)
// Newton's law of cooling, with one surface coefficient hs for natural convection and radiation
// together, fitted to the method's own curve tr = -2e-05 q^2 + 0.0705 q + 3.2441 over the range where
// the curve holds, q from 0 to its peak at 1762.5 W/m^2 (65.4 degrees): the least-squares line through
// the origin, 1 / hs = (integral of q tr dq) / (integral of q^2 dq), gives hs = 21.4 W/(m^2 K). (The
// curve's slope at its start, 0.0705, would give 14.2 W/(m^2 K), the figure usual for a small
// transformer's whole surface; the method's Soxl is the coil's outside only, while the coil gives heat
// to the core too.) Beyond the peak the curve falls and turns negative; this line keeps rising.
// The windings work at the ambient 20 degrees C plus dT.
#pragma once

inline constexpr double ambientTemperature = 20;             // degrees C
inline constexpr double methodCurvePeakLossDensity = 1762.5; // W/m^2

// K per W/m^2: the least-squares slope through the origin of the method's curve up to its peak.
inline constexpr double overheatingPerLossDensity = [] {
    constexpr double Q = methodCurvePeakLossDensity;
    constexpr double a = -2e-05, b = 0.0705, c = 3.2441; // the curve tr = a q^2 + b q + c
    return (a * Q * Q * Q * Q / 4 + b * Q * Q * Q / 3 + c * Q * Q / 2) / (Q * Q * Q / 3);
}();

// K, for the loss density `q` (W/m^2).
double coilOverheating(double q);
