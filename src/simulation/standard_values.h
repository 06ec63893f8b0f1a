// The standard values parts are ordered by, each series in one table, and the least one at or above a
// figure. A figure above a series' last value has none: the caller says so in words.
//   capacitance          E6 (IEC 60063): 1.0, 1.5, 2.2, 3.3, 4.7, 6.8 in every decade
//   capacitor voltage    rated voltages of aluminium electrolytics (manufacturers' common series)
//   diode current        average forward current of rectifier diodes and bridges
//   diode voltage        repetitive peak reverse voltage of rectifier diodes (the 1N400x and 1N540x steps)
//   fuse current         rated currents of miniature time-lag fuses (IEC 60127-2)
//   diode families       the average current of the common axial rectifier families and the surge each
//                        stands (IFSM: one 8.3 ms half sine on the rated load, JEDEC method), from the
//                        makers' datasheets, the lowest figure where makers differ:
//                          1 A    1N4001...1N4007     30 A
//                          1.5 A  1N5391...1N5399     50 A
//                          3 A    1N5400...1N5408    200 A
//                          6 A    6A05...6A10        400 A
//                          10 A   10A05...10A10      400 A (400 to 600 by maker)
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

struct DiodeFamily {
    double averageCurrent, surgeCurrent; // A
};
inline constexpr std::array<DiodeFamily, 5> diodeFamilies{
    {{1, 30}, {1.5, 50}, {3, 200}, {6, 400}, {10, 400}}};

// The least value of `series` at or above `figure`.
std::optional<double> standardAtOrAbove(std::span<const double> series, double figure);

// The least family whose average current and surge are at or above these.
std::optional<DiodeFamily> diodeFamilyFor(double averageCurrent, double surgeCurrent);

// The least E6 value at or above `figure` (> 0), in its own unit.
double e6AtOrAbove(double figure);
