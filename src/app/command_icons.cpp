#include "app/command_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A printer seen from the front: the sheet coming out at the top, the body, the paper slot.
// The styles have no printer among their standard icons.
void drawPrinter(QPainter& painter)
{
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4.5, 1.5, 7, 5));
    painter.setBrush(QColor(150, 150, 155));
    painter.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4.5, 10.5, 7, 4));
    painter.setPen(QPen(QColor(60, 160, 60), 1.2));
    painter.drawPoint(QPointF(12.5, 8.5));
}

// A rectified wave over its smoothed level: the simulation of the supply.
void drawWaves(QPainter& painter)
{
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
    painter.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 14.5));
    QPainterPath wave;
    wave.moveTo(2, 13);
    for (int half = 0; half < 3; ++half)
        wave.cubicTo(2 + 4 * half + 1, 3, 2 + 4 * half + 3, 3, 2 + 4 * half + 4, 13);
    painter.setPen(QPen(QColor(40, 90, 200), 1.2));
    painter.drawPath(wave);
    painter.setPen(QPen(QColor(200, 60, 40), 1.2));
    painter.drawLine(QPointF(2, 5.5), QPointF(14, 5.5));
}

// A picture drawn on a grid of 16 x 16 units, at 16 and 32 pixels.
QIcon drawnIcon(void (*draw)(QPainter&))
{
    QIcon icon;
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 16.0, size / 16.0);
        draw(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon commandIcon(CommandIcon icon, const QStyle& style)
{
    switch (icon) {
    case CommandIcon::newFile:
        return QIcon::fromTheme(QStringLiteral("document-new"), style.standardIcon(QStyle::SP_FileIcon));
    case CommandIcon::openFile:
        return QIcon::fromTheme(QStringLiteral("document-open"), style.standardIcon(QStyle::SP_DirOpenIcon));
    case CommandIcon::saveFile:
        return QIcon::fromTheme(QStringLiteral("document-save"),
                                style.standardIcon(QStyle::SP_DialogSaveButton));
    case CommandIcon::print:
        return QIcon::fromTheme(QStringLiteral("document-print"), drawnIcon(drawPrinter));
    case CommandIcon::simulate:
        return drawnIcon(drawWaves);
    case CommandIcon::exit:
        break;
    }
    return QIcon::fromTheme(QStringLiteral("application-exit"),
                            style.standardIcon(QStyle::SP_DialogCloseButton));
}
