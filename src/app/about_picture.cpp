/*
 * Paints a fixed picture of 227 by 302 pixels in code. The helpers work back to front on one
 * QPainter, so their order in drawAboutPicture decides what covers what. Coordinates are absolute
 * image pixels, and neighbouring parts are fitted to each other by number: a part that moves takes
 * the cable, plug or probes with it by hand. Pen and brush carry over from one helper to the next,
 * so a helper sets its own before drawing; drawDigit is the exception and uses what drawDisplay
 * has set.
 */
#include "app/about_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

void drawBackground(QPainter& p)
{
    // The gradient runs down the full height, 0 to 302, so its end colours fall on the image's top
    // and bottom edges.
    QLinearGradient wall(0, 0, 0, aboutPictureSize.height());
    wall.setColorAt(0, QColor(214, 210, 200));
    wall.setColorAt(1, QColor(150, 138, 120));
    p.fillRect(QRect({0, 0}, aboutPictureSize), wall);
}

// The gradient's radius is 26 and the disc's 25, so the outer colour is reached just beyond the
// rim. The two earthing clips lie inside the rim, from 25 to 20 above the centre and from 20 to 25
// below it.
void drawSocket(QPainter& p, QPointF centre)
{
    QRadialGradient recess(centre, 26);
    recess.setColorAt(0, QColor(228, 228, 224));
    recess.setColorAt(1, QColor(186, 186, 180));
    p.setPen(QPen(QColor(150, 150, 145), 1.5));
    p.setBrush(recess);
    p.drawEllipse(centre, 25, 25);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(centre + QPointF(-9, 0), 3.5, 3.5);
    p.drawEllipse(centre + QPointF(9, 0), 3.5, 3.5);
    p.setBrush(QColor(170, 170, 160));
    p.drawRect(QRectF(centre.x() - 3, centre.y() - 25, 6, 5));
    p.drawRect(QRectF(centre.x() - 3, centre.y() + 20, 6, 5));
}

void drawSocketStrip(QPainter& p)
{
    // The shadow is the strip's own outline 6 pixels lower, painted first so that only its lower
    // edge shows. Both run from x = -12 to 238, past either side of the image, which cuts the
    // rounded ends off.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(QRectF(-12, 22, 250, 80), 14, 14);
    QLinearGradient body(0, 16, 0, 96);
    body.setColorAt(0, QColor(250, 250, 246));
    body.setColorAt(1, QColor(214, 214, 208));
    p.setPen(QPen(QColor(160, 160, 154), 1));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(-12, 16, 250, 80), 14, 14);
    // This socket stays in sight. The one at x = 62 covers 37 to 87 and lies wholly behind the
    // adapter, whose box covers 26 to 100.
    drawSocket(p, {160, 56});
    drawSocket(p, {62, 56});
}

void drawAdapter(QPainter& p)
{
    // The middle of the bottom edge is (63, 104), where drawCable starts its path.
    const QRectF box(26, 8, 74, 96);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(box.translated(4, 5), 10, 10);
    QLinearGradient shell(box.topLeft(), box.topRight());
    shell.setColorAt(0, QColor(58, 58, 62));
    shell.setColorAt(0.45, QColor(34, 34, 38));
    shell.setColorAt(1, QColor(18, 18, 20));
    p.setBrush(shell);
    p.setPen(QPen(QColor(10, 10, 10), 1));
    p.drawRoundedRect(box, 10, 10);

    p.setPen(QPen(QColor(70, 70, 76), 2));
    // The ribs stand at y = 24, 31, 38, 45 and 52, clear of the text that begins at 62.
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(40, 24 + i * 7), QPointF(86, 24 + i * 7));

    p.setPen(QColor(190, 190, 190));
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels, as a size in points would change with the image's resolution.
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(box.left(), 62, box.width(), 12), Qt::AlignCenter, QStringLiteral("5V  1A"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 230, 90));
    p.drawEllipse(QPointF(63, 86), 3, 3);
}

