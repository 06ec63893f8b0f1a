// The parts a design of this current and voltage would be built with, for the physical circuit: the
// bridge's diodes and the filter's aluminium electrolytic capacitor.
//
//   diodes      the series resistance of the public SPICE model of the rectifier of the design's class,
//               by the average current of one diode of the bridge, Io / 2:
//                 up to 1 A   1N4007 (1 A, 1000 V)  RS = 0.034 ohm  (IS = 7.03 nA, N = 1.81)
//                 above       1N5408 (3 A, 1000 V)  RS = 0.014 ohm  (IS = 63 nA, N = 1.7)
//               (the models circulated with the public SPICE diode libraries). The drop itself stays the
//               design's Upr at 0.5 Io: the circuit's saturation current is fitted to it.
//   capacitor   ESR = tan(delta) / (2 pi 120 Hz C), tan(delta) at 120 Hz and 20 degrees C of the rated
//               voltage at or above the working voltage (common datasheet tables of general-purpose
//               aluminium electrolytics): 0.19 up to 25 V, 0.14 at 35 and 50 V, 0.10 from 63 to 100 V,
//               0.15 from 160 V; plus 0.02 for each 1000 uF above 1000 uF. A capacitance above 10000 uF,
//               the largest single can of the tables, is a bank of equal cans in parallel, each no larger,
//               whose series resistances are in parallel too. The rated voltages: standard_values.h.
#pragma once

#include <optional>

// Ohm, for a load current `Io` (A) of the bridge.
double diodeSeriesResistance(double Io);

// Ohm: the series resistance of `capacitance` (F) rated for `workingVoltage` (V); above the highest
// rating, that of the highest.
double capacitorSeriesResistance(double capacitance, double workingVoltage);
