/*
 * Turns the designs computed over a sweep of an input into points, thins them to what a chart of a
 * given width can show, and draws them as curves with marks. A row becomes a point through
 * sweepPoint(), DecimatedSweep::add() files it under a column of the x range, and points() gives
 * back the extremes in the sweep's order for drawSweep(). The table of quantities ties these steps
 * together: its row number is the index into a point's values, into the column slots and in the
 * caller's choice. drawSweep() keeps its state on the chart itself, as dynamic properties, so that
 * a later drawing of the same shape reuses the series and axes.
 */
#include "app/sweep/sweep_chart.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include "calc/core_kinds.h"

namespace {

// A text of the chart's tables in the windows' language.
QString translated(const char* text)
{
    // The context must be the one given to QT_TRANSLATE_NOOP in the tables below, or the lookup
    // finds nothing and returns the source text.
    return QCoreApplication::translate("SweepChart", text);
}

// The property by which a mark's series is told from a curve.
constexpr char markProperty[] = "psuMark";

// Room left between two designation labels, in pixels.
constexpr double labelGap = 4;

// Stands for a value that a design lacks and for a missing second input. NaN is unequal even to
// itself, so it has to be tested with std::isnan(), not with ==.
constexpr double notAssigned = std::numeric_limits<double>::quiet_NaN();

// The factor converts the unit, such as 1000 for kg to g; an unassigned quantity gives NaN, which
// breaks the curve there instead of drawing a zero.
double value(const Quantity& q, double factor = 1)
{
    return q.assigned() ? q * factor : notAssigned;
}

// A row of the table of quantities. Rows with the same axisName share an axis, so two quantities
// of one unit must have exactly the same text there.
struct ChartQuantity {
    const char* name;
    const char* axisName; // with the unit; the source text tells the axes apart
    double (*of)(const DesignState&);
    QColor color;
    double atLeast; // the axis reaches at least so far up
};

// Minus infinity leaves the axis' upper end as it is when drawSweep() takes the larger of the two.
constexpr double none = -std::numeric_limits<double>::infinity();

// Weights in g: the record keeps the copper in kg.
const ChartQuantity quantities[sweepQuantityCount] = {
    {QT_TRANSLATE_NOOP("SweepChart", "Масса магнитопровода, г"), QT_TRANSLATE_NOOP("SweepChart", "Масса, г"),
     [](const DesignState& s) { return value(s.Gst); }, QColor(0x1f, 0x4e, 0x9a), none},
    {QT_TRANSLATE_NOOP("SweepChart", "Масса меди, г"), QT_TRANSLATE_NOOP("SweepChart", "Масса, г"),
     [](const DesignState& s) {
         // With either winding's weight missing the sum is missing too, so that half the copper is
         // not drawn as the whole.
         return s.Gm1.assigned() && s.Gm2.assigned() ? (s.Gm1 + s.Gm2) * 1000 : notAssigned;
     },
     QColor(0xc0, 0x5a, 0x00), none},
    {QT_TRANSLATE_NOOP("SweepChart", "Перегрев, °C"), QT_TRANSLATE_NOOP("SweepChart", "Перегрев, °C"),
     [](const DesignState& s) { return value(s.tr); }, QColor(0xb0, 0x10, 0x20), none},
    {QT_TRANSLATE_NOOP("SweepChart", "КПД, %"), QT_TRANSLATE_NOOP("SweepChart", "КПД, %"),
     [](const DesignState& s) { return value(s.KPDtr); }, QColor(0x1a, 0x7f, 0x2e), 100},
    {QT_TRANSLATE_NOOP("SweepChart", "Емкость C, мкФ"), QT_TRANSLATE_NOOP("SweepChart", "Емкость, мкФ"),
     [](const DesignState& s) { return value(s.C); }, QColor(0x6a, 0x3d, 0x9a), none},
    {QT_TRANSLATE_NOOP("SweepChart", "Напряжение U2, В"), QT_TRANSLATE_NOOP("SweepChart", "Напряжение, В"),
     [](const DesignState& s) { return value(s.U2); }, QColor(0x00, 0x80, 0x80), none},
    {QT_TRANSLATE_NOOP("SweepChart", "Размер a, мм"), QT_TRANSLATE_NOOP("SweepChart", "Размер, мм"),
     [](const DesignState& s) { return value(s.a); }, QColor(0x55, 0x55, 0x55), none},
    {QT_TRANSLATE_NOOP("SweepChart", "Размер b, мм"), QT_TRANSLATE_NOOP("SweepChart", "Размер, мм"),
     [](const DesignState& s) { return value(s.b); }, QColor(0x99, 0x99, 0x99), none},
    {QT_TRANSLATE_NOOP("SweepChart", "Витков ws"), QT_TRANSLATE_NOOP("SweepChart", "Число витков"),
     [](const DesignState& s) { return value(s.ws); }, QColor(0x8c, 0x56, 0x4b), none},
    {QT_TRANSLATE_NOOP("SweepChart", "Витков ws2"), QT_TRANSLATE_NOOP("SweepChart", "Число витков"),
     [](const DesignState& s) { return value(s.ws2); }, QColor(0xe3, 0x77, 0xc2), none},
    {QT_TRANSLATE_NOOP("SweepChart", "Сечение провода Spr11, мм^2"),
     QT_TRANSLATE_NOOP("SweepChart", "Сечение провода, мм^2"),
     [](const DesignState& s) { return value(s.Spr11); }, QColor(0x17, 0xbe, 0xcf), none},
    {QT_TRANSLATE_NOOP("SweepChart", "Сечение провода Spr22, мм^2"),
     QT_TRANSLATE_NOOP("SweepChart", "Сечение провода, мм^2"),
     [](const DesignState& s) { return value(s.Spr22); }, QColor(0xbc, 0xbd, 0x22), none},
    {QT_TRANSLATE_NOOP("SweepChart", "Диаметр провода dm1, мм"),
     QT_TRANSLATE_NOOP("SweepChart", "Диаметр провода, мм"),
     [](const DesignState& s) { return value(s.dm1); }, QColor(0x2c, 0xa0, 0x2c), none},
    {QT_TRANSLATE_NOOP("SweepChart", "Диаметр провода dm2, мм"),
     QT_TRANSLATE_NOOP("SweepChart", "Диаметр провода, мм"),
     [](const DesignState& s) { return value(s.dm2); }, QColor(0xd6, 0x27, 0x28), none},
    {QT_TRANSLATE_NOOP("SweepChart", "Масса меди Gm1, г"), QT_TRANSLATE_NOOP("SweepChart", "Масса, г"),
     [](const DesignState& s) { return value(s.Gm1, 1000); }, QColor(0xff, 0x7f, 0x0e), none},
    {QT_TRANSLATE_NOOP("SweepChart", "Масса меди Gm2, г"), QT_TRANSLATE_NOOP("SweepChart", "Масса, г"),
     [](const DesignState& s) { return value(s.Gm2, 1000); }, QColor(0x94, 0x67, 0xbd), none},
    {QT_TRANSLATE_NOOP("SweepChart", "Потери в меди Psym, Вт"), QT_TRANSLATE_NOOP("SweepChart", "Потери, Вт"),
     [](const DesignState& s) { return value(s.Psym); }, QColor(0x7f, 0x7f, 0x00), none},
    {QT_TRANSLATE_NOOP("SweepChart", "Ошибка расчета Oshtr, %"),
     QT_TRANSLATE_NOOP("SweepChart", "Ошибка расчета, %"),
     [](const DesignState& s) { return value(s.Oshtr); }, QColor(0x40, 0x40, 0x40), none},
};

// Must stay the row of the core's weight in the table above: drawSweep() prefers that curve for
// the designations.
constexpr std::size_t gstQuantity = 0;

// How the designs that ended without a result are shown at the foot of the chart.
struct EndingMark {
    SweepPointEnding ending;
    const char* name;
    QScatterSeries::MarkerShape shape;
    QColor color;
};

// The row number is kept in endingProperty and indexes the arrays of drawSweep(), whose flags have
// room for two rows; shapeOf() writes out two as well.
const EndingMark endingMarks[] = {
    {SweepPointEnding::needsData, QT_TRANSLATE_NOOP("SweepChart", "нужны данные"),
     QScatterSeries::MarkerShapeTriangle, QColor(0xa0, 0x20, 0xa0)},
    {SweepPointEnding::stopped, QT_TRANSLATE_NOOP("SweepChart", "расчет остановлен"),
     QScatterSeries::MarkerShapeRectangle, Qt::black},
};

// A kind other than plate gets the tape caption.
QString kindCaption(CoreKind kind)
{
    return kind == CoreKind::plate ? QCoreApplication::translate("SweepChart", "пластинчатый")
                                   : QCoreApplication::translate("SweepChart", "ленточный");
}

// The chart owns the axis once it is added; the alignment given here is how drawSweep() later
// tells the axes apart.
QValueAxis* axis(QChart& chart, const QString& title, Qt::Alignment alignment)
{
    auto* a = new QValueAxis(&chart);
    a->setTitleText(title);
    a->setLabelFormat(QStringLiteral("%g"));
    chart.addAxis(a, alignment);
    return a;
}

// The legend has markers just for series already in the chart, so this must come after
// addSeries().
void hideFromLegend(QChart& chart, QAbstractSeries* series)
{
    for (QLegendMarker* marker : chart.legend()->markers(series))
        marker->setVisible(false);
}

// Where Qt Charts writes a point's label: centred above the marker, its baseline two pixels above it.
QRectF labelRect(QChart& chart, QScatterSeries& mark)
{
    // A mark's series holds a single point, so index 0 is the whole of it.
    const QPointF at = chart.mapToPosition(mark.at(0), &mark);
    const QFontMetricsF metrics(mark.pointLabelsFont());
    // The label's format is the designation's text itself, so its advance is the width of the
    // label.
    const double width = metrics.horizontalAdvance(mark.pointLabelsFormat());
    // With a marker of 7 pixels and a pen of 1, the baseline lies 3.5 + 1 + 2 = 6.5 pixels above
    // the point.
    const double baseline = at.y() - mark.markerSize() / 2 - mark.pen().widthF() - 2;
    return {at.x() - width / 2, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent()};
}

// Shows the designations, left to right, where their labels clear the ones shown; run again whenever
// the plot area changes.
void placeLabels(QChart& chart)
{
    // The property sorts out the designation marks, which are scatter series, from the curves and
    // the ending marks; the cast below relies on it.
    std::vector<QScatterSeries*> marks;
    for (QAbstractSeries* series : chart.series())
        if (series->property(markProperty).isValid())
            marks.push_back(static_cast<QScatterSeries*>(series));
    // Marks at the same x, as two core kinds can give, keep their order in the chart, so the same
    // labels win each time.
    std::stable_sort(marks.begin(), marks.end(), [](const QScatterSeries* a, const QScatterSeries* b) {
        return a->at(0).x() < b->at(0).x();
    });
    // A label clears the labels shown and every mark's dot.
    std::vector<QRectF> shown;
    // The dots go in before the first label is tried, so that a label also avoids the dots of
    // marks to its right.
    for (QScatterSeries* mark : marks) {
        const QPointF at = chart.mapToPosition(mark->at(0), mark);
        const double half = mark->markerSize() / 2;
        shown.push_back(QRectF(at - QPointF(half, half), at + QPointF(half, half)));
    }
    for (QScatterSeries* mark : marks) {
        // Half the gap is added on each side of both labels, so two neighbours end up at least 2 +
        // 2 = 4 pixels apart.
        const QRectF room = labelRect(chart, *mark).adjusted(-labelGap / 2, 0, labelGap / 2, 0);
        const bool clear = std::none_of(shown.begin(), shown.end(),
                                        [&](const QRectF& other) { return other.intersects(room); });
        // A label that does not fit takes no room, so the next one is tried against the shown ones
        // and may still appear.
        if (clear)
            shown.push_back(room);
        mark->setPointLabelsVisible(clear);
    }
}

} // namespace

