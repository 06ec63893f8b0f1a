// The windings as the copper and the coil's geometry make them, for the circuit of the supply as it
// will be built (the report's own sopr1 and sopr2 divide by the wire's diameter, not its section, and
// stay as the method gives them).
//
//   resistivity   rho(T) = rho20 * (1 + alpha * (T - 20)),  rho20 = 0.017241 ohm mm^2/m and
//                 alpha = 0.00393 1/K: annealed copper, IEC 60028 (58 MS/m at 20 degrees C)
//   resistance    R = rho(T) * w * lmean / (pi * dm^2 / 4): w turns of mean length lmean (m) of copper
//                 of diameter dm (mm)
//   leakage       L = mu0 * N^2 * MLT * (delta + (t1 + t2) / 3) / h, referred to the winding of N turns:
//                 two concentric windings of radial builds t1 and t2 with delta between them, over the
//                 winding height h, MLT the mean turn of the whole coil, all in metres, mu0 = 4 pi 1e-7
//                 H/m (Fortescue's formula: R. Lee, Electronic Transformers and Circuits, ch. 4; also
//                 McLyman, Transformer and Inductor Design Handbook)
// Left out: the skin and proximity effects (the wires are thin against the skin depth at 50 Hz, 9 mm
// in copper), the leads, and the leakage flux outside the window.
#pragma once

inline constexpr double copperResistivityAt20 = 0.017241;       // ohm mm^2/m
inline constexpr double copperTemperatureCoefficient = 0.00393; // 1/K, at 20 degrees C

// Ohm mm^2/m at `temperature` (degrees C).
double copperResistivity(double temperature);

// Ohm: `turns` of mean length `meanTurn` (m) of copper `diameter` (mm) thick, at `temperature`.
double windingResistance(double turns, double meanTurn, double diameter, double temperature);

// The coil of two concentric windings on one leg (every length in metres).
struct ConcentricCoil {
    double turns;    // of the winding the inductance is referred to
    double meanTurn; // MLT of the whole coil
    double innerBuild, outerBuild, gap;
    double height; // of the windings along the leg
};

// H, referred to `coil.turns`.
double leakageInductance(const ConcentricCoil& coil);
