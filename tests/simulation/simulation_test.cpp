// Circuits simulated in the process's ngspice: a near-ideal rectifier against its textbook figures,
// a designed supply and its corrected turns, failures, and the netlist run by the ngspice command.
#include "simulation/simulation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <numbers>
#include <sstream>

#include "calc/calculate.h"
#include "calc/copper_losses.h"
#include "calc/mains.h"
#include "calc/winding_layout.h"
#include "catalogue/sqlite_catalogue.h"
#include "simulation/corrected_design.h"
#include "simulation/ngspice_session.h"
#include "simulation/winding_physics.h"
#include "support/scripted_host.h"

namespace {

// Tiny resistances and leakage, a huge magnetising inductance and a large C: the output sits at the
// secondary's peak less two diode drops, and falls between the peaks by Io / (2 f C).
SupplyCircuit nearIdeal(double secondaryPeak, double Io, double C, double Upr)
{
    SupplyCircuit c;
    c.R1 = 1e-3;
    c.Lm = 1e4;
    c.Rc = 1e12;
    c.turnsRatio = secondaryPeak / (c.mainsRms * std::numbers::sqrt2);
    c.R2 = 1e-3;
    c.Lp = 1e-7;
    c.diodeSeriesResistance = 1e-3;
    // The drop Upr at Io, as the design takes it at half the load current.
    c.diodeSaturationCurrent = Io / std::expm1(Upr / 0.025864);
    c.C = C;
    c.load = {Io, secondaryPeak - 2 * Upr};
    return c;
}

TEST(NearIdealRectifier, GivesThePeakLessTwoDiodeDropsAndTheTextbookRipple)
{
    struct Case {
        double peak, Io, C, Upr;
    };
    for (const Case c : {Case{60, 1, 0.1, 0.8}, Case{30, 0.5, 0.1, 1.0}}) {
        const SupplyCircuit circuit = nearIdeal(c.peak, c.Io, c.C, c.Upr);
        const SimulatedFigures f = simulateCircuit(circuit).figures;
        const double expected = c.peak - 2 * c.Upr;
        EXPECT_NEAR(f.outputVoltageMean, expected, 0.02 * expected) << c.peak;
        // The textbook takes the load's own current and a discharge over the whole half cycle; the
        // diodes' conduction shortens it a little.
        const double ripple = c.Io / (2 * 50 * c.C);
        EXPECT_NEAR(f.rippleVoltagePeakToPeak, ripple, 0.1 * ripple) << c.peak;
        EXPECT_NEAR(f.outputPower / f.inputPower, 1, 0.2) << "little is lost but in the diodes";
    }
}

// The design of 12 V, 1 A on the bundled catalogue.
DesignState design12V(const char* kind)
{
    ScriptedHost host;
    host.withInputs("12", "1", "0.05", "1");
    host.check(std::string(kind) == "tape" ? option_button::tapeCore : option_button::plateCore);
    SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    const RunOutcome outcome = calculate(host, catalogue);
    EXPECT_EQ(outcome.ending.kind, Ending::complete);
    return outcome.design;
}

DesignState design12V(const char* kind, SqliteCatalogue& catalogue)
{
    ScriptedHost host;
    host.withInputs("12", "1", "0.05", "1");
    host.check(std::string(kind) == "tape" ? option_button::tapeCore : option_button::plateCore);
    const RunOutcome outcome = calculate(host, catalogue);
    EXPECT_EQ(outcome.ending.kind, Ending::complete);
    return outcome.design;
}

// What every corrected design must hold: Uo within 1 % at Io, Kz not above the asked, the current
// densities not above j at the simulated RMS currents, the 2 mm gap, and the temperature the
// resistances took within 2 K of the one their loss gives.
void expectHolds(const CorrectedDesign& c)
{
    ASSERT_TRUE(c.complete) << c.reason;
    const DesignState& d = c.design;
    const SimulatedFigures& f = c.run.supply.figures;
    EXPECT_NEAR(f.outputVoltageMean, d.Uo, 0.01 * d.Uo);
    EXPECT_LE(f.rippleCoefficient, d.Kz);
    EXPECT_LE(f.primaryCurrentRms / d.Spr11, d.j);
    EXPECT_LE(f.secondaryCurrentRms / d.Spr22, d.j);
    EXPECT_GE(d.c - d.tcoil, 2);
    EXPECT_NEAR(20 + d.tr, c.run.copper.temperature, 2);
    EXPECT_EQ(d.ws2, std::round(d.ws2));
    // The resistances are the copper's at that temperature.
    EXPECT_NEAR(c.run.copper.R2, windingResistance(d.ws2, d.lm2, d.dm2, c.run.copper.temperature), 1e-9);
}

TEST(DesignCheck, TheCorrectedDesignDeliversTheAskedVoltage)
{
    SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    for (const char* kind : {"plate", "tape"}) {
        SCOPED_TRACE(kind);
        const DesignState s = design12V(kind, catalogue);
        CheckBudget budget;
        const PhysicalCheck check = checkDesign(s, catalogue, budget);
        // The method's design at its working temperature: the copper's resistance is several times
        // the report's sopr1.
        EXPECT_NEAR(20 + check.method.overheating, check.method.copper.temperature, 2);
        EXPECT_GT(check.method.copper.R1, 3 * s.sopr1);
        expectHolds(check.corrected);
        EXPECT_GE(budget.runs(), check.method.simulations + check.corrected.simulations)
            << "a simulation runs once or, to settle, more often";
    }
}

// 5 V, 0.2 A on a plate core: the method's primary of 0.04 mm wire has thousands of ohms, and the
// output peaks near 1.3 V whatever the secondary turns; the corrected design takes thicker wire or
// a larger core.
TEST(DesignCheck, WhereNoTurnsReachUoTheWireOrTheCoreChanges)
{
    SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    ScriptedHost host;
    host.withInputs("5", "0.2", "0.05", "1");
    const RunOutcome outcome = calculate(host, catalogue);
    ASSERT_EQ(outcome.ending.kind, Ending::complete);
    const DesignState& s = outcome.design;
    CheckBudget budget;
    const PhysicalCheck check = checkDesign(s, catalogue, budget);
    EXPECT_LT(check.method.supply.figures.outputVoltageMean, 0.5 * s.Uo);
    const CorrectedDesign& c = check.corrected;
    expectHolds(c);
    EXPECT_GT(c.wireChanges + c.coreChanges, 0);
    EXPECT_GT(c.design.dm1, s.dm1) << "the primary limited the output";
    // The secondary turns alone never reach Uo with the method's wires: more turns only add copper.
    DesignState turnsOnly = s;
    for (const double turns : {1.0 * s.ws2, 2.0 * s.ws2, 4.0 * s.ws2}) {
        turnsOnly.ws2 = turns;
        layOutWindings(turnsOnly);
        computeLossesAndOverheating(turnsOnly);
        const SupplyCircuit circuit =
            physicalCircuit(turnsOnly, windingCopper(turnsOnly, check.method.copper.temperature));
        EXPECT_LT(simulateCircuit(circuit).figures.outputVoltageMean, 0.5 * s.Uo) << turns;
    }
}

// 4 V at 4 A with diodes of 1.5 V: one secondary turn moves the output by 8 %, and the diodes' 3 V
// make the output move (Uo + 2 Upr) / Uo times as much as the ratio, so the primary's turns must tune
// it with that offset, or each tuning overshoots the other way.
TEST(DesignCheck, ThePrimaryTurnsTuneTheRatioWhereWholeSecondaryTurnsStepTooFar)
{
    SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    ScriptedHost host;
    host.withInputs("4", "4", "0.109", "1.5");
    host.check(option_button::plateCore);
    host.check(option_button::stepButton(3));
    const RunOutcome outcome = calculate(host, catalogue);
    ASSERT_EQ(outcome.ending.kind, Ending::complete);
    CheckBudget budget;
    const PhysicalCheck check = checkDesign(outcome.design, catalogue, budget);
    expectHolds(check.corrected);
    EXPECT_NE(check.corrected.design.ws, outcome.design.ws);
}

// 20 V at 0.2 A: with the first wires the gap between the temperature taken and the one that results
// keeps a floor of about 3 K near 240 degrees, each hotter step needing more turns whose loss heats as
// much again; no working temperature exists there, and a thicker wire ends it.
TEST(DesignCheck, WhereTheTemperatureCannotAgreeTheWireChanges)
{
    SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    ScriptedHost host;
    host.withInputs("20", "0.2", "0.05", "1");
    host.check(option_button::plateCore);
    host.check(option_button::stepButton(2));
    const RunOutcome outcome = calculate(host, catalogue);
    ASSERT_EQ(outcome.ending.kind, Ending::complete);
    CheckBudget budget;
    const PhysicalCheck check = checkDesign(outcome.design, catalogue, budget);
    expectHolds(check.corrected);
    EXPECT_GT(check.corrected.wireChanges + check.corrected.coreChanges, 0);
}

TEST(DesignSimulation, AFailureIsAMessageAndTheNextSimulationRuns)
{
    SupplyCircuit broken = nearIdeal(30, 1, 0.02, 0.8);
    broken.Lm = 0;
    try {
        simulateCircuit(broken);
        ADD_FAILURE() << "no failure";
    } catch (const SimulationError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("The simulation failed: ")) << error.what();
    }
    const SupplyCircuit circuit = nearIdeal(30, 1, 0.02, 0.8);
    try {
        runTransient(netlist(circuit, transientSpan(circuit), false), {"time"},
                     {std::chrono::steady_clock::now() + std::chrono::milliseconds(1),
                      "it did not end within 1 ms",
                      {}});
        ADD_FAILURE() << "not halted";
    } catch (const SimulationError& error) {
        EXPECT_NE(std::string(error.what()).find("did not end within"), std::string::npos) << error.what();
    }
    EXPECT_NEAR(simulateCircuit(circuit).figures.outputVoltageMean, 28.4, 0.02 * 28.4);
}

