// The analysis windows (the simulation window and "Обзор вариантов") with their charts, and printing,
// are a module of their own, psu-designer-analysis.so, loaded when one of them is first used: the
// program starts without Qt Charts, Qt Print Support and what they pull in (OpenGL, SVG, Qt
// Concurrent). The module finds the rest of
// the program (its windows, the calculation, the catalogue) in the program, which exports them; the
// program reaches the module only through this table, the one symbol the module exports for it.
// A program that links the analysis windows itself (the GUI tests) has the table built in.
#pragma once

#include <QStringList>

#include "catalogue/sqlite_catalogue.h"

struct DesignState;
class QChart;
class QFont;
class QPrinter;
class QWidget;
class SimulationWindow;
class SweepWindow;
class TSDIAppForm;

struct AnalysisWindows {
    SimulationWindow* (*makeSimulationWindow)(char decimalSeparator, const CatalogueAliases& aliases,
                                              QWidget* parent);
    void (*simulate)(SimulationWindow& window, const DesignState& design);
    void (*withdrawDesign)(SimulationWindow& window);
    bool (*isBusy)(const SimulationWindow& window);
    QChart* (*chartOf)(const SimulationWindow& window);
    SweepWindow* (*makeSweepWindow)(TSDIAppForm& mainWindow, const CatalogueAliases& aliases,
                                    char decimalSeparator, QWidget* parent);
    // Print: the printer the print dialog sets up, the dialog (true when the user prints) and the
    // report's lines on the printer (report_printer.h).
    QPrinter* (*makePrinter)();
    bool (*askPrinting)(QPrinter& printer, QWidget* parent);
    void (*printReport)(QPrinter& printer, const QStringList& lines, const QFont& font);
};

// The name under which the module exports its table.
#define PSU_ANALYSIS_WINDOWS_SYMBOL psuAnalysisWindows
extern "C" const AnalysisWindows* PSU_ANALYSIS_WINDOWS_SYMBOL();

// The module's file name, beside the program in the build tree, and in lib/psu-designer/modules/ beside the
// install tree's bin/ (as the catalogue is found in share/psu-designer/).
inline constexpr char analysisModuleName[] = "psu-designer-analysis.so";
inline constexpr char installedAnalysisModuleFolder[] = "../lib/psu-designer/modules";

// The table: the built-in one, else the module's, loaded at the first call from the program's folder.
// A PlatformError when the module cannot be loaded.
const AnalysisWindows& analysisWindows();
