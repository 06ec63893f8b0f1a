// The fonts of the windows, by the names they were designed with, each followed by the fonts that
// stand in for it where the machine lacks it.
#pragma once

#include <QFont>
#include <QWidget>

// "MS Sans Serif", 16-pixel height: labels, buttons (bold) and edit boxes of the windows and dialogs.
QFont sansSerifFont(bool bold);

// "MS Sans Serif", 11-pixel height: the dialogs' own font.
QFont dialogFormFont();

// "System", 13-pixel height: the main window's own font, used by its option groups.
QFont systemFont();

// "Times New Roman", 16-pixel height (12 points): the report area.
QFont reportFont();

// The report area's font as the printer takes it: 12 points, the size that its 16 pixels have on the
// 96-dpi screen it was designed for, so that it keeps its size at any printer resolution.
QFont reportPrintFont();

// Narrows, at the same height, the font of each label and group box title of `window` whose caption is
// wider than the room it was laid out for: a stand-in wider than the designed font would cut it. In
// the designed fonts and their metric twins every caption fits, and nothing changes.
void condenseCaptionsToFit(QWidget& window);
// The same for captions of another language: each is narrowed afresh from its font's full width.
void recondenseCaptionsToFit(QWidget& window);