// The desktop program runs in the user's locale, in Russia one of decimal commas, where the C
// library reads "min(1,2*v(out)/12)" of the load as min(1.2*v(out)/12): the figures are the C locale's,
// and the caller's locale is its own again after the run.
TEST(DesignSimulation, GivesTheSameFiguresInALocaleOfDecimalCommas)
{
    const SupplyCircuit circuit = nearIdeal(30, 1, 0.02, 0.8);
    const SimulatedFigures inC = simulateCircuit(circuit).figures;
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8"))
        GTEST_SKIP() << "no Russian locale (LOCPATH)";
    SimulatedFigures inRussian;
    try {
        inRussian = simulateCircuit(circuit).figures;
    } catch (const SimulationError& error) {
        ADD_FAILURE() << error.what();
    }
    const char separator = *std::localeconv()->decimal_point;
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(separator, ',');
    const std::pair<double, double> figures[] = {
        {inRussian.outputVoltageMean, inC.outputVoltageMean},
        {inRussian.rippleCoefficient, inC.rippleCoefficient},
        {inRussian.rippleVoltagePeakToPeak, inC.rippleVoltagePeakToPeak},
        {inRussian.secondaryCurrentRms, inC.secondaryCurrentRms},
        {inRussian.primaryCurrentRms, inC.primaryCurrentRms},
        {inRussian.diodeCurrentPeak, inC.diodeCurrentPeak},
        {inRussian.inputPower, inC.inputPower},
        {inRussian.outputPower, inC.outputPower}};
    for (std::size_t i = 0; i < std::size(figures); ++i)
        EXPECT_EQ(figures[i].first, figures[i].second) << "figure " << i;
}

