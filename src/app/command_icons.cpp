#include "app/command_icons.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A printer seen from the front: the sheet coming out at the top, the body, the paper slot.
// The styles have no printer among their standard icons.
QPixmap drawPrinter(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4.5, 1.5, 7, 5));
    painter.setBrush(QColor(150, 150, 155));
    painter.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4.5, 10.5, 7, 4));
    painter.setPen(QPen(QColor(60, 160, 60), 1.2));
    painter.drawPoint(QPointF(12.5, 8.5));
    return pixmap;
}

QIcon printerIcon()
{
    QIcon icon;
    for (const int size : {16, 32})
        icon.addPixmap(drawPrinter(size));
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
        return QIcon::fromTheme(QStringLiteral("document-print"), printerIcon());
    case CommandIcon::exit:
        break;
    }
    return QIcon::fromTheme(QStringLiteral("application-exit"),
                            style.standardIcon(QStyle::SP_DialogCloseButton));
}
