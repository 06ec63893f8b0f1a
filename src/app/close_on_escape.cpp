#include "app/close_on_escape.h"

#include <QShortcut>

void closeOnEscape(QWidget& window)
{
    // A shortcut of the window, so that Esc closes it from whichever of its controls has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setObjectName(QStringLiteral("CloseOnEscape"));
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}
