#include "app/command_shortcuts.h"

#include <QKeyEvent>
#include <QKeySequence>

CommandShortcutPriority::CommandShortcutPriority(QList<QAction*> commands, QObject* parent)
    : QObject(parent), commands_(std::move(commands))
{
}

void CommandShortcutPriority::yieldFrom(QWidget& input)
{
    input.installEventFilter(this);
}

bool CommandShortcutPriority::eventFilter(QObject* watched, QEvent* event)
{
    // A box that accepts the override keeps the key; one that ignores it lets the shortcut run.
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* command : commands_)
            if (command->isEnabled() && command->shortcuts().contains(pressed)) {
                event->ignore();
                return true;
            }
    }
    return QObject::eventFilter(watched, event);
}
