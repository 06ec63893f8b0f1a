/*
 * Adds zooming, panning, a readout of the curves at the cursor and saving as PNG or SVG to a chart
 * view. The zoom gestures compute new limits and hand them to setRanges, which records them in
 * `zoomed_` by axis key, while `home_` holds the ranges the window itself set. `settingRanges_`
 * tells the two apart when an axis reports a change. The window may swap the chart, axes or curves
 * at any time, so adoptChart compares them with those last seen; it runs on scene changes and
 * again before painting, a drag, a range change or a readout.
 */
#include "app/charts/interactive_chart_view.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QBuffer>
#include <QContextMenuEvent>
#include <QFile>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgGenerator>
#include <QWheelEvent>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QXYSeries>

#include "app/command_handler.h"
#include "app/file_dialog.h"
#include "base/safe_file_writer.h"

namespace {

// Pixels between two ticks, about: the labels of a horizontal axis are wider than they are high.
constexpr double horizontalTickSpacing = 90, verticalTickSpacing = 45;
// One notch of the wheel zooms in to this share of the range.
constexpr double wheelZoom = 0.8;
// A drag shorter than this is a click, not a band.
constexpr int leastBand = 4;

// Digits after the point that a step of `interval` needs.
int decimalsOf(double interval)
{
    // An interval of 0.05 has the logarithm -1.3, rounded down to -2, and needs 2 digits; 20 gives
    // -1, which is raised to 0. The small addend keeps a power of ten whose logarithm comes out a
    // hair too low from getting a digit too many. The interval must be above zero.
    return std::clamp(static_cast<int>(-std::floor(std::log10(interval) + 1e-9)), 0, 12);
}

// The value of the series at `x`, on the straight line between its points about `x`; none outside
// its points.
std::optional<double> seriesValueAt(const QList<QPointF>& points, double x)
{
    if (points.isEmpty())
        return std::nullopt;
    // One point makes no line, so it answers for exactly its own x.
    if (points.size() == 1)
        return points.front().x() == x ? std::optional(points.front().y()) : std::nullopt;
    // The search below needs points in ascending x; a list whose ends run the other way gives no
    // value.
    if (points.front().x() > points.back().x() || x < points.front().x() || x > points.back().x())
        return std::nullopt;
    const auto after = std::lower_bound(points.begin(), points.end(), x,
                                        [](const QPointF& p, double value) { return p.x() < value; });
    // `x` is that of the first point, which has no point before it.
    if (after == points.begin())
        return after->y();
    // For points (0, 10) and (4, 30), x = 1 gives 10 + 20 * 1 / 4 = 15. Two points of equal x
    // would divide by zero, so the later one's value is taken.
    const QPointF& b = *after;
    const QPointF& a = *std::prev(after);
    return b.x() == a.x() ? b.y() : a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
}

// What tells an axis from the others of a chart, and from the one that takes its place.
QString axisKey(const QValueAxis& axis)
{
    // The text outlives the axis object, so a new axis on the same side with the same title
    // inherits the zoom. Two axes alike in both share one entry.
    return QString::number(static_cast<int>(axis.alignment())) + QLatin1Char('|') + axis.titleText();
}

} // namespace

// The smallest of 1, 2, 5 or 10 times a power of ten that is not below `rough`, which must be
// positive: 0.3 gives 0.5, and 7 gives 10. The tolerance keeps a value a rounding error above 2
// from jumping to 5.
double roundTickInterval(double rough)
{
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough * (1 - 1e-9))
            return factor * power;
    return 10 * power;
}

InteractiveChartView::InteractiveChartView(char decimalSeparator, QWidget* parent)
    : InteractiveChartView(new QChart, decimalSeparator, parent)
{
}

