// The figures measured from waveforms whose figures are known in closed form.
#include "simulation/waveform_figures.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <stdexcept>

#include "report/format_fixed.h"
#include "simulation/simulation_lines.h"
#include "simulation/supply_circuit.h"

namespace {

constexpr double pi = std::numbers::pi;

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

TEST(WaveformFigures, SinesGiveTheirMeanAmplitudesRmsAndPower)
{
    struct Case {
        double V0, A, phase;
    };
    for (const Case c : {Case{12, 0.6, 0}, Case{100, 1, 1.3}, Case{5, 0.05, -2.5}}) {
        const Waveforms w = sines(c.V0, c.A, c.phase, 311, 0.2, 2, 3);
        const SimulatedFigures f = measureFigures(w, 0.2, 0.3, 100, 10);
        EXPECT_NEAR(f.outputVoltageMean, c.V0, 1e-6 * c.V0);
        EXPECT_NEAR(f.rippleCoefficient, c.A / c.V0, 1e-4 * c.A / c.V0);
        EXPECT_NEAR(f.rippleVoltagePeakToPeak, 2 * c.A, 1e-3 * c.A);
        EXPECT_NEAR(f.secondaryCurrentRms, 2 / std::sqrt(2.0), 1e-6);
        EXPECT_NEAR(f.primaryCurrentRms, 0.2 / std::sqrt(2.0), 1e-7);
        EXPECT_NEAR(f.diodeCurrentPeak, 3, 1e-4);
        EXPECT_NEAR(f.inputPower, 311 * 0.2 / 2, 1e-5);
        // The load's power is the mean of v^2 / R: (V0^2 + A^2 / 2) / R.
        EXPECT_NEAR(f.outputPower, (c.V0 * c.V0 + c.A * c.A / 2) / 10, 1e-6 * c.V0 * c.V0);
        EXPECT_NEAR(f.efficiency(), 100 * f.outputPower / f.inputPower, 1e-12);
    }
}

TEST(WaveformFigures, OnlyTheWindowCounts)
{
    Waveforms w = sines(12, 0.6, 0, 311, 0.2, 2, 3);
    // A spike before the window changes nothing.
    w.outputVoltage[0] = 1000;
    w.diodeCurrent[0] = 1000;
    const SimulatedFigures f = measureFigures(w, 0.2, 0.3, 100, 10);
    EXPECT_NEAR(f.outputVoltageMean, 12, 1e-5);
    EXPECT_NEAR(f.diodeCurrentPeak, 3, 1e-4);
}

TEST(WaveformFigures, WavesThatDoNotCoverTheWindowAreRefused)
{
    const Waveforms w = sines(12, 0.6, 0, 311, 0.2, 2, 3);
    EXPECT_THROW(measureFigures(w, 0.19, 0.3, 100, 10), std::invalid_argument);
    EXPECT_THROW(measureFigures(w, 0.2, 0.31, 100, 10), std::invalid_argument);
    Waveforms shorter = w;
    shorter.diodeCurrent.pop_back();
    EXPECT_THROW(measureFigures(shorter, 0.2, 0.3, 100, 10), std::invalid_argument);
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
    TurnsCorrection notFound;
    notFound.miss = CorrectionMiss::aboveAtOneTurn;
    const std::vector<std::string> lines = simulationLines(figures, notFound, '.');
    const auto fields = figureFields();
    ASSERT_EQ(lines.size(), fields.size() + 2);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string value = formatFixed(figureValue(fields[i], figures), 5, fields[i].digits, '.');
        EXPECT_TRUE(lines[i + 1].starts_with(fields[i].label)) << lines[i + 1];
        EXPECT_NE(lines[i + 1].find(std::string(fields[i].name) + "=" + value), std::string::npos)
            << lines[i + 1];
    }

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

// The corrected design's rows follow the figures only when turns were found; otherwise one line says
// why, under the first row's label and name.
TEST(CorrectionFields, FollowTheFiguresOnlyWhenTurnsWereFound)
{
    TurnsCorrection found;
    found.secondaryTurns = 55;
    found.supply.figures.outputVoltageMean = 12.25;
    SimulatedFigures figures;
    figures.inputPower = 10; // so that the efficiency is a number
    const auto fields = figureFields();
    const auto corrected = correctionFields();
    const std::vector<std::string> lines = simulationLines(figures, found, '.');
    ASSERT_EQ(lines.size(), 1 + fields.size() + corrected.size());
    std::vector<std::string_view> recordNames;
    for (std::size_t i = 0; i < corrected.size(); ++i) {
        const CorrectionField& field = corrected[i];
        const std::string& line = lines[1 + fields.size() + i];
        const std::string value =
            formatFixed(field.wholeNumber ? roundHalfToEven(field.value(found)) : field.value(found), 5,
                        field.digits, '.');
        EXPECT_TRUE(line.starts_with(field.label)) << line;
        EXPECT_TRUE(
            line.ends_with(std::string(field.name) + "=" + value + " " + std::string(field.unit) + ";"))
            << line;
        EXPECT_EQ(std::ranges::count(recordNames, field.recordName), 0) << field.recordName;
        recordNames.push_back(field.recordName);
        for (const FigureField& figure : fields)
            EXPECT_NE(figure.recordName, field.recordName);
    }

    TurnsCorrection missed;
    missed.miss = CorrectionMiss::belowAtMostTurns;
    const std::vector<std::string> missLines = simulationLines(figures, missed, '.');
    ASSERT_EQ(missLines.size(), 1 + fields.size() + 1);
    EXPECT_TRUE(missLines.back().starts_with(corrected.front().label));
    EXPECT_NE(missLines.back().find(std::string(corrected.front().name) + " не найдено: "),
              std::string::npos);
}

} // namespace
