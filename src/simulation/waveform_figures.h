// The figures of a simulated supply, measured from its waveforms over whole mains cycles:
//     mean output voltage (V); ripple coefficient: the amplitude of the 100 Hz component of the output
//     over its mean (the report's Kz convention); peak-to-peak ripple (V); RMS currents of the
//     secondary and the primary (A); peak current of one diode (A); power taken from the mains and
//     given to the load (W), whose ratio is the efficiency.
// Every integral is the trapezoid rule over the points as the simulator gave them, cut at the window's
// ends by linear interpolation.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "calc/design_state.h"

struct Waveforms {
    std::vector<double> time;             // s
    std::vector<double> outputVoltage;    // V
    std::vector<double> mainsVoltage;     // V
    std::vector<double> mainsCurrent;     // A, into the source's positive terminal
    std::vector<double> secondaryCurrent; // A
    std::vector<double> diodeCurrent;     // A, forward
    // A, into the capacitor: through its series resistance. No figure reads it, so that waves made
    // without it are measured as well.
    std::vector<double> capacitorCurrent;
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

// The load: a current sink of `current` (A), which below half of its `voltage` (V) behaves as the
// resistance voltage / (2 current), so that the capacitor charges from empty at switch-on.
struct LoadSink {
    double current = 0, voltage = 0;
    double currentAt(double v) const { return current * std::min(1.0, 2 * v / voltage); }
    double equivalentResistance() const { return voltage / current; } // at its voltage
};

// What a figure is measured from: a waveform, or a power the netlist gives as a behavioural source.
enum class Signal {
    outputVoltage,    // v(out)
    secondaryCurrent, // i(Lleak)
    mainsCurrent,     // i(V1), the primary's current
    diodeCurrent,     // i(Vd1)
    inputPower,       // -v(mains) i(V1)
    outputPower,      // v(out) times the load's current
};

// How a figure is measured over the measured cycles.
enum class Measure {
    mean,
    peakToPeak,
    rms,
    highest,
    rippleComponent, // the amplitude of the component at the ripple frequency over the mean
    efficiency,      // 100 × output power / input power: follows from two others, measured by neither
};

// One simulated figure: where each output writes it and how it is measured. Every output (psu-calc's
// text section and JSON record, the window's table, the netlist's .meas lines) and the check of the
// figures read this table, so that a new figure is one row here and one member above.
struct FigureField {
    double SimulatedFigures::*member; // nullptr for the efficiency, which SimulatedFigures computes
    Measure measure;
    Signal signal;
    std::string_view name;           // in the text section: "Uoм"
    std::string_view label;          // before the name in the text section; in the window with the unit
    std::string_view unit;           // in the text section, Russian; "" for a pure number
    int digits;                      // decimals in the text section and the window
    std::string_view recordName;     // the JSON record's member and the .meas name; "" for none
    std::string_view recordUnit;     // beside it in the JSON record, SI
    std::string_view faultName;      // in the message when it is not a finite number; "" when checked apart
    Quantity DesignState::*designed; // the designed value the window shows beside it; nullptr for none
    int netlistPlace;                // the order of its .meas lines, as saved netlists have them
};

// Every simulated figure, in the order of the text section, the JSON record and the window's table.
std::span<const FigureField> figureFields();

// The value of `field` among `figures`.
double figureValue(const FigureField& field, const SimulatedFigures& figures);

// The figures over [from, to]; `rippleFrequency` is that of the component the ripple coefficient
// takes (Hz), `load` the load. Throws std::invalid_argument when the waveforms do not
// cover the window or differ in length.
SimulatedFigures measureFigures(const Waveforms& waves, double from, double to, double rippleFrequency,
                                const LoadSink& load);

// The mean of `values` over [from, to].
double meanOver(const std::vector<double>& time, const std::vector<double>& values, double from, double to);