InteractiveChartView::InteractiveChartView(QChart* chart, char decimalSeparator, QWidget* parent)
    : QChartView(chart, parent), separator_(decimalSeparator),
      locale_(decimalSeparator == ',' ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c()),
      band_(new QRubberBand(QRubberBand::Rectangle, viewport())), readout_(new QLabel(viewport())),
      cursorLine_(new QGraphicsLineItem)
{
    // The labels then look like the readout's numbers, which have no group separators either.
    locale_.setNumberOptions(QLocale::OmitGroupSeparator);
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus); // "0" and Home reset the zoom
    // Tab reaches the chart for its zoom keys: a frame in the highlight colour shows it has the focus.
    setStyleSheet(QStringLiteral("InteractiveChartView { border: 2px solid transparent; }"
                                 "InteractiveChartView:focus { border: 2px solid palette(highlight); }"));
    // Without tracking, moves arrive only while a button is held, and the readout would not follow
    // the cursor.
    viewport()->setMouseTracking(true);
    band_->hide();

    readout_->setObjectName(QStringLiteral("ChartReadout"));
    readout_->setTextFormat(Qt::RichText);
    // Otherwise the label would take the mouse events when the cursor gets over it.
    readout_->setAttribute(Qt::WA_TransparentForMouseEvents);
    readout_->setStyleSheet(QStringLiteral("QLabel { background: rgba(255, 255, 255, 225); border: 1px solid "
                                           "#909090; padding: 3px; }"));
    readout_->hide();
    // A pen of width 0 gives a vertical line a bounding rect of no width, that the scene never
    // repaints: each line moved from stays on the screen.
    QPen linePen(QColor(0x60, 0x60, 0x60), 1, Qt::DashLine);
    linePen.setCosmetic(true);
    cursorLine_->setPen(linePen);
    // Above the chart's own items.
    cursorLine_->setZValue(1000);
    cursorLine_->hide();
    // The scene owns the line from here on.
    scene()->addItem(cursorLine_);

    // The window replaces the chart or its axes when it draws; the scene tells when anything changed.
    connect(scene(), &QGraphicsScene::changed, this, &InteractiveChartView::adoptChart);
    // The scene reports changes later, from the event loop; the chart handed in is adopted at
    // once.
    adoptChart();
}

// Axes of other kinds, such as logarithmic ones, are left out and so are not zoomed.
QList<QValueAxis*> InteractiveChartView::valueAxes() const
{
    QList<QValueAxis*> axes;
    if (chart())
        for (QAbstractAxis* axis : chart()->axes())
            if (auto* value = qobject_cast<QValueAxis*>(axis))
                axes.append(value);
    return axes;
}

void InteractiveChartView::adoptChart()
{
    const QList<QValueAxis*> axes = valueAxes();
    // Objects are compared, not titles. A deleted axis leaves a null QPointer, so a new axis at
    // the same address still counts as another one.
    const bool same = adopted_ == chart() && axes.size() == axes_.size() &&
                      std::equal(axes.begin(), axes.end(), axes_.begin(),
                                 [](QValueAxis* a, const QPointer<QValueAxis>& b) { return a == b.data(); });
    // The box's values are those of the curves that were there: another chart, other axes or other
    // curves have to be read again where the cursor moves next.
    const QList<QAbstractSeries*> series = chart() ? chart()->series() : QList<QAbstractSeries*>();
    const bool sameSeries =
        series.size() == series_.size() &&
        std::equal(series.begin(), series.end(), series_.begin(),
                   [](QAbstractSeries* a, const QPointer<QAbstractSeries>& b) { return a == b.data(); });
    if (!same || !sameSeries) {
        series_.clear();
        for (QAbstractSeries* each : series)
            series_.append(each);
        hideReadout();
    }
    if (same) {
        // Marks the window made again on the axes it kept, their labels clipped as the others.
        if (!zoomed_.isEmpty())
            clipLabelsWhileZoomed();
        return;
    }
    // The axes may live on outside the chart, and their changes must not reach this view any more.
    for (const QPointer<QValueAxis>& old : axes_)
        if (old)
            disconnect(old, nullptr, this, nullptr);
    if (adopted_ != chart()) {
        if (adopted_)
            disconnect(adopted_, nullptr, this, nullptr);
        adopted_ = chart();
        zoomed_.clear(); // another chart: its own ranges
        if (chart()) {
            chart()->setLocalizeNumbers(true);
            chart()->setLocale(locale_);
            // The number of ticks depends on the length of the plot, so a new layout calls for new
            // intervals.
            connect(chart(), &QChart::plotAreaChanged, this, [this] {
                for (QValueAxis* axis : valueAxes())
                    roundTicks(*axis);
            });
        }
    }
    axes_.clear();
    home_.clear();
    for (QValueAxis* axis : axes) {
        axes_.append(axis);
        // The range is noted as home before keepZoom changes it; the other way round, a reset
        // would come back to the zoomed range.
        home_.insert(axis, {axis->min(), axis->max()});
        connect(axis, &QValueAxis::rangeChanged, this, [this, axis] { axisRangeChanged(axis); });
        // The axis is connected by now, but keepZoom raises `settingRanges_`, so its change is not
        // taken for a new home.
        keepZoom(*axis);
        roundTicks(*axis);
    }
    if (!zoomed_.isEmpty())
        clipLabelsWhileZoomed();
    // The new ticks in the frame about to be painted, not in the next one.
    if (chart() && chart()->layout())
        chart()->layout()->activate();
}

