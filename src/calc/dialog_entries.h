// The entries of the core dialog and of the wire dialogs: their conversion and their checks, shared by
// the dialogs' "Далее>>" handlers and by the calculation's read-back after a dialog has closed.
#pragma once

#include <optional>
#include <string>

#include "calc/calculation_host.h"

enum class CoreBox { Edit1, Edit2, Edit3, Edit4, Edit7, Edit8, Edit11 };
enum class WireBox { Edit1, Edit2, Edit3 };

// The core's designation and data: sizes a, h, c, b (mm), active section Sst (cm^2), weight Gst (g).
struct CoreEntries {
    std::string Marka;
    double a = 0, h = 0, c = 0, b = 0, Sst = 0, Gst = 0;
};

// A wire's copper diameter dm (mm), weight of 1 m g (g) and diameter over insulation diz (mm).
struct WireEntries {
    double dm = 0, g = 0, diz = 0;
};

// A number that is zero or negative: the box it came from and the dialog's message for it.
template <class Box> struct EntryRejection {
    Box box;
    const char* message;
};

inline constexpr const char* coreEntriesMissingText = "Введите данные магнитопровода.";
inline constexpr const char* wireEntriesMissingText = "Введите данные обмоточного провода.";

std::string& boxText(CoreBoxes& boxes, CoreBox box);
std::string& boxText(WireBoxes& boxes, WireBox box);

bool anyEmpty(const CoreBoxes& boxes);
bool anyEmpty(const WireBoxes& boxes);

// Converted in box order; a text that is not a number is a PlatformError.
CoreEntries convertEntries(const CoreBoxes& boxes, char decimalSeparator);
WireEntries convertEntries(const WireBoxes& boxes, char decimalSeparator);

// The first number, in box order, that is <= 0.
std::optional<EntryRejection<CoreBox>> firstNonPositive(const CoreEntries& entries);
std::optional<EntryRejection<WireBox>> firstNonPositive(const WireEntries& entries);
