// The physical check at the design's own mains (its options), not at the method's 220 V / 50 Hz: the
// netlist's source, the analysis in mains cycles, Lm and Rc from U1 and 2 pi f, the corners at +-10 %
// of U1 and the ratings from the primary current there. The 12 V / 1 A design is calculated at the
// default mains and then asked for another, so that the check alone has to follow it.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <sstream>

#include "base/shortest_number.h"
#include "calc/calculate.h"
#include "catalogue/sqlite_catalogue.h"
#include "simulation/check_fields.h"
#include "simulation/check_netlist.h"
#include "simulation/part_ratings.h"
#include "simulation/rating_fields.h"
#include "simulation/standard_values.h"
#include "support/scripted_host.h"

namespace {

struct MainsCase {
    double voltage, frequency;
};
// The last is the default: its netlist lines are the ones written before the check took the mains.
constexpr MainsCase mainsCases[] = {{120, 60}, {100, 50}, {220, 50}};

std::string named(const MainsCase& m)
{
    return shortestNumber(m.voltage) + " V, " + shortestNumber(m.frequency) + " Hz";
}

DesignState design12V(Catalogue& catalogue)
{
    ScriptedHost host;
    host.withInputs("12", "1", "0.05", "1");
    const RunOutcome outcome = calculate(host, catalogue);
    EXPECT_EQ(outcome.ending.kind, Ending::complete);
    return outcome.design;
}

DesignState askedFor(DesignState s, const MainsCase& m)
{
    s.options.mains = {m.voltage, m.frequency};
    return s;
}

// The numbers of the netlist's line that starts with `start`, after it.
std::vector<std::string> lineWords(const std::string& netlist, std::string_view start)
{
    std::istringstream in(netlist);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(start)) {
            std::istringstream words(line.substr(start.size()));
            std::vector<std::string> out;
            for (std::string w; words >> w;)
                out.push_back(w);
            return out;
        }
    return {};
}

std::string lineOf(const std::string& netlist, std::string_view start)
{
    std::istringstream in(netlist);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(start))
            return line;
    return {};
}

// How many times the waveform changes sign.
int signChanges(const std::vector<double>& v)
{
    int n = 0;
    for (std::size_t i = 1; i < v.size(); ++i)
        n += (v[i - 1] < 0) != (v[i] < 0);
    return n;
}

// The analysis lasts whole mains cycles at any frequency: 400 steps a cycle, the last 5 measured, at
// least 10 cycles from an empty capacitor and 5 from a charged one before them, at most 100; at 50 Hz
// these are the 50 us, 0.1 s, 0.2 s and 2 s the spans were always written with.
TEST(MainsCheck, TheAnalysisSpansWholeMainsCycles)
{
    struct Case {
        double frequency, C; // Hz, F
        bool charged;
        double settlingCycles; // before the 5 measured
    };
    const Case cases[] = {
        {50, 1e-6, true, 5},   {50, 1e-6, false, 10}, {50, 10, true, 100},  {60, 1e-6, true, 5},
        {60, 1e-6, false, 10}, {60, 10, false, 100},  {60, 0.02, true, 22}, // 1.5 x 12 ohm x 20 mF = 0.36
                                                                            // s: 21.6 cycles, begun ones
                                                                            // whole
    };
    for (const Case& c : cases) {
        SupplyCircuit circuit;
        circuit.mainsFrequency = c.frequency;
        circuit.C = c.C;
        circuit.load = {1, 12};
        circuit.initialOutput = c.charged ? 12 : 0;
        const TransientSpan span = transientSpan(circuit);
        SCOPED_TRACE(testing::Message()
                     << c.frequency << " Hz, C " << c.C << (c.charged ? " charged" : " empty"));
        EXPECT_NEAR(span.step * c.frequency, 1.0 / 400, 1e-15);
        EXPECT_NEAR(span.measured * c.frequency, 5, 1e-12);
        EXPECT_NEAR(span.stop * c.frequency, c.settlingCycles + 5, 1e-9);
    }
    // At 50 Hz the very numbers of before, bit for bit.
    SupplyCircuit circuit;
    circuit.C = 1e-6;
    circuit.load = {1, 12};
    circuit.initialOutput = 12;
    const TransientSpan span = transientSpan(circuit);
    EXPECT_EQ(span.step, 50e-6);
    EXPECT_EQ(span.measured, 0.1);
    EXPECT_EQ(span.stop, 0.2);
}

