#include "calc/calculate.h"

#include "calc/design_inputs.h"
#include "calc/design_state.h"
#include "calc/prepare_run.h"
#include "report/report_writer.h"

void calculate(CalculationHost& host, Catalogue& catalogue)
{
    (void)catalogue;
    DesignState s;
    s.options = prepareRun(host);
    readInputs(host, s);

    ReportWriter report(host);
    host.clearReport();
    report.plain(report_lines::title);
    writeInputLines(report, s);
}
