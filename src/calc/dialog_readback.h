// What the calculation reads from a data dialog after it has closed, however it was closed: an empty
// box stops the run (messages::dataNotEntered); the number boxes are converted in order (a text that
// is not a number is the platform's conversion error); the first number <= 0 stops the run with the
// dialog's own message for that box, so that a dialog closed with its close box lets no such size, weight or
// diameter through.
#pragma once

#include "calc/calculation_host.h"
#include "calc/dialog_entries.h"

CoreData readBack(CalculationHost& host, const CoreBoxes& boxes);
WireData readBack(CalculationHost& host, const WireBoxes& boxes);