// In the order of the table, so the position of a name in the list is the index that drawSweep()
// and DecimatedSweep::points() take.
QStringList sweepQuantityNames()
{
    QStringList names;
    for (const ChartQuantity& q : quantities)
        names << translated(q.name);
    return names;
}

// Rows of the table: the weights of the core and of the copper, the overheating and the
// efficiency.
std::vector<std::size_t> defaultSweepQuantities()
{
    return {0, 1, 2, 3};
}

// Gives nothing for a design whose ending is none of the three the chart knows. A row that needs
// data counts as such whatever its outcome says, as that is tested first.
std::optional<SweepPoint> sweepPoint(const SweepRow& row, double x)
{
    const DesignState& s = row.outcome.design;
    SweepPointEnding ending;
    if (row.needsData)
        ending = SweepPointEnding::needsData;
    else if (row.outcome.ending.kind == Ending::complete)
        ending = SweepPointEnding::complete;
    else if (row.outcome.ending.kind == Ending::stopped)
        ending = SweepPointEnding::stopped;
    else
        return std::nullopt;
    SweepPoint point{s.options.coreKind, x, ending, {}, {}};
    // A design that did not complete may hold some assigned quantities; they are left out, so that
    // it breaks the curves and shows only as a mark at the foot.
    for (std::size_t q = 0; q < sweepQuantityCount; ++q)
        point.values[q] = ending == SweepPointEnding::complete ? quantities[q].of(s) : notAssigned;
    if (ending == SweepPointEnding::complete)
        point.Marka = s.Marka;
    return point;
}