// The circuit of the design asked for another mains: the source's amplitude and frequency in the
// netlist, Lm and Rc from that U1 and 2 pi f, the ripple measured at 2 f; and, simulated without load,
// the primary draws the core's own current Iot = sqrt(Ioa^2 + Ior^2) at that voltage and frequency.
TEST(MainsCheck, TheCircuitAndItsNetlistFollowTheDesignsMains)
{
    SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    const DesignState method = design12V(catalogue);
    for (const MainsCase& m : mainsCases) {
        SCOPED_TRACE(named(m));
        const DesignState s = askedFor(method, m);
        const WindingCopper copper = windingCopper(s, 60);
        const SupplyCircuit circuit = physicalCircuit(s, copper);
        EXPECT_EQ(circuit.mainsRms, m.voltage);
        EXPECT_EQ(circuit.mainsFrequency, m.frequency);
        const double omega = 2 * std::numbers::pi * m.frequency;
        EXPECT_NEAR(circuit.Lm, m.voltage / (omega * s.Ior), 1e-12 * circuit.Lm);
        EXPECT_NEAR(circuit.Rc, m.voltage / s.Ioa, 1e-12 * circuit.Rc);

        const std::string text = netlistText(circuit);
        const std::vector<std::string> source = lineWords(text, "V1 mains 0 SIN(0 ");
        ASSERT_EQ(source.size(), 5u) << text;
        EXPECT_NEAR(std::stod(source[0]), m.voltage * std::numbers::sqrt2, 1e-9);
        EXPECT_EQ(std::stod(source[1]), m.frequency);
        EXPECT_EQ(source[4], "90)") << "switched on at the peak";
        const std::vector<std::string> tran = lineWords(text, ".tran ");
        ASSERT_EQ(tran.size(), 5u) << text;
        EXPECT_NEAR(std::stod(tran[0]) * m.frequency, 1.0 / 400, 1e-12);
        const double cycles = std::stod(tran[1]) * m.frequency;
        EXPECT_NEAR(cycles, std::round(cycles), 1e-9) << "whole cycles";
        const std::vector<std::string> ripple = lineWords(text, "Bcos ripplecos 0 V=v(out)*cos(");
        ASSERT_FALSE(ripple.empty());
        EXPECT_NEAR(std::stod(ripple[0]), 2 * omega, 1e-9);
        if (m.voltage == 220 && m.frequency == 50) {
            EXPECT_EQ(lineOf(text, "V1 "), "V1 mains 0 SIN(0 311.1269837220809 50 0 0 90)");
            EXPECT_EQ(lineOf(text, ".tran "), ".tran 5e-05 0.2 0.0999 5e-05 uic");
            EXPECT_EQ(lineOf(text, "Bcos "), "Bcos ripplecos 0 V=v(out)*cos(628.3185307179587*time)");
            EXPECT_EQ(lineOf(text, ".meas tran outputVoltageMean "),
                      ".meas tran outputVoltageMean AVG v(out) from=0.1 to=0.2");
        }

        SupplyCircuit idle = circuit;
        idle.load.current = 0;
        idle.initialOutput = m.voltage * std::numbers::sqrt2 * circuit.turnsRatio - 2 * s.Upr;
        const SimulatedSupply run = simulateCircuit(idle);
        const std::vector<double>& mainsWave = run.waves.mainsVoltage;
        EXPECT_NEAR(*std::ranges::max_element(mainsWave), m.voltage * std::numbers::sqrt2, 0.01 * m.voltage);
        EXPECT_NEAR(signChanges(mainsWave), 2 * 5, 1) << "five cycles measured";
        EXPECT_NEAR(run.figures.primaryCurrentRms, std::hypot(s.Ioa, s.Ior), 0.03 * std::hypot(s.Ioa, s.Ior));
    }
}

