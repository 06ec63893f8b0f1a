// The mains the supply is designed for, 220 V at 50 Hz, and each constant the method derives from
// them, named once: the stages, the simulated circuit, the schematic and psu-calc's usage read them
// here. A derived constant is kept as the method writes it, never computed from the mains: 4.44 * 50
// is 222.00000000000003 as a double, and the report's last digits would change. Changing the mains
// means changing every derived constant with it (tests/calc/mains_test.cpp holds them together).
#pragma once

namespace mains {

// The mains voltage U1 across the primary (V RMS): the ratio Kt = 220 / U2 (rectifier.cpp), the
// no-load current's parts Ioa = Pst / 220 and Ior = Qst / 220 (induction_refinement.cpp), the
// primary turns ws = (1 - dU1 / 100) * 220 * 10000 / (222 * Bm * Sst) (winding_turns.cpp) and the
// primary's drop DDU1 = I1 * sopr1 / 220 * 100 (efficiency.cpp).
inline constexpr double U1 = 220;

// The schematic's name of that voltage, on the arrow across the mains leads.
inline constexpr char U1Name[] = "U1";

// The mains frequency (Hz): the core product D = 1.11 * k1 * 50 * Bm * j * kok * kst
// (core_requirement.cpp) and, with windingEstimateInduction, the denominators Io * 50 * 1.2 of rtr
// and Lp (rectifier.cpp).
inline constexpr double frequency = 50;

// The induction (T) that the estimates of the winding resistance rtr and the leakage inductance Lp
// take before any core is chosen; it always comes as the product with the frequency.
inline constexpr double windingEstimateInduction = 1.2;

// 50 * 1.2, as the method writes it inside the fourth roots of rtr, (60 / (Uo * Io))^(1/4), and of Lp,
// (Uo * Io / 60)^(1/4). The denominators keep the two factors apart.
inline constexpr double frequencyTimesInduction = 60;

// 4.44 * 50, the voltage equation's factor U = 4.44 f w Bm Sst: the turns ws and ws2
// (winding_turns.cpp).
inline constexpr double voltageEquationFactor = 222;

// The ripple frequency fog (Hz) of the full-wave bridge, 2 * 50 (rectifier.cpp).
inline constexpr double rippleFrequency = 100;

// The angular frequency, 2 pi 50 rounded to 314 (1/s): the error figure's fixed term 1/314 in Oshtr
// (efficiency.cpp).
inline constexpr double angularFrequency = 314;

} // namespace mains

// The mains a design is for: the method's 220 V at 50 Hz unless the engineer asks for another.
struct MainsSupply {
    double voltage = mains::U1;          // V RMS
    double frequency = mains::frequency; // Hz
    bool operator==(const MainsSupply&) const = default;
};
