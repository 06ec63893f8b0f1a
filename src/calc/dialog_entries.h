// The entries of the core dialog and of the wire dialogs: their conversion and their checks, shared by
// the dialogs' "Далее>>" handlers and by the calculation's read-back after a dialog has closed.
#pragma once

#include <optional>
#include <string>

#include "calc/calculation_host.h"
#include "calc/component_data.h"

enum class CoreBox { marka, a, h, c, b, Sst, Gst };
enum class WireBox { dm, g, diz };

// A number that is zero or negative: the box it came from and the dialog's message for it.
template <class Box> struct EntryRejection {
    Box box;
    const char* message;
};

bool anyEmpty(const CoreBoxes& boxes);
bool anyEmpty(const WireBoxes& boxes);

// Converted in box order; a text that is not a number is a PlatformError.
CoreData convertEntries(const CoreBoxes& boxes, char decimalSeparator);
WireData convertEntries(const WireBoxes& boxes, char decimalSeparator);

// The first number, in box order, that is <= 0.
std::optional<EntryRejection<CoreBox>> firstNonPositive(const CoreData& entries);
std::optional<EntryRejection<WireBox>> firstNonPositive(const WireData& entries);
