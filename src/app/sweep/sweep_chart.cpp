#include "app/sweep/sweep_chart.h"

#include <algorithm>

#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include "calc/core_kinds.h"

namespace {

// Labels of marks closer than this share of the axis would overlap.
constexpr double labelSpacing = 0.045;

// The property by which a mark's series is told from a curve.
constexpr char markProperty[] = "psuMark";

struct Curve {
    QString name;
    double SweepPoint::*value;
    bool rightAxis;
    QColor color;
};

const Curve curves[] = {
    {QStringLiteral("Масса магнитопровода, г"), &SweepPoint::Gst, false, QColor(0x1f, 0x4e, 0x9a)},
    {QStringLiteral("Масса меди, г"), &SweepPoint::copper, false, QColor(0xc0, 0x5a, 0x00)},
    {QStringLiteral("Перегрев, °C"), &SweepPoint::tr, true, QColor(0xb0, 0x10, 0x20)},
    {QStringLiteral("КПД, %"), &SweepPoint::KPDtr, true, QColor(0x1a, 0x7f, 0x2e)},
};

QString kindCaption(CoreKind kind)
{
    return kind == CoreKind::plate ? QStringLiteral("пластинчатый") : QStringLiteral("ленточный");
}

QValueAxis* axis(QChart& chart, const QString& title, Qt::Alignment alignment)
{
    auto* a = new QValueAxis(&chart);
    a->setTitleText(title);
    a->setLabelFormat(QStringLiteral("%g"));
    chart.addAxis(a, alignment);
    return a;
}

void fit(QValueAxis& axis, double low, double high)
{
    if (low > high) {
        low = 0;
        high = 1;
    }
    if (low == high) {
        low -= 1;
        high += 1;
    }
    axis.setRange(low, high);
    axis.applyNiceNumbers();
}

} // namespace

DecimatedSweep::DecimatedSweep(double xLow, double xHigh, int columns)
    : xLow_(xLow), xHigh_(xHigh), columns_(static_cast<std::size_t>(std::max(1, columns)))
{
}

std::size_t DecimatedSweep::columnOf(double x) const
{
    if (!(xHigh_ > xLow_))
        return 0;
    const double at = (x - xLow_) / (xHigh_ - xLow_) * static_cast<double>(columns_);
    return static_cast<std::size_t>(std::clamp(at, 0.0, static_cast<double>(columns_ - 1)));
}

void DecimatedSweep::add(std::size_t index, const SweepPoint& point)
{
    const auto kind = static_cast<std::size_t>(point.kind);
    std::vector<Column>& columns = kept_[kind];
    if (columns.empty())
        columns.resize(columns_);
    Column& column = columns[columnOf(point.x)];
    const Kept kept{index, point};
    if (!column.first)
        column.first = kept;
    column.last = kept;
    for (std::size_t c = 0; c < std::size(curves); ++c) {
        const double y = point.*curves[c].value;
        if (!column.low[c] || y < column.low[c]->point.*curves[c].value)
            column.low[c] = kept;
        if (!column.high[c] || y > column.high[c]->point.*curves[c].value)
            column.high[c] = kept;
    }
    std::optional<Kept>& previous = previous_[kind];
    if (previous && previous->point.Marka != point.Marka) {
        changes_.push_back(*previous);
        changes_.push_back(kept);
    }
    previous = kept;
}

