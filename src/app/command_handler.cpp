/*
 * Reduces whatever a command ends in to an Ending through endingOf, and opens a box for
 * platformError alone.
 */
#include "app/command_handler.h"

#include "app/message_box.h"

void showEnding(QWidget* parent, const Ending& ending)
{
    if (ending.kind == Ending::platformError)
        showErrorBox(parent, QString::fromStdString(ending.message));
}

void runCommand(QWidget* parent, const std::function<void()>& command)
{
    showEnding(parent, endingOf(command));
}
