#include "app/message_box.h"

#include <QMessageBox>

#include "app/application_title.h"

namespace {

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
             QMessageBox::StandardButton button)
{
    QMessageBox box(icon, caption, text, button, parent);
    // A message may quote what the user typed or a file name; markup in it is shown, not applied.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void showCalculationMessage(QWidget* parent, MessageKind kind, const QString& text)
{
    switch (kind) {
    case MessageKind::inputError:
        showBox(parent, QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Retry);
        return;
    case MessageKind::stop:
        showBox(parent, QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok);
        return;
    case MessageKind::information:
        showBox(parent, QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok);
        return;
    }
}

void showErrorBox(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Critical, QString::fromUtf8(applicationTitle), text, QMessageBox::Ok);
}
