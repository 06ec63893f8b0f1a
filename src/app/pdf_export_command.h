// psu-designer --export-pdf OUT FILE: the document that "Файл" > "Экспорт в PDF..." writes, for a
// design file, with no window shown. The program's windows are made as at start-up and never shown;
// the calculation runs over the main window's boxes, option buttons and report area as "Расчет" runs
// it, while psu-calc's own host answers the data dialogs from the file and writes the messages on
// stderr. So the run, its messages and its exit status are those of psu-calc --design FILE, and the
// document is the window's own, its captions and options read from the window.
#pragma once

#include <ostream>
#include <string>

// Needs a QApplication; `programDir` is the program's folder, where the bundled catalogue is looked
// for. The exit status: psu-calc's for the run (0, 1, 3), 2 for a design file that is not a whole one
// of this version, 3 for one that cannot be read or a document that cannot be written.
int exportDesignFilePdf(const std::string& pdfPath, const std::string& designPath,
                        const std::string& programDir, std::ostream& err);
