// The program's message boxes, each modal over `parent` with one button.
#pragma once

#include <QString>
#include <QWidget>

#include "calc/calculation_host.h"

// The calculation's three kinds: input error (error icon, "Error", "Retry"), stop (warning icon,
// "Warning", "OK") and information (information icon, "Information", "OK").
void showCalculationMessage(QWidget* parent, MessageKind kind, const QString& text);

// The input error box of a window's own check (a data dialog's "Далее>>", the mains dialog's "OK"):
// `russian` is the calculation's message, shown in the windows' language from the report's tables.
void showInputError(QWidget* parent, const char* russian);

// The standard error box: the application title as caption, the error icon, one "OK" button.
void showErrorBox(QWidget* parent, const QString& text);
