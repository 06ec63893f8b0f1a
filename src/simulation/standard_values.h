// The standard values parts are ordered by, each series in one table, and the least one at or above a
// figure. A figure above a series' last value has none: the caller says so in words.
//   capacitance          E6 (IEC 60063): 1.0, 1.5, 2.2, 3.3, 4.7, 6.8 in every decade
//   capacitor voltage    rated voltages of aluminium electrolytics (manufacturers' common series)
//   diode current        average forward current of rectifier diodes and bridges
//   diode voltage        repetitive peak reverse voltage of rectifier diodes (the 1N400x and 1N540x steps)
//   fuse current         rated currents of miniature time-lag fuses (IEC 60127-2)
#pragma once

#include <array>
#include <optional>
#include <span>

inline constexpr std::array<double, 6> e6Mantissas{1.0, 1.5, 2.2, 3.3, 4.7, 6.8};
inline constexpr std::array<double, 15> capacitorRatedVoltages{6.3, 10,  16,  25,  35,  50,  63, 80,
                                                               100, 160, 200, 250, 350, 400, 450};  // V
inline constexpr std::array<double, 11> diodeCurrentRatings{1, 1.5, 2, 3, 4, 6, 8, 10, 15, 25, 35}; // A
inline constexpr std::array<double, 7> diodeVoltageRatings{50, 100, 200, 400, 600, 800, 1000};      // V
inline constexpr std::array<double, 22> fuseCurrentRatings{0.05,  0.063, 0.08, 0.1,  0.125, 0.16, 0.2,  0.25,
                                                           0.315, 0.4,   0.5,  0.63, 0.8,   1,    1.25, 1.6,
                                                           2,     2.5,   3.15, 4,    5,     6.3}; // A

// The least value of `series` at or above `figure`.
std::optional<double> standardAtOrAbove(std::span<const double> series, double figure);

// The least E6 value at or above `figure` (> 0), in its own unit.
double e6AtOrAbove(double figure);
