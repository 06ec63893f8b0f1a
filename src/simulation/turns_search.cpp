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

// a and b of V + c = w (a - b w) through two trials.
struct Fit {
    double a, b;
};

Fit fitThrough(const Trial& p, const Trial& q, double c)
{
    const double yp = (p.voltage() + c) / p.turns, yq = (q.voltage() + c) / q.turns;
    const double b = -(yq - yp) / (q.turns - p.turns);
    return {yp + b * p.turns, b};
}

} // namespace

TurnsSearch searchSecondaryTurns(double startTurns, double Uo, double c, double tolerance,
                                 const std::function<SimulatedSupply(double turns)>& simulate)
{
    std::vector<Trial> trials;
    std::optional<double> below, above; // the most turns under Uo, the fewest over it
    TurnsSearch search;
    const auto tried = [&](double w) {
        return std::ranges::any_of(trials, [w](const Trial& t) { return t.turns == w; });
    };
    const auto nearest = [&] {
        return *std::ranges::min_element(trials, {},
                                         [Uo](const Trial& t) { return std::abs(t.voltage() - Uo); });
    };
    const auto finish = [&](TurnsMiss miss) {
        const Trial& best = nearest();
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
        if (V > Uo)
            above = std::min(above.value_or(mostTurns + 1), turns);
        else
            below = std::max(below.value_or(0), turns);
        if (below && above && *above - *below <= 1)
            return finish(TurnsMiss::none);
        if (above && *above <= 1)
            return finish(TurnsMiss::aboveAtOneTurn);

        // The model through the two trials nearest Uo, or through the origin's offset with one.
        std::vector<Trial> byNearness = trials;
        std::ranges::sort(byNearness, {}, [Uo](const Trial& t) { return std::abs(t.voltage() - Uo); });
        double guess;
        bool peakGuess = false;
        if (byNearness.size() < 2 || byNearness[0].turns == byNearness[1].turns) {
            guess = turns * (Uo + c) / std::max(V + c, 1e-9 * (Uo + c));
        } else {
            const Fit fit = fitThrough(byNearness[0], byNearness[1], c);
            const double disc = fit.a * fit.a - 4 * fit.b * (c + Uo);
            if (fit.b > 0 && disc < 0) {
                guess = fit.a / (2 * fit.b);
                peakGuess = true;
            } else if (fit.b > 0) {
                guess = (fit.a - std::sqrt(disc)) / (2 * fit.b);
            } else {
                guess = fit.a > 0 ? (c + Uo) / fit.a : 2 * turns;
            }
        }
        if (!std::isfinite(guess))
            guess = V < Uo ? 2 * turns : turns / 2;
        // At most four times, or a quarter of, the last turns at once.
        guess = std::round(std::clamp(guess, turns / 4, turns * 4));
        const double low = below ? *below + 1 : 1, high = above ? *above - 1 : mostTurns;
        guess = std::clamp(guess, low, high);
        if (tried(guess)) {
            if (peakGuess && !above)
                return finish(TurnsMiss::peaksBelow);
            // A step of one turn towards Uo from the nearest trial, where that is untried.
            const Trial& best = byNearness[0];
            guess = std::clamp(best.voltage() < Uo ? best.turns + 1 : best.turns - 1, low, high);
            if (tried(guess))
                return finish(below && above ? TurnsMiss::unsettled : TurnsMiss::peaksBelow);
        }
        turns = guess;
    }
    return finish(below && !above ? TurnsMiss::peaksBelow : TurnsMiss::unsettled);
}