// Runs for changes by the window and by this view alike. A range set by the window becomes the new
// home, and a zoom still in force is then put back over it. That calls this method once more from
// within keepZoom, this time with the flag up, so it goes no further than the ticks.
void InteractiveChartView::axisRangeChanged(QValueAxis* axis)
{
    if (!settingRanges_) { // the window's own range: the one to come back to
        home_.insert(axis, {axis->min(), axis->max()});
        keepZoom(*axis);
    }
    roundTicks(*axis);
}

void InteractiveChartView::keepZoom(QValueAxis& axis)
{
    const auto zoomed = zoomed_.constFind(axisKey(axis));
    if (zoomed == zoomed_.constEnd() || *zoomed == std::pair(axis.min(), axis.max()))
        return;
    // The flag is simply lowered afterwards, not restored, so keepZoom must not run while another
    // method holds it up.
    settingRanges_ = true;
    axis.setRange(zoomed->first, zoomed->second);
    settingRanges_ = false;
}

void InteractiveChartView::roundTicks(QValueAxis& axis)
{
    const double span = axis.max() - axis.min();
    // Written as a negation so that a NaN span is turned away too.
    if (!(span > 0) || !std::isfinite(span))
        return;
    const bool horizontal = axis.orientation() == Qt::Horizontal;
    const QRectF plot = chart()->plotArea();
    double length = horizontal ? plot.width() : plot.height();
    if (length < 50)
        length = 300; // not laid out yet
    // A horizontal axis of 540 pixels gets about 540 / 90 = 6 ticks; with a span of 10 the rough
    // step of 1.67 becomes 2, and the labels show no decimals. The limits of 2 and 12 hold for
    // very small and very large plots.
    const double ticks =
        std::clamp(length / (horizontal ? horizontalTickSpacing : verticalTickSpacing), 2.0, 12.0);
    const double interval = roundTickInterval(span / ticks);
    axis.setTickType(QValueAxis::TicksDynamic);
    // Ticks fall on multiples of the interval, wherever the range begins, and so keep their round
    // values while panning.
    axis.setTickAnchor(0);
    axis.setTickInterval(interval);
    axis.setLabelFormat(QStringLiteral("%.%1f").arg(decimalsOf(interval)));
}

// The plot in the viewport's pixels, the coordinates in which mouse events arrive. Empty without a
// chart.
QRectF InteractiveChartView::plotArea() const
{
    if (!chart())
        return {};
    return mapFromScene(chart()->mapToScene(chart()->plotArea())).boundingRect();
}

// The share runs from 0 at the left or bottom edge to 1 at the other; y is turned over because
// pixels count downwards. On an axis from 0 to 10, a point a quarter of the way along gives 2.5,
// or 7.5 when the axis is reversed. Points outside the plot are extrapolated, not limited.
double InteractiveChartView::valueAt(const QValueAxis& axis, QPointF at) const
{
    const QRectF plot = plotArea();
    double share = axis.orientation() == Qt::Horizontal ? (at.x() - plot.left()) / plot.width()
                                                        : (plot.bottom() - at.y()) / plot.height();
    if (axis.isReverse())
        share = 1 - share;
    return axis.min() + share * (axis.max() - axis.min());
}

