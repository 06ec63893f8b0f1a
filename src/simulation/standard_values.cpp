#include "simulation/standard_values.h"

#include <cmath>

namespace {

// A figure that equals a standard value up to its text's rounding takes that value.
constexpr double sameValue = 1e-9;

} // namespace

std::optional<double> standardAtOrAbove(std::span<const double> series, double figure)
{
    for (const double value : series)
        if (value >= figure * (1 - sameValue))
            return value;
    return std::nullopt;
}

std::optional<DiodeFamily> diodeFamilyFor(double averageCurrent, double surgeCurrent)
{
    for (const DiodeFamily& family : diodeFamilies)
        if (family.averageCurrent >= averageCurrent * (1 - sameValue) &&
            family.surgeCurrent >= surgeCurrent * (1 - sameValue))
            return family;
    return std::nullopt;
}

double e6AtOrAbove(double figure)
{
    double decade = std::pow(10.0, std::floor(std::log10(figure)));
    for (int i = 0; i < 2; ++i, decade *= 10)
        for (const double mantissa : e6Mantissas) {
            const double value = mantissa * decade;
            if (value >= figure * (1 - sameValue))
                return value;
        }
    return 10 * decade; // not reached: 6.8 of a decade is below 1.0 of the next
}
