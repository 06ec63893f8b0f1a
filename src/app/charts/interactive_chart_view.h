// The chart view of the analysis windows, a chart one can question: round ticks on its value axes
// whatever range they show, the wheel zooms about the cursor (Shift: x only, Ctrl: y only), dragging
// pans, Shift and drag zooms to a rubber band, "0", Home or "Сбросить масштаб" brings back the range the
// window drew, a box beside the cursor gives x and each curve's value there, and "Сохранить график..."
// writes the chart as PNG or SVG. The window may replace the chart or its axes at any time: an axis
// that the engineer zoomed or panned keeps the range shown while the window draws its chart again, its
// own range or a new axis of the same place and title, until a reset or another chart.
#pragma once

#include <functional>

#include <QHash>
#include <QLabel>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QRubberBand>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>

class QGraphicsLineItem;

// The least of 1, 2 and 5 times a power of ten that is not below `rough` (> 0).
double roundTickInterval(double rough);

class InteractiveChartView : public QChartView {
    Q_OBJECT

public:
    // Numbers in the window's way: `decimalSeparator` between their whole and decimal parts.
    InteractiveChartView(char decimalSeparator, QWidget* parent);
    InteractiveChartView(QChart* chart, char decimalSeparator, QWidget* parent);

    // Zooms the value axes by `factor` (below 1: in) about the point `at` of the view.
    void zoomAt(QPointF at, double factor, Qt::Orientations orientations = Qt::Horizontal | Qt::Vertical);
    // Back to the range the window drew.
    void resetZoom();
    // PNG, or SVG when the name ends in ".svg"; throws a platform error when the file cannot be written.
    void saveChart(const QString& fileName);

    // The box of the values under the cursor; hidden while the cursor is outside the plot.
    QLabel* readout() const { return readout_; }

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void adoptChart();
    void axisRangeChanged(QValueAxis* axis);
    void roundTicks(QValueAxis& axis);
    // Gives the axis the range the engineer chose for its place and title, if any.
    void keepZoom(QValueAxis& axis);
    QList<QValueAxis*> valueAxes() const;
    QRectF plotArea() const; // in the view's coordinates
    double valueAt(const QValueAxis& axis, QPointF at) const;
    void setRanges(const std::function<std::pair<double, double>(QValueAxis&)>& range,
                   Qt::Orientations orientations);
    void clipLabelsWhileZoomed();
    void showReadout(QPoint at);
    void hideReadout();
    QRect cursorLineRect() const; // in the viewport's coordinates
    QString number(double value, const QValueAxis* axis) const;
    void askAndSave();

    char separator_;
    QLocale locale_;
    QPointer<QChart> adopted_;
    QList<QPointer<QValueAxis>> axes_;
    QList<QPointer<QAbstractSeries>> series_; // guarded: a new curve may take a deleted one's address
    QHash<QValueAxis*, std::pair<double, double>> home_; // each axis' range as the window set it
    QHash<QString, std::pair<double, double>> zoomed_;   // by place and title: the ranges chosen
    bool settingRanges_ = false;                         // the range changes are the view's own
    enum class Drag { none, pan, band } drag_ = Drag::none;
    QPoint dragFrom_;
    QRubberBand* band_;
    QLabel* readout_;
    QGraphicsLineItem* cursorLine_;
};