void InteractiveChartView::setRanges(const std::function<std::pair<double, double>(QValueAxis&)>& range,
                                     Qt::Orientations orientations)
{
    // Adoption comes before the flag goes up: keepZoom lowers the flag, and new axes have to note
    // their home first.
    adoptChart();
    settingRanges_ = true;
    for (QValueAxis* axis : valueAxes()) {
        if (!(orientations & axis->orientation()))
            continue;
        const auto [low, high] = range(*axis);
        const auto home = home_.value(axis, {axis->min(), axis->max()});
        // Not so far in that the numbers run out of digits, nor so far out that the curves vanish.
        const double homeSpan = home.second - home.first;
        // An axis whose limits are refused keeps its range while the others go on. With a home
        // span of 10, spans below 1e-8 or above 1e7 are refused, and so are NaN and reversed
        // limits.
        if (!(high > low) || (high - low) < homeSpan * 1e-9 || (high - low) > homeSpan * 1e6)
            continue;
        // The change comes back through axisRangeChanged, which with the flag up only renews the
        // ticks.
        axis->setRange(low, high);
        // An axis back at home is forgotten, so that ranges the window sets later are shown as
        // they are. The limits are read back from the axis, to be compared as it holds them.
        if (std::pair(axis->min(), axis->max()) == home)
            zoomed_.remove(axisKey(*axis));
        else
            zoomed_.insert(axisKey(*axis), {axis->min(), axis->max()});
    }
    settingRanges_ = false;
    clipLabelsWhileZoomed();
}

void InteractiveChartView::clipLabelsWhileZoomed()
{
    // Zoomed means that at least one axis is away from its home range.
    bool zoomed = false;
    for (QValueAxis* axis : valueAxes())
        zoomed =
            zoomed || home_.value(axis, {axis->min(), axis->max()}) != std::pair(axis->min(), axis->max());
    // A label the window lets out of the plot, to be read at its edge, would stand there for a point
    // zoomed out of sight.
    for (QAbstractSeries* each : chart()->series())
        if (auto* series = qobject_cast<QXYSeries*>(each); series && series->pointLabelsVisible()) {
            // The window's own setting is kept on the series the first time only; later the series
            // may already hold the value forced here.
            constexpr char own[] = "psuOwnLabelsClipping";
            if (!series->property(own).isValid())
                series->setProperty(own, series->pointLabelsClipping());
            series->setPointLabelsClipping(zoomed || series->property(own).toBool());
        }
}

// Scales both sides of the point under the cursor alike, so that its value stays where it is. With
// a range of 0 to 10, a value of 4 and a factor of 0.8, the new range is 0.8 to 8.8.
void InteractiveChartView::zoomAt(QPointF at, double factor, Qt::Orientations orientations)
{
    setRanges(
        [&](QValueAxis& axis) {
            const double pivot = valueAt(axis, at);
            return std::pair(pivot - (pivot - axis.min()) * factor, pivot + (axis.max() - pivot) * factor);
        },
        orientations);
}

void InteractiveChartView::resetZoom()
{
    // Cleared first, because setRanges adopts the chart and would otherwise give new axes their
    // old zoom back.
    zoomed_.clear();
    setRanges(
        [this](QValueAxis& axis) {
            return home_.value(&axis, {axis.min(), axis.max()});
        },
        Qt::Horizontal | Qt::Vertical);
}

void InteractiveChartView::wheelEvent(QWheelEvent* event)
{
    const QRectF plot = plotArea();
    const QPointF at = event->position();
    // A wheel turned sideways reports its movement in x.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta == 0 || plot.isEmpty()) {
        QChartView::wheelEvent(event);
        return;
    }
    // Over the plot both axes, or the one of the modifier; over an axis' labels, that axis.
    Qt::Orientations orientations = Qt::Horizontal | Qt::Vertical;
    if (event->modifiers() & Qt::ShiftModifier)
        orientations = Qt::Horizontal;
    else if (event->modifiers() & Qt::ControlModifier)
        orientations = Qt::Vertical;
    // Beside the plot the position decides and overrides the modifier; in the corners, which
    // belong to neither axis, the event goes on to the base class.
    if (!plot.contains(at)) {
        if (at.x() >= plot.left() && at.x() <= plot.right())
            orientations = Qt::Horizontal;
        else if (at.y() >= plot.top() && at.y() <= plot.bottom())
            orientations = Qt::Vertical;
        else {
            QChartView::wheelEvent(event);
            return;
        }
    }
    // One notch is 120: forward gives 0.8, backward 1.25. Smaller steps of a touchpad multiply up
    // to the same zoom, as two of 60 make one notch.
    zoomAt(at, std::pow(wheelZoom, delta / 120.0), orientations);
    // The readout's digits follow the ticks, which may have changed.
    showReadout(at.toPoint());
    event->accept();
}

