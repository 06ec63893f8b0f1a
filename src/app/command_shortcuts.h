// Gives a window's command shortcuts priority over the editing keys of its input boxes: an input box
// would take Ctrl+X as "cut", but in this program Ctrl+X ends it, from wherever the cursor is.
#pragma once

#include <QAction>
#include <QList>
#include <QObject>
#include <QWidget>

class CommandShortcutPriority : public QObject {
public:
    CommandShortcutPriority(QList<QAction*> commands, QObject* parent);

    // The box no longer claims the commands' key sequences for itself.
    void yieldFrom(QWidget& input);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QAction*> commands_;
};
