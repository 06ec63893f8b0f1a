// The one wrapper around every command handler of the windows, so that no exception reaches Qt's
// event loop: EAbort ends the command silently (its message has been shown), a PlatformError is shown
// in the standard error box, and so is anything else that a command throws.
#pragma once

#include <functional>

#include <QWidget>

// Runs `command`; error boxes are modal over `parent`.
void runCommand(QWidget* parent, const std::function<void()>& command);
