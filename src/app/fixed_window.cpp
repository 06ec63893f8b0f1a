/*
 * Replaces a window's frame hints with a fixed set and, in makeFixedWindow, pins its size too.
 */
#include "app/fixed_window.h"

void setFixedFrame(QWidget& window, MinimizeButton minimize)
{
    // Only the window's type survives, so a dialog stays a dialog while earlier hints are dropped.
    Qt::WindowFlags flags = window.windowFlags() & Qt::WindowType_Mask;
    flags |=
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimize == MinimizeButton::yes)
        flags |= Qt::WindowMinimizeButtonHint;
    // Qt hides a visible window when its flags change, so this belongs before the window is shown.
    window.setWindowFlags(flags);
}

void makeFixedWindow(QWidget& window, QSize clientSize, MinimizeButton minimize)
{
    setFixedFrame(window, minimize);
    window.setFixedSize(clientSize);
}
