/*
 * Fills in the sweep's inputs and range through the windows' own widgets, then starts it with a
 * simulated click and waits for sweepEnded.
 */
#include "sweep_steps.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/main_window.h"
#include "app/sweep/sweep_window.h"

void typeInputs(TSDIAppForm& main, const QStringList& inputs)
{
    QLineEdit* const boxes[] = {main.Edit1, main.Edit2, main.Edit3, main.Edit4};
    // Needs at least four strings; an empty one clears its box.
    for (int i = 0; i < 4; ++i)
        boxes[i]->setText(inputs[i]);
}

void setRange(SweepWindow& window, int input, const QString& from, const QString& to, const QString& step)
{
    window.input->setCurrentIndex(input);
    window.from->setText(from);
    window.to->setText(to);
    window.step->setText(step);
}

bool runSweep(SweepWindow& window)
{
    QSignalSpy ended(&window, &SweepWindow::sweepEnded);
    QTest::mouseClick(window.start, Qt::LeftButton);
    // Runs the event loop meanwhile; false after 60 s without the signal.
    return ended.wait(60000);
}
