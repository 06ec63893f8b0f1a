/*
 * Prints lines of text from top to bottom with one painter for the whole job, starting a new page
 * when the next line would not fit. A failure to begin, to get a page or to end becomes a
 * PlatformError naming the output file or, without one, the printer.
 */
#include "app/printing/report_printer.h"

#include <string>

#include <QFontMetrics>
#include <QPainter>

#include "base/platform_error.h"

namespace {

[[noreturn]] void failOn(const QPrinter& printer)
{
    const QString where =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    throw PlatformError("Cannot print on " + where.toStdString());
}

} // namespace

void printReport(QPrinter& printer, const QStringList& lines, const QFont& font)
{
    QPainter painter;
    if (!painter.begin(&printer))
        failOn(printer);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const int pageBottom = printer.height();

    int y = reportPrintTop;
    for (const QString& line : lines) {
        const int height = metrics.size(Qt::TextSingleLine, line).height();
        // The first line of a page is drawn even when it is taller than the page, so this ends.
        if (y + height > pageBottom && y > reportPrintTop) {
            if (!printer.newPage())
                failOn(printer);
            y = reportPrintTop;
        }
        // drawText() takes the baseline, so the ascent is added to the line's top.
        painter.drawText(QPoint(reportPrintLeft, y + metrics.ascent()), line);
        y += height;
    }
    if (!painter.end())
        failOn(printer);
}
