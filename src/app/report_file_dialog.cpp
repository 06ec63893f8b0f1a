#include "app/report_file_dialog.h"

#include <QDir>
#include <QFileDialog>

std::optional<QString> askReportFileName(QWidget* parent, ReportFileDialog kind)
{
    QFileDialog dialog(parent);
    const bool save = kind == ReportFileDialog::save;
    dialog.setObjectName(save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilter(QStringLiteral("*.txt"));
    const QString folder = QDir::current().absoluteFilePath(QString::fromUtf8(savedReportsFolder));
    if (QFileInfo(folder).isDir())
        dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}
