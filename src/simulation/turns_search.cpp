#include "simulation/turns_search.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int maxTrials = 16;
constexpr double mostTurns = 1e6; // more than any coil of the catalogues holds

struct Trial {
    double turns;
    SimulatedSupply supply;
    double voltage() const { return supply.figures.outputVoltageMean; }
};

// V = p w^2 + q w + r.
struct Parabola {
    double p, q, r;
    double at(double w) const { return (p * w + q) * w + r; }
    double peakTurns() const { return -q / (2 * p); }
};

// Through three trials; or through two with r = -c, the diodes' drop at no turns.
Parabola through(const std::vector<const Trial*>& t, double c)
{
    if (t.size() == 2) {
        // V + c = w (q + p w): a line in w of (V + c) / w.
        const double y0 = (t[0]->voltage() + c) / t[0]->turns, y1 = (t[1]->voltage() + c) / t[1]->turns;
        const double p = (y1 - y0) / (t[1]->turns - t[0]->turns);
        return {p, y0 - p * t[0]->turns, -c};
    }
    const double x0 = t[0]->turns, x1 = t[1]->turns, x2 = t[2]->turns;
    const double y0 = t[0]->voltage(), y1 = t[1]->voltage(), y2 = t[2]->voltage();
    const double d01 = (y1 - y0) / (x1 - x0), d12 = (y2 - y1) / (x2 - x1);
    const double p = (d12 - d01) / (x2 - x0);
    const double q = d01 - p * (x0 + x1);
    return {p, q, y0 - (p * x0 + q) * x0};
}

} // namespace

TurnsSearch searchSecondaryTurns(double startTurns, double Uo, double c, double tolerance,
                                 const std::function<SimulatedSupply(double turns)>& simulate)
{
    std::vector<Trial> trials;
    TurnsSearch search;
    const auto tried = [&](double w) {
        return std::ranges::any_of(trials, [w](const Trial& t) { return t.turns == w; });
    };
    const auto finish = [&](TurnsMiss miss) {
        const Trial& best = *std::ranges::min_element(
            trials, {}, [Uo](const Trial& t) { return std::abs(t.voltage() - Uo); });
        search.miss = miss;
        search.turns = best.turns;
        search.supply = best.supply;
        search.simulations = static_cast<int>(trials.size());
        return search;
    };

    double turns = std::clamp(std::round(startTurns), 1.0, mostTurns);
    while (static_cast<int>(trials.size()) < maxTrials) {
        trials.push_back({turns, simulate(turns)});
        const double V = trials.back().voltage();
        if (std::abs(V - Uo) <= tolerance * Uo)
            return finish(TurnsMiss::none);
        std::ranges::sort(trials, {}, &Trial::turns);

        // On the rising side of the output: the fewest turns over Uo, and the most below them under it.
        const auto firstAbove =
            std::ranges::find_if(trials, [Uo](const Trial& t) { return t.voltage() > Uo; });
        const Trial* above = firstAbove == trials.end() ? nullptr : &*firstAbove;
        const Trial* below = above && firstAbove != trials.begin() ? &*(firstAbove - 1) : nullptr;
        if (above && above->turns <= 1)
            return finish(TurnsMiss::aboveAtOneTurn);
        if (below && above->turns - below->turns <= 1)
            return finish(TurnsMiss::none);

        double guess;
        bool peakTried = false;
        if (below) {
            // The secant between the bracket's ends, strictly inside it.
            guess = below->turns + (Uo - below->voltage()) * (above->turns - below->turns) /
                                       (above->voltage() - below->voltage());
            guess = std::clamp(std::round(guess), below->turns + 1, above->turns - 1);
        } else if (above) {
            // Every trial gives more: fewer turns, along the secant of the two fewest, or nearly in
            // proportion from one.
            const Trial* next = trials.size() > 1 ? &trials[1] : nullptr;
            guess = next && next->voltage() > above->voltage()
                        ? above->turns - (above->voltage() - Uo) * (next->turns - above->turns) /
                                             (next->voltage() - above->voltage())
                        : above->turns * (Uo + c) / (above->voltage() + c);
            if (!std::isfinite(guess))
                guess = above->turns / 2;
            guess = std::round(std::clamp(guess, std::max(1.0, above->turns / 4), above->turns - 1));
        } else {
            // Every trial gives less: the parabola through the highest outputs says where Uo is, or
            // that the output peaks below it.
            std::vector<const Trial*> highest;
            for (const Trial& t : trials)
                highest.push_back(&t);
            std::ranges::sort(highest,
                              [](const Trial* a, const Trial* b) { return a->voltage() > b->voltage(); });
            highest.resize(std::min<std::size_t>(3, highest.size()));
            std::ranges::sort(highest, {}, &Trial::turns);
            const Trial& best = **std::ranges::max_element(highest, {}, &Trial::voltage);
            if (highest.size() == 1) {
                guess = best.turns * (Uo + c) / std::max(best.voltage() + c, 1e-9 * (Uo + c));
            } else {
                const Parabola v = through(highest, c);
                const double peak = v.p < 0 ? v.peakTurns() : INFINITY;
                if (v.p < 0 && v.at(peak) < Uo) {
                    guess = peak;
                    peakTried = true;
                } else if (v.p < 0) {
                    // The smaller root of V = Uo: on the rising side.
                    const double disc = v.q * v.q - 4 * v.p * (v.r - Uo);
                    guess = (-v.q + std::sqrt(disc)) / (2 * v.p);
                } else {
                    guess = best.turns * (Uo + c) / std::max(best.voltage() + c, 1e-9 * (Uo + c));
                }
            }
            if (!std::isfinite(guess))
                guess = 2 * best.turns;
            guess = std::round(
                std::clamp(guess, std::max(1.0, best.turns / 4), std::min(mostTurns, best.turns * 4)));
            if (tried(guess) || (peakTried && std::abs(guess - best.turns) <= 1)) {
                if (peakTried)
                    return finish(TurnsMiss::peaksBelow);
                // One turn from the best towards where the output rises.
                const auto at =
                    std::ranges::find_if(trials, [&](const Trial& t) { return t.turns == best.turns; });
                const bool rising = at == trials.begin() || (at - 1)->voltage() < best.voltage();
                guess = best.turns + (rising ? 1 : -1);
                if (tried(guess) || guess < 1)
                    return finish(TurnsMiss::peaksBelow);
            }
        }
        if (tried(guess))
            return finish(TurnsMiss::unsettled);
        turns = guess;
    }
    const bool anyAbove = std::ranges::any_of(trials, [Uo](const Trial& t) { return t.voltage() > Uo; });
    return finish(anyAbove ? TurnsMiss::unsettled : TurnsMiss::peaksBelow);
}
