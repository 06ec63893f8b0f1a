#include "report_dialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Clicks the first button of the dialog's button box that has `role`; false when there is none.
bool pressButton(QDialog& dialog, QDialogButtonBox::ButtonRole role)
{
    for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == role && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
    return false;
}

} // namespace

QStringList fileDialogSettings(QDialog& dialog)
{
    const auto& files = dynamic_cast<QFileDialog&>(dialog);
    QStringList settings{files.windowTitle()};
    settings << files.nameFilters() << files.defaultSuffix();
    settings << (files.testOption(QFileDialog::DontConfirmOverwrite) ? "replaces" : "asks");
    settings << (files.testOption(QFileDialog::DontUseNativeDialog) ? "Qt's own" : "native");
    return settings;
}

void ReportDialogReplies::answer(QDialog& dialog)
{
    shown << dialog.objectName();
    if (inspect)
        inspect(dialog);
    if (!cancel) {
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            // Set whole: typed key by key, a path would open the name completer's popup.
            files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(fileName);
        }
    }
    const bool pressed =
        pressButton(dialog, cancel ? QDialogButtonBox::RejectRole : QDialogButtonBox::AcceptRole);
    if (!pressed || dialog.isVisible())
        dialog.reject();
}
