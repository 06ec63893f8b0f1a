/*
 * Lets tests run flows that block on modal windows. The constructor puts a filter on qApp, so the
 * application object must exist for the answerer's whole life. The filter only schedules the
 * answer; it runs once the opened window's loop turns, while the code that opened it is still
 * waiting. So `pressButton` and `answerDialog` must be set before the flow starts, and `boxes` and
 * `unexpected` grow until the test clears them.
 */
#include "modal_answerer.h"
#include <QCoreApplication>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "app/application_title.h"

QString ShownBox::asPsuCalcLine() const
{
    // The standard error box's caption is the program's title, in the windows' language.
    const bool errorBox = caption == QString::fromUtf8(applicationTitle) ||
                          caption == QCoreApplication::translate("TSDIAppForm", applicationTitle);
    const QString kind = errorBox ? QStringLiteral("Platform error") : caption;
    return kind + QStringLiteral(": ") + text;
}

ModalAnswerer::ModalAnswerer()
{
    qApp->installEventFilter(this);
}

ModalAnswerer::~ModalAnswerer()
{
    qApp->removeEventFilter(this);
}

QStringList ModalAnswerer::psuCalcLines() const
{
    QStringList lines;
    for (const ShownBox& box : boxes)
        lines << box.asPsuCalcLine();
    return lines;
}

bool ModalAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->isModal()) {
            // Answered from inside the window's own event loop, which starts right after the show.
            QTimer::singleShot(0, window, [this, shown = QPointer<QWidget>(window)] {
                // The window may have been hidden or destroyed between the show and this call;
                // then there is nothing to answer.
                if (shown && shown->isVisible())
                    answer(*shown);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void ModalAnswerer::answer(QWidget& window)
{
    // Message boxes are dialogs too, so they are sorted out first and do not reach `answerDialog`.
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        ShownBox shown{box->icon(), box->windowTitle(), box->text(), {}};
        shown.shownAsWritten = box->textFormat() == Qt::PlainText ||
                               (box->textFormat() == Qt::AutoText && !Qt::mightBeRichText(box->text()));
        for (QAbstractButton* button : box->buttons())
            shown.buttons << button->text().remove(QLatin1Char('&'));
        shown.width = box->width();
        // Recorded before any button is clicked, since the click ends the box's loop and lets the
        // waiting code go on.
        boxes.push_back(shown);
        if (box->buttons().size() == 1) {
            box->buttons().front()->click();
            return;
        }
        // The labels are compared without mnemonics: "&Yes" is pressed for "Yes".
        for (QAbstractButton* button : box->buttons())
            if (!pressButton.isEmpty() && button->text().remove(QLatin1Char('&')) == pressButton) {
                button->click();
                return;
            }
        box->close();
        return;
    }
    auto* dialog = qobject_cast<QDialog*>(&window);
    if (dialog && answerDialog) {
        answerDialog(*dialog);
        return;
    }
    unexpected << window.objectName();
    window.close();
}

void typeText(QLineEdit* box, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