void InteractiveChartView::mousePressEvent(QMouseEvent* event)
{
    // Outside the plot the chart's own items (the legend) keep their clicks.
    const bool panning = event->button() == Qt::MiddleButton ||
                         (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier));
    const bool banding = event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier);
    if (!plotArea().contains(event->position()) || (!panning && !banding)) {
        QChartView::mousePressEvent(event);
        return;
    }
    adoptChart();
    setFocus(Qt::MouseFocusReason);
    dragFrom_ = event->position().toPoint();
    drag_ = panning ? Drag::pan : Drag::band;
    // The band is not shown before the mouse moves. It starts with an empty size, so that a click
    // with Shift stays below `leastBand` and zooms nothing.
    if (drag_ == Drag::pan)
        viewport()->setCursor(Qt::ClosedHandCursor);
    else
        band_->setGeometry(QRect(dragFrom_, QSize()));
    event->accept();
}

void InteractiveChartView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (drag_ == Drag::pan) {
        const QRectF plot = plotArea();
        const QPointF moved = at - dragFrom_;
        // The start moves along, since each step shifts the ranges the step before has left.
        dragFrom_ = at;
        setRanges(
            [&](QValueAxis& axis) {
                const double span = axis.max() - axis.min();
                // The curves follow the cursor: 20 pixels to the right on a plot 200 wide with a
                // span of 10 lower both limits by 1. Pixels count downwards, hence the other sign
                // for a vertical axis.
                double shift = axis.orientation() == Qt::Horizontal ? -moved.x() / plot.width() * span
                                                                    : moved.y() / plot.height() * span;
                if (axis.isReverse())
                    shift = -shift;
                return std::pair(axis.min() + shift, axis.max() + shift);
            },
            Qt::Horizontal | Qt::Vertical);
    } else if (drag_ == Drag::band) {
        // Normalized, as the drag may go up or left, and cut to the plot.
        band_->setGeometry(QRect(dragFrom_, at).normalized() & plotArea().toAlignedRect());
        band_->show();
    }
    // Without a drag the chart's own items still need the moves, for hovering.
    if (drag_ == Drag::none)
        QChartView::mouseMoveEvent(event);
    showReadout(at);
}

void InteractiveChartView::mouseReleaseEvent(QMouseEvent* event)
{
    if (drag_ == Drag::none) {
        QChartView::mouseReleaseEvent(event);
        return;
    }
    if (drag_ == Drag::band) {
        const QRect band = band_->geometry();
        band_->hide();
        // A side shorter than `leastBand` leaves its axis alone: a band 100 wide and 2 high zooms
        // only the horizontal axes, and one short both ways changes nothing.
        Qt::Orientations orientations;
        if (band.width() >= leastBand)
            orientations |= Qt::Horizontal;
        if (band.height() >= leastBand)
            orientations |= Qt::Vertical;
        setRanges(
            [&](QValueAxis& axis) {
                const double a =
                    valueAt(axis, axis.orientation() == Qt::Horizontal ? QPointF(band.left(), 0)
                                                                       : QPointF(0, band.bottom()));
                // QRect::right() is the last pixel inside, so the edge lies one further on.
                const double b =
                    valueAt(axis, axis.orientation() == Qt::Horizontal ? QPointF(band.right() + 1, 0)
                                                                       : QPointF(0, band.top()));
                // On a reversed axis the left edge has the higher value.
                return std::pair(std::min(a, b), std::max(a, b));
            },
            orientations);
    }
    drag_ = Drag::none;
    viewport()->unsetCursor();
    event->accept();
}

// Qt sends this in place of the second press, so no drag begins and the release that follows goes
// to the base class.
void InteractiveChartView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && plotArea().contains(event->position())) {
        resetZoom();
        event->accept();
        return;
    }
    QChartView::mouseDoubleClickEvent(event);
}

