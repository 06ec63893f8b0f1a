#include "app/application_windows.h"

ApplicationWindows::ApplicationWindows(CatalogueAliases catalogueAliases, char separator)
    : decimalSeparator(separator), catalogue(std::move(catalogueAliases)), SDIAppForm(*this),
      AboutBox(&SDIAppForm), Form1(&SDIAppForm), Form2(separator, &SDIAppForm), Form3(separator, &SDIAppForm),
      Form4(separator, &SDIAppForm), Simulation(separator, &SDIAppForm)
{
}