void drawCable(QPainter& p)
{
    // From the adapter down and round to the barrel plug that the probes touch.
    QPainterPath cable({63, 104});
    // The curve ends at (200, 122), inside the plug's body of 194 to 206 by 120 to 136, which is
    // painted later and hides the cable's round end.
    cable.cubicTo({60, 128}, {200, 96}, {200, 122});
    // drawPath also fills an open path, so the brush left over from the adapter has to go.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 20, 20), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cable);
    p.setPen(QPen(QColor(25, 25, 25), 1));
    p.setBrush(QColor(45, 45, 48));
    p.drawRoundedRect(QRectF(194, 120, 12, 16), 2, 2);
    p.setBrush(QColor(190, 190, 185));
    p.drawRect(QRectF(197, 136, 6, 6));
}

// A seven-segment digit of the display; `segments` lists the lit ones, "abcdefg".
void drawDigit(QPainter& p, QRectF cell, const char* segments)
{
    // `t` is the thickness of a segment and `half` the height of one of the two storeys. Pen and
    // brush are the caller's.
    const double w = cell.width(), h = cell.height(), t = 4.2, half = h / 2;
    // A flat six-cornered bar about the line `y`, its points t/2 inside the cell's sides.
    auto horizontal = [&](double y) {
        return QPolygonF{{cell.left() + t / 2, y},         {cell.left() + t, y - t / 2},
                         {cell.left() + w - t, y - t / 2}, {cell.left() + w - t / 2, y},
                         {cell.left() + w - t, y + t / 2}, {cell.left() + t, y + t / 2}};
    };
    // The same bar upright about the line `x`, its points at t/2 below `top` and t/2 above the end
    // of the storey.
    auto vertical = [&](double x, double top) {
        const double bottom = top + half;
        return QPolygonF{{x, top + t / 2},    {x + t / 2, top + t},    {x + t / 2, bottom - t},
                         {x, bottom - t / 2}, {x - t / 2, bottom - t}, {x - t / 2, top + t}};
    };
    // The centre lines lie t/2 inside the cell, so that the bars' outer edges touch its sides.
    const double left = cell.left() + t / 2, right = cell.right() - t / 2;
    for (const char* s = segments; *s; ++s) {
        QPolygonF segment;
        switch (*s) {
        case 'a':
            segment = horizontal(cell.top() + t / 2);
            break;
        case 'b':
            segment = vertical(right, cell.top());
            break;
        case 'c':
            // The lower bars start t/2 early, which puts their upper point on the middle bar's
            // centre line. In a cell 34 high they run from 17 to 29.8, the upper ones from 2.1 to
            // 14.9.
            segment = vertical(right, cell.top() + half - t / 2);
            break;
        case 'd':
            segment = horizontal(cell.bottom() - t / 2);
            break;
        case 'e':
            segment = vertical(left, cell.top() + half - t / 2);
            break;
        case 'f':
            segment = vertical(left, cell.top());
            break;
        // 'g', the middle bar; another letter would draw it too.
        default:
            segment = horizontal(cell.top() + half);
            break;
        }
        p.drawPolygon(segment);
    }
}

void drawDisplay(QPainter& p, QRectF window)
{
    QLinearGradient glass(window.topLeft(), window.bottomLeft());
    glass.setColorAt(0, QColor(196, 206, 180));
    glass.setColorAt(1, QColor(160, 172, 146));
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(glass);
    p.drawRoundedRect(window, 3, 3);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 34, 30));
    // For the window of 48 by 124 pixels at x = 48 the digits are 34 high and start at x = 60, 93
    // and 122. The last one ends at 142, before the unit at 156.
    const double top = window.top() + 7, height = window.height() - 14, width = 20, pitch = 29;
    double x = window.left() + 12;
    drawDigit(p, {x, top, width, height}, "afgcd"); // 5
    p.drawEllipse(QPointF(x + width + 5, top + height - 2), 2.4, 2.4);
    // The extra 4 pixels make room for the decimal point.
    x += pitch + 4;
    drawDigit(p, {x, top, width, height}, "abged"); // 2
    x += pitch;
    drawDigit(p, {x, top, width, height}, "abc"); // 7

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(30, 34, 30));
    p.drawText(QPointF(window.right() - 16, window.bottom() - 7), QStringLiteral("V"));
    font.setPixelSize(8);
    p.setFont(font);
    p.drawText(QPointF(window.right() - 17, window.top() + 11), QStringLiteral("DC"));
}