// The corners at +-10 % of the asked U1 and at its frequency, the switch-on over ten of its cycles, and
// the ratings from the primary current there: without load the output is the secondary's peak at
// 1.1 U1 less two small diode drops, the nameplate's U1 is the asked one, and the fuse is the least
// standard value at or above twice the primary RMS current, which carries at least the input power.
TEST(MainsCheck, TheCornersAndTheRatingsAreAtTheDesignsMains)
{
    SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    const DesignState method = design12V(catalogue);
    for (const MainsCase& m : mainsCases) {
        SCOPED_TRACE(named(m));
        CorrectedDesign corrected;
        corrected.complete = true;
        corrected.design = askedFor(method, m);
        corrected.run.copper = windingCopper(corrected.design, 60);
        CheckBudget budget;
        const SupplyCorners corners = supplyCorners(corrected, budget);
        const SimulatedSupply* runs[] = {&corners.nominal, &corners.lowMains, &corners.noLoad,
                                         &corners.switchOn};
        const double shares[] = {1, 0.9, 1.1, 1.1};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(runs[i]->circuit.mainsRms, shares[i] * m.voltage, 1e-9) << i;
            EXPECT_EQ(runs[i]->circuit.mainsFrequency, m.frequency) << i;
        }
        EXPECT_NEAR(corners.switchOn.span.stop * m.frequency, 10, 1e-9) << "ten cycles from switch-on";

        const double ratio = corners.noLoad.circuit.turnsRatio;
        const double peak = 1.1 * m.voltage * std::numbers::sqrt2 * ratio;
        EXPECT_LT(corners.noLoad.figures.outputVoltageMean, peak);
        EXPECT_GT(corners.noLoad.figures.outputVoltageMean, peak - 2 * method.Upr - 0.01 * peak);
        EXPECT_LT(corners.lowMains.figures.outputVoltageMean, corners.nominal.figures.outputVoltageMean);
        EXPECT_LT(corners.nominal.figures.outputVoltageMean, corners.noLoadNominal);

        const PartRatings r = partRatings(corrected, corners);
        EXPECT_EQ(r.primaryVoltage, m.voltage);
        EXPECT_NEAR(r.secondaryNoLoadVoltage, m.voltage * ratio, 1e-9);
        const SimulatedFigures& nominal = corners.nominal.figures;
        EXPECT_GE(m.voltage * r.primaryCurrentRms, nominal.inputPower) << "a power factor up to 1";
        EXPECT_EQ(r.fuse.rating, standardAtOrAbove(fuseCurrentRatings, 2 * nominal.primaryCurrentRms));
        EXPECT_GE(r.capacitorVoltage.rating.value_or(0), corners.noLoadHighest);
        // The section "Выбор элементов" names that U1 on its nameplate line.
        const std::vector<std::string> lines = ratingLines(r, '.');
        const std::string nameplate = "U1=" + std::to_string(static_cast<int>(m.voltage)) + ".0 В;";
        EXPECT_TRUE(std::ranges::any_of(lines, [&](const std::string& l) { return l.ends_with(nameplate); }))
            << nameplate;
    }
}

// The whole check at the asked mains: the corrected design delivers Uo within 1 % there, its netlist's
// source is that mains, and its magnetising inductance is U1 / (2 pi f Ior) of that U1 and f.
TEST(MainsCheck, TheCorrectedDesignDeliversUoAtTheDesignsMains)
{
    SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    const DesignState method = design12V(catalogue);
    for (const MainsCase& m : mainsCases) {
        SCOPED_TRACE(named(m));
        const DesignState s = askedFor(method, m);
        CheckBudget budget;
        const PhysicalCheck check = checkDesign(s, catalogue, budget);
        EXPECT_EQ(check.method.supply.circuit.mainsRms, m.voltage);
        // The method's turns ratio at another U1 gives an output nearly in proportion to it.
        const double V = check.method.supply.figures.outputVoltageMean;
        EXPECT_NEAR((V + 2 * s.Upr) / m.voltage, (s.Uo + 2 * s.Upr) / 220, 0.2 * (s.Uo + 2 * s.Upr) / 220);
        const CorrectedDesign& c = check.corrected;
        ASSERT_TRUE(c.complete) << c.reason;
        EXPECT_NEAR(c.run.supply.figures.outputVoltageMean, s.Uo, 0.01 * s.Uo);
        EXPECT_LE(c.run.supply.figures.rippleCoefficient, s.Kz);
        EXPECT_EQ(c.design.options.mains, s.options.mains);
        const std::vector<std::string> source =
            lineWords(checkedNetlist(check, NetlistOf::corrected), "V1 mains 0 SIN(0 ");
        ASSERT_EQ(source.size(), 5u);
        EXPECT_NEAR(std::stod(source[0]), m.voltage * std::numbers::sqrt2, 1e-9);
        EXPECT_EQ(std::stod(source[1]), m.frequency);
        const auto fields = correctedFields();
        const auto Lm =
            std::ranges::find(fields, std::string_view("magnetizingInductance"), &CheckField::recordName);
        ASSERT_NE(Lm, fields.end());
        const double expected = m.voltage / (2 * std::numbers::pi * m.frequency * c.design.Ior);
        EXPECT_NEAR(Lm->value({c.design, c.run}), expected, 1e-12 * expected);
        EXPECT_NEAR(Lm->value({c.design, c.run}), c.run.supply.circuit.Lm, 1e-9 * expected)
            << "the field is the circuit's own";
    }
}

} // namespace
