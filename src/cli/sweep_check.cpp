#include "cli/sweep_check.h"

#include <array>
#include <optional>
#include <string>

#include "simulation/check_fields.h"
#include "simulation/corrected_design.h"

namespace {

// The value of a column, from the tables that psu-calc's single run writes its record with, so that
// a row holds what the single run of its design gives.
double figureOf(const SimulatedFigures& figures, std::string_view recordName)
{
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

struct CheckColumn {
    std::string_view name;
    SweepExtraField (*value)(const PhysicalCheck&);
};

// Of a corrected design only when it was found.
template <class Value> SweepExtraField ifCorrected(const PhysicalCheck& check, Value value)
{
    if (!check.corrected.complete)
        return {};
    return value(check.corrected);
}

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
         if (c.corrected.complete)
             return {};
         return c.corrected.reason;
     }},
};

constexpr auto columnNames = [] {
    std::array<std::string_view, std::size(checkColumns)> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = checkColumns[i].name;
    return names;
}();

} // namespace

std::span<const std::string_view> sweepCheckColumns()
{
    return columnNames;
}

std::vector<SweepExtraField> sweepCheckFields(const SweepRow& row, Catalogue& catalogue)
{
    std::vector<SweepExtraField> fields(std::size(checkColumns));
    if (row.needsData || row.outcome.ending.kind != Ending::complete)
        return fields;
    std::optional<PhysicalCheck> check;
    try {
        CheckBudget budget(designCheckLimit);
        check = checkDesign(row.outcome.design, catalogue, budget);
    } catch (const PlatformError& error) {
        // One design's failure is its row's; the sweep goes on.
        fields.back() = platformErrorText(error);
        return fields;
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = checkColumns[i].value(*check);
    return fields;
}
