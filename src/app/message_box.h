// The program's message boxes, each modal over `parent` with one button.
#pragma once

#include <QString>
#include <QWidget>

#include "calc/calculation_host.h"

// The calculation's three kinds: input error (error icon, "Error", "Retry"), stop (warning icon,
// "Warning", "OK") and information (information icon, "Information", "OK").
void showCalculationMessage(QWidget* parent, MessageKind kind, const QString& text);

// The standard error box: the application title as caption, the error icon, one "OK" button.
void showErrorBox(QWidget* parent, const QString& text);
