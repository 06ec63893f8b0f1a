/*
 * Draws the power supply's schematic from fixed coordinates, left to right: plug, mains,
 * transformer, secondary leads, bridge, capacitor and output. paintSchematic() draws on whatever
 * painter it is given, and drawSchematic() uses it to fill a raster image. The part functions
 * share the position constants and meet at them, so moving one constant moves the ends of wires in
 * several functions. Only the mains values beside the U1 arrow depend on the data.
 */
#include "app/schematic_picture.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include "app/fonts.h"
#include "base/shortest_number.h"
#include "calc/mains.h"

namespace {

// Heights of the lines, left to right: the mains and the secondary leads run at leadTop and
// leadBottom; the bridge sits between them; the output lines run at its right corner and along the
// bottom of the drawing.
constexpr int leadTop = 64;
constexpr int leadBottom = 184;
// Has to equal the y of bridgeCentre, because the upper output line starts at the bridge's right
// corner. It is also midway between the leads: (64 + 184) / 2 = 124.
constexpr int outputTop = 124;
constexpr int outputBottom = 232;

constexpr int plugX = 14;
constexpr int primaryX = 206;
constexpr int coreX = 236;
constexpr int secondaryX = 264;
constexpr QPoint bridgeCentre{420, 124};
// Makes the bridge's top and bottom corners touch the leads: 124 - 60 = 64 and 124 + 60 = 184.
constexpr int bridgeHalf = 60;
constexpr int capacitorX = 516;
constexpr int socketX = 640;

constexpr int wireWidth = 2;

// The pen, brush and font set in the constructor hold for the whole drawing. A method that needs
// another pen or brush saves the painter and restores it, so that the next shape starts from the
// same state.
class Drawing {
public:
    explicit Drawing(QPainter& painter) : painter_(painter)
    {
        // Wires are drawn as separate lines; square caps extend each by half its width, which
        // closes the corners where two meet.
        painter_.setPen(QPen(Qt::black, wireWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter_.setBrush(Qt::NoBrush);
        QFont font = sansSerifFont(false);
        // A size in pixels follows the drawing's coordinates, so the labels keep their proportion
        // to the lines at any printer resolution.
        font.setPixelSize(15);
        font.setStyleStrategy(QFont::NoAntialias);
        painter_.setFont(font);
    }

    void line(int x1, int y1, int x2, int y2) { painter_.drawLine(x1, y1, x2, y2); }

    void label(int x, int y, const QString& text) { painter_.drawText(x, y, text); }
    // A label that ends at x.
    void labelEndingAt(int x, int y, const QString& text)
    {
        label(x - painter_.fontMetrics().horizontalAdvance(text), y, text);
    }

    // A filled arrowhead with its tip at `tip`, pointing along (dx, dy).
    void arrowhead(QPoint tip, int dx, int dy)
    {
        // (dx, dy) must be a unit step along an axis. For the tip (8, 64) pointing left, (-1, 0),
        // back is (17, 64) and side is (0, -4), which puts the other corners at (17, 60) and (17,
        // 68).
        constexpr int length = 9, halfWidth = 4;
        const QPoint back = tip - QPoint(dx * length, dy * length);
        const QPoint side(-dy * halfWidth, dx * halfWidth);
        painter_.save();
        painter_.setPen(QPen(Qt::black, 1));
        painter_.setBrush(Qt::black);
        painter_.drawPolygon(QPolygon{tip, back + side, back - side});
        painter_.restore();
    }

    // A voltage arrow: a vertical line with arrowheads at both ends, and its name beside it.
    void voltageArrow(int x, int top, int bottom, const QString& name)
    {
        // The shaft stops 8 short of each tip, inside the head's length of 9, so it joins the head
        // without blunting the point.
        line(x, top + 8, x, bottom - 8);
        arrowhead({x, top}, 0, -1);
        arrowhead({x, bottom}, 0, 1);
        label(x + 7, (top + bottom) / 2 + 5, name);
    }

    // A current mark: a small cross on a horizontal line, its name above it.
    void currentMark(int x, int y, const QString& name)
    {
        painter_.save();
        painter_.setPen(QPen(Qt::black, 1));
        painter_.drawLine(x - 4, y - 4, x + 4, y + 4);
        painter_.drawLine(x - 4, y + 4, x + 4, y - 4);
        painter_.restore();
        label(x - 6, y - 10, name);
    }

    // A winding of `loops` semicircles along a vertical line at x, bulging towards `side` (+1 right,
    // -1 left).
    void coil(int x, int top, int loops, int loopHeight, int side)
    {
        // Each arc starts at the top of its square (90 degrees) and sweeps half a turn, clockwise
        // for side +1, to the bottom, where the next begins; the path is therefore unbroken. With
        // x = 206, top = 75 and loopHeight = 14 the first loop spans y 75 to 89 and reaches x =
        // 213.
        QPainterPath path({double(x), double(top)});
        for (int i = 0; i < loops; ++i) {
            const QRectF loop(x - loopHeight / 2.0, top + i * loopHeight, loopHeight, loopHeight);
            path.arcTo(loop, 90, -180 * side);
        }
        painter_.drawPath(path);
    }

    void dot(QPoint centre)
    {
        painter_.save();
        painter_.setBrush(Qt::black);
        painter_.drawEllipse(centre, 3, 3);
        painter_.restore();
    }

    void polygon(const QPolygon& points, bool filled)
    {
        painter_.save();
        if (filled)
            painter_.setBrush(Qt::black);
        painter_.drawPolygon(points);
        painter_.restore();
    }

private:
    QPainter& painter_;
};

void drawPlug(Drawing& d)
{
    // Two pins pointing left, joined by a double bar; the mains lines start at them.
    for (int y : {leadTop, leadBottom}) {
        // The tip lies at x = 8 and the head's back at 17, so the head overlaps the start of the
        // wire at 14.
        d.arrowhead({plugX - 6, y}, -1, 0);
        d.line(plugX, y, plugX + 30, y);
    }
    d.line(plugX + 12, leadTop, plugX + 12, leadBottom);
    d.line(plugX + 17, leadTop, plugX + 17, leadBottom);
    d.label(plugX - 8, leadTop - 14, QStringLiteral("XP1"));
}

void drawMains(Drawing& d, const MainsSupply& mains, char decimalSeparator)
{
    constexpr int arrowX = 136;
    d.line(plugX + 30, leadTop, primaryX, leadTop);
    d.line(plugX + 30, leadBottom, primaryX, leadBottom);
    d.currentMark(92, leadTop, QStringLiteral("I1"));
    d.voltageArrow(arrowX, leadTop + 8, leadBottom - 8, QString::fromLatin1(mains::U1Name));
    // Another mains than the method's is written beside its arrow, where the plug leaves room.
    if (mains == MainsSupply{})
        return;
    // 127.5 is written "127,5" when the separator is a comma.
    QString voltage = QString::fromStdString(shortestNumber(mains.voltage));
    voltage.replace(QLatin1Char('.'), QLatin1Char(decimalSeparator));
    const int middle = (leadTop + leadBottom) / 2;
    // The space before the unit is part of the text looked up for translation and also parts the
    // unit from the number. Both labels end at x = 129, left of the arrow, with baselines at 120
    // and 138.
    d.labelEndingAt(arrowX - 7, middle - 4, voltage + QCoreApplication::translate("TForm1", " В"));
    d.labelEndingAt(arrowX - 7, middle + 14,
                    QString::number(mains.frequency) + QCoreApplication::translate("TForm1", " Гц"));
}

void drawTransformer(Drawing& d)
{
    constexpr int primaryLoops = 7, primaryLoop = 14;
    // Centres the winding between the leads: (64 + 184 - 98) / 2 = 75, so the coil runs from 75 to
    // 173 and a straight piece of 11 is left at each end.
    constexpr int primaryTop = (leadTop + leadBottom - primaryLoops * primaryLoop) / 2;
    d.line(primaryX, leadTop, primaryX, primaryTop);
    d.coil(primaryX, primaryTop, primaryLoops, primaryLoop, 1);
    d.line(primaryX, primaryTop + primaryLoops * primaryLoop, primaryX, leadBottom);
    d.label(primaryX - 18, (leadTop + leadBottom) / 2 + 5, QStringLiteral("I"));

    d.line(coreX, leadTop + 4, coreX, leadBottom - 4);
    d.label(coreX - 9, leadTop - 16, QStringLiteral("T1"));

    constexpr int secondaryLoops = 4, secondaryLoop = 14;
    // The same centring for four loops gives 96 to 152. This coil bulges left, towards the core
    // and the primary.
    constexpr int secondaryTop = (leadTop + leadBottom - secondaryLoops * secondaryLoop) / 2;
    d.line(secondaryX, leadTop, secondaryX, secondaryTop);
    d.coil(secondaryX, secondaryTop, secondaryLoops, secondaryLoop, -1);
    d.line(secondaryX, secondaryTop + secondaryLoops * secondaryLoop, secondaryX, leadBottom);
    d.label(secondaryX + 8, (leadTop + leadBottom) / 2 + 5, QStringLiteral("II"));
}

void drawSecondaryLeads(Drawing& d)
{
    const QPoint top = bridgeCentre - QPoint(0, bridgeHalf);
    const QPoint bottom = bridgeCentre + QPoint(0, bridgeHalf);
    d.line(secondaryX, leadTop, top.x(), leadTop);
    // With the present constants the corner already lies on the lead and this piece has no length;
    // it keeps the two joined if the bridge is made smaller. The same holds at the bottom.
    d.line(top.x(), leadTop, top.x(), top.y());
    d.line(secondaryX, leadBottom, bottom.x(), leadBottom);
    d.line(bottom.x(), leadBottom, bottom.x(), bottom.y());
    d.currentMark(318, leadTop, QStringLiteral("I2"));
    d.voltageArrow(300, leadTop + 8, leadBottom - 8, QStringLiteral("U2"));
}

void drawBridge(Drawing& d)
{
    const QPoint c = bridgeCentre;
    const int r = bridgeHalf;
    d.polygon(QPolygon{c + QPoint(0, -r), c + QPoint(r, 0), c + QPoint(0, r), c + QPoint(-r, 0)}, false);
    // The diode inside, pointing right.
    d.line(c.x() - 22, c.y(), c.x() - 9, c.y());
    // The triangle's tip and the bar drawn next share x = 429, as the diode symbol needs.
    d.polygon(QPolygon{c + QPoint(-9, -11), c + QPoint(-9, 11), c + QPoint(9, 0)}, true);
    d.line(c.x() + 9, c.y() - 11, c.x() + 9, c.y() + 11);
    d.line(c.x() + 9, c.y(), c.x() + 22, c.y());
    d.label(c.x() + 34, c.y() - r + 10, QStringLiteral("VD1-VD4"));

    // The right corner feeds the upper output line; the left corner leads down to the lower one.
    const int leftCornerDrop = c.x() - r - 22;
    d.line(c.x() - r, c.y(), leftCornerDrop, c.y());
    d.line(leftCornerDrop, c.y(), leftCornerDrop, outputBottom);
    d.line(leftCornerDrop, outputBottom, socketX, outputBottom);
    d.line(c.x() + r, outputTop, socketX, outputTop);
}

void drawCapacitor(Drawing& d)
{
    constexpr int upperPlate = 172, lowerPlate = 182, plateHalf = 15;
    d.line(capacitorX, outputTop, capacitorX, upperPlate);
    d.line(capacitorX - plateHalf, upperPlate, capacitorX + plateHalf, upperPlate);
    d.line(capacitorX - plateHalf, lowerPlate, capacitorX + plateHalf, lowerPlate);
    d.line(capacitorX, lowerPlate, capacitorX, outputBottom);
    // The dots show that the capacitor is connected to both output lines. The plus stands at the
    // upper plate, on the line fed by the corner the diode points to.
    d.dot({capacitorX, outputTop});
    d.dot({capacitorX, outputBottom});
    d.label(capacitorX + plateHalf + 2, upperPlate - 4, QStringLiteral("+"));
    d.label(capacitorX - plateHalf - 26, lowerPlate + 2, QStringLiteral("C1"));
}

void drawOutput(Drawing& d)
{
    d.currentMark(560, outputTop, QStringLiteral("Io"));
    d.voltageArrow(598, outputTop + 8, outputBottom - 8, QStringLiteral("Uo"));
    // Two contacts as open angle marks, joined by a double bar.
    for (int y : {outputTop, outputBottom}) {
        d.line(socketX, y, socketX + 8, y - 7);
        d.line(socketX, y, socketX + 8, y + 7);
    }
    // The double bar crosses both output lines just before the contacts, at x = 632 and 627.
    d.line(socketX - 8, outputTop, socketX - 8, outputBottom);
    d.line(socketX - 13, outputTop, socketX - 13, outputBottom);
    d.label(socketX - 22, outputTop - 14, QStringLiteral("XS1"));
}

} // namespace

// Drawing changes the painter's pen, brush and font, so the caller's state is saved around it.
// Scaling set by the caller stays in force, and render hints are left to the caller.
void paintSchematic(QPainter& painter, const MainsSupply& mains, char decimalSeparator)
{
    painter.save();
    Drawing d(painter);
    drawPlug(d);
    drawMains(d, mains, decimalSeparator);
    drawTransformer(d);
    drawSecondaryLeads(d);
    drawBridge(d);
    drawCapacitor(d);
    drawOutput(d);
    painter.restore();
}

QImage drawSchematic(const MainsSupply& mains, char decimalSeparator)
{
    QImage image(schematicPictureSize, QImage::Format_RGB888);
    // A new QImage has undefined pixels, and the drawing covers only its own lines and text.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    paintSchematic(painter, mains, decimalSeparator);
    return image;
}
