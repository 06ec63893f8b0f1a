#include "calc/calculate.h"

#include "calc/copper_losses.h"
#include "calc/core_requirement.h"
#include "calc/core_selection.h"
#include "calc/design_inputs.h"
#include "calc/design_state.h"
#include "calc/efficiency.h"
#include "calc/induction_refinement.h"
#include "calc/prepare_run.h"
#include "calc/rectifier.h"
#include "calc/winding_layout.h"
#include "calc/winding_turns.h"
#include "calc/wire_selection.h"
#include "report/report_writer.h"

void calculate(CalculationHost& host, Catalogue& catalogue)
{
    DesignState s;
    s.options = prepareRun(host);
    readInputs(host, s);
    computeRectifier(s);

    ReportWriter report(host);
    host.clearReport();
    report.plain(report_lines::title);
    writeInputLines(report, s);
    writeRectifierLines(report, s);

    determineCoreRequirement(host, report, s);
    selectCore(host, catalogue, s);
    refineInduction(host, catalogue, report, s);
    computeTurnsAndSections(report, s);
    selectWires(host, catalogue, s);
    layOutWindings(host, report, s);
    computeLossesAndOverheating(report, s);
    computeResistancesAndEfficiency(report, s);
}
