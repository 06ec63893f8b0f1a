// The mains the supply is designed for, 220 V at 50 Hz, and each constant the method derives from
// them, named once: the stages, the simulated circuit, the schematic and psu-calc's usage read them
// here. A derived constant is kept as the method writes it, never computed from the mains: 4.44 * 50
// is 222.00000000000003 as a double, and the report's last digits would change. Changing the mains
// means changing every derived constant with it (tests/calc/mains_test.cpp holds them together).
// A design for another mains takes its figures from MainsSupply below, which gives these constants
// back at 50 Hz.
#pragma once

#include <cmath>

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

// The mains a design may be for: 100 to 250 V, at 50 or 60 Hz (the public mains of IEC 60038 and
// Japan's 100 V with their tolerances inside).
inline constexpr double lowestVoltage = 100;
inline constexpr double highestVoltage = 250;
inline constexpr double frequencies[] = {50, 60};

// The method's steel curves pst and qst (induction_refinement.cpp) are for 50 Hz. At another
// frequency f they are scaled by (f / 50)^exponent, after Steinmetz's law for the core loss per kg,
// p ~ f^alpha * B^beta at the same peak induction B:
// - pst, the losses: alpha = 1.3, the low end of the 1.3 to 1.5 usual for silicon steel near 50 Hz.
//   Hysteresis (~ f) outweighs eddy currents (~ f^2) in laminations at mains frequency, so the
//   exponent lies nearer 1 than 2.
// - qst, the magnetising power: 1. At the same peak induction the steel needs the same peak field
//   H, so the magnetising current per turn-length is the same, while the voltage of a turn goes with
//   f (U = 4.44 f w Bm Sst): the volt-amperes per kg go with f.
inline constexpr double steelLossFrequencyExponent = 1.3;
inline constexpr double magnetizingPowerFrequencyExponent = 1;

// The method rounds pi to 3.14; 2 * 3.14 * 50 is 314, the angular frequency it writes.
inline constexpr double methodPi = 3.14;

} // namespace mains

// The mains a design is for: the method's 220 V at 50 Hz unless the engineer asks for another.
//
// The figures the method derives from the mains come from here, and only here: at 50 Hz each is the
// constant the method writes, at another frequency it is computed from f. The voltage enters every
// formula as it is (220 at the default), so it needs no such choice.
struct MainsSupply {
    double voltage = mains::U1;          // V RMS
    double frequency = mains::frequency; // Hz
    bool operator==(const MainsSupply&) const = default;

    bool voltageInRange() const
    {
        return mains::lowestVoltage <= voltage && voltage <= mains::highestVoltage;
    }
    bool frequencyOffered() const
    {
        for (double f : mains::frequencies)
            if (frequency == f)
                return true;
        return false;
    }

    bool atMethodFrequency() const { return frequency == mains::frequency; }

    // 4.44 f, the voltage equation's factor: 222 at 50 Hz.
    double voltageEquationFactor() const
    {
        return atMethodFrequency() ? mains::voltageEquationFactor : 4.44 * frequency;
    }

    // f * 1.2 T inside the fourth roots of rtr and Lp: 60 at 50 Hz.
    double frequencyTimesInduction() const
    {
        return atMethodFrequency() ? mains::frequencyTimesInduction
                                   : frequency * mains::windingEstimateInduction;
    }

    // fog, 2 f for the full-wave bridge: 100 at 50 Hz.
    double rippleFrequency() const { return atMethodFrequency() ? mains::rippleFrequency : 2 * frequency; }

    // 2 pi f with the method's pi: 314 at 50 Hz.
    double angularFrequency() const
    {
        return atMethodFrequency() ? mains::angularFrequency : 2 * mains::methodPi * frequency;
    }

    // The filter capacitance's factor, 50 / f: its fit Hr is for 50 Hz, a ripple of 100 Hz, and the
    // capacitor bridges a half period 1 / (2 f) between charges, so the same ripple takes C ~ 1 / f
    // (the full-wave ripple dU = Io / (2 f C) of a capacitor-input filter: Horowitz and Hill, The Art
    // of Electronics, ripple calculations of the power-supply filter).
    double filterCapacitanceFactor() const { return atMethodFrequency() ? 1 : mains::frequency / frequency; }

    // The factors of the steel curves pst and qst, 1 at 50 Hz (the exponents above).
    double steelLossFactor() const { return frequencyFactor(mains::steelLossFrequencyExponent); }
    double magnetizingPowerFactor() const
    {
        return frequencyFactor(mains::magnetizingPowerFrequencyExponent);
    }

private:
    double frequencyFactor(double exponent) const
    {
        return atMethodFrequency() ? 1 : std::pow(frequency / mains::frequency, exponent);
    }
};
