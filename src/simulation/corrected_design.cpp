#include "simulation/corrected_design.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/copper_losses.h"
#include "calc/core_kinds.h"
#include "calc/induction_refinement.h"
#include "calc/key_series.h"
#include "calc/winding_layout.h"
#include "calc/winding_turns.h"
#include "report/format_fixed.h"
#include "simulation/heat_model.h"
#include "simulation/simulation_error.h"
#include "simulation/turns_search.h"

namespace {

constexpr int maxTemperatureRuns = 8;
// Far beyond any enamel: a design whose loss would take its windings there has no settled temperature.
constexpr double hottestWinding = 1000; // degrees C
constexpr int maxCorrectionSteps = 40;
constexpr int maxCapacitanceChanges = 10;
// The turns search aims closer than the tolerance, so that the last steps of the temperature leave
// the output within it.
constexpr double aimedOutputShare = 0.005;
constexpr int maxPrimaryTunings = 20;
constexpr double leastRippleShare = 0.8, aimedRippleShare = 0.9; // of Kz

std::string decimal(double value, int digits)
{
    return formatFixed(value, 5, digits, '.');
}

// The stages after the turns that the circuit needs: layers, the coil's build, the mean turns and the
// cooling surface (the method's copper loss and curve come with them and are replaced at the end).
void layOut(DesignState& d)
{
    layOutWindings(d);
    computeLossesAndOverheating(d);
}

PhysicalRun runAt(const DesignState& d, double temperature, CheckBudget& budget, double expectedOutput)
{
    PhysicalRun run;
    run.copper = windingCopper(d, temperature);
    SupplyCircuit circuit = physicalCircuit(d, run.copper);
    circuit.initialOutput = expectedOutput;
    run.supply = simulateCircuit(circuit, budget);
    run.simulations = 1;
    const SimulatedFigures& f = run.supply.figures;
    run.copperLoss = copperLoss(run.copper, f.primaryCurrentRms, f.secondaryCurrentRms);
    run.lossDensity = run.copperLoss / d.Soxl;
    run.overheating = coilOverheating(run.lossDensity);
    return run;
}

bool temperatureAgrees(const PhysicalRun& run)
{
    return std::abs(ambientTemperature + run.overheating - run.copper.temperature) <= temperatureAgreement;
}

// The temperature the run's loss gives the windings.
double resultingTemperature(const PhysicalRun& run)
{
    return ambientTemperature + run.overheating;
}

// The temperature the resistances take next, from the runs so far of one design: the one the last
// run's loss gives, and from the second run on the secant's root of (resulting - taken), which also
// converges where the currents fall so fast with the resistance that taking the result overshoots.
class TemperatureSteps {
public:
    double next(double taken, double resulting)
    {
        double step = resulting;
        if (last_ && taken != last_->taken) {
            const double slope =
                ((resulting - taken) - (last_->resulting - last_->taken)) / (taken - last_->taken);
            const double root = taken - (resulting - taken) / slope;
            step = std::isfinite(root) && root >= ambientTemperature ? root : (taken + resulting) / 2;
            // No higher than twice the plain step: the two points may be of different turns, and an
            // overshoot to a temperature where no turns reach Uo would change the core for nothing.
            const double reach = 2 * std::abs(resulting - taken);
            step = std::min(step, taken + reach);
        }
        last_ = Point{taken, resulting};
        return std::clamp(step, ambientTemperature, hottestWinding);
    }
    void reset() { last_.reset(); }

private:
    struct Point {
        double taken, resulting;
    };
    std::optional<Point> last_;
};

// The first section of the series above `section`.
std::optional<double> thickerSection(double section)
{
    const auto next = std::ranges::upper_bound(WireSections, section * (1 + 1e-12));
    return next == WireSections.end() ? std::nullopt : std::optional<double>(*next);
}

// Whole primary turns: the induction follows them as the method's ws formula has it (ws Bm fixed),
// and the no-load current follows the induction.
void setPrimaryTurns(DesignState& s, double turns)
{
    if (turns < 1 || turns == s.ws)
        return;
    s.Bm = s.Bm * s.ws / turns;
    s.ws = turns;
    computeNoLoadCurrent(s);
}

class Correction {
public:
    Correction(const DesignState& method, const PhysicalRun& methodRun, Catalogue& catalogue,
               CheckBudget& budget)
        : catalogue_(catalogue), budget_(budget), lastFigures_(methodRun.supply.figures)
    {
        out_.design = method;
        // The method's loss at its current density, which the corrected wires keep, is nearer the
        // corrected design's than the method's design's own physical loss.
        temperature_ = std::clamp(ambientTemperature + coilOverheating(method.Psym / method.Soxl),
                                  ambientTemperature, methodRun.copper.temperature);
        const double V = methodRun.supply.figures.outputVoltageMean;
        startTurns_ = method.ws2 * (method.Uo + diodesDrop()) / std::max(V + diodesDrop(), 1e-9);
    }

