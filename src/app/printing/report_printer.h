// Printing of the report area's lines. Positions are in the printer's device units (its pixels), from
// the top-left corner of the printable area: every line starts at x = 500, the first at y = 20, and
// each line is advanced by the height that the printer measures for its text. A line that would pass
// the bottom of the printable area begins a new page at y = 20, so no line is lost off the paper.
#pragma once

#include <QFont>
#include <QPrinter>
#include <QStringList>

inline constexpr int reportPrintLeft = 500;
inline constexpr int reportPrintTop = 20;

// Prints `lines` in `font` as one document on `printer`; an empty report prints one blank page.
// PlatformError "Cannot print on NAME" when the printer cannot begin the document or a page.
void printReport(QPrinter& printer, const QStringList& lines, const QFont& font);
