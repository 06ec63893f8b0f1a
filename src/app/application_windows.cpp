/*
 * Builds the windows over one set of catalogue aliases and fetches the two chart windows from the
 * analysisWindows() table at their first use.
 */
#include "app/application_windows.h"

#include <QTimer>

#include "app/analysis_windows.h"
#include "app/decimal_separator.h"
#include "app/desktop_integration.h"

// The parameter is moved from, so `catalogue` and the later windows read the member. SDIAppForm
// receives *this before the windows after it exist. These are its Qt children but are destroyed
// before it as later members, so it does not delete them again.
ApplicationWindows::ApplicationWindows(CatalogueAliases aliases, char separator)
    : decimalSeparator(separator), catalogueAliases(std::move(aliases)), catalogue(catalogueAliases),
      SDIAppForm(*this), AboutBox(&SDIAppForm), Form1(&SDIAppForm), Form2(separator, &SDIAppForm),
      Form3(separator, &SDIAppForm), Form4(separator, &SDIAppForm)
{
}

SimulationWindow& ApplicationWindows::simulationWindow()
{
    if (!simulationWindow_)
        simulationWindow_.reset(
            analysisWindows().makeSimulationWindow(decimalSeparator, catalogueAliases, &SDIAppForm));
    return *simulationWindow_;
}

// Asks without making the window, unlike simulationWindow().
bool ApplicationWindows::simulationWindowShown() const
{
    return simulationWindow_ && simulationWindow_->isVisible();
}

SweepWindow& ApplicationWindows::sweepWindow()
{
    if (!sweepWindow_)
        sweepWindow_.reset(
            analysisWindows().makeSweepWindow(SDIAppForm, catalogueAliases, decimalSeparator, &SDIAppForm));
    return *sweepWindow_;
}

void ApplicationWindows::showAtStart(const std::optional<QString>& designFile)
{
    SDIAppForm.show();
    // The zero timer fires from the event loop, after this call has returned, hence the copy of
    // the name.
    if (designFile)
        QTimer::singleShot(0, &SDIAppForm, [this, file = *designFile] { SDIAppForm.openProject(file); });
}

std::unique_ptr<ApplicationWindows> startDesktopProgram(QApplication& application)
{
    setUpDesktopApplication(application);
    return std::make_unique<ApplicationWindows>(
        configuredAliases(QCoreApplication::applicationDirPath().toStdString()), userDecimalSeparator());
}