std::vector<SweepPoint> DecimatedSweep::points() const
{
    std::vector<const Kept*> all;
    const auto keep = [&all](const std::optional<Kept>& kept) {
        if (kept)
            all.push_back(&*kept);
    };
    for (const std::vector<Column>& columns : kept_)
        for (const Column& column : columns) {
            keep(column.first);
            keep(column.last);
            for (std::size_t c = 0; c < std::size(curves); ++c) {
                keep(column.low[c]);
                keep(column.high[c]);
            }
        }
    for (const Kept& change : changes_)
        all.push_back(&change);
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

void drawSweep(QChart& chart, const std::vector<SweepPoint>& points, const QString& xTitle)
{
    chart.removeAllSeries();
    for (QAbstractAxis* old : chart.axes()) {
        chart.removeAxis(old);
        delete old;
    }

    QValueAxis* x = axis(chart, xTitle, Qt::AlignBottom);
    QValueAxis* weights = axis(chart, QStringLiteral("Масса, г"), Qt::AlignLeft);
    QValueAxis* rest = axis(chart, QStringLiteral("Перегрев, °C; КПД, %"), Qt::AlignRight);

    bool bothKinds = false;
    for (const SweepPoint& p : points)
        bothKinds = bothKinds || p.kind != points.front().kind;

    double xLow = 1e300, xHigh = -1e300, wLow = 1e300, wHigh = -1e300, rLow = 1e300, rHigh = -1e300;
    for (const SweepPoint& p : points) {
        xLow = std::min(xLow, p.x);
        xHigh = std::max(xHigh, p.x);
        for (const Curve& curve : curves) {
            const double y = p.*curve.value;
            double& low = curve.rightAxis ? rLow : wLow;
            double& high = curve.rightAxis ? rHigh : wHigh;
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
    // The ranges before the series: a series lays its points out again at each change of range.
    fit(*x, xLow, xHigh);
    fit(*weights, std::min(0.0, wLow), wHigh);
    fit(*rest, std::min(0.0, rLow), std::max(100.0, rHigh));
    const CoreKind ofKindFirst = points.empty() ? CoreKind::plate : points.front().kind;
    chart.setTitle(bothKinds ? QStringLiteral("сплошные линии: ") + kindCaption(CoreKind::plate) +
                                   QStringLiteral(" магнитопровод, штриховые: ") + kindCaption(CoreKind::tape)
                             : QString());
    for (const CoreKind kind : coreKinds) {
        std::vector<const SweepPoint*> ofKind;
        for (const SweepPoint& p : points)
            if (p.kind == kind)
                ofKind.push_back(&p);
        if (ofKind.empty())
            continue;
        for (const Curve& curve : curves) {
            auto* series = new QLineSeries(&chart);
            series->setName(curve.name);
            QPen pen(curve.color, 2);
            if (kind == CoreKind::tape && bothKinds)
                pen.setStyle(Qt::DashLine);
            series->setPen(pen);
            chart.addSeries(series);
            series->attachAxis(x);
            series->attachAxis(curve.rightAxis ? rest : weights);
            // All at once, on its axes: a point at a time costs a signal each, and each axis attached
            // lays all the points out again.
            QList<QPointF> line;
            line.reserve(static_cast<qsizetype>(ofKind.size()));
            for (const SweepPoint* p : ofKind)
                line.append(QPointF(p->x, p->*curve.value));
            series->replace(line);
            // The legend names each quantity once; the title says which line is which kind.
            if (kind != ofKindFirst)
                for (QLegendMarker* marker : chart.legend()->markers(series))
                    marker->setVisible(false);
        }
        // A mark where the next core takes over, labelled with its designation where the last label
        // leaves room for it.
        std::optional<double> lastLabel;
        for (std::size_t i = 1; i < ofKind.size(); ++i) {
            if (ofKind[i]->Marka == ofKind[i - 1]->Marka)
                continue;
            const bool labelled = !lastLabel || ofKind[i]->x - *lastLabel >= labelSpacing * (xHigh - xLow);
            if (labelled)
                lastLabel = ofKind[i]->x;
            auto* mark = new QScatterSeries(&chart);
            mark->setProperty(markProperty, QString::fromStdString(ofKind[i]->Marka));
            mark->setMarkerSize(7);
            mark->setColor(curves[0].color);
            mark->setBorderColor(Qt::white);
            mark->append(ofKind[i]->x, ofKind[i]->Gst);
            mark->setPointLabelsFormat(QString::fromStdString(ofKind[i]->Marka));
            mark->setPointLabelsVisible(labelled);
            mark->setPointLabelsClipping(false);
            QFont font = mark->pointLabelsFont();
            font.setPointSizeF(font.pointSizeF() * 0.8);
            mark->setPointLabelsFont(font);
            chart.addSeries(mark);
            mark->attachAxis(x);
            mark->attachAxis(weights);
            for (QLegendMarker* marker : chart.legend()->markers(mark))
                marker->setVisible(false);
        }
    }
}

QStringList markedDesignations(const QChart& chart)
{
    QStringList marks;
    for (QAbstractSeries* series : chart.series())
        if (const QVariant mark = series->property(markProperty); mark.isValid())
            marks << mark.toString();
    return marks;
}
