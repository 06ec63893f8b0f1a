/*
 * Sizes the parts from figures that the corners already hold, so no simulation runs here.
 * partRatings copies or derives each figure, and rate sets some of them against a series of
 * standard values, giving either a value or a reason in words. The diode's current class and its
 * surge are settled together, so both must be filled in before a family is looked up.
 */
#include "simulation/part_ratings.h"

#include <cmath>
#include <numbers>

#include "report/format_fixed.h"
#include "simulation/standard_values.h"

namespace {

// The series must ascend, since its last value is quoted as the largest. A figure of 0.5 with a
// factor of 1.5 asks for 0.75; beyond the series `rating` stays empty and `missing` says why, in
// wording that sentenceText can translate.
Rating rate(std::span<const double> series, double figure, double factor, const char* what, const char* unit)
{
    Rating rating{figure, factor, standardAtOrAbove(series, figure * factor), {}};
    if (!rating.rating)
        rating.missing = std::string(what) + " " + formatFixed(rating.required(), 5, 3, '.') + " " + unit +
                         " больше наибольшего стандартного значения " +
                         formatFixed(series.back(), 5, 3, '.') + " " + unit;
    return rating;
}

} // namespace

PartRatings partRatings(const CorrectedDesign& corrected, const SupplyCorners& corners)
{
    const DesignState& d = corrected.design;
    const SimulatedFigures& nominal = corners.nominal.figures;
    const SupplyCircuit& circuit = corners.nominal.circuit;
    PartRatings r;
    r.capacitance = corners.capacitance;
    r.capacitorVoltage = rate(capacitorRatedVoltages, corners.noLoadHighest, 1, "наибольшее напряжение", "В");
    const double I2 = nominal.secondaryCurrentRms;
    // Clamped at zero, as an I2 below Io would otherwise give a NaN; I2 = 1.3 and Io = 0.5 give
    // sqrt(1.69 - 0.25) = 1.2 A.
    r.capacitorRippleCurrent = std::sqrt(std::max(0.0, I2 * I2 - d.Io * d.Io));
    r.noLoadOutputVoltage = corners.noLoad.figures.outputVoltageMean;
    r.lowMainsOutputVoltage = corners.lowMains.figures.outputVoltageMean;
    r.lowMainsOutputMinimum = corners.lowMainsMinimum;
    r.regulation = corners.regulation;

    r.diodeAverageCurrent = d.Io / 2;
    r.diodeRmsCurrent = I2 / std::numbers::sqrt2;
    r.diodePeakCurrent = nominal.diodeCurrentPeak;
    r.diodeReverseVoltage = corners.noLoadHighest;
    r.switchOnPeakCurrent = corners.switchOn.figures.diodeCurrentPeak;
    r.diodeCurrent =
        rate(diodeCurrentRatings, r.diodeAverageCurrent, diodeCurrentMargin, "средний ток диода", "А");
    r.diodeSurge = {r.switchOnPeakCurrent, 1, std::nullopt, {}};
    if (const std::optional<DiodeFamily> family =
            diodeFamilyFor(r.diodeCurrent.required(), r.diodeSurge.required())) {
        // The larger of the two, so that a family never lowers the class already chosen.
        r.diodeCurrent.rating = std::max(*r.diodeCurrent.rating, family->averageCurrent);
        r.diodeSurge.rating = family->surgeCurrent;
    } else {
        r.diodeSurge.missing = "нет выпрямительных диодов со средним током не менее " +
                               formatFixed(r.diodeCurrent.required(), 5, 3, '.') +
                               " А и ударным током не менее " +
                               formatFixed(r.diodeSurge.required(), 5, 3, '.') + " А";
    }
    r.diodeVoltage =
        rate(diodeVoltageRatings, r.diodeReverseVoltage, diodeVoltageMargin, "обратное напряжение", "В");

    r.primaryCurrentRms = nominal.primaryCurrentRms;
    r.fuse = rate(fuseCurrentRatings, r.primaryCurrentRms, fuseFactor, "ток предохранителя", "А");

    const double ratio = circuit.turnsRatio;
    r.primaryVoltage = circuit.mainsRms;
    r.secondaryNoLoadVoltage = circuit.mainsRms * ratio;
    // The primary's copper counts at the ratio squared: at a ratio of 0.1, its 50 ohm add 0.5 ohm
    // to R2.
    r.secondaryVoltageAtIo = r.secondaryNoLoadVoltage - I2 * (circuit.R2 + circuit.R1 * ratio * ratio);
    r.secondaryCurrentRms = I2;
    r.transformerPower = (r.primaryVoltage * r.primaryCurrentRms + r.secondaryNoLoadVoltage * I2) / 2;
    r.windingTemperatureAtHighestAmbient = corners.hotTemperature;
    return r;
}