void InteractiveChartView::keyPressEvent(QKeyEvent* event)
{
    const QPointF centre = plotArea().center();
    switch (event->key()) {
    case Qt::Key_0:
    case Qt::Key_Home:
        resetZoom();
        break;
    case Qt::Key_Plus:
    // The plus key without Shift on many keyboards.
    case Qt::Key_Equal:
        zoomAt(centre, wheelZoom);
        break;
    case Qt::Key_Minus:
        // The inverse of the step in, so that plus and minus undo each other about the same
        // centre.
        zoomAt(centre, 1 / wheelZoom);
        break;
    default:
        QChartView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void InteractiveChartView::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ChartMenu"));
    // popup() returns at once, so the menu has to outlive this method and deletes itself when
    // closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Сбросить масштаб"), this, &InteractiveChartView::resetZoom);
    menu->addAction(tr("Сохранить график..."), this, &InteractiveChartView::askAndSave);
    menu->popup(event->globalPos());
    event->accept();
}

void InteractiveChartView::leaveEvent(QEvent* event)
{
    hideReadout();
    QChartView::leaveEvent(event);
}

void InteractiveChartView::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    // The line and the box were placed for the old layout.
    hideReadout();
}

void InteractiveChartView::showEvent(QShowEvent* event)
{
    QChartView::showEvent(event);
    adoptChart();
}

void InteractiveChartView::paintEvent(QPaintEvent* event)
{
    // A chart drawn since the last event loop pass, as a picture taken at once shows it.
    adoptChart();
    QChartView::paintEvent(event);
}

QString InteractiveChartView::number(double value, const QValueAxis* axis) const
{
    // A digit finer than the axis' ticks.
    int decimals = 3;
    // A tick step of 0.5 needs one decimal, so the value gets two. Before the axis has a usable
    // step it gets three.
    if (axis && axis->tickInterval() > 0)
        decimals = decimalsOf(axis->tickInterval()) + 1;
    QString text = QString::number(value, 'f', decimals);
    // A text such as "-0.00" consists of zeros but for the sign and the point, two characters.
    // There is a point in it because `decimals` is at least 1 here.
    if (text.startsWith(QLatin1Char('-')) && text.count(QLatin1Char('0')) == text.size() - 2)
        text.remove(0, 1); // no "-0.00"
    text.replace(QLatin1Char('.'), QLatin1Char(separator_));
    return text;
}

// Writes the x value and one line for each curve that has a value there, then moves the box and
// the dashed line to the cursor. During a band drag, outside the plot or without a horizontal
// value axis both are hidden.
void InteractiveChartView::showReadout(QPoint at)
{
    adoptChart();
    const QRectF plot = plotArea();
    if (!chart() || drag_ == Drag::band || !plot.contains(at)) {
        hideReadout();
        return;
    }
    const QList<QAbstractAxis*> horizontal = chart()->axes(Qt::Horizontal);
    const auto* xAxis = horizontal.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(horizontal.front());
    if (!xAxis) {
        hideReadout();
        return;
    }
    const double x = valueAt(*xAxis, at);
    const QString xTitle = xAxis->titleText().isEmpty() ? QStringLiteral("x") : xAxis->titleText();
    // The box shows rich text, so titles and names are escaped: a "<" in one would be read as a
    // tag.
    QStringList lines{(xTitle + QStringLiteral(": ") + number(x, xAxis)).toHtmlEscaped()};
    for (QAbstractSeries* each : chart()->series()) {
        auto* series = qobject_cast<QXYSeries*>(each);
        if (!series || !series->isVisible() || series->name().isEmpty() ||
            qobject_cast<QScatterSeries*>(series))
            continue;
        // A curve is read on the axes it is attached to, as a chart may have several with
        // different scales.
        const QValueAxis *ownX = nullptr, *ownY = nullptr;
        for (QAbstractAxis* axis : series->attachedAxes())
            if (auto* value = qobject_cast<QValueAxis*>(axis))
                (value->orientation() == Qt::Horizontal ? ownX : ownY) = value;
        if (!ownX || !ownY)
            continue;
        // A curve that does not reach the cursor's x gets no line.
        const std::optional<double> y = seriesValueAt(series->points(), valueAt(*ownX, at));
        if (!y)
            continue;
        QString name = series->name();
        if (series->pen().style() != Qt::SolidLine)
            name += tr(" (штриховая)");
        lines << QStringLiteral("<span style=\"color:%1\">&#9632;</span> ").arg(series->color().name()) +
                     (name + QStringLiteral(": ") + number(*y, ownY)).toHtmlEscaped();
    }
    readout_->setText(lines.join(QStringLiteral("<br>")));
    // The placing below needs the size of the new text.
    readout_->adjustSize();
    // Beside the cursor, on the side where it fits.
    QPoint place = at + QPoint(16, 16);
    // In a viewport 400 wide, a box of 100 at a cursor of 300 would end at 416, so it goes to the
    // left, to 184. The limit of 0 further down keeps its top left corner in sight when neither
    // side has room.
    if (place.x() + readout_->width() > viewport()->width())
        place.rx() = at.x() - 16 - readout_->width();
    if (place.y() + readout_->height() > viewport()->height())
        place.ry() = at.y() - 16 - readout_->height();
    readout_->move(std::max(0, place.x()), std::max(0, place.y()));
    readout_->show();
    // The line is an item of the scene, so its ends are converted from viewport pixels.
    const QPointF top = mapToScene(QPoint(at.x(), static_cast<int>(plot.top())));
    const QPointF bottom = mapToScene(QPoint(at.x(), static_cast<int>(plot.bottom())));
    // The old place is marked for repainting before the line moves and the new one after, or the
    // old line would be left standing.
    if (cursorLine_->isVisible())
        viewport()->update(cursorLineRect());
    cursorLine_->setLine(QLineF(top, bottom));
    cursorLine_->show();
    viewport()->update(cursorLineRect());
}

