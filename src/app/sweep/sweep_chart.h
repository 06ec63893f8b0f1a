// The curves of a sweep: core weight Gst and copper weight Gm1 + Gm2 (both in g, left axis),
// overheating tr (degC) and efficiency KPDtr (%, right axis) against the swept input, for the
// complete designs of each core kind; where the core designation changes from one complete design to
// the next, a mark on the core weight curve labelled with the new designation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QChart>
#include <QString>

#include "calc/design_state.h"

// A complete design of the sweep, as the chart draws it.
struct SweepPoint {
    CoreKind kind;
    double x;
    double Gst, copper, tr, KPDtr; // g, g, degC, %
    std::string Marka;
};

// Replaces the chart's series and axes with those of `points` (in sweep order); `xTitle` names the
// swept input with its unit.
void drawSweep(QChart& chart, const std::vector<SweepPoint>& points, const QString& xTitle);

// The designations marked on the chart, in order, for tests and captions.
QStringList markedDesignations(const QChart& chart);