// At least one column, since columnOf() subtracts one from this unsigned count.
DecimatedSweep::DecimatedSweep(double xLow, double xHigh, int columns)
    : xLow_(xLow), xHigh_(xHigh), columns_(static_cast<std::size_t>(std::max(1, columns)))
{
}

// Over a range of 0 to 10 in 5 columns, x = 3 gives 1.5 and so column 1, while x = 10 gives 5 and
// is clamped to the last column, 4. Points outside the range land in the end columns. The clamp
// comes before the cast because a negative number cannot be converted to an unsigned type.
std::size_t DecimatedSweep::columnOf(double x) const
{
    // Written as a negation so that NaN bounds are caught along with equal or reversed ones; all
    // points then share column 0, and nothing is divided by zero.
    if (!(xHigh_ > xLow_))
        return 0;
    const double at = (x - xLow_) / (xHigh_ - xLow_) * static_cast<double>(columns_);
    return static_cast<std::size_t>(std::clamp(at, 0.0, static_cast<double>(columns_ - 1)));
}

// Finds the series of the point's core kind and family, or starts one. Gives null when there is no
// room for another.
DecimatedSweep::Series* DecimatedSweep::seriesOf(const SweepPoint& point)
{
    // Without a second input the family is NaN, which == would not match: each point would start a
    // series of its own.
    const auto matches = [&point](const Series& s) {
        return s.kind == point.kind &&
               (s.family == point.family || (std::isnan(s.family) && std::isnan(point.family)));
    };
    // The designs of a sweep take the kinds and the second input's values in turn: the series of the
    // last point or the next one, mostly.
    for (const std::size_t guess : {lastSeries_, lastSeries_ + 1})
        if (guess < series_.size() && matches(series_[guess]))
            return &series_[lastSeries_ = guess];
    // When neither guess fits, all series are searched, and the one found becomes the start of the
    // next guess.
    for (std::size_t s = 0; s < series_.size(); ++s)
        if (matches(series_[s]))
            return &series_[lastSeries_ = s];
    // The limit counts kinds and families together. Past it, points of new series are dropped by
    // add(), while the known series go on being filled.
    if (series_.size() >= 2 * maxFamilies)
        return nullptr;
    series_.push_back({point.kind, point.family, std::vector<Column>(columns_), std::nullopt});
    return &series_[lastSeries_ = series_.size() - 1];
}