void drawDial(QPainter& p, QPointF centre)
{
    p.setPen(QPen(QColor(235, 235, 235), 1.5));
    // The marks run clockwise from -120 to 122 degrees, 0 being straight up, and leave the bottom
    // of the dial free above the middle jack.
    for (int i = 0; i < 12; ++i) {
        // Saved and restored for each mark, or the shifts and turns would add up.
        p.save();
        p.translate(centre);
        p.rotate(-120 + i * 22);
        p.drawLine(QPointF(0, -31), QPointF(0, -36));
        p.restore();
    }
    // The gradient's centre is moved up and to the left, so the knob looks lit from there.
    QRadialGradient knob(centre - QPointF(6, 6), 30);
    knob.setColorAt(0, QColor(90, 90, 96));
    knob.setColorAt(1, QColor(28, 28, 30));
    p.setPen(QPen(QColor(10, 10, 10), 1));
    p.setBrush(knob);
    p.drawEllipse(centre, 27, 27);
    p.setBrush(QColor(60, 60, 64));
    p.drawRoundedRect(QRectF(centre.x() - 5, centre.y() - 25, 10, 50), 4, 4);
    p.setPen(QPen(QColor(250, 250, 250), 2));
    p.drawLine(centre - QPointF(0, 20), centre - QPointF(0, 12));
}

void drawMultimeter(QPainter& p)
{
    const QRectF body(26, 128, 168, 172);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(body.translated(4, 4), 16, 16);
    QLinearGradient holster(body.topLeft(), body.topRight());
    holster.setColorAt(0, QColor(250, 200, 40));
    holster.setColorAt(1, QColor(214, 160, 20));
    p.setBrush(holster);
    p.setPen(QPen(QColor(150, 110, 10), 1));
    p.drawRoundedRect(body, 16, 16);

    // The face covers 36 to 184 by 138 to 296. The display, the dial and the jacks are placed from
    // its edges, so they move with the body.
    const QRectF face = body.adjusted(10, 10, -10, -4);
    p.setBrush(QColor(52, 54, 58));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.drawRoundedRect(face, 9, 9);

    drawDisplay(p, {face.left() + 12, face.top() + 10, face.width() - 24, 48});
    drawDial(p, {face.center().x(), face.top() + 108});

    const double jacksY = face.bottom() - 12;
    const QColor jackColours[] = {QColor(20, 20, 20), QColor(200, 30, 30), QColor(200, 30, 30)};
    // The jacks stand at x = 64, 110 and 156, the middle one right below the dial's centre.
    for (int i = 0; i < 3; ++i) {
        const QPointF jack(face.left() + 28 + i * 46, jacksY);
        p.setPen(QPen(QColor(160, 160, 160), 1));
        p.setBrush(jackColours[i]);
        p.drawEllipse(jack, 6, 6);
        p.setBrush(QColor(10, 10, 10));
        p.drawEllipse(jack, 2.5, 2.5);
    }
}

void drawProbes(QPainter& p)
{
    // Red and black probe tips on the barrel plug, their leads running off the right edge.
    struct Probe {
        QColor colour;
        QPointF tip;
        QPointF grip;
    };
    // The tips lie at the plug's metal end, which drawCable puts at 197 to 203 by 136 to 142.
    const Probe probes[] = {{QColor(200, 30, 30), {199, 140}, {214, 118}},
                            {QColor(25, 25, 25), {205, 141}, {222, 128}}};
    for (const Probe& probe : probes) {
        p.setPen(QPen(QColor(200, 200, 200), 1.5));
        // The half next to the tip is bare metal, the other half the coloured grip.
        p.drawLine(probe.tip, (probe.tip + probe.grip) / 2);
        p.setPen(QPen(probe.colour, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine((probe.tip + probe.grip) / 2, probe.grip);
        p.setPen(QPen(probe.colour, 2));
        // The red lead ends at (234, 78) and the black one at (242, 88), both beyond the image's
        // width of 227.
        p.drawLine(probe.grip, probe.grip + QPointF(20, -40));
    }
}

} // namespace

// The About window shows only the left 217 columns, so nothing that matters lies right of them.
QImage drawAboutPicture()
{
    // A new QImage holds undefined pixels; drawBackground covers the whole of it and therefore
    // comes first.
    QImage image(aboutPictureSize, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawBackground(p);
    drawSocketStrip(p);
    drawAdapter(p);
    drawCable(p);
    drawMultimeter(p);
    drawProbes(p);
    return image;
}
