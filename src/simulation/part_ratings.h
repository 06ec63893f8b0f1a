// The parts to buy for the corrected design, from its corners (supply_corners.h), each rating the least
// standard value (standard_values.h) at or above its figure times a margin:
//   capacitance         the E6 value at or above the one that meets Kz (the corners ran with it)
//   capacitor voltage   the rating at or above the highest output (mains +10 %, no load), margin 1
//                       (the mains tolerance is in the figure)
//   ripple current      the capacitor's RMS current at nominal mains and Io: the rectified current
//                       less the load's, sqrt(I2^2 - Io^2) (the bridge's output has the secondary's RMS)
//   diodes              average Io / 2, RMS I2 / sqrt 2, repetitive peak, each at nominal mains and Io; the
//                       peak reverse voltage the highest output without load at +10 % (a bridge's diode
//                       that is off holds the output); the switch-on surge. The class: the average
//                       current rating at or above 1.5 times the average (the derating of rectifiers at
//                       a warm ambient), the reverse voltage at or above 1.5 times the peak (mains surges
//                       of a few hundred microseconds pass the transformer), raised to the least rectifier
//                       family (standard_values.h) whose surge (IFSM) is at or above the switch-on peak: the
//                       switch-on pulse is shorter than the 8.3 ms half sine of the rating and comes once, so
//                       that a peak within IFSM is within the rating. Beyond every family's average current
//                       or surge, the class by average current alone, and the surge in words
//   fuse                a time-lag (T) miniature fuse of IEC 60127-2 at or above twice the primary RMS
//                       current: the current itself never ages it, and a T fuse holds ten times its rating
//                       for tens of milliseconds, so that the magnetising inrush of a few mains cycles
//                       at switch-on, up to about twenty times the running current of a small
//                       transformer, passes
//   nameplate           primary voltage, secondary voltage without load (U1 ws2 / ws, RMS) and at Io
//                       (that less the copper's drop I2 (R2 + R1 (ws2 / ws)^2)), the secondary RMS current,
//                       the VA rating: the mean of the primary's and the secondary's VA
//   temperature         the windings' at the highest ambient (40 degrees C) against the enamel's thermal
//                       class: ПЭЛ, class A of IEC 60085, 105 degrees C
#pragma once

#include <optional>
#include <string>

#include "simulation/supply_corners.h"

inline constexpr double diodeCurrentMargin = 1.5;
inline constexpr double diodeVoltageMargin = 1.5;
inline constexpr double fuseFactor = 2;
inline constexpr double enamelTemperatureLimit = 105; // degrees C

// A figure, the factor of its margin, and the standard value at or above the figure times the factor;
// without a value, why in words.
struct Rating {
    double figure = 0, factor = 1;
    std::optional<double> rating;
    std::string missing;
    double required() const { return figure * factor; }
    // How far the rating lies above the figure itself: 0.5 is 50 %.
    double margin() const { return rating ? *rating / figure - 1 : 0; }
};

struct PartRatings {
    double capacitance = 0;                                                    // uF
    Rating capacitorVoltage;                                                   // V
    double capacitorRippleCurrent = 0;                                         // A RMS
    double noLoadOutputVoltage = 0;                                            // V mean, +10 %, no load
    double lowMainsOutputVoltage = 0;                                          // V mean, -10 %, Io
    double lowMainsOutputMinimum = 0;                                          // V
    double regulation = 0;                                                     // %
    double diodeAverageCurrent = 0, diodeRmsCurrent = 0, diodePeakCurrent = 0; // A
    double diodeReverseVoltage = 0, switchOnPeakCurrent = 0;                   // V, A
    Rating diodeCurrent, diodeVoltage, diodeSurge;                             // figures with their margins
    double primaryCurrentRms = 0;                                              // A
    Rating fuse; // A, the figure with its factor
    double primaryVoltage = 0, secondaryNoLoadVoltage = 0, secondaryVoltageAtIo = 0; // V RMS
    double secondaryCurrentRms = 0, transformerPower = 0;                            // A, VA
    double windingTemperatureAtHighestAmbient = 0;                                   // degrees C
    double windingTemperatureLimit = enamelTemperatureLimit;
    bool overheated() const { return windingTemperatureAtHighestAmbient > windingTemperatureLimit; }
};

PartRatings partRatings(const CorrectedDesign& corrected, const SupplyCorners& corners);
