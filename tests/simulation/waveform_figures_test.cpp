// The figures measured from waveforms whose figures are known in closed form.
#include "simulation/waveform_figures.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <stdexcept>

#include "report/format_fixed.h"
#include "simulation/check_fields.h"
#include "simulation/simulation_lines.h"
#include "simulation/supply_circuit.h"

namespace {

constexpr double pi = std::numbers::pi;
// A sink of 2 A whose outputs all lie above half of its voltage.
constexpr LoadSink sink{2, 1};

// A rectified supply's waves as sines: an output V0 + A sin(2 pi 100 t + phase), mains and its current
// in phase, a secondary current of amplitude Is, a diode current |sin| of amplitude Id. The points are
// spaced unevenly and begin before the window, as a simulator's are.
Waveforms sines(double V0, double A, double phase, double Vm, double Im, double Is, double Id)
{
    Waveforms w;
    double t = 0.195;
    for (int i = 0; t <= 0.3 + 1e-12; ++i) {
        w.time.push_back(t);
        w.outputVoltage.push_back(V0 + A * std::sin(2 * pi * 100 * t + phase));
        w.mainsVoltage.push_back(Vm * std::sin(2 * pi * 50 * t));
        w.mainsCurrent.push_back(-Im * std::sin(2 * pi * 50 * t)); // out of the source's positive end
        w.secondaryCurrent.push_back(Is * std::sin(2 * pi * 50 * t));
        w.diodeCurrent.push_back(Id * std::abs(std::sin(2 * pi * 50 * t)));
        t += i % 3 == 0 ? 7e-6 : 23e-6;
    }
    w.time.back() = std::min(w.time.back(), 0.3);
    return w;
}

// The sink takes its current from half its voltage up, and below that is the resistance U / (2 I).
TEST(LoadSink, IsACurrentAboveHalfItsVoltageAndAResistanceBelow)
{
    const LoadSink load{1.5, 12};
    for (const auto& [v, expected] : {std::pair{0.0, 0.0}, {3.0, 0.75}, {6.0, 1.5}, {12.0, 1.5}, {40.0, 1.5}})
        EXPECT_DOUBLE_EQ(load.currentAt(v), expected) << v;
    EXPECT_DOUBLE_EQ(load.equivalentResistance(), 8);
}

TEST(WaveformFigures, SinesGiveTheirMeanAmplitudesRmsAndPower)
{
    struct Case {
        double V0, A, phase;
    };
    for (const Case c : {Case{12, 0.6, 0}, Case{100, 1, 1.3}, Case{5, 0.05, -2.5}}) {
        const Waveforms w = sines(c.V0, c.A, c.phase, 311, 0.2, 2, 3);
        const SimulatedFigures f = measureFigures(w, 0.2, 0.3, 100, sink);
        EXPECT_NEAR(f.outputVoltageMean, c.V0, 1e-6 * c.V0);
        EXPECT_NEAR(f.rippleCoefficient, c.A / c.V0, 1e-4 * c.A / c.V0);
        EXPECT_NEAR(f.rippleVoltagePeakToPeak, 2 * c.A, 1e-3 * c.A);
        EXPECT_NEAR(f.secondaryCurrentRms, 2 / std::sqrt(2.0), 1e-6);
        EXPECT_NEAR(f.primaryCurrentRms, 0.2 / std::sqrt(2.0), 1e-7);
        EXPECT_NEAR(f.diodeCurrentPeak, 3, 1e-4);
        EXPECT_NEAR(f.inputPower, 311 * 0.2 / 2, 1e-5);
        // The sink takes its current whatever the ripple: the load's power is V0 times it.
        EXPECT_NEAR(f.outputPower, c.V0 * sink.current, 1e-6 * c.V0);
        EXPECT_NEAR(f.efficiency(), 100 * f.outputPower / f.inputPower, 1e-12);
    }
}

TEST(WaveformFigures, OnlyTheWindowCounts)
{
    Waveforms w = sines(12, 0.6, 0, 311, 0.2, 2, 3);
    // A spike before the window changes nothing.
    w.outputVoltage[0] = 1000;
    w.diodeCurrent[0] = 1000;
    const SimulatedFigures f = measureFigures(w, 0.2, 0.3, 100, sink);
    EXPECT_NEAR(f.outputVoltageMean, 12, 1e-5);
    EXPECT_NEAR(f.diodeCurrentPeak, 3, 1e-4);
}

TEST(WaveformFigures, WavesThatDoNotCoverTheWindowAreRefused)
{
    const Waveforms w = sines(12, 0.6, 0, 311, 0.2, 2, 3);
    EXPECT_THROW(measureFigures(w, 0.19, 0.3, 100, sink), std::invalid_argument);
    EXPECT_THROW(measureFigures(w, 0.2, 0.31, 100, sink), std::invalid_argument);
    Waveforms shorter = w;
    shorter.diodeCurrent.pop_back();
    EXPECT_THROW(measureFigures(shorter, 0.2, 0.3, 100, sink), std::invalid_argument);
}

// A new figure is one member and one row: a member without its row, or two rows of one member,
// would leave the figure out of an output or write it twice.
TEST(FigureFields, EveryFigureIsOneRowWithNamesOfItsOwn)
{
    std::vector<double SimulatedFigures::*> members;
    std::set<std::string_view> names, labels, recordNames;
    std::vector<int> places;
    for (const FigureField& field : figureFields()) {
        if (field.member) {
            EXPECT_EQ(std::ranges::count(members, field.member), 0) << field.name;
            members.push_back(field.member);
        }
        EXPECT_TRUE(names.insert(field.name).second) << field.name;
        EXPECT_TRUE(labels.insert(field.label).second) << field.name;
        EXPECT_FALSE(field.label.empty()) << field.name;
        // What the JSON record holds, the netlist measures and the check looks at, all or none.
        const bool measured = field.measure != Measure::efficiency;
        EXPECT_EQ(field.member != nullptr, measured) << field.name;
        EXPECT_EQ(!field.recordName.empty(), measured) << field.name;
        EXPECT_EQ(!field.faultName.empty(), measured) << field.name;
        EXPECT_EQ(field.netlistPlace >= 0, measured) << field.name;
        if (measured) {
            EXPECT_TRUE(recordNames.insert(field.recordName).second) << field.name;
            places.push_back(field.netlistPlace);
        }
    }
    EXPECT_EQ(members.size(), sizeof(SimulatedFigures) / sizeof(double));
    std::ranges::sort(places);
    for (std::size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(places[i], static_cast<int>(i));
}

// Every row reaches the text section, with its own value, and the netlist, as one measure by its name.
TEST(FigureFields, TheTextSectionAndTheNetlistWriteEveryRow)
{
    SimulatedFigures figures;
    double next = 1.25;
    for (const FigureField& field : figureFields())
        if (field.member)
            figures.*field.member = next++;
    PhysicalCheck check;
    check.method.supply.figures = figures;
    check.corrected.reason = "причина";
    const DesignState design;
    const std::vector<std::string> lines = physicalCheckLines(design, check, '.');
    const auto fields = figureFields();
    ASSERT_EQ(lines.size(), 1 + fields.size() + physicalFields().size() + 3);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string value = formatFixed(figureValue(fields[i], figures), 5, fields[i].digits, '.');
        EXPECT_TRUE(lines[i + 1].starts_with(fields[i].label)) << lines[i + 1];
        EXPECT_NE(lines[i + 1].find(std::string(fields[i].name) + "=" + value), std::string::npos)
            << lines[i + 1];
    }
    EXPECT_EQ(lines.back(), "Исправленный расчет невозможен: причина.");

    const std::vector<std::string> netlistLines = netlist(SupplyCircuit{}, TransientSpan{}, true);
    for (const FigureField& field : fields) {
        if (field.recordName.empty())
            continue;
        const std::string start = ".meas tran " + std::string(field.recordName) + " ";
        EXPECT_EQ(
            std::ranges::count_if(netlistLines, [&](const std::string& l) { return l.starts_with(start); }),
            1)
            << field.recordName;
    }
}

// A corrected design's section: what changed, the designation, every field of both tables with its
// own value, then its simulated figures; record names unique over all three tables.
TEST(CheckFields, TheCorrectedSectionWritesEveryFieldOnce)
{
    PhysicalCheck check;
    check.corrected.complete = true;
    DesignState method, &d = check.corrected.design;
    method.Marka = "Ш10x10";
    d.Marka = "Ш12x16";
    d.SstSok12 = 6.8;
    d.ws = 2100;
    d.ws2 = 150;
    d.Spr11 = 0.02011;
    d.Spr22 = 0.2552;
    d.dm1 = 0.16;
    d.dm2 = 0.57;
    d.diz1 = 0.18;
    d.diz2 = 0.616;
    d.I1 = 0.1;
    d.I2 = 1.2;
    d.c = 12;
    d.tcoil = 8.5;
    d.C = 2200;
    d.Ior = 0.05;
    check.corrected.run.copper = {61.5, 180, 1.5, 0.0004};
    check.corrected.run.supply.figures.inputPower = 20;
    const std::vector<std::string> lines = physicalCheckLines(method, check, '.');
    const auto has = [&](const std::string& text) {
        return std::ranges::count_if(lines,
                                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(has("Изменено: магнитопровод, число витков первичной обмотки, число витков вторичной обмотки, "
                  "провод первичной обмотки, провод вторичной обмотки, емкость конденсатора."),
              1);
    EXPECT_EQ(has(std::string(report_lines::Marka) + "Ш12x16"), 1);
    EXPECT_EQ(has("gap=3.500 мм;"), 1);
    EXPECT_EQ(has("ws2=150.0 витка;"), 1);
    EXPECT_EQ(has("R1м=180.000 Ом;"), 1);
    EXPECT_EQ(has("tобм=61.5 C^0;"), 1);
    EXPECT_EQ(has("Моделирование исправленной схемы:"), 1);
    EXPECT_EQ(lines.size(), 1 + figureFields().size() + physicalFields().size() + 2 + 2 +
                                correctedFields().size() + physicalFields().size() + 1 +
                                figureFields().size());

    std::vector<std::string_view> names;
    for (const FigureField& f : figureFields())
        if (!f.recordName.empty())
            names.push_back(f.recordName);
    for (const auto fields : {physicalFields(), correctedFields()})
        for (const CheckField& f : fields) {
            EXPECT_EQ(std::ranges::count(names, f.recordName), 0) << f.recordName;
            names.push_back(f.recordName);
        }
}

} // namespace