    CorrectedDesign run()
    {
        setPrimaryTurns(d(), std::round(d().ws));
        layOut(d());
        for (int step = 0; step < maxCorrectionSteps && !done_; ++step)
            correctOnce();
        if (!done_)
            fail("исправление не сошлось за " + std::to_string(maxCorrectionSteps) + " шагов");
        return std::move(out_);
    }

private:
    DesignState& d() { return out_.design; }

    // Where the output of `turns` will settle, to charge the capacitor to at the start: the last trial's
    // output scaled by the turns (less the diodes' drop), else Uo.
    double expectedOutput(double turns) const
    {
        const double Uo = out_.design.Uo;
        if (!lastTrial_)
            return Uo;
        const double V = (lastTrial_->voltage + diodesDrop()) * turns / lastTrial_->turns - diodesDrop();
        return std::clamp(V, 0.1 * Uo, 10 * Uo);
    }
    double diodesDrop() const { return 2 * out_.design.Upr; }

    void fail(std::string reason)
    {
        out_.complete = false;
        out_.reason = std::move(reason);
        done_ = true;
    }

    void correctOnce()
    {
        if (!temperatureChanged_)
            temperatureSteps_.reset();
        temperatureChanged_ = false;
        DesignState& s = d();
        const TurnsSearch search =
            searchSecondaryTurns(startTurns_, s.Uo, diodesDrop(), aimedOutputShare, [&](double turns) {
                s.ws2 = turns;
                layOut(s);
                SupplyCircuit circuit = physicalCircuit(s, windingCopper(s, temperature_));
                circuit.initialOutput = expectedOutput(turns);
                SimulatedSupply supply = simulateCircuit(circuit, budget_);
                lastTrial_ = {turns, supply.figures.outputVoltageMean};
                return supply;
            });
        out_.simulations += search.simulations;
        lastFigures_ = search.supply.figures;
        s.ws2 = search.turns;
        layOut(s);
        startTurns_ = search.turns;
        switch (search.miss) {
        case TurnsMiss::aboveAtOneTurn:
            return fail("выходное напряжение больше Uo уже при 1 витке вторичной обмотки");
        case TurnsMiss::unsettled:
            return fail("подбор витков вторичной обмотки не сошелся за " +
                        std::to_string(search.simulations) + " расчетов схемы");
        case TurnsMiss::peaksBelow:
            return thickenOrEnlarge(search.supply.figures.outputVoltageMean);
        case TurnsMiss::none:
            break;
        }
        const double V = search.supply.figures.outputVoltageMean;
        if (std::abs(V - s.Uo) > outputTolerance * s.Uo && primaryTunings_ < maxPrimaryTunings) {
            // Whole secondary turns step too coarsely: the primary's many turns set the ratio finer.
            ++primaryTunings_;
            setPrimaryTurns(s, std::round(s.ws * (V + diodesDrop()) / (s.Uo + diodesDrop())));
            layOut(s);
            return;
        }
        if (std::abs(V - s.Uo) > outputTolerance * s.Uo)
            return fail(
                "ни одно целое число витков вторичной обмотки не дает Uo с точностью 1 % (ближе всего " +
                decimal(search.turns, 0) + " витков: " + decimal(V, 3) + " В)");

        PhysicalRun run;
        run.copper = windingCopper(s, temperature_);
        run.supply = search.supply;
        const SimulatedFigures& f = run.supply.figures;
        run.copperLoss = copperLoss(run.copper, f.primaryCurrentRms, f.secondaryCurrentRms);
        run.lossDensity = run.copperLoss / s.Soxl;
        run.overheating = coilOverheating(run.lossDensity);
        run.simulations = search.simulations;

        // What the run says of the wires, the temperature and the capacitance is taken at once, and
        // the next step searches the turns again.
        const bool wiresChanged = sizeWiresFor(f.primaryCurrentRms, f.secondaryCurrentRms, false);
        if (done_)
            return;
        if (s.c - s.tcoil < leastWindowGap)
            return enlargeCore("обмотки не помещаются в окне");
        bool changed = wiresChanged;
        if (!temperatureAgrees(run)) {
            if (resultingTemperature(run) > hottestWinding || temperatureStalled(run))
                return thickenOrEnlarge(0); // thicker wire lowers the loss
            if (wiresChanged)
                temperatureSteps_.reset();
            temperature_ = temperatureSteps_.next(temperature_, resultingTemperature(run));
            temperatureChanged_ = !wiresChanged;
            changed = true;
        }
        const double ripple = f.rippleCoefficient;
        if (ripple > s.Kz && capacitanceChanges_ >= maxCapacitanceChanges)
            return fail("пульсации не снижаются до Kz с ростом емкости конденсатора (Kzм=" +
                        decimal(ripple, 3) + " при C=" + decimal(s.C, 0) + " мкФ)");
        if (ripple > s.Kz ||
            (ripple < leastRippleShare * s.Kz && capacitanceChanges_ < maxCapacitanceChanges)) {
            ++capacitanceChanges_;
            s.C = s.C * ripple / (aimedRippleShare * s.Kz);
            temperatureChanged_ = false;
            changed = true;
        }
        if (changed)
            return;
        complete(run);
    }

