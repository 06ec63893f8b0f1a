/*
 * Runs the physical check on one sweep row's design and lays the results out as one optional field
 * per column. The names from sweepCheckColumns and the values from sweepCheckFields follow the
 * same two tables in the same order, checkColumns first and the ratings after it, so position
 * alone ties a value to its name. A PlatformError during the check becomes the text of one field
 * instead of leaving the function.
 */
#include "cli/sweep_check.h"

#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "simulation/check_fields.h"
#include "simulation/corrected_design.h"
#include "simulation/rating_fields.h"

namespace {

// The value of a column, from the tables that psu-calc's single run writes its record with, so that
// a row holds what the single run of its design gives.
double figureOf(const SimulatedFigures& figures, std::string_view recordName)
{
    // Searched by name, so a record name changed in the figures' table must change in checkColumns
    // too, or the lookup throws.
    for (const FigureField& field : figureFields())
        if (field.recordName == recordName)
            return figureValue(field, figures);
    throw PlatformError("No simulated figure " + std::string(recordName) + ".");
}

double correctedOf(const CorrectedDesign& corrected, std::string_view recordName)
{
    for (const CheckField& field : correctedFields())
        if (field.recordName == recordName)
            return field.value({corrected.design, corrected.run});
    throw PlatformError("No corrected quantity " + std::string(recordName) + ".");
}

// A plain function pointer is enough because the table's lambdas capture nothing, and it lets the
// table be constexpr. A default-made SweepExtraField stands for no value.
struct CheckColumn {
    std::string_view name;
    SweepExtraField (*value)(const PhysicalCheck&);
};

// Of a corrected design only when it was found.
template <class Value> SweepExtraField ifCorrected(const PhysicalCheck& check, Value value)
{
    // Without a complete corrected design `value` is not called at all, so the column's function
    // may rely on one.
    if (!check.corrected.complete)
        return {};
    return value(check.corrected);
}

// The order here is the order of the output columns. A new column goes before correctedReason,
// which has to stay last.
constexpr CheckColumn checkColumns[] = {
    {"simulatedOutputVoltage",
     [](const PhysicalCheck& c) -> SweepExtraField {
         return figureOf(c.method.supply.figures, "outputVoltageMean");
     }},
    {"correctedComplete", [](const PhysicalCheck& c) -> SweepExtraField { return c.corrected.complete; }},
    {"correctedMarka",
     [](const PhysicalCheck& c) {
         return ifCorrected(c, [](const CorrectedDesign& d) -> SweepExtraField { return d.design.Marka; });
     }},
    {"correctedWs",
     [](const PhysicalCheck& c) {
         return ifCorrected(c,
                            [](const CorrectedDesign& d) -> SweepExtraField { return correctedOf(d, "ws"); });
     }},
    {"correctedWs2",
     [](const PhysicalCheck& c) {
         return ifCorrected(
             c, [](const CorrectedDesign& d) -> SweepExtraField { return correctedOf(d, "ws2"); });
     }},
    {"correctedDm1",
     [](const PhysicalCheck& c) {
         return ifCorrected(
             c, [](const CorrectedDesign& d) -> SweepExtraField { return correctedOf(d, "dm1"); });
     }},
    {"correctedDm2",
     [](const PhysicalCheck& c) {
         return ifCorrected(
             c, [](const CorrectedDesign& d) -> SweepExtraField { return correctedOf(d, "dm2"); });
     }},
    {"correctedC",
     [](const PhysicalCheck& c) {
         return ifCorrected(c,
                            [](const CorrectedDesign& d) -> SweepExtraField { return correctedOf(d, "C"); });
     }},
    {"correctedOutputVoltage",
     [](const PhysicalCheck& c) {
         return ifCorrected(c, [](const CorrectedDesign& d) -> SweepExtraField {
             return figureOf(d.run.supply.figures, "outputVoltageMean");
         });
     }},
    {"correctedTr",
     [](const PhysicalCheck& c) {
         return ifCorrected(c,
                            [](const CorrectedDesign& d) -> SweepExtraField { return correctedOf(d, "tr"); });
     }},
    {"correctedReason",
     [](const PhysicalCheck& c) -> SweepExtraField {
         // The reverse of ifCorrected: this column is filled just when the corrected ones are
         // empty.
         if (c.corrected.complete)
             return {};
         return c.corrected.reason;
     }},
};

// With the eleven columns above this is index 10. The assertion stops the build if another column
// ends up last.
constexpr std::size_t reasonColumn = std::size(checkColumns) - 1;
static_assert(checkColumns[reasonColumn].name == "correctedReason");

// "rating" and the rating's record name with a capital: ratingCapacitorVoltage.
std::string ratingColumn(std::string_view recordName)
{
    // "capacitance" becomes "ratingCapacitance". The name must not be empty, since front() reads
    // its first character; the cast to unsigned char keeps toupper defined for negative char
    // values.
    std::string name = "rating";
    name += static_cast<char>(std::toupper(static_cast<unsigned char>(recordName.front())));
    name += recordName.substr(1);
    return name;
}

} // namespace

std::span<const std::string_view> sweepCheckColumns()
{
    // Owns the text that the views in `names` point into, so it is static as well and is not
    // changed once built.
    static const std::vector<std::string> ratingNames = [] {
        std::vector<std::string> names;
        for (const RatingField& field : ratingFields())
            names.push_back(ratingColumn(field.recordName));
        return names;
    }();
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const CheckColumn& column : checkColumns)
            all.push_back(column.name);
        all.insert(all.end(), ratingNames.begin(), ratingNames.end());
        return all;
    }();
    return names;
}

std::vector<SweepExtraField> sweepCheckFields(const SweepRow& row, Catalogue& catalogue)
{
    // Full length from the start, all empty: an early return still gives one field for each
    // column.
    std::vector<SweepExtraField> fields(sweepCheckColumns().size());
    if (row.needsData || row.outcome.ending.kind != Ending::complete)
        return fields;
    std::optional<PhysicalCheck> check;
    std::optional<PartRatings> ratings;
    try {
        // The same budget is handed to the check and then to the supply corners.
        CheckBudget budget(designCheckLimit);
        check = checkDesign(row.outcome.design, catalogue, budget);
        if (check->corrected.complete)
            ratings = partRatings(check->corrected, supplyCorners(check->corrected, budget));
    } catch (const PlatformError& error) {
        // One design's failure is its row's; the sweep goes on.
        fields = std::vector<SweepExtraField>(fields.size());
        // A failure in supplyCorners or partRatings ends here too, so even a design whose check
        // had finished keeps none of its values, only this text.
        fields[reasonColumn] = platformErrorText(error);
        return fields;
    }
    for (std::size_t i = 0; i < std::size(checkColumns); ++i)
        fields[i] = checkColumns[i].value(*check);
    if (ratings) {
        // Ratings start right after the fixed columns, at index 11. The index advances even when a
        // rating has no value: if the second is missing, field 12 stays empty and the third still
        // lands in 13, under its own name.
        std::size_t i = std::size(checkColumns);
        for (const RatingField& field : ratingFields()) {
            if (const std::optional<double> value = field.value(*ratings))
                fields[i] = *value;
            ++i;
        }
    }
    return fields;
}