TEST(PhysicalCircuit, AnElementThatIsNotPhysicalIsAMessageThatNamesIt)
{
    struct Case {
        const char* element;
        void (*spoil)(SupplyCircuit&);
        const char* reason;
    };
    const Case cases[] = {
        {"R1", [](SupplyCircuit& c) { c.R1 = 5.7e-17; }, "is 5.7e-17 ohm, not physical: less than 1e-06 ohm"},
        {"R1", [](SupplyCircuit& c) { c.R1 = 0; }, "is 0 ohm, not physical: less than 1e-06 ohm"},
        {"R2", [](SupplyCircuit& c) { c.R2 = -0.5; }, "is -0.5 ohm, not physical: less than 1e-06 ohm"},
        {"R2", [](SupplyCircuit& c) { c.R2 = std::nan(""); }, "is not a finite number"},
        {"Lm", [](SupplyCircuit& c) { c.Lm = 0; }, "is 0 H, not physical: not above 0 H"},
        {"Lleak", [](SupplyCircuit& c) { c.Lp = -1e-3; }, "is -0.001 H, not physical: not above 0 H"},
        {"C1", [](SupplyCircuit& c) { c.C = 0; }, "is 0 F, not physical: not above 0 F"},
        {"E1", [](SupplyCircuit& c) { c.turnsRatio = HUGE_VAL; }, "is not a finite number"},
        {"Bload", [](SupplyCircuit& c) { c.load.current = -0.5; }, "is -0.5 A, not physical: less than 0 A"},
        {"Resr", [](SupplyCircuit& c) { c.capacitorSeriesResistance = 1e-7; },
         "is 1e-07 ohm, not physical: less than 1e-06 ohm"},
        {"bridge", [](SupplyCircuit& c) { c.diodeSaturationCurrent = 0; },
         "is 0 A, not physical: not above 0 A"},
    };
    for (const Case& c : cases) {
        SupplyCircuit circuit = nearIdeal(30, 1, 0.02, 0.8);
        c.spoil(circuit);
        try {
            simulateCircuit(circuit);
            ADD_FAILURE() << c.element << ": simulated";
        } catch (const SimulationError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(std::string("(element ") + c.element + ") " + c.reason), std::string::npos)
                << text;
        }
    }
}

