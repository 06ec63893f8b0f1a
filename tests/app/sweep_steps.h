// The steps of a sweep as its user takes them: the main window's inputs, the window's range, "Расчет".
#pragma once

#include <QStringList>

class SweepWindow;
class TSDIAppForm;

// Types the main window's four inputs.
void typeInputs(TSDIAppForm& main, const QStringList& inputs);

// Chooses the swept input (its index in the window's list) and types its range.
void setRange(SweepWindow& window, int input, const QString& from, const QString& to, const QString& step);

// Presses "Расчет" and waits until the rows are shown.
bool runSweep(SweepWindow& window);
