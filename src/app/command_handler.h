// The one wrapper around every command handler of the windows, so that no exception reaches Qt's
// event loop: a stop ends the command silently (its message has been shown), a platform error, or
// anything else that a command throws, is shown in the standard error box.
#pragma once

#include <functional>

#include <QWidget>

#include "calc/ending.h"

// Shows a platform error in the standard error box, modal over `parent`; other endings show nothing.
void showEnding(QWidget* parent, const Ending& ending);

// Runs `command`, then shows its ending.
void runCommand(QWidget* parent, const std::function<void()>& command);
