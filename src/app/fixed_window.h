// The frame of the program's windows: fixed size, a title bar with the system menu and close box, no
// maximize button.
#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

enum class MinimizeButton { no, yes };

// Sets the window's frame and fixes its client area at `clientSize`.
void makeFixedWindow(QWidget& window, QSize clientSize, MinimizeButton minimize);

// Keeps the frame but lets the window's layout fix its size (a main window whose menu bar adds to
// its client area).
void setFixedFrame(QWidget& window, MinimizeButton minimize);