// Drops the points that no slot refers to and renumbers the slots. With five points kept and the
// slots holding 0, 2 and 4, these move to 0, 1 and 2, the slots are rewritten to match, and the
// next compaction comes at 3 + 8 = 11 points. Positions are bytes, so a column must be compacted
// before its points outgrow them.
void DecimatedSweep::Column::compact()
{
    // In place, in order: the points that a slot holds move down over the others, and the vector
    // keeps its room, so that a column allocates nothing once it has grown.
    std::array<bool, 256> held{};
    for (const std::uint8_t at : slot)
        if (at != empty)
            held[at] = true;
    // Left uninitialised on purpose: entries are written for held points, and the slots look up no
    // others.
    std::array<std::uint8_t, 256> moved;
    std::size_t to = 0;
    for (std::size_t from = 0; from < kept.size(); ++from) {
        if (!held[from])
            continue;
        // Moving a point onto itself could lose the text of its designation.
        if (to != from)
            kept[to] = std::move(kept[from]);
        moved[from] = static_cast<std::uint8_t>(to++);
    }
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(to), kept.end());
    for (std::uint8_t& at : slot)
        if (at != empty)
            at = moved[at];
    // Some room before the next compaction.
    compactAt = static_cast<std::uint8_t>(kept.size() + 8);
}

// Files a point under its column and notes in the slots what it is the first, last, lowest or
// highest of. Points should come in the sweep's order, since the first and last slots and the
// designation changes follow the order of the calls. The index must differ between designs, as
// points() takes equal ones for the same design.
void DecimatedSweep::add(std::size_t index, SweepPoint&& point)
{
    Series* series = seriesOf(point);
    if (!series)
        return;
    Column& column = series->columns[columnOf(point.x)];
    // The place the point will have once it is pushed at the end. Until then the slots may name
    // it, but kept[at] must not be read; the comparisons below read earlier points.
    const auto at = static_cast<std::uint8_t>(column.kept.size());
    std::array<std::uint8_t, slotCount>& slot = column.slot;
    // Slot 0 is the column's first point and slot 1 its last, so that the line enters and leaves
    // the column at the right heights.
    if (slot[0] == empty)
        slot[0] = at;
    slot[1] = at;
    // Each quantity has its own pair of slots, 2 + 2q for the lowest and 3 + 2q for the highest.
    // With the values 5, 9, 3, 9 in a column, the low slot ends on the third point and the high
    // slot stays on the second, as an equal value does not replace it.
    for (std::size_t q = 0; q < sweepQuantityCount; ++q) {
        const double y = point.values[q];
        if (std::isnan(y))
            continue;
        std::uint8_t& low = slot[2 + 2 * q];
        std::uint8_t& high = slot[3 + 2 * q];
        if (low == empty || y < column.kept[low].point.values[q])
            low = at;
        if (high == empty || y > column.kept[high].point.values[q])
            high = at;
    }
    std::uint8_t& stopped = slot[slotCount - 2];
    std::uint8_t& needsData = slot[slotCount - 1];
    // The first such design of a column is enough: further ones would fall on about the same place
    // at the foot of the chart.
    if (point.ending == SweepPointEnding::stopped && stopped == empty)
        stopped = at;
    if (point.ending == SweepPointEnding::needsData && needsData == empty)
        needsData = at;
    // Both sides of a change of core are kept whatever the columns drop, so that drawSweep() finds
    // each change at its true x. Designs that did not complete leave the previous one alone, so a
    // change across a gap still counts, as it does there.
    if (point.ending == SweepPointEnding::complete) {
        std::optional<Kept>& previous = series->previous;
        if (previous && previous->point.Marka != point.Marka) {
            changes_.push_back(*previous);
            changes_.push_back({index, point});
        }
        // Into the one it replaces: its designation's text is mostly the same, in the room it had.
        if (previous) {
            previous->index = index;
            previous->point = point;
        } else
            previous = Kept{index, point};
    }
    // Last, because the point is moved away here and the code above still reads and copies it.
    column.kept.push_back({index, std::move(point)});
    if (column.kept.size() >= column.compactAt)
        column.compact();
}

