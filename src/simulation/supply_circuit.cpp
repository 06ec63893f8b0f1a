/*
 * Writes a supply circuit as an ngspice netlist and decides how long its transient analysis lasts.
 * checkPhysical has to pass first, because netlist writes the values as they come. transientSpan
 * derives the settling time from the load and the capacitor, and netlist puts that span into the
 * .tran line. The same netlist serves the program's own runs and, through netlistText, an export
 * whose .meas lines are made from the shared table of figures.
 */
#include "simulation/supply_circuit.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "base/shortest_number.h"
#include "simulation/simulation_error.h"
#include "simulation/waveform_figures.h"

namespace {

constexpr double boltzmann = 1.380649e-23;           // J/K
constexpr double elementaryCharge = 1.602176634e-19; // C
// The netlist sets no temperature, so ngspice runs at this default; the saturation current has to
// be worked out for the same one.
constexpr double diodeTemperature = 300.15;          // K: SPICE's 27 degrees C

// Values enter the netlist through this function and not through shortNumber, whose six digits are
// meant for messages.
std::string number(double value)
{
    return shortestNumber(value);
}

constexpr double leastResistance = 1e-6; // ohm

// The transient analysis in mains cycles, whatever the frequency.
constexpr double stepsPerCycle = 400;
// Five cycles hold ten ripple periods, so each half compared by the settling test holds five whole
// ones and the ripple does not disturb the means.
constexpr double measuredCycles = 5;
constexpr double leastEmptyCycles = 10, leastChargedCycles = 5, mostSettlingCycles = 100;

// What each element of the netlist stands for.
struct ElementName {
    const char* name;
    const char* meaning;
};
// These names have to follow the ones netlist writes; an element missing here simply has no
// meaning to show.
constexpr ElementName elementNames[] = {
    {"V1", "the mains"},
    {"R1", "the primary winding's resistance"},
    {"Rc", "the core loss"},
    {"Lm", "the magnetising inductance"},
    {"E1", "the secondary voltage by the turns ratio"},
    {"F1", "the primary current by the turns ratio"},
    {"Vsec", "the secondary current's probe"},
    {"R2", "the secondary winding's resistance"},
    {"Lleak", "the leakage inductance"},
    {"Vd1", "the probe of D1's current"},
    {"D1", "a diode of the bridge"},
    {"D2", "a diode of the bridge"},
    {"D3", "a diode of the bridge"},
    {"D4", "a diode of the bridge"},
    {"bridge", "the bridge diodes' model"},
    {"Rl1", "D1's reverse leakage"},
    {"Rl2", "D2's reverse leakage"},
    {"Rl3", "D3's reverse leakage"},
    {"Rl4", "D4's reverse leakage"},
    {"C1", "the filter capacitance"},
    {"Resr", "the filter capacitor's series resistance"},
    {"Bload", "the load"},
    {"Bpin", "the input power's measure"},
    {"Bpout", "the output power's measure"},
    {"Bcos", "the ripple's measure"},
    {"Bsin", "the ripple's measure"},
};

bool sameName(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal is given no end for b and would read past a
    // shorter one. Case is ignored since ngspice reports names in lower case: V1 comes back as v1.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The load's current at v(out), as LoadSink::currentAt.
std::string loadCurrent(const LoadSink& load)
{
    // For 2 A at 20 V the sink draws 2 A from 10 V upwards, 1 A at 5 V and nothing at 0 V, so an
    // empty capacitor can charge.
    return number(load.current) + "*min(1,2*v(out)/" + number(load.voltage) + ")";
}

// The netlist's expression of a signal, and its .meas function of a measure.
std::string signalExpression(Signal signal)
{
    switch (signal) {
    case Signal::outputVoltage:
        return "v(out)";
    case Signal::secondaryCurrent:
        return "i(Lleak)";
    case Signal::mainsCurrent:
        return "i(V1)";
    case Signal::diodeCurrent:
        return "i(Vd1)";
    case Signal::inputPower:
        return "v(pin)";
    case Signal::outputPower:
        return "v(pout)";
    }
    throw std::logic_error("a figure of no known signal");
}

std::string measureFunction(Measure measure)
{
    switch (measure) {
    case Measure::mean:
        return "AVG";
    case Measure::peakToPeak:
        return "PP";
    case Measure::rms:
        return "RMS";
    case Measure::highest:
        return "MAX";
    // The ripple takes several lines, which netlist writes itself. The efficiency has none, so its
    // field must keep a negative netlistPlace or writing the measures would throw.
    case Measure::rippleComponent:
    case Measure::efficiency:
        break;
    }
    throw std::logic_error("a figure that no single .meas line measures");
}

// The figure that is the mean of `signal`: the ripple coefficient divides by it.
const FigureField& meanFigure(Signal signal)
{
    // Only a field with a place in the netlist has a .meas line, and so a name that the ripple's
    // expression can refer to.
    for (const FigureField& field : figureFields())
        if (field.measure == Measure::mean && field.signal == signal && field.netlistPlace >= 0)
            return field;
    throw std::logic_error("no figure is the mean of the ripple's signal");
}

// An element of the netlist whose value comes from the design or the diode model.
struct DesignedElement {
    const char* name; // as in the netlist ("R1", "bridge" for the diodes' model)
    const char* quantity;
    const char* unit;
    double value;
    double lowest;       // the least physical value
    bool lowestIncluded; // whether `lowest` itself is physical
};

// The ranges that checkPhysical enforces. A load current of 0 is allowed and means no load, but
// the load voltage must be above 0 because loadCurrent divides by it. The four leakage resistors
// share one value, so Rl1 stands for them.
std::vector<DesignedElement> designedElements(const SupplyCircuit& c)
{
    return {
        {"V1", "mains voltage", "V", c.mainsRms, 0, false},
        {"V1", "mains frequency", "Hz", c.mainsFrequency, 0, false},
        {"R1", "primary winding resistance", "ohm", c.R1, leastResistance, true},
        {"Rc", "core loss resistance", "ohm", c.Rc, leastResistance, true},
        {"Lm", "magnetising inductance", "H", c.Lm, 0, false},
        {"E1", "turns ratio", "", c.turnsRatio, 0, false},
        {"R2", "secondary winding resistance", "ohm", c.R2, leastResistance, true},
        {"Lleak", "leakage inductance", "H", c.Lp, 0, false},
        {"bridge", "diode saturation current", "A", c.diodeSaturationCurrent, 0, false},
        {"bridge", "diode series resistance", "ohm", c.diodeSeriesResistance, leastResistance, true},
        {"Rl1", "diode leakage resistance", "ohm", c.diodeLeakageResistance, leastResistance, true},
        {"C1", "filter capacitance", "F", c.C, 0, false},
        {"Resr", "capacitor series resistance", "ohm", c.capacitorSeriesResistance, leastResistance, true},
        {"Bload", "load current", "A", c.load.current, 0, true},
        {"Bload", "load voltage", "V", c.load.voltage, 0, false},
    };
}

} // namespace

double diodeSaturationCurrent(double Upr, double I, double Rs)
{
    // The thermal voltage, about 0.02586 V at this temperature.
    const double Vt = boltzmann * diodeTemperature / elementaryCharge;
    // The diode equation solved for its saturation current, after the drop in the series
    // resistance is taken off. With 1 V at 1 A and 0.05 ohm the junction has 0.95 V, which gives
    // about 1.1e-16 A. If I * Rs reaches Upr the result is infinite or negative, and checkPhysical
    // refuses it in a circuit.
    return I / std::expm1((Upr - I * Rs) / Vt);
}

std::string shortNumber(double value)
{
    char text[32];
    // to_chars writes no terminating zero, so the string ends at the returned pointer. Six
    // significant digits fit easily in 32 characters, and the format does not depend on the
    // locale.
    return std::string(text,
                       std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr);
}

void checkPhysical(const SupplyCircuit& circuit)
{
    for (const DesignedElement& e : designedElements(circuit)) {
        const std::string unit = *e.unit ? std::string(" ") + e.unit : std::string();
        const std::string named = std::string("the ") + e.quantity + " (element " + e.name + ")";
        // This test has to come first: a NaN would pass both comparisons below.
        if (!std::isfinite(e.value))
            throw SimulationError(named + " is not a finite number");
        // A load current of -1 A gives "the load current (element Bload) is -1 A, not physical:
        // less than 0 A".
        if (e.value < e.lowest || (e.value == e.lowest && !e.lowestIncluded))
            throw SimulationError(named + " is " + shortNumber(e.value) + unit +
                                  ", not physical: " + (e.lowestIncluded ? "less than " : "not above ") +
                                  shortNumber(e.lowest) + unit);
    }
}

std::string elementMeaning(std::string_view name)
{
    for (const ElementName& element : elementNames)
        if (sameName(element.name, name))
            return element.meaning;
    return {};
}

TransientSpan transientSpan(const SupplyCircuit& circuit)
{
    TransientSpan span;
    // Counts of cycles over the frequency, not cycle times a count: at 50 Hz they are the very numbers
    // 0.1, 0.2, 2 and 50e-6 that the spans were once written with.
    const double f = circuit.mainsFrequency;
    const double cycle = 1 / f;
    // Without load the capacitor only charges, through the windings: a charged start settles as soon.
    const double RC = circuit.load.current > 0 ? circuit.load.equivalentResistance() * circuit.C : 0;
    const bool charged = circuit.initialOutput > 0;
    // Five time constants leave about 0.7 % of the way from empty; a charged start has less to
    // cover. At 50 Hz with 10 ohm and 4700 uF, RC is 0.047 s: from empty 0.235 s is within the
    // limits, while a charged start's 0.0705 s is raised to 0.1 s.
    const double settling = charged ? std::clamp(1.5 * RC, leastChargedCycles / f, mostSettlingCycles / f)
                                    : std::clamp(5 * RC, leastEmptyCycles / f, mostSettlingCycles / f);
    // A charged start is already close to its end, so a small error moves the output little; the
    // tighter limit keeps it from passing too soon.
    span.settledDrift = charged ? 0.0005 : 0.002;
    span.measured = measuredCycles * cycle;
    // Settling is rounded up to whole cycles: 0.235 s at 50 Hz becomes 12 cycles or 0.24 s, and
    // the run stops at 0.34 s.
    span.stop = std::ceil(settling / cycle) * cycle + span.measured;
    span.step = 1 / (stepsPerCycle * f);
    return span;
}

std::vector<std::string> netlist(const SupplyCircuit& c, const TransientSpan& span, bool withMeasures)
{
    // SIN takes the amplitude, not the rms value: 230 V becomes about 325.3 V. Its phase of 90
    // degrees starts the mains at that peak.
    const double peak = c.mainsRms * std::numbers::sqrt2;
    std::vector<std::string> lines{
        "* The designed power supply: mains, transformer, bridge, filter and load",
        "V1 mains 0 SIN(0 " + number(peak) + " " + number(c.mainsFrequency) + " 0 0 90)",
        "R1 mains p " + number(c.R1),
        "Rc p 0 " + number(c.Rc),
        "Lm p 0 " + number(c.Lm),
        "* The ideal transformer: the secondary's voltage and the primary's current by the turns ratio",
        "E1 s1 s0 p 0 " + number(c.turnsRatio),
        "F1 p 0 Vsec " + number(c.turnsRatio),
        "Vsec s1 s1x 0",
        "R2 s1x s2 " + number(c.R2),
        "Lleak s2 a " + number(c.Lp),
        "* Vd1 measures the current of D1",
        "Vd1 a a1 0",
        "D1 a1 out bridge",
        "D2 s0 out bridge",
        "D3 0 a bridge",
        "D4 0 s0 bridge",
        "* Reverse leakage of each diode: without it the secondary floats while the bridge is off",
        "Rl1 a1 out " + number(c.diodeLeakageResistance),
        "Rl2 s0 out " + number(c.diodeLeakageResistance),
        "Rl3 0 a " + number(c.diodeLeakageResistance),
        "Rl4 0 s0 " + number(c.diodeLeakageResistance),
        "Resr out c " + number(c.capacitorSeriesResistance),
        "C1 c 0 " + number(c.C) + (c.initialOutput > 0 ? " IC=" + number(c.initialOutput) : std::string()),
        "* The load: a sink of its current, below half its voltage a resistance",
        "Bload out 0 I=" + loadCurrent(c.load),
        ".model bridge D(IS=" + number(c.diodeSaturationCurrent) +
            " N=1 RS=" + number(c.diodeSeriesResistance) + ")",
        ".options method=gear reltol=1e-3 itl4=100",
        // Kept from two steps before the measured cycles, so that the points reach over their start.
        ".tran " + number(span.step) + " " + number(span.stop) + " " +
            number(std::max(0.0, span.measuredFrom() - 2 * span.step)) + " " + number(span.step) + " uic",
    };
    if (withMeasures) {
        // The same window that runSpan measures over, so the exported netlist and the program's
        // figures describe the same cycles.
        const std::string window = " from=" + number(span.measuredFrom()) + " to=" + number(span.stop);
        // The angular frequency of the ripple at twice the mains: about 628.3 rad/s at 50 Hz.
        const std::string ripple = number(2 * std::numbers::pi * 2 * c.mainsFrequency);
        lines.insert(lines.end(), {
                                      "Bpin pin 0 V=-v(mains)*i(V1)",
                                      "Bpout pout 0 V=v(out)*" + loadCurrent(c.load),
                                      "Bcos ripplecos 0 V=v(out)*cos(" + ripple + "*time)",
                                      "Bsin ripplesin 0 V=v(out)*sin(" + ripple + "*time)",
                                  });
        std::vector<const FigureField*> measured;
        for (const FigureField& field : figureFields())
            if (field.netlistPlace >= 0)
                measured.push_back(&field);
        // The order matters: the ripple's line divides by a mean that must have been measured
        // before it. Sorting pointers leaves the shared table as it is.
        std::ranges::sort(measured, {}, &FigureField::netlistPlace);
        // Averaging v(out) times the cosine and the sine gives half the ripple's amplitude, hence
        // the factor 2. A 1 V ripple in phase with the cosine on 20 V averages 0.5 and 0, so the
        // coefficient is 2 * 0.5 / 20 = 0.05.
        for (const FigureField* field : measured) {
            const std::string name(field->recordName);
            if (field->measure == Measure::rippleComponent)
                lines.insert(lines.end(), {".meas tran rippleCos AVG v(ripplecos)" + window,
                                           ".meas tran rippleSin AVG v(ripplesin)" + window,
                                           ".meas tran " + name +
                                               " param='2*sqrt(rippleCos*rippleCos+rippleSin*rippleSin)/" +
                                               std::string(meanFigure(field->signal).recordName) + "'"});
            else
                lines.push_back(".meas tran " + name + " " + measureFunction(field->measure) + " " +
                                signalExpression(field->signal) + window);
        }
    }
    lines.emplace_back(".end");
    return lines;
}

std::string netlistText(const SupplyCircuit& circuit, const std::vector<std::string>& comments)
{
    // Uses the span of a first attempt; for a run that was lengthened, pass its own span to the
    // other overload.
    return netlistText(circuit, transientSpan(circuit), comments);
}

std::string netlistText(const SupplyCircuit& circuit, const TransientSpan& span,
                        const std::vector<std::string>& comments)
{
    std::vector<std::string> lines = netlist(circuit, span, true);
    // SPICE reads the first line as the title, so the comments go after it. They are inserted as
    // they stand and must already be valid netlist lines, such as ones that begin with "*".
    lines.insert(lines.begin() + 1, comments.begin(), comments.end());
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
}
