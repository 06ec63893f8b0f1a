// Answers the core and wire dialogs of a run the way psu-calc takes its --core, --wire1 and --wire2
// arguments, so that a run in the window and a run of psu-calc see the same entries:
// - the n-th showing of the core dialog gets the n-th core answer typed into its boxes; when the
//   answers run out "Далее>>" is pressed on what the boxes hold; with no core answer at all the
//   dialog is closed with its close box, its boxes empty;
// - a wire dialog gets its answer typed in, or is closed with its close box when it has none.
// A dialog that "Далее>>" leaves open (an entry rejected) is closed with its close box and noted.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

struct DialogAnswers {
    QStringList cores; // "MARKA;a;h;c;b;Sst;Gst"
    QString wire1;     // "dm;g;diz"; empty: no answer
    QString wire2;

    int coreShowings = 0;
    int wire1Showings = 0;
    int wire2Showings = 0;
    QStringList coreRequirements{}; // Label13 at each showing of the core dialog
    QStringList leftOpen{};

    void answer(QDialog& dialog);
    // The same answers as psu-calc arguments.
    QStringList psuCalcArguments() const;
};
