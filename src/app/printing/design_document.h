// The design as a PDF document of A4 pages, each numbered "N / M" in the windows' language: the inputs
// as typed and the options, the report lines, the schematic and, when the design was simulated, the
// chart of its waves, the table of the method's and the corrected design and the parts list. Every
// text is drawn as text and every drawing as vectors, so that the document can be searched and
// printed at any size. The content is gathered first (designDocumentContent, from the windows; a run
// without windows may fill it itself), so that writing needs no window on screen. No date is written:
// the same design gives the same text.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtCharts/QChart>

#include "calc/mains.h"

class ApplicationWindows;

struct DocumentTable {
    QString title{};
    QStringList header{};
    std::vector<QStringList> rows{}; // each as long as the header
    QString note{};                  // shown instead of the rows when there are none
};

struct DesignDocumentSimulation {
    QString design{};   // the line that names the simulated design
    QString status{};   // how the simulation ended
    QString warnings{}; // where the method's design fails what was asked; lines, or empty
    // Drawn as vectors, at its own proportions, across the page; none for no chart. A chart without a
    // scene is given one while it is drawn.
    QPointer<QChart> chart{};
    DocumentTable figures{}; // the method's design beside the corrected one
    DocumentTable parts{};   // the corrected design's parts to buy, with their ratings
};

struct DesignDocumentContent {
    QString title{};                                    // the program's title, as the window shows it
    std::vector<std::pair<QString, QString>> inputs{};  // each box's caption and its text as typed
    std::vector<std::pair<QString, QString>> options{}; // each group's caption and the choice
    QString mainsText{};                                // "220 В, 50 Гц"
    QString reportHeading{};                            // the caption above the report area
    QStringList reportLines{};
    MainsSupply mains{}; // for the schematic
    char decimalSeparator = ',';
    std::optional<DesignDocumentSimulation> simulation{};
};

// The content as the windows hold it now: the main window's boxes, options, mains and report area,
// and the simulation window's result when it is open and shows one (it always shows the main window's
// last complete design).
DesignDocumentContent designDocumentContent(ApplicationWindows& windows);

// The mains as the document writes it, "220 В, 50 Гц" with `decimalSeparator` in the voltage.
QString mainsText(const MainsSupply& mains, char decimalSeparator);

// Writes the document to `path` through a temporary file in its folder, so that a failure leaves no
// part of a file (and an old file whole). PlatformError "Cannot create file PATH" when it cannot.
void writeDesignPdf(const QString& path, const DesignDocumentContent& content);

// The same for a caller without exceptions: false, and the error box's text in `error`, on failure.
bool exportDesignPdf(const QString& path, const DesignDocumentContent& content, QString* error);
// The headings and the File menu's command are translated in the context "DesignDocument".
