// Esc closes a window of its own, as it closes a dialog; the main window keeps its keys.
#pragma once

#include <QWidget>

void closeOnEscape(QWidget& window);