// Collects the points worth drawing for the chosen quantities, in the sweep's order. The parameter
// hides the table of the same name, so inside this method the name means the caller's indexes.
std::vector<SweepPoint> DecimatedSweep::points(const std::vector<std::size_t>& quantities) const
{
    // The first and last point and the two endings are taken whatever is chosen; without the
    // endings a gap or a mark could vanish with the choice.
    std::vector<std::size_t> wanted{0, 1, slotCount - 2, slotCount - 1};
    for (const std::size_t q : quantities)
        if (q < sweepQuantityCount) {
            wanted.push_back(2 + 2 * q);
            wanted.push_back(3 + 2 * q);
        }
    // Pointers, so that the sorting moves no designation texts; the points are copied once the
    // repeats are gone.
    std::vector<const Kept*> all;
    for (const Series& series : series_)
        for (const Column& column : series.columns)
            for (const std::size_t slot : wanted)
                if (const std::uint8_t at = column.slot[slot]; at != empty)
                    all.push_back(&column.kept[at]);
    for (const Kept& change : changes_)
        all.push_back(&change);
    // The series and columns were walked one after another, so the index restores the sweep's
    // order. It also brings the repeats together, as unique() needs: a design that is both first
    // and lowest in its column is here twice and comes out once.
    std::sort(all.begin(), all.end(), [](const Kept* a, const Kept* b) { return a->index < b->index; });
    all.erase(std::unique(all.begin(), all.end(),
                          [](const Kept* a, const Kept* b) { return a->index == b->index; }),
              all.end());
    std::vector<SweepPoint> points;
    points.reserve(all.size());
    for (const Kept* kept : all)
        points.push_back(kept->point);
    return points;
}

namespace {

// A curve of the chart as the points give it: a run of designs that have its quantity's value.
struct CurveShape {
    QString name;
    QPen pen;
    bool onLeft;
    // False for the later runs of a broken curve and for the second core kind, which would repeat
    // a name in the legend.
    bool inLegend;
    QList<QPointF> points;
};

// The first design with another core than the one before it on the same kind's curve.
struct DesignationMark {
    std::string Marka;
    QPointF at;
};

// The axis' range as applyNiceNumbers() rounds it, set at once (an axis that the view shows zoomed
// must not take the nice numbers of the zoomed range); returns its low end.
double fit(QValueAxis& axis, double low, double high)
{
    // The bounds come in reversed when there was no value to widen them.
    if (low > high) {
        low = 0;
        high = 1;
    }
    // A sweep of one design at x = 12 gets 11 to 13 before the rounding, as an axis needs some
    // width.
    if (low == high) {
        low -= 1;
        high += 1;
    }
    // A scratch axis takes the rounding steps, so the shown one changes its range once and signals
    // once.
    QValueAxis nice;
    nice.setTickCount(axis.tickCount());
    nice.setRange(low, high);
    nice.applyNiceNumbers();
    axis.setRange(nice.min(), nice.max());
    return nice.min();
}

// What makes the chart's series and axes, and their order: a drawing of the same shape takes the
// series and axes it has and gives them their new points and ranges.
QString shapeOf(const QString& xTitle, const QString& leftTitle, const QString& rightTitle, bool right,
                const std::vector<CurveShape>& curves, const std::array<bool, 2>& endings)
{
    // The dash keeps a chart without a right axis apart from one with it.
    QStringList shape{xTitle, leftTitle, right ? rightTitle : QStringLiteral("-")};
    for (const CurveShape& curve : curves)
        shape << curve.name + QLatin1Char('|') + curve.pen.color().name(QColor::HexArgb) + QLatin1Char('|') +
                     QString::number(static_cast<int>(curve.pen.style())) + QLatin1Char('|') +
                     QLatin1Char(curve.onLeft ? 'l' : 'r') + QLatin1Char(curve.inLegend ? 'n' : 'h');
    // The endings count because their series are made with the shape. The number of designation
    // marks is left out, since drawSweep() adds and removes those in place.
    shape << QStringLiteral("%1%2").arg(endings[0]).arg(endings[1]);
    return shape.join(QLatin1Char('\n'));
}

// Names of dynamic properties: the shape is kept on the chart, while a curve's series carries its
// index in the list of curves and an ending's series its row in endingMarks. A property that was
// not set reads as invalid, which tells the kinds of series apart.
constexpr char shapeProperty[] = "psuSweepShape";
constexpr char curveProperty[] = "psuCurve";
constexpr char endingProperty[] = "psuEnding";

} // namespace

