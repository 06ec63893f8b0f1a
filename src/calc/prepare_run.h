// The start of every run: the data dialogs emptied, the option defaults checked in the main window
// where a group has none, and the options read.
#pragma once

#include "calc/calculation_host.h"
#include "calc/design_state.h"

DesignOptions prepareRun(CalculationHost& host);
