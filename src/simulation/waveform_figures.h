// The figures of a simulated supply, measured from its waveforms over whole mains cycles:
//     mean output voltage (V); ripple coefficient: the amplitude of the 100 Hz component of the output
//     over its mean (the report's Kz convention); peak-to-peak ripple (V); RMS currents of the
//     secondary and the primary (A); peak current of one diode (A); power taken from the mains and
//     given to the load (W), whose ratio is the efficiency.
// Every integral is the trapezoid rule over the points as the simulator gave them, cut at the window's
// ends by linear interpolation.
#pragma once

#include <vector>

struct Waveforms {
    std::vector<double> time;             // s
    std::vector<double> outputVoltage;    // V
    std::vector<double> mainsVoltage;     // V
    std::vector<double> mainsCurrent;     // A, into the source's positive terminal
    std::vector<double> secondaryCurrent; // A
    std::vector<double> diodeCurrent;     // A, forward
};

struct SimulatedFigures {
    double outputVoltageMean = 0;
    double rippleCoefficient = 0;
    double rippleVoltagePeakToPeak = 0;
    double secondaryCurrentRms = 0;
    double primaryCurrentRms = 0;
    double diodeCurrentPeak = 0;
    double inputPower = 0;
    double outputPower = 0;

    double efficiency() const { return 100 * outputPower / inputPower; } // %
};

// The figures over [from, to]; `rippleFrequency` is that of the component the ripple coefficient
// takes (Hz), `load` the load resistance (ohm). Throws std::invalid_argument when the waveforms do not
// cover the window or differ in length.
SimulatedFigures measureFigures(const Waveforms& waves, double from, double to, double rippleFrequency,
                                double load);

// The mean of `values` over [from, to].
double meanOver(const std::vector<double>& time, const std::vector<double>& values, double from, double to);
