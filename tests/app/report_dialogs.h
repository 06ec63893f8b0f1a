// Answers the dialogs of the report commands through their widgets, as the user does: a file dialog
// gets a name typed into its name box and its Open or Save button pressed, the print dialog its Print
// button on the printer as it is set up; with `cancel` each gets its Cancel button instead. Any other
// dialog is closed as by Escape.
#pragma once

#include <functional>

#include <QDialog>
#include <QString>
#include <QStringList>

struct ReportDialogReplies {
    bool cancel = false;
    QString fileName{};                      // typed into a file dialog
    std::function<void(QDialog&)> inspect{}; // looks at each dialog before it is answered
    QStringList shown{};                     // each dialog's object name, in order

    void answer(QDialog& dialog);
};

// A file dialog's title, name filters, default suffix, whether it asks before it replaces a file
// ("asks" or "replaces") and whether it is the platform's own ("native" or "Qt's own").
QStringList fileDialogSettings(QDialog& dialog);