    // Whether the temperature steps on these wires and core have stopped closing the gap between the
    // temperature taken and the one that results: where each hotter step needs more turns, whose loss
    // heats as much again, the gap keeps a floor above the agreement and no working temperature exists.
    bool temperatureStalled(const PhysicalRun& run)
    {
        const int changes = out_.wireChanges + out_.coreChanges;
        const double gap = std::abs(resultingTemperature(run) - run.copper.temperature);
        if (changes != stall_.changes || gap < 0.7 * stall_.smallestGap) {
            stall_ = {changes, gap, 0};
            return false;
        }
        return ++stall_.steps >= 3;
    }

    // Gives both windings the wire that the current density allows at these currents; returns whether
    // a wire changed. With `anew`, a thinner wire may come back too (a new core).
    bool sizeWiresFor(double I1, double I2, bool anew)
    {
        DesignState& s = d();
        bool changed = false;
        struct Winding {
            double current;
            Quantity &accepted, &dm, &g, &diz;
            bool primary;
        };
        Winding windings[] = {{I1, s.Spr11, s.dm1, s.g1, s.diz1, true},
                              {I2, s.Spr22, s.dm2, s.g2, s.diz2, false}};
        for (Winding& w : windings) {
            const double needed = std::max(w.current / s.j, w.primary ? WireSections.front() : 0.0);
            const std::optional<double> section = pickWireSection(needed);
            if (!section) {
                fail(std::string("ток ") + (w.primary ? "первичной" : "вторичной") +
                     " обмотки требует сечения больше, чем у самого толстого провода каталога (" +
                     decimal(needed, 5) + " мм^2)");
                return false;
            }
            if (!anew && *section <= w.accepted * (1 + 1e-12))
                continue;
            if (anew && *section == w.accepted)
                continue;
            if (!takeWire(*section, w.accepted, w.dm, w.g, w.diz))
                return false;
            changed = true;
        }
        if (changed) {
            ++out_.wireChanges;
            layOut(s);
        }
        return changed;
    }

    bool takeWire(double section, Quantity& accepted, Quantity& dm, Quantity& g, Quantity& diz)
    {
        const std::optional<WireData> wire = catalogue_.findWire(section, '.');
        if (!wire) {
            fail("в каталоге нет провода сечением " + decimal(section, 5) + " мм^2");
            return false;
        }
        accepted = section;
        dm = wire->dm;
        g = wire->g;
        diz = wire->diz;
        return true;
    }

    // No turns reach Uo, the highest output being `peak`: thicker wire for the winding that limits
    // the output, where the coil still fits; else the next core. The output's peak goes nearly as
    // (E - c)^2 / (4 R I) with the winding's resistance R, so the section grows by the share the peak
    // lacks of Uo, with a margin, and at least to the next section.
    void thickenOrEnlarge(double peak)
    {
        DesignState& s = d();
        const WindingCopper copper = windingCopper(s, temperature_);
        const double ratio = s.ws2 / s.ws;
        const bool primaryLimits = copper.R1 * ratio * ratio >= copper.R2;
        Quantity& accepted = primaryLimits ? s.Spr11 : s.Spr22;
        const DesignState before = s;
        const double lacking = peak > 0 ? (s.Uo + diodesDrop()) / (peak + diodesDrop()) : 1;
        const double wanted = accepted * std::clamp(1.2 * lacking, 1.0, 4.0);
        std::optional<double> section = wanted > accepted ? pickWireSection(wanted) : std::nullopt;
        if (!section)
            section = thickerSection(accepted);
        if (section) {
            if (!takeWire(*section, accepted, primaryLimits ? s.dm1 : s.dm2, primaryLimits ? s.g1 : s.g2,
                          primaryLimits ? s.diz1 : s.diz2))
                return;
            layOut(s);
            if (s.c - s.tcoil >= leastWindowGap) {
                ++out_.wireChanges;
                return;
            }
            s = before;
        }
        enlargeCore("выходное напряжение не достигает Uo ни при каком числе витков");
    }

