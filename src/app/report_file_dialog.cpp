/*
 * Turns the kind of dialog into settings for askFileName(); open and save differ just in object
 * name and accept mode, and the first folder is resolved against the working directory at the time
 * of the call.
 */
#include "app/report_file_dialog.h"

#include <QDir>

#include "app/file_dialog.h"

std::optional<QString> askReportFileName(QWidget* parent, ReportFileDialog kind)
{
    const bool save = kind == ReportFileDialog::save;
    return askFileName(parent,
                       {.objectName = save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"),
                        .mode = save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen,
                        .nameFilter = QStringLiteral("*.txt"),
                        .defaultSuffix = QStringLiteral("txt"),
                        .options = QFileDialog::DontConfirmOverwrite,
                        .folder = QDir::current().absoluteFilePath(QString::fromUtf8(savedReportsFolder))});
}
