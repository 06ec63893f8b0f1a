// The open and save dialogs of the report file (OpenDialog, SaveDialog), both with the same settings:
// the one type "*.txt", "txt" added to a name typed without an extension, and the folder
// "Сохраненные расчеты" of the working directory as the first folder when it exists (it is never
// created; without it the dialog opens where it would by default). The save dialog replaces an
// existing file without a question (the report file is written atomically); the open dialog takes a
// name that does not exist, which Open then reports.
#pragma once

#include <optional>

#include <QString>
#include <QWidget>

enum class ReportFileDialog { open, save };

inline constexpr char savedReportsFolder[] = "Сохраненные расчеты";

// Shows the dialog modally over `parent`: the chosen file's absolute name, or none when cancelled.
std::optional<QString> askReportFileName(QWidget* parent, ReportFileDialog kind);