TEST(DesignCheck, OneTimeLimitHoldsForAllTheRunsOfACheck)
{
    SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    const DesignState s = design12V("plate");
    CheckBudget budget;
    const PhysicalRun asDesigned = runAtWorkingTemperature(s, budget);
    // The correction's runs share what the first left of the limit: none here.
    budget.setDeadline(std::chrono::steady_clock::now());
    try {
        checkDesign(s, catalogue, budget);
        ADD_FAILURE() << "the correction ran past the check's limit";
    } catch (const SimulationError& error) {
        EXPECT_STREQ(error.what(), "The simulation failed: the check of the design did not end within 60 s");
    }
    // A limit shorter than a run halts it, with the check's own limit in the message.
    CheckBudget short_(std::chrono::milliseconds(2));
    try {
        checkDesign(s, catalogue, short_);
        ADD_FAILURE() << "not halted";
    } catch (const SimulationError& error) {
        EXPECT_STREQ(error.what(),
                     "The simulation failed: the check of the design did not end within 0.002 s");
    }
    CheckBudget again;
    EXPECT_NEAR(runAtWorkingTemperature(s, again).supply.figures.outputVoltageMean,
                asDesigned.supply.figures.outputVoltageMean, 1e-9)
        << "the halted run leaves the next one as it was";
}

TEST(DesignCheck, TheProgressCountsTheRunsOfTheWholeCheck)
{
    SqliteCatalogue catalogue(aliasesAt(PSU_TEST_CATALOGUE));
    const DesignState s = design12V("plate");
    std::mutex mutex;
    std::vector<CheckProgress> seen;
    CheckBudget budget(designCheckLimit, [&](const CheckProgress& p) {
        std::lock_guard lock(mutex);
        seen.push_back(p);
    });
    const PhysicalCheck check = checkDesign(s, catalogue, budget);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().runs, 1);
    EXPECT_EQ(seen.back().runs, budget.runs());
    EXPECT_GE(budget.runs(), check.method.simulations + check.corrected.simulations);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i].runs, seen[i - 1].runs);
        EXPECT_GE(seen[i].elapsed, seen[i - 1].elapsed);
        EXPECT_GE(seen[i].runDone, 0);
        EXPECT_LE(seen[i].runDone, 1);
    }
}

