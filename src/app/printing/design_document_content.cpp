// The document's content from the windows, as they show it.
#include <QRadioButton>

#include "app/analysis_windows.h"
#include "app/application_windows.h"
#include "app/printing/design_document.h"
#include "app/report_area.h"

namespace {

// The checked button's caption, or a dash when the group has none checked yet.
QString choiceOf(const QGroupBox& group)
{
    // The search goes through nested widgets too, so a button inside a layout container of the
    // group still counts. The first checked one found gives the caption.
    for (const QRadioButton* button : group.findChildren<QRadioButton*>())
        if (button->isChecked())
            return button->text();
    return QStringLiteral("—");
}

// Copies the cell texts as they stand in the widget. A cell without an item becomes an empty
// string instead of being skipped, which keeps each row as long as the header and its texts under
// the right captions.
DocumentTable tableOf(const QString& title, const QTableWidget& table)
{
    DocumentTable result{.title = title};
    for (int c = 0; c < table.columnCount(); ++c) {
        const QTableWidgetItem* item = table.horizontalHeaderItem(c);
        result.header << (item ? item->text() : QString());
    }
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table.columnCount(); ++c) {
            const QTableWidgetItem* item = table.item(r, c);
            row << (item ? item->text() : QString());
        }
        result.rows.push_back(row);
    }
    return result;
}

// Gives no value when the window is closed, busy or without figures, and the document's content
// then carries no simulation.
std::optional<DesignDocumentSimulation> simulationOf(ApplicationWindows& windows)
{
    // A hidden window may still hold the result of an earlier design; an open one follows the main
    // window's design, and holds no rows while it simulates or when it has none.
    if (!windows.simulationWindowShown())
        return std::nullopt;
    SimulationWindow& window = windows.simulationWindow();
    if (analysisWindows().isBusy(window) || window.Figures->rowCount() == 0)
        return std::nullopt;
    // isVisible() is also false while a parent widget is hidden, so the warnings rely on the
    // window having been found open above. The chart is only pointed to, not copied: the pointer
    // turns null if the chart is destroyed before the document is written. Tabs 0 and 1 must stay
    // in the order Figures, Parts, or the tables get each other's titles.
    DesignDocumentSimulation s{.design = window.Design->text(),
                               .status = window.Status->text(),
                               .warnings = window.Warnings->isVisible() ? window.Warnings->text() : QString(),
                               .chart = analysisWindows().chartOf(window),
                               .figures = tableOf(window.Tables->tabText(0), *window.Figures),
                               .parts = tableOf(window.Tables->tabText(1), *window.Parts)};
    // Set even when there are parts, since the note is shown only in place of missing rows.
    s.parts.note = window.PartsStatus->text();
    return s;
}

} // namespace

DesignDocumentContent designDocumentContent(ApplicationWindows& windows)
{
    const TSDIAppForm& main = windows.SDIAppForm;
    DesignDocumentContent content;
    content.title = main.windowTitle();
    // Only the first element spells out std::pair; the others take their type from it.
    for (const auto& [label, edit] : {std::pair{main.Label1, main.Edit1},
                                      {main.Label2, main.Edit2},
                                      {main.Label3, main.Edit3},
                                      {main.Label4, main.Edit4}})
        content.inputs.emplace_back(label->text(), edit->text());
    for (const QGroupBox* group : {main.GroupBox1, main.GroupBox2, main.RadioGroup1, main.GroupBox3})
        content.options.emplace_back(group->title(), choiceOf(*group));
    content.mains = main.mains();
    content.decimalSeparator = windows.decimalSeparator;
    // Works from the two fields set just before, so it has to follow them.
    content.mainsText = mainsText(content.mains, content.decimalSeparator);
    content.reportHeading = main.Label5->text();
    // Just one colon is cut: "Report:" becomes "Report".
    if (content.reportHeading.endsWith(QLatin1Char(':')))
        content.reportHeading.chop(1);
    content.reportLines = reportAreaLines(*main.Memo1);
    content.simulation = simulationOf(windows);
    return content;
}