// Draws the points, reusing what the chart has when the shape is the same. Each index chosen must
// be below sweepQuantityCount. With marksLater, a drawing of a new shape leaves the designation
// marks out and returns true if there were some; calling again with the same points finds the
// shape unchanged and adds them.
bool drawSweep(QChart& chart, const std::vector<SweepPoint>& points, const QString& xTitle,
               const std::vector<std::size_t>& quantitiesChosen,
               const std::function<QString(double)>& familyName, bool marksLater)
{
    // A family of curves, one for each value of the second input, of the first quantity chosen.
    std::vector<double> families;
    for (const SweepPoint& p : points)
        if (!std::isnan(p.family))
            families.push_back(p.family);
    std::sort(families.begin(), families.end());
    families.erase(std::unique(families.begin(), families.end()), families.end());
    const bool family = !families.empty();
    // One placeholder, so that the loop over the families below runs once for a plain sweep.
    if (!family)
        families.push_back(notAssigned);
    const std::vector<std::size_t> chosen = family && !quantitiesChosen.empty()
                                                ? std::vector<std::size_t>{quantitiesChosen.front()}
                                                : quantitiesChosen;

    // The left axis takes the quantities of the first one's unit, the right axis the others.
    const QString leftUnit =
        chosen.empty() ? QString() : QString::fromUtf8(quantities[chosen.front()].axisName);
    // Once per quantity, not once per point.
    std::array<bool, sweepQuantityCount> leftAxis{};
    for (std::size_t q = 0; q < sweepQuantityCount; ++q)
        leftAxis[q] = QString::fromUtf8(quantities[q].axisName) == leftUnit;
    const auto onLeft = [&leftAxis](std::size_t q) { return leftAxis[q]; };
    // For the default quantities both weights share the left axis, titled once, and the
    // overheating and the efficiency go to the right one, whose title joins the two.
    QStringList leftTitles, rightTitles;
    for (const std::size_t q : chosen) {
        QStringList& titles = onLeft(q) ? leftTitles : rightTitles;
        if (!titles.contains(translated(quantities[q].axisName)))
            titles << translated(quantities[q].axisName);
    }
    const QString leftTitle = leftTitles.join(QStringLiteral("; "));
    const QString rightTitle = rightTitles.join(QStringLiteral("; "));
    const bool hasRight = !rightTitles.isEmpty();

    bool bothKinds = false;
    for (const SweepPoint& p : points)
        bothKinds = bothKinds || p.kind != points.front().kind;

    // The x bounds start reversed, to be narrowed by the points. The low ends of the vertical axes
    // start at 0, so curves of positive values are drawn from zero, while their high ends start
    // far down, so that an axis without values stays reversed and fit() gives it 0 to 1.
    double xLow = 1e300, xHigh = -1e300, lLow = 0, lHigh = -1e300, rLow = 0, rHigh = -1e300;
    for (const SweepPoint& p : points) {
        xLow = std::min(xLow, p.x);
        xHigh = std::max(xHigh, p.x);
        for (const std::size_t q : chosen) {
            const double y = p.values[q];
            if (std::isnan(y))
                continue;
            double& low = onLeft(q) ? lLow : rLow;
            double& high = onLeft(q) ? lHigh : rHigh;
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
    // An efficiency of 87 % at best still gets an axis up to 100.
    for (const std::size_t q : chosen) {
        double& high = onLeft(q) ? lHigh : rHigh;
        high = std::max(high, quantities[q].atLeast);
    }

    const CoreKind ofKindFirst = points.empty() ? CoreKind::plate : points.front().kind;
    // With a family the legend names the values of the second input, so the quantity has to be
    // named in the title.
    QStringList title;
    if (family && !chosen.empty())
        title << translated(quantities[chosen.front()].name);
    if (bothKinds)
        title << QCoreApplication::translate("SweepChart", "сплошные линии: %1 магнитопровод, штриховые: %2")
                     .arg(kindCaption(CoreKind::plate), kindCaption(CoreKind::tape));
    // A family's curves would hide the designations.
    const std::size_t marked = family || chosen.empty() ? sweepQuantityCount
                               : std::find(chosen.begin(), chosen.end(), gstQuantity) != chosen.end()
                                   ? gstQuantity
                                   : chosen.front();
    std::vector<CurveShape> curves;
    // Set on the curve of the core's weight when that is chosen, otherwise on that of the first
    // quantity; none for a family.
    std::vector<DesignationMark> designations;
    for (const CoreKind kind : coreKinds) {
        std::vector<const SweepPoint*> ofKind;
        for (const SweepPoint& p : points)
            if (p.kind == kind)
                ofKind.push_back(&p);
        if (ofKind.empty())
            continue;
        // Three families get the hues 240, 120 and 0. A single one gets 240, the divisor being
        // held at 1.
        for (std::size_t f = 0; f < families.size(); ++f)
            for (const std::size_t q : chosen) {
                const ChartQuantity& quantity = quantities[q];
                // A family's curves in colours from blue to red.
                const QColor color =
                    family
                        ? QColor::fromHsv(
                              static_cast<int>(240 - 240 * f / std::max<std::size_t>(1, families.size() - 1)),
                              220, 200)
                        : quantity.color;
                QPen pen(color, 2);
                if (kind == CoreKind::tape && bothKinds)
                    pen.setStyle(Qt::DashLine);
                const QString name = !family      ? translated(quantity.name)
                                     : familyName ? familyName(families[f])
                                                  : QString::number(families[f]);
                // A curve breaks where a design has no value: one series for each run of designs that
                // do. The legend names each curve once; the title says which line is which kind.
                bool first = true;
                QList<QPointF> run;
                // Closes the run gathered so far. An empty run is skipped, so the values 5, 6,
                // missing, missing, 7 give two series and not three.
                const auto endRun = [&] {
                    if (run.isEmpty())
                        return;
                    curves.push_back({name, pen, onLeft(q), kind == ofKindFirst && first, std::move(run)});
                    run = {};
                    first = false;
                };
                for (const SweepPoint* p : ofKind) {
                    // An exact comparison is enough, as the families' values were taken from these
                    // same points.
                    if (family && p->family != families[f])
                        continue;
                    if (std::isnan(p->values[q]))
                        endRun();
                    else
                        run.append({p->x, p->values[q]});
                }
                endRun();
            }
        // A mark where the next core takes over, labelled with its designation.
        if (marked == sweepQuantityCount)
            continue;
        const SweepPoint* last = nullptr;
        for (const SweepPoint* p : ofKind) {
            if (p->ending != SweepPointEnding::complete)
                continue;
            // For the cores A, A, B, B, A the marks fall on the third and the fifth design. The
            // first design gets none, as it has nothing before it to differ from.
            const bool changed = last && p->Marka != last->Marka;
            last = p;
            if (changed && !std::isnan(p->values[marked]))
                designations.push_back({p->Marka, {p->x, p->values[marked]}});
        }
    }
    // Where a design stopped or needs data, a mark on the foot of the chart.
    std::array<std::vector<double>, std::size(endingMarks)> endingXs;
    std::array<bool, 2> endings{};
    for (std::size_t e = 0; e < std::size(endingMarks); ++e) {
        for (const SweepPoint& p : points)
            if (p.ending == endingMarks[e].ending)
                endingXs[e].push_back(p.x);
        endings[e] = !endingXs[e].empty();
    }

    const QString shape = shapeOf(xTitle, leftTitle, rightTitle, hasRight, curves, endings);
    // On a new chart the property is empty and equals no shape, so everything is built.
    const bool same = chart.property(shapeProperty).toString() == shape && !chart.axes().isEmpty();
    QValueAxis *x = nullptr, *left = nullptr, *right = nullptr;
    if (same) {
        for (QAbstractAxis* each : chart.axes()) {
            auto* a = static_cast<QValueAxis*>(each);
            (a->alignment() == Qt::AlignBottom ? x : a->alignment() == Qt::AlignLeft ? left : right) = a;
        }
    } else {
        // The series go before the axes they are attached to. removeAxis() hands the axis back to
        // the caller, hence the delete; deleting the x axis also ends the connections made at the
        // end of this function.
        chart.removeAllSeries();
        for (QAbstractAxis* old : chart.axes()) {
            chart.removeAxis(old);
            delete old;
        }
        x = axis(chart, xTitle, Qt::AlignBottom);
        left = axis(chart, leftTitle, Qt::AlignLeft);
        right = hasRight ? axis(chart, rightTitle, Qt::AlignRight) : nullptr;
        chart.setProperty(shapeProperty, shape);
    }
    // Set in both cases, since the title is not part of the shape.
    chart.setTitle(title.join(QStringLiteral("; ")));
    fit(*x, xLow, xHigh);
    // The rounded low end, not the lowest value, is where the ending marks stand, so that they sit
    // on the edge of the plot.
    const double foot = fit(*left, lLow, lHigh);
    if (right)
        fit(*right, rLow, rHigh);

    if (same) {
        // The curves as they are, with their new points: no series made, no axis laid out again.
        for (QAbstractSeries* each : chart.series())
            if (const QVariant c = each->property(curveProperty); c.isValid())
                static_cast<QLineSeries*>(each)->replace(curves[c.toULongLong()].points);
    } else
        for (std::size_t c = 0; c < curves.size(); ++c) {
            CurveShape& curve = curves[c];
            auto* series = new QLineSeries(&chart);
            series->setProperty(curveProperty, static_cast<qulonglong>(c));
            series->setName(curve.name);
            series->setPen(curve.pen);
            // A series can be attached to an axis only when both are in the chart, so the order of
            // these calls matters.
            chart.addSeries(series);
            series->attachAxis(x);
            series->attachAxis(curve.onLeft ? left : right);
            // All at once, on its axes: a point at a time costs a signal each, and each axis attached
            // lays all the points out again.
            series->replace(curve.points);
            if (!curve.inLegend)
                hideFromLegend(chart, series);
        }

    // The marks the chart has take the designations in order, their labels and places given anew: a
    // series made or removed lays the legend out again. Those over are removed, the ones missing made.
    std::vector<QScatterSeries*> marks;
    // By row of endingMarks; null where the chart has no such series yet, which is so for all of
    // them after a rebuild.
    std::vector<QScatterSeries*> endingSeries(std::size(endingMarks), nullptr);
    for (QAbstractSeries* each : chart.series()) {
        if (each->property(markProperty).isValid())
            marks.push_back(static_cast<QScatterSeries*>(each));
        if (const QVariant e = each->property(endingProperty); e.isValid())
            endingSeries[e.toULongLong()] = static_cast<QScatterSeries*>(each);
    }
    QValueAxis* markedAxis = marked != sweepQuantityCount && !onLeft(marked) ? right : left;
    const bool marksLeft = marksLater && !same && !designations.empty();
    if (marksLeft)
        designations.clear();
    // With five marks in the chart and three designations, three are reused and two removed; the
    // other way round, three are reused and two made.
    const std::size_t reused = std::min(marks.size(), designations.size());
    for (std::size_t m = 0; m < reused; ++m) {
        const QString label = QString::fromStdString(designations[m].Marka);
        // An unchanged text is not set again, which spares the chart the work of a new label.
        if (marks[m]->property(markProperty).toString() != label) {
            marks[m]->setProperty(markProperty, label);
            marks[m]->setPointLabelsFormat(label);
        }
        marks[m]->replace(0, designations[m].at);
    }
    // removeSeries() gives the series back to the caller, which has to delete it.
    for (std::size_t m = reused; m < marks.size(); ++m) {
        chart.removeSeries(marks[m]);
        delete marks[m];
    }
    if (designations.size() > reused) {
        // After every curve, so that no curve crosses a label, and the endings' marks after them.
        for (QScatterSeries*& old : endingSeries)
            if (old) {
                chart.removeSeries(old);
                // Set to null, so that the loop over the endings below makes the series anew, on
                // top of the marks.
                delete std::exchange(old, nullptr);
            }
        for (std::size_t m = reused; m < designations.size(); ++m) {
            const DesignationMark& designation = designations[m];
            auto* mark = new QScatterSeries(&chart);
            mark->setProperty(markProperty, QString::fromStdString(designation.Marka));
            mark->setMarkerSize(7);
            mark->setColor(quantities[marked].color);
            mark->setBorderColor(Qt::white);
            mark->append(designation.at);
            mark->setPointLabelsFormat(QString::fromStdString(designation.Marka));
            // Lets a label near the edge reach out of the plot area instead of being cut off.
            mark->setPointLabelsClipping(false);
            QFont font = mark->pointLabelsFont();
            font.setPointSizeF(font.pointSizeF() * 0.8);
            mark->setPointLabelsFont(font);
            chart.addSeries(mark);
            mark->attachAxis(x);
            mark->attachAxis(markedAxis);
            hideFromLegend(chart, mark);
        }
    }
    for (std::size_t e = 0; e < std::size(endingMarks); ++e) {
        // No old series can be left behind here: the endings present are part of the shape, so a
        // reused chart has a series for just those that occur.
        if (endingXs[e].empty())
            continue;
        QList<QPointF> at;
        at.reserve(static_cast<qsizetype>(endingXs[e].size()));
        for (const double ex : endingXs[e])
            at.append({ex, foot});
        QScatterSeries* marksOf = endingSeries[e];
        if (!marksOf) {
            const EndingMark& ending = endingMarks[e];
            marksOf = new QScatterSeries(&chart);
            marksOf->setProperty(endingProperty, static_cast<qulonglong>(e));
            marksOf->setName(translated(ending.name));
            marksOf->setMarkerShape(ending.shape);
            marksOf->setMarkerSize(9);
            marksOf->setColor(ending.color);
            marksOf->setBorderColor(ending.color);
            chart.addSeries(marksOf);
            marksOf->attachAxis(x);
            marksOf->attachAxis(left);
        }
        marksOf->replace(at);
    }
    // Labels are placed in pixels: now, and again whenever the plot area changes (the axis goes with the
    // next drawing of another shape, and the connection with it).
    placeLabels(chart);
    // A reused x axis still carries the connections below; making them again would place the
    // labels once more for each drawing.
    if (same)
        return false;
    // Queued: while the signal is sent, the series still map to the old area.
    QObject::connect(
        &chart, &QChart::plotAreaChanged, x, [&chart] { placeLabels(chart); }, Qt::QueuedConnection);
    // Zooming or scrolling along x moves the marks without changing the plot area, so the range
    // needs a connection of its own.
    QObject::connect(
        x, &QValueAxis::rangeChanged, x, [&chart] { placeLabels(chart); }, Qt::QueuedConnection);
    return marksLeft;
}

// The designations of the marks in the chart's order, including those whose label is hidden for
// want of room.
QStringList markedDesignations(const QChart& chart)
{
    QStringList marks;
    for (QAbstractSeries* series : chart.series())
        if (const QVariant mark = series->property(markProperty); mark.isValid())
            marks << mark.toString();
    return marks;
}