void InteractiveChartView::hideReadout()
{
    readout_->hide();
    if (!cursorLine_->isVisible())
        return;
    // Before hiding, while the line still tells which strip has to be repainted.
    viewport()->update(cursorLineRect());
    cursorLine_->hide();
}

QRect InteractiveChartView::cursorLineRect() const
{
    // With the antialiased pixels on either side.
    return mapFromScene(cursorLine_->sceneBoundingRect()).boundingRect().adjusted(-2, -2, 2, 2);
}

void InteractiveChartView::saveChart(const QString& fileName)
{
    const bool lineShown = cursorLine_->isVisible();
    // Rendering the scene would draw the line into the picture. The readout is a widget on the
    // viewport, not in the scene, and needs no such care.
    cursorLine_->hide();
    const QRectF source = chart()->sceneBoundingRect();
    const QSize size = source.size().toSize();
    // The picture is finished in memory first, so the file is not touched while drawing goes on.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    // Any other ending, or none, gives PNG.
    if (fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(size);
        svg.setResolution(96); // a CSS pixel: the chart as large as on the screen
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(chart()->title().isEmpty() ? window()->windowTitle() : chart()->title());
        // Destroyed at the end of this block, before `svg`; that completes the drawing in `bytes`,
        // which is read afterwards.
        QPainter painter(&svg);
        painter.setRenderHint(QPainter::Antialiasing);
        scene()->render(&painter, QRectF(QPointF(0, 0), size), source);
    } else {
        // Twice the screen's pixels, for a page or a slide.
        QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
        // A new image has undefined pixels, and what the chart leaves free should be paper white.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene()->render(&painter, QRectF(image.rect()), source);
        // The painter has to let go of the image before it is saved.
        painter.end();
        image.save(&bytes, "PNG");
    }
    cursorLine_->setVisible(lineShown);
    // Both the name and the data go over as bytes; the data keeps its length, so zero bytes within
    // a PNG do no harm.
    writeFileBytes(QFile::encodeName(fileName).toStdString(), bytes.data().toStdString());
}

void InteractiveChartView::askAndSave()
{
    runCommand(this, [this] {
        // The ending of the name chosen here decides the format in saveChart. Without a name
        // nothing is written.
        const auto file = askFileName(this, {.objectName = QStringLiteral("SaveChartDialog"),
                                             .title = tr("Сохранить график"),
                                             .nameFilter = QStringLiteral("PNG (*.png);;SVG (*.svg)"),
                                             .defaultSuffix = QStringLiteral("png"),
                                             .options = QFileDialog::DontUseNativeDialog});
        if (file)
            saveChart(*file);
    });
}
