/*
 * Builds a file dialog from the settings, runs it modally and returns the first chosen name, or
 * none when it was cancelled.
 */
#include "app/file_dialog.h"

#include <QFileInfo>

std::optional<QString> askFileName(QWidget* parent, const FileDialogSettings& settings)
{
    QFileDialog dialog(parent, settings.title);
    dialog.setOptions(settings.options);
    dialog.setObjectName(settings.objectName);
    dialog.setAcceptMode(settings.mode);
    // A name that does not exist yet can be chosen, as saving a new file needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(settings.defaultSuffix);
    dialog.setNameFilter(settings.nameFilter);
    if (!settings.folder.isEmpty() && QFileInfo(settings.folder).isDir())
        dialog.setDirectory(settings.folder);
    // The second test keeps front() from being called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}
