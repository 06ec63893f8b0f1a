// What the GUI tests share: the program's windows over the bundled catalogue, a modal answerer, and
// psu-calc run in-process on the same inputs for comparison.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>

#include <QStringList>

#include "app/application_windows.h"
#include "calc/calculation_host.h"
#include "dialog_answers.h"
#include "modal_answerer.h"

// The six windows as the program creates them, over the catalogue that the build made.
std::unique_ptr<ApplicationWindows> makeWindows(char decimalSeparator = '.');

// The window name of an option button ("RadioButton6"), and of several.
QString optionButtonName(OptionButton button);
QStringList optionButtonNames(std::initializer_list<OptionButton> buttons);

// A click on the button, as the user clicks it.
void clickOption(QRadioButton* button);

// The lines of the report area; none when it is empty.
QStringList memoLines(const TSDIAppForm& window);

// Types the four inputs, clicks the named option buttons and presses "Расчет"; the dialogs are answered
// by `answers`, the message boxes recorded by `answerer`.
void runCalculation(ApplicationWindows& windows, ModalAnswerer& answerer, const QStringList& inputs,
                    const QStringList& optionButtons, DialogAnswers& answers);
// The same, with the dialogs answered by `answerDialog`.
void runCalculation(ApplicationWindows& windows, ModalAnswerer& answerer, const QStringList& inputs,
                    const QStringList& optionButtons, const std::function<void(QDialog&)>& answerDialog);

struct PsuCalcRun {
    int status;
    QStringList report;
    QStringList messages;
};

// psu-calc with the same inputs, options and answers.
PsuCalcRun runPsuCalcFor(const QStringList& inputs, const QStringList& optionButtons,
                         const DialogAnswers& answers, char decimalSeparator,
                         const QStringList& moreArguments = {});
