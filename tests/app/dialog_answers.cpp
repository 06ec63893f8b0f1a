/*
 * Plays the user for the dialogs a run opens. The answer for a dialog is chosen by its class,
 * typed into its edit boxes and confirmed by a real click, while counters and lists record what
 * was shown. The same strings can also be turned into a command line.
 */
#include "dialog_answers.h"

#include <QTest>

#include "app/dialogs/core_dialog.h"
#include "app/dialogs/wire_dialog.h"
#include "modal_answerer.h"

namespace {

// Surplus fields are joined from the front until one is left per box: for seven boxes,
// "A;B;1;2;3;4;5;6" becomes "A;B" and six numbers. With too few fields, value() gives an empty
// string and the remaining boxes stay cleared.
void typeAnswer(const std::vector<QLineEdit*>& boxes, const QString& answer)
{
    // The designation may hold ';': the numbers are the last fields.
    QStringList fields = answer.split(QLatin1Char(';'));
    while (fields.size() > qsizetype(boxes.size())) {
        fields[1] = fields[0] + QLatin1Char(';') + fields[1];
        fields.removeFirst();
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->clear();
        typeText(boxes[i], fields.value(qsizetype(i)));
    }
}

void pressNext(QDialog& dialog, QPushButton* next, QStringList& leftOpen)
{
    // The click is handled before mouseClick returns, so visibility tells at once whether the
    // dialog accepted its entries.
    QTest::mouseClick(next, Qt::LeftButton);
    if (dialog.isVisible()) {
        leftOpen << dialog.objectName();
        dialog.close();
    }
}

} // namespace

void DialogAnswers::answer(QDialog& dialog)
{
    if (auto* core = qobject_cast<TForm2*>(&dialog)) {
        coreRequirements << core->Label13->text();
        // Counted even when the dialog is then closed unanswered. The old value is the index into
        // cores: with two answers the third showing gets 2 and nothing is typed.
        const int showing = coreShowings++;
        if (cores.isEmpty()) {
            core->close();
            return;
        }
        if (showing < cores.size())
            typeAnswer(
                {core->Edit1, core->Edit2, core->Edit3, core->Edit4, core->Edit7, core->Edit8, core->Edit11},
                cores[showing]);
        pressNext(dialog, core->Button1, leftOpen);
        return;
    }
    if (auto* wire = qobject_cast<TForm3*>(&dialog)) {
        // Both wire dialogs pass the TForm3 cast, so this second cast picks the answer and the
        // counter. Unlike cores, a wire answer is typed again at every showing.
        const bool secondary = qobject_cast<TForm4*>(&dialog) != nullptr;
        ++(secondary ? wire2Showings : wire1Showings);
        const QString& answer = secondary ? wire2 : wire1;
        if (answer.isEmpty()) {
            wire->close();
            return;
        }
        typeAnswer({wire->Edit1, wire->Edit2, wire->Edit3}, answer);
        pressNext(dialog, wire->Button1, leftOpen);
        return;
    }
    // A dialog of any other class is noted and closed too, so that it can't block the run.
    leftOpen << dialog.objectName();
    dialog.close();
}

QStringList DialogAnswers::psuCalcArguments() const
{
    QStringList args;
    for (const QString& core : cores)
        args << QStringLiteral("--core") << core;
    if (!wire1.isEmpty())
        args << QStringLiteral("--wire1") << wire1;
    if (!wire2.isEmpty())
        args << QStringLiteral("--wire2") << wire2;
    return args;
}