    void enlargeCore(const std::string& why)
    {
        DesignState& s = d();
        const CoreKindFacts& kind = coreKindFacts(s.options.coreKind);
        const auto first = std::ranges::upper_bound(kind.keys, s.SstSok12 * (1 + 1e-12));
        const auto position = static_cast<std::size_t>(first - kind.keys.begin()) +
                              static_cast<std::size_t>(s.options.searchStep) - 1;
        if (position >= kind.keys.size())
            return fail(why + " на магнитопроводе " + s.Marka + ", а большего в ряду нет");
        const double key = kind.keys[position];
        const std::optional<CoreData> core = catalogue_.findCore(s.options.coreKind, key, '.');
        if (!core)
            return fail(why + " на магнитопроводе " + s.Marka +
                        ", а магнитопровода SstSok12=" + decimal(key, 3) + " нет в каталоге");
        const double oldPrimaryTurns = s.ws;
        s.SstSok12 = key;
        s.Marka = core->Marka;
        s.a = core->a;
        s.h = core->h;
        s.c = core->c;
        s.b = core->b;
        s.Sst = core->Sst;
        s.Gst = core->Gst;
        ++out_.coreChanges;
        const double lastTurns = s.ws2;
        computeTurnsAndSections(s);
        computeNoLoadCurrent(s);
        setPrimaryTurns(s, std::round(s.ws));
        startTurns_ = std::max(1.0, std::round(lastTurns * s.ws / oldPrimaryTurns));
        s.ws2 = startTurns_;
        sizeWiresFor(lastFigures_.primaryCurrentRms, lastFigures_.secondaryCurrentRms, true);
        layOut(s);
    }

    void complete(const PhysicalRun& run)
    {
        DesignState& s = d();
        const SimulatedFigures& f = run.supply.figures;
        s.I1 = f.primaryCurrentRms;
        s.I2 = f.secondaryCurrentRms;
        layOut(s);
        s.Pm1 = f.primaryCurrentRms * f.primaryCurrentRms * run.copper.R1;
        s.Pm2 = f.secondaryCurrentRms * f.secondaryCurrentRms * run.copper.R2;
        s.Psym = s.Pm1 + s.Pm2;
        s.qoxl = s.Psym / s.Soxl;
        s.tr = coilOverheating(s.qoxl);
        s.KPDtr = 100 * (f.inputPower - s.Pst - s.Psym) / f.inputPower;
        out_.run = run;
        out_.beyondMethodCurve = s.qoxl > methodCurvePeakLossDensity;
        out_.complete = true;
        done_ = true;
    }

    CorrectedDesign out_;
    Catalogue& catalogue_;
    CheckBudget& budget_;
    SimulatedFigures lastFigures_;
    struct Trial {
        double turns, voltage;
    };
    std::optional<Trial> lastTrial_;
    struct Stall {
        int changes = -1; // of the wires and the core, when the gap was smallest
        double smallestGap = 0;
        int steps = 0; // since
    } stall_;
    double temperature_ = ambientTemperature;
    TemperatureSteps temperatureSteps_;
    bool temperatureChanged_ = false;
    double startTurns_ = 1;
    int capacitanceChanges_ = 0;
    int primaryTunings_ = 0;
    bool done_ = false;
};

} // namespace

PhysicalRun runAtWorkingTemperature(const DesignState& s, CheckBudget& budget)
{
    double temperature = ambientTemperature + coilOverheating(s.Psym / s.Soxl);
    TemperatureSteps steps;
    double previousOutput = s.Uo;
    for (int i = 1; i <= maxTemperatureRuns; ++i) {
        PhysicalRun run = runAt(s, temperature, budget, previousOutput);
        previousOutput = run.supply.figures.outputVoltageMean;
        run.simulations = i;
        if (temperatureAgrees(run))
            return run;
        temperature = steps.next(temperature, resultingTemperature(run));
    }
    throw SimulationError("the windings' temperature did not settle within " +
                          std::to_string(maxTemperatureRuns) + " runs");
}

PhysicalCheck checkDesign(const DesignState& method, Catalogue& catalogue, CheckBudget& budget)
{
    PhysicalCheck check;
    check.method = runAtWorkingTemperature(method, budget);
    check.corrected = Correction(method, check.method, catalogue, budget).run();
    return check;
}
