#include "designer_fixture.h"

#include <sstream>

#include <QRadioButton>
#include <QTest>

#include "cli/psu_calc.h"

namespace {

QStringList linesOf(const std::string& text)
{
    QStringList lines = QString::fromStdString(text).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The psu-calc flag of an option button.
QStringList optionArguments(const QString& button)
{
    const int number = button.mid(QStringLiteral("RadioButton").size()).toInt();
    if (number >= 1 && number <= 5)
        return {QStringLiteral("--step"), QString::number(number)};
    switch (number) {
    case 6:
        return {QStringLiteral("--core-search"), QStringLiteral("manual")};
    case 7:
        return {QStringLiteral("--core-search"), QStringLiteral("auto")};
    case 8:
        return {QStringLiteral("--core-kind"), QStringLiteral("plate")};
    case 9:
        return {QStringLiteral("--core-kind"), QStringLiteral("tape")};
    case 10:
        return {QStringLiteral("--wire-search"), QStringLiteral("manual")};
    default:
        return {QStringLiteral("--wire-search"), QStringLiteral("auto")};
    }
}

} // namespace

void clickOption(QRadioButton* button)
{
    // On its indicator: the rest of a wide button's area is not part of it.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

std::unique_ptr<ApplicationWindows> makeWindows(char decimalSeparator)
{
    return std::make_unique<ApplicationWindows>(aliasesAt(PSU_TEST_CATALOGUE), decimalSeparator);
}

QStringList memoLines(const TSDIAppForm& window)
{
    const QString text = window.Memo1->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void runCalculation(ApplicationWindows& windows, ModalAnswerer& answerer, const QStringList& inputs,
                    const QStringList& optionButtons, DialogAnswers& answers)
{
    TSDIAppForm& main = windows.SDIAppForm;
    QLineEdit* const boxes[] = {main.Edit1, main.Edit2, main.Edit3, main.Edit4};
    for (int i = 0; i < 4; ++i) {
        boxes[i]->clear();
        typeText(boxes[i], inputs.value(i));
    }
    for (const QString& name : optionButtons)
        clickOption(main.findChild<QRadioButton*>(name));
    answerer.answerDialog = [&answers](QDialog& dialog) { answers.answer(dialog); };
    QTest::mouseClick(main.Button1, Qt::LeftButton);
    answerer.answerDialog = nullptr;
}

PsuCalcRun runPsuCalcFor(const QStringList& inputs, const QStringList& optionButtons,
                         const DialogAnswers& answers, char decimalSeparator)
{
    QStringList args{QStringLiteral("--catalogue"), QStringLiteral(PSU_TEST_CATALOGUE),
                     QStringLiteral("--decimal-separator"), QString(QLatin1Char(decimalSeparator))};
    const char* const inputFlags[] = {"--uo", "--io", "--kz", "--upr"};
    for (int i = 0; i < 4; ++i)
        args << QString::fromLatin1(inputFlags[i]) << inputs.value(i);
    for (const QString& button : optionButtons)
        args << optionArguments(button);
    args << answers.psuCalcArguments();

    std::vector<std::string> argv;
    for (const QString& arg : args)
        argv.push_back(arg.toStdString());
    std::ostringstream out, err;
    const int status = runPsuCalc(argv, '.', ".", out, err);
    return {status, linesOf(out.str()), linesOf(err.str())};
}
