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

// The complete designs of a sweep over one input as the chart needs them, however many: for each core
// kind and each of `columns` columns of the x range, the first and the last point and those of each
// curve's least and greatest value, and the points on either side of a change of designation. A
// curve of a million points draws some thousands, with the same extremes and marks.
class DecimatedSweep {
public:
    DecimatedSweep(double xLow, double xHigh, int columns = 1024);

    // The design `index` of the sweep, in sweep order.
    void add(std::size_t index, const SweepPoint& point);
    // The points kept, in sweep order.
    std::vector<SweepPoint> points() const;

private:
    struct Kept {
        std::size_t index;
        SweepPoint point;
    };
    struct Column {
        std::optional<Kept> first, last;
        std::optional<Kept> low[4], high[4]; // by curve
    };
    std::size_t columnOf(double x) const;

    double xLow_, xHigh_;
    std::size_t columns_;
    std::vector<Column> kept_[2];     // by core kind
    std::optional<Kept> previous_[2]; // the kind's last point
    std::vector<Kept> changes_;
};

// Replaces the chart's series and axes with those of `points` (in sweep order); `xTitle` names the
// swept input with its unit.
void drawSweep(QChart& chart, const std::vector<SweepPoint>& points, const QString& xTitle);

// The designations marked on the chart, in order, for tests and captions.
QStringList markedDesignations(const QChart& chart);
