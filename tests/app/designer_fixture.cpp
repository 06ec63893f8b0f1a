/*
 * Runs one set of inputs through the program's windows or through psu-calc, so that a test can
 * compare the results. The window route types the inputs, clicks the option buttons and presses
 * Button1, while a callback lent to the answerer handles the dialogs. The psu-calc route turns the
 * same button names back into flags and captures both output streams as lines. Both routes rely on
 * the names that optionButtonName builds.
 */
#include "designer_fixture.h"

#include <sstream>

#include <QRadioButton>
#include <QTest>

#include "cli/psu_calc.h"

namespace {

QStringList linesOf(const std::string& text)
{
    // Text that ends in a newline splits into one empty item too many: "a\nb\n" gives "a", "b" and
    // "". Only that last one is dropped, so blank lines within the report stay, and empty text
    // gives an empty list.
    QStringList lines = QString::fromStdString(text).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The psu-calc flag of the option button of that window name.
QStringList optionArguments(const QString& name)
{
    using namespace option_button;
    for (int step = firstStep; step <= lastStep; ++step)
        if (name == optionButtonName(stepButton(step)))
            return {QStringLiteral("--step"), QString::number(step)};
    const std::pair<OptionButton, QStringList> flags[] = {
        {coreSearchManual, {QStringLiteral("--core-search"), QStringLiteral("manual")}},
        {coreSearchAutomatic, {QStringLiteral("--core-search"), QStringLiteral("auto")}},
        {plateCore, {QStringLiteral("--core-kind"), QStringLiteral("plate")}},
        {tapeCore, {QStringLiteral("--core-kind"), QStringLiteral("tape")}},
        {wireSearchManual, {QStringLiteral("--wire-search"), QStringLiteral("manual")}},
        {wireSearchAutomatic, {QStringLiteral("--wire-search"), QStringLiteral("auto")}},
    };
    for (const auto& [button, arguments] : flags)
        if (name == optionButtonName(button))
            return arguments;
    // qFatal ends the program, so a mistyped name cannot pass as "no flags", and no return is
    // needed after it.
    qFatal("no option button %s", qPrintable(name));
}

} // namespace

QString optionButtonName(OptionButton button)
{
    return QStringLiteral("RadioButton") + QString::number(option_button::number(button));
}

QStringList optionButtonNames(std::initializer_list<OptionButton> buttons)
{
    QStringList names;
    for (const OptionButton button : buttons)
        names << optionButtonName(button);
    return names;
}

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
    // Splitting an empty string would give a list of one empty line, not an empty list.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void runCalculation(ApplicationWindows& windows, ModalAnswerer& answerer, const QStringList& inputs,
                    const QStringList& optionButtons, DialogAnswers& answers)
{
    runCalculation(windows, answerer, inputs, optionButtons,
                   [&answers](QDialog& dialog) { answers.answer(dialog); });
}

void runCalculation(ApplicationWindows& windows, ModalAnswerer& answerer, const QStringList& inputs,
                    const QStringList& optionButtons, const std::function<void(QDialog&)>& answerDialog)
{
    TSDIAppForm& main = windows.SDIAppForm;
    QLineEdit* const boxes[] = {main.Edit1, main.Edit2, main.Edit3, main.Edit4};
    for (int i = 0; i < 4; ++i) {
        boxes[i]->clear();
        // value(i) gives an empty string past the end of the list, so a short list leaves the
        // remaining boxes blank.
        typeText(boxes[i], inputs.value(i));
    }
    for (const QString& name : optionButtons)
        clickOption(main.findChild<QRadioButton*>(name));
    // Must be set before the click, which returns only after its handlers have run.
    answerer.answerDialog = answerDialog;
    QTest::mouseClick(main.Button1, Qt::LeftButton);
    // The callback may refer to the caller's local objects, as the lambda of the other overload
    // does, so it must not outlive this call.
    answerer.answerDialog = nullptr;
}

PsuCalcRun runPsuCalcFor(const QStringList& inputs, const QStringList& optionButtons,
                         const DialogAnswers& answers, char decimalSeparator,
                         const QStringList& moreArguments)
{
    QStringList args{QStringLiteral("--catalogue"), QStringLiteral(PSU_TEST_CATALOGUE),
                     QStringLiteral("--decimal-separator"), QString(QLatin1Char(decimalSeparator))};
    const char* const inputFlags[] = {"--uo", "--io", "--kz", "--upr"};
    for (int i = 0; i < 4; ++i)
        args << QString::fromLatin1(inputFlags[i]) << inputs.value(i);
    for (const QString& button : optionButtons)
        args << optionArguments(button);
    // The caller's extra arguments come last, after everything derived from the inputs.
    args << answers.psuCalcArguments() << moreArguments;

    std::vector<std::string> argv;
    for (const QString& arg : args)
        argv.push_back(arg.toStdString());
    std::ostringstream out, err;
    const int status = runPsuCalc(argv, '.', ".", out, err);
    return {status, linesOf(out.str()), linesOf(err.str())};
}
