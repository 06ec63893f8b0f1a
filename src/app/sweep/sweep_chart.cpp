#include "app/sweep/sweep_chart.h"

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
    }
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
            for (const SweepPoint* p : ofKind) {
                const double y = p->*curve.value;
                series->append(p->x, y);
                double& low = curve.rightAxis ? rLow : wLow;
                double& high = curve.rightAxis ? rHigh : wHigh;
                low = std::min(low, y);
                high = std::max(high, y);
            }
            chart.addSeries(series);
            series->attachAxis(x);
            series->attachAxis(curve.rightAxis ? rest : weights);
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
    fit(*x, xLow, xHigh);
    fit(*weights, std::min(0.0, wLow), wHigh);
    fit(*rest, std::min(0.0, rLow), std::max(100.0, rHigh));
}

QStringList markedDesignations(const QChart& chart)
{
    QStringList marks;
    for (QAbstractSeries* series : chart.series())
        if (const QVariant mark = series->property(markProperty); mark.isValid())
            marks << mark.toString();
    return marks;
}
