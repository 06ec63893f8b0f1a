// The file dialogs of the windows (the report's open and save, the netlist's and the sweep table's
// save), set up in one place: each names its settings, the dialog is shown modally, and the chosen
// name comes back.
#pragma once

#include <optional>

#include <QFileDialog>
#include <QString>
#include <QWidget>

struct FileDialogSettings {
    QString objectName{}; // how tests find it
    QString title{};      // "" for the platform's own
    QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
    QString nameFilter{};    // "*.txt"
    QString defaultSuffix{}; // added to a name typed without an extension
    QFileDialog::Options options{};
    QString folder{}; // the first folder when it exists; "" for where the dialog opens by default
};

// Shows the dialog modally over `parent`: the chosen file's name, or none when cancelled.
std::optional<QString> askFileName(QWidget* parent, const FileDialogSettings& settings);
