// The analysis module's table (analysis_windows.h).
#include <QPrintDialog>

#include "app/analysis_windows.h"
#include "app/printing/report_printer.h"
#include "app/simulation/simulation_window.h"
#include "app/sweep/sweep_window.h"

namespace {

// Lambdas that capture nothing convert to the plain function pointers of the table. The make
// functions hand out objects created with new, and the caller has to see to their deletion.
constexpr AnalysisWindows table{
    .makeSimulationWindow =
        [](char decimalSeparator, const CatalogueAliases& aliases, QWidget* parent) {
            return new SimulationWindow(decimalSeparator, aliases, parent);
        },
    .simulate = [](SimulationWindow& window, const DesignState& design) { window.simulate(design); },
    .withdrawDesign = [](SimulationWindow& window) { window.withdrawDesign(); },
    .isBusy = [](const SimulationWindow& window) { return window.isBusy(); },
    .chartOf = [](const SimulationWindow& window) { return window.Chart->chart(); },
    .makeSweepWindow =
        [](TSDIAppForm& mainWindow, const CatalogueAliases& aliases, char decimalSeparator, QWidget* parent) {
            return new SweepWindow(mainWindow, aliases, decimalSeparator, parent);
        },
    .makePrinter = [] { return new QPrinter(QPrinter::HighResolution); },
    .askPrinting =
        [](QPrinter& printer, QWidget* parent) {
            // The dialog works on the caller's printer, so the choices made in it are there for
            // printReport afterwards.
            QPrintDialog dialog(&printer, parent);
            dialog.setObjectName(QStringLiteral("PrintDialog1"));
            // The whole report is printed: no choice of pages or of a selection.
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
            dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
            dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
            // Blocks until the dialog is closed; false means that nothing is to be printed.
            return dialog.exec() == QDialog::Accepted;
        },
    .printReport = printReport,
};

} // namespace

// C linkage keeps the name unmangled, so that dlsym finds it by the text of the macro.
extern "C" const AnalysisWindows* PSU_ANALYSIS_WINDOWS_SYMBOL()
{
    // The table has static storage, so the pointer stays good while the module is loaded.
    return &table;
}
