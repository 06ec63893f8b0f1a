// The program's windows, created once at start-up in this order and living until it ends: the main
// window (the first, so closing it ends the program), About, the schematic, the core dialog and the
// two wire dialogs. Only the main window is shown at start-up. The catalogue they use lives as long.
// The simulation and "Обзор вариантов" windows are made when they are first opened.
#pragma once

#include <memory>
#include <optional>

#include <QApplication>

#include "app/about_box.h"
#include "app/dialogs/core_dialog.h"
#include "app/dialogs/wire_dialog.h"
#include "app/main_window.h"
#include "app/schematic_window.h"
#include "app/simulation/simulation_window.h"
#include "app/sweep/sweep_window.h"
#include "catalogue/memory_catalogue.h"

class ApplicationWindows {
public:
    ApplicationWindows(CatalogueAliases catalogueAliases, char decimalSeparator);
    ApplicationWindows(const ApplicationWindows&) = delete;
    ApplicationWindows& operator=(const ApplicationWindows&) = delete;

    const char decimalSeparator;
    const CatalogueAliases catalogueAliases;
    MemoryCatalogue catalogue; // read once, looked at again for each calculation
    TSDIAppForm SDIAppForm;
    TAboutBox AboutBox;
    TForm1 Form1;
    TForm2 Form2;
    TForm3 Form3;
    TForm4 Form4;
    // Made when first asked for, so that start-up does not build their charts.
    SimulationWindow& simulationWindow();
    bool simulationWindowShown() const;
    SweepWindow& sweepWindow();

    // The main window shown at start-up; with a design file (psu-designer FILE), the file opened in
    // it as "Открыть проект..." opens one, once the window is on screen, so that a message about the
    // file comes over the window.
    void showAtStart(const std::optional<QString>& designFile);

private:
    // Before the main window goes, its children go.
    std::unique_ptr<SimulationWindow> simulationWindow_;
    std::unique_ptr<SweepWindow> sweepWindow_;
};

// The program as a user starts it, up to the main window about to be shown: the desktop set up
// (desktop_integration.h: name, icon, the saved language) and the windows made over the catalogue
// found beside the program. psu-designer and its start-up probe both start through it.
std::unique_ptr<ApplicationWindows> startDesktopProgram(QApplication& application);
