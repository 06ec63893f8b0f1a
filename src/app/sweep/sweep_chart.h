// The curves of a sweep: the quantities chosen (by default core weight Gst and copper weight
// Gm1 + Gm2, overheating tr and efficiency KPDtr) against the swept input, for the complete designs of
// each core kind, on two axes: the left one for the quantities of the first one's unit, the right one
// for the others. Where the core designation changes from one complete design to the next, a mark on
// the core weight curve labelled with the new designation where the labels leave room for it; where a
// design stopped or needs data, its curves break and a mark on the foot of the chart says which. With a
// second swept input, a family of curves of one quantity, one for each of its values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <QChart>
#include <QString>
#include <QStringList>

#include "calc/design_state.h"
#include "sweep/sweep_run.h"

// The quantities that the chart can draw: every number of the sweep's table after the inputs, and
// the copper of both windings.
inline constexpr std::size_t sweepQuantityCount = 18;

// Their names with their units, as the legend and the choice name them, in the windows' language: the
// four drawn at first, then the others in the table's order.
QStringList sweepQuantityNames();
// The ones drawn until the engineer chooses others.
std::vector<std::size_t> defaultSweepQuantities();

enum class SweepPointEnding { complete, stopped, needsData };

// A design of the sweep, as the chart draws it.
struct SweepPoint {
    CoreKind kind;
    double x;
    SweepPointEnding ending;
    std::array<double, sweepQuantityCount> values; // NaN where the design never assigned one
    std::string Marka;
    double family = std::numeric_limits<double>::quiet_NaN(); // the second input's value, if any
};

// The point of a row at `x`: none for a design that the input checks or the platform ended.
std::optional<SweepPoint> sweepPoint(const SweepRow& row, double x);

// The designs of a sweep over one input as the chart needs them, however many: for each core kind,
// each value of the second input and each of `columns` columns of the x range, the first and the last
// point, those of each quantity's least and greatest value, the first that stopped and the first that
// needs data, and the complete points on either side of a change of designation. A curve of a million
// points draws some thousands, with the same extremes and marks.
class DecimatedSweep {
public:
    // More curves of a family than these are not drawn: nobody could tell them apart.
    static constexpr std::size_t maxFamilies = 64;

    DecimatedSweep(double xLow, double xHigh, int columns = 1024);

    // The design `index` of the sweep, in sweep order. Taken, not copied: the sweep's one thread in
    // order adds every design.
    void add(std::size_t index, SweepPoint&& point);
    void add(std::size_t index, const SweepPoint& point) { add(index, SweepPoint(point)); }
    // The points kept for the `quantities` drawn (indices of sweepQuantityNames()), in sweep order:
    // the extremes of the others would only add points to each curve.
    std::vector<SweepPoint> points(const std::vector<std::size_t>& quantities) const;

private:
    struct Kept {
        std::size_t index;
        SweepPoint point;
    };
    // The slots of a column: first, last, the least and the greatest of each quantity, the first
    // stopped, the first that needs data; each the place of its point in `kept`, or `empty`.
    static constexpr std::size_t slotCount = 2 + 2 * sweepQuantityCount + 2;
    static constexpr std::uint8_t empty = 0xff;
    struct Column {
        std::vector<Kept> kept; // those of the slots, and some that no slot holds any more
        std::array<std::uint8_t, slotCount> slot;
        std::uint8_t compactAt = 8;
        Column() { slot.fill(empty); }
        void compact();
    };
    struct Series {
        CoreKind kind;
        double family; // NaN: none
        std::vector<Column> columns;
        std::optional<Kept> previous; // the last complete point
    };
    std::size_t columnOf(double x) const;
    Series* seriesOf(const SweepPoint& point);

    double xLow_, xHigh_;
    std::size_t columns_;
    std::vector<Series> series_;
    std::size_t lastSeries_ = 0;
    std::vector<Kept> changes_;
};

// Replaces the chart's series and axes with those of `points` (in sweep order) and the `quantities`
// chosen (indices of sweepQuantityNames()); `xTitle` names the swept input with its unit. Points with
// a second input's value make a family: the first quantity chosen, a curve for each value, named by
// `familyName`. With `marksLater`, a chart made anew (some tens of milliseconds) gets its curves and
// axes alone, and the call returns true: the designations' marks come with the next drawing, which
// the caller makes in another pass of the event loop.
bool drawSweep(QChart& chart, const std::vector<SweepPoint>& points, const QString& xTitle,
               const std::vector<std::size_t>& quantities = defaultSweepQuantities(),
               const std::function<QString(double)>& familyName = {}, bool marksLater = false);

// The designations marked on the chart, in order, for tests and captions.
QStringList markedDesignations(const QChart& chart);
