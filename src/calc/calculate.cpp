/*
 * Runs the design stages in a fixed order over one DesignState, where each stage reads what
 * earlier ones stored. Report lines are written between the stages, so a run that ends early keeps
 * the lines written up to then. The stages fill the outcome's own design, and endingOf turns the
 * way they ended into a value beside it.
 */
#include "calc/calculate.h"

#include <optional>

#include "calc/copper_losses.h"
#include "calc/core_requirement.h"
#include "calc/core_selection.h"
#include "calc/design_inputs.h"
#include "calc/efficiency.h"
#include "calc/induction_refinement.h"
#include "calc/prepare_run.h"
#include "calc/rectifier.h"
#include "calc/winding_layout.h"
#include "calc/winding_turns.h"
#include "calc/wire_selection.h"
#include "report/report_writer.h"

namespace {

// The stages in report order; `report` is null when no line is written.
void runStages(CalculationHost& host, Catalogue& catalogue, DesignState& s, ReportWriter* report)
{
    catalogue.beginCalculation();
    s.options = prepareRun(host);
    readInputs(host, s);
    computeRectifier(s);

    // Cleared only once the inputs and the rectifier are through, so a run that they end leaves
    // the previous report standing.
    if (report) {
        host.clearReport();
        report->plain(report_lines::title);
        writeInputLines(*report, s);
        writeRectifierLines(*report, s);
        writeTransformerHeading(*report);
    }

    determineCoreRequirement(host, s);
    selectCore(host, catalogue, s);
    refineInduction(host, catalogue, s);
    if (report)
        writeCoreLines(*report, s);

    computeTurnsAndSections(s);
    if (report)
        writeTurnsLines(*report, s);

    selectWires(host, catalogue, s);
    layOutWindings(s);
    if (report)
        writeLayoutLines(*report, s);
    // Comes after the layout lines, so a coil that does not fit still has its layers in the
    // report.
    checkWindowFit(host, s);

    computeLossesAndOverheating(s);
    if (report)
        writeLossesLines(*report, s);

    computeResistancesAndEfficiency(s);
    if (report)
        writeEfficiencyLines(*report, s);
}

} // namespace

RunOutcome calculate(CalculationHost& host, Catalogue& catalogue, ReportLines lines)
{
    RunOutcome outcome;
    outcome.ending = endingOf([&] {
        std::optional<ReportWriter> report;
        // Made inside the lambda, so that a failure while asking the host also becomes the run's
        // ending.
        if (lines == ReportLines::written)
            report.emplace(host, host.decimalSeparator(), host.language());
        runStages(host, catalogue, outcome.design, report ? &*report : nullptr);
    });
    return outcome;
}