TEST(NgspiceFailure, NamesTheElementAndTheValueItFailedOn)
{
    const SupplyCircuit circuit = nearIdeal(30, 1, 0.02, 0.8);
    std::vector<std::string> lines = netlist(circuit, transientSpan(circuit), false);
    const auto e1 =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("E1 "); });
    ASSERT_NE(e1, lines.end());
    *e1 = "E1 s1 s0 p 0 inf";
    try {
        runTransient(lines, {"time"},
                     {std::chrono::steady_clock::now() + std::chrono::seconds(20), "too long", {}},
                     elementMeaning);
        ADD_FAILURE() << "accepted";
    } catch (const SimulationError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("element E1 (the secondary voltage by the turns ratio), \"E1 s1 s0 p 0 inf\""),
                  std::string::npos)
            << text;
    }
    EXPECT_NEAR(simulateCircuit(circuit).figures.outputVoltageMean, 28.4, 0.02 * 28.4);
}

// The library is loaded at the first run: one that cannot be loaded is the loader's reason, and the
// library itself still runs after it.
TEST(NgspiceLibrary, OneThatCannotBeLoadedIsTheLoadersReason)
{
    const struct {
        std::string file;
        std::string message; // the start of the failure's message; empty: it loads
    } cases[] = {
        {"libpsu-no-such-ngspice.so.0", "The simulation failed: ngspice's library could not be loaded: "
                                        "libpsu-no-such-ngspice.so.0: cannot open shared object file"},
        {"libm.so.6", "The simulation failed: ngspice's library libm.so.6 has no function ngSpice_Init"},
        {ngspiceLibraryFile, ""},
    };
    for (const auto& c : cases) {
        try {
            loadNgspiceLibrary(c.file);
            EXPECT_EQ(c.message, "") << c.file << ": loaded";
        } catch (const SimulationError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message) && !c.message.empty())
                << c.file << ": " << error.what();
        }
    }
    const SupplyCircuit circuit = nearIdeal(30, 1, 0.02, 0.8);
    EXPECT_NEAR(simulateCircuit(circuit).figures.outputVoltageMean, 28.4, 0.02 * 28.4);
}

// The .meas lines of the ngspice command's output: "name = value ...".
std::map<std::string, double> measures(const std::string& output)
{
    std::map<std::string, double> values;
    std::istringstream in(output);
    for (std::string text; std::getline(in, text);) {
        const auto equals = text.find('=');
        const auto name = text.substr(0, text.find_first_of(" =\t"));
        if (equals == std::string::npos || name.empty() ||
            !std::all_of(name.begin(), name.end(),
                         [](char ch) { return std::islower(ch) || std::isdigit(ch); }))
            continue;
        std::istringstream value(text.substr(equals + 1));
        double number = 0;
        if (value >> number)
            values[name] = number;
    }
    return values;
}

TEST(DesignNetlist, TheNgspiceCommandMeasuresTheSameFigures)
{
    if (std::string(PSU_NGSPICE_COMMAND).empty())
        GTEST_SKIP() << "no ngspice command";
    const DesignState s = design12V("plate");
    const SimulatedSupply run = simulateCircuit(physicalCircuit(s, windingCopper(s, 60)));
    const SimulatedFigures& f = run.figures;
    const std::string file = testing::TempDir() + "/design.cir";
    {
        std::ofstream out(file);
        out << runNetlist(run);
    }
    std::string output;
    {
        FILE* pipe = ::popen((std::string(PSU_NGSPICE_COMMAND) + " -b '" + file + "' 2>&1").c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::array<char, 4096> buffer;
        while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            output.append(buffer.data(), n);
        EXPECT_EQ(::pclose(pipe), 0) << output;
    }
    const auto m = measures(output);
    const std::pair<const char*, double> figures[] = {{"outputvoltagemean", f.outputVoltageMean},
                                                      {"ripplecoefficient", f.rippleCoefficient},
                                                      {"ripplevoltagepeaktopeak", f.rippleVoltagePeakToPeak},
                                                      {"secondarycurrentrms", f.secondaryCurrentRms},
                                                      {"primarycurrentrms", f.primaryCurrentRms},
                                                      {"diodecurrentpeak", f.diodeCurrentPeak},
                                                      {"inputpower", f.inputPower},
                                                      {"outputpower", f.outputPower}};
    for (const auto& [name, value] : figures) {
        ASSERT_TRUE(m.contains(name)) << name << "\n" << output;
        EXPECT_NEAR(m.at(name), value, 0.01 * std::abs(value)) << name;
    }
}

} // namespace
