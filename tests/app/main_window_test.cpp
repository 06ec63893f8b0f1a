// The main window driven through its real widgets on the offscreen platform.
#include <QTest>
#include <QTimer>

#include "app/application_title.h"
#include "designer_fixture.h"
#include "report/report_lines.h"

using namespace option_button;
namespace length = report_lines::length;

// QTest::addColumn and QFETCH carry values through Qt's meta-type system, so these types are
// declared before the first test that uses them as columns.
Q_DECLARE_METATYPE(DialogAnswers)
Q_DECLARE_METATYPE(ShownBox)

namespace {

// checkedButtons reports in this order, and comparing string lists is order-sensitive, so expected
// lists are written in the same sequence: step, core search, core, wire search.
const QStringList allOptionButtons{
    "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4",  "RadioButton5",  "RadioButton6",
    "RadioButton7", "RadioButton8", "RadioButton9", "RadioButton10", "RadioButton11",
};

// Asks the widgets themselves, so the result is what the user would see; an empty list means no
// option is chosen. Each name in allOptionButtons must belong to a radio button of the window,
// because the found pointer is used directly.
QStringList checkedButtons(const TSDIAppForm& window)
{
    QStringList checked;
    for (const QString& name : allOptionButtons)
        if (window.findChild<QRadioButton*>(name)->isChecked())
            checked << name;
    return checked;
}

// In the order of Edit1 to Edit4: 12 V output, 1 A load, a ripple factor of 0.05 and a 1 V drop on
// the diode.
const QStringList typicalDesign{"12", "1", "0.05", "1"};

// The look of each kind of box: its icon and its one button.
void verifyLookOfItsKind(const ShownBox& box)
{
    struct Look {
        QString caption;
        QMessageBox::Icon icon;
        QString button;
    };
    // The caption selects the row. A box under the program's own title, as shown for text that is
    // not a number, has the same icon as "Error" but "OK" in place of "Retry".
    const Look looks[] = {{"Error", QMessageBox::Critical, "Retry"},
                          {"Warning", QMessageBox::Warning, "OK"},
                          {"Information", QMessageBox::Information, "OK"},
                          {QString::fromUtf8(applicationTitle), QMessageBox::Critical, "OK"}};
    for (const Look& look : looks)
        if (box.caption == look.caption) {
            QCOMPARE(box.icon, look.icon);
            QCOMPARE(box.buttons, QStringList{look.button});
            QVERIFY(box.shownAsWritten);
            // A matched caption ends the search here; falling out of the loop means the caption is
            // in no row, which fails the test.
            return;
        }
    QFAIL(qPrintable("a box captioned " + box.caption));
}

} // namespace

// Each test makes its own windows, so typed inputs, chosen options and reports do not carry over
// from one to the next. A slot named with _data fills the table for the slot of the same name,
// which then runs once for each row.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startsEmptyWithOnlyTheMainWindowShown()
    {
        auto windows = makeWindows();
        windows->SDIAppForm.show();
        const TSDIAppForm& main = windows->SDIAppForm;
        for (const QLineEdit* box : {main.Edit1, main.Edit2, main.Edit3, main.Edit4})
            QVERIFY(box->text().isEmpty());
        QVERIFY(main.Memo1->toPlainText().isEmpty());
        QVERIFY(checkedButtons(main).isEmpty());
        QVERIFY(main.isVisible());
        // The other windows already exist at this point but must stay hidden. The element type is
        // spelled out so that pointers to different window classes convert to one base type.
        for (const QWidget* other : std::initializer_list<const QWidget*>{
                 &windows->AboutBox, &windows->Form1, &windows->Form2, &windows->Form3, &windows->Form4})
            QVERIFY2(!other->isVisible(), qPrintable(other->objectName()));
    }

    void hasAFixedClientAreaWithoutMaximizeButton()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        QCOMPARE(main.windowTitle(), QString::fromUtf8(applicationTitle));
        QCOMPARE(main.centralWidget()->size(), QSize(762, 525));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(main.minimumSize(), main.maximumSize());
        QVERIFY(!(main.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(main.windowFlags() & Qt::WindowMinimizeButtonHint);
        // Every control lies inside the client area, and no two controls overlap.
        const QList<QWidget*> controls =
            main.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // geometry() is relative to the parent, so only the direct children of the central widget
        // can be compared with its rectangle and with each other.
        for (const QWidget* control : controls) {
            QVERIFY2(main.centralWidget()->rect().contains(control->geometry()),
                     qPrintable(control->objectName()));
            for (const QWidget* other : controls)
                if (other != control)
                    QVERIFY2(!control->geometry().intersects(other->geometry()),
                             qPrintable(control->objectName() + " / " + other->objectName()));
        }
    }

    void controlsCarryTheirCaptions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        // The object name also serves as the row's name, so a failure tells which control has the
        // wrong caption.
        const std::pair<const char*, const char*> captions[] = {
            {"Label1", "Выходное напряжения блока питания, В (4...100)"},
            {"Label2", "Ток нагрузки, А (0,1...4)"},
            {"Label3", "Коэффициент пульсаций напряжения (0,01...0,1)"},
            {"Label4", "Падение напряжения на диоде, В (0,5...1,5)"},
            {"Label5", "Данные для сборки блока питания:"},
            {"GroupBox1", "Поиск магнитопровода"},
            {"GroupBox2", "Магнитопровод"},
            {"RadioGroup1", "Шаг поиска"},
            {"GroupBox3", "Поиск провода"},
            {"RadioButton1", "1"},
            {"RadioButton5", "5"},
            {"RadioButton6", "ручной"},
            {"RadioButton7", "авто"},
            {"RadioButton8", "пластинчатый"},
            {"RadioButton9", "ленточный"},
            {"RadioButton10", "ручной"},
            {"RadioButton11", "авто"},
            {"Button1", "Расчет"},
            {"Button2", "Печать"},
            {"Button3", "Сохранить"},
            {"Button4", "Выход"},
        };
        for (const auto& [control, caption] : captions)
            QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(caption);
    }

    void controlsCarryTheirCaptions()
    {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        auto windows = makeWindows();
        // Looking up a plain QWidget finds the control by name whatever its class; the casts below
        // then pick the accessor that holds its caption.
        const QWidget* widget = windows->SDIAppForm.findChild<QWidget*>(control);
        QVERIFY(widget);
        // Stays empty for a control of some other class, which then fails the comparison, as no
        // row has an empty caption.
        QString text;
        if (auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text();
        else if (auto* box = qobject_cast<const QGroupBox*>(widget))
            text = box->title();
        else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        QCOMPARE(text, caption);
        // The caption is shown whole.
        if (!qobject_cast<const QGroupBox*>(widget))
            QVERIFY(widget->fontMetrics().horizontalAdvance(text) <= widget->width());
    }

    void theReportAreaIsReadOnlyWrappedAndScrolled()
    {
        auto windows = makeWindows();
        const QPlainTextEdit* memo = windows->SDIAppForm.Memo1;
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->font().pixelSize(), 16);
        // fontInfo() tells the font really used, while font() gives the one asked for; either of
        // the two families is accepted because the installed fonts differ between systems.
        QVERIFY(QStringList({"Times New Roman", "Liberation Serif"}).contains(memo->fontInfo().family()));
    }

    void optionButtonsExcludeOnlyWithinTheirGroup()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        // Two buttons of each group are clicked, with clicks in other groups between them. The
        // second must uncheck the first, as step 5 does step 3, and leave the other groups alone,
        // so eight clicks end with four buttons checked.
        for (const QString& name :
             optionButtonNames({stepButton(3), coreSearchManual, tapeCore, wireSearchManual, stepButton(5),
                                coreSearchAutomatic, plateCore, wireSearchAutomatic}))
            clickOption(main.findChild<QRadioButton*>(name));
        QCOMPARE(checkedButtons(main),
                 (optionButtonNames({stepButton(5), coreSearchAutomatic, plateCore, wireSearchAutomatic})));
    }

    // The window runs the same calculation as psu-calc: the same report lines and the same messages.
    void calculationMatchesPsuCalc_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<char>("separator");
        QTest::addColumn<DialogAnswers>("answers");
        // The length is given by hand rather than taken from psu-calc, so that a row also fixes
        // how far its calculation gets.
        QTest::addColumn<int>("reportLines");

        // Holds no entries: the rows that open a dialog with it are those where the dialog is
        // closed by its close box.
        const DialogAnswers none;
        const DialogAnswers typedCoreAndWires{.cores = {"Ш14x15;14;35;14;15;2.1;190.3"},
                                              .wire1 = "0.16;0.1787;0.18",
                                              .wire2 = "0.57;2.269;0.616"};
        QTest::newRow("automatic, the defaults")
            << typicalDesign << QStringList() << '.' << none << int(length::complete);
        // The inputs are written with the decimal comma because this row's separator is a comma.
        QTest::newRow("automatic, tape core, step 3, decimal comma")
            << QStringList{"12,5", "0,5", "0,05", "0,8"} << optionButtonNames({tapeCore, stepButton(3)})
            << ',' << none << int(length::complete);
        QTest::newRow("manual core and wire, typed in the dialogs")
            << typicalDesign << optionButtonNames({coreSearchManual, wireSearchManual}) << '.'
            << typedCoreAndWires << int(length::complete);
        // The wires are those of the row above; only the core differs, with 21 and 9 where that
        // one has 35 and 14, and the run now stops at the window fit.
        QTest::newRow("a coil that does not fit the window")
            << typicalDesign << optionButtonNames({coreSearchManual, wireSearchManual}) << '.'
            << DialogAnswers{.cores = {"Ш14x15;14;21;9;15;1.89;160"},
                             .wire1 = "0.16;0.1787;0.18",
                             .wire2 = "0.57;2.269;0.616"}
            << int(length::stoppedAtWindowFit);
        QTest::newRow("core dialog closed by its close box")
            << typicalDesign << optionButtonNames({coreSearchManual}) << '.' << none
            << int(length::stoppedAtCore);
        // The core search is left at its automatic default, so the run passes the core and the
        // first dialog it meets is the one for the wires.
        QTest::newRow("wire dialog closed by its close box")
            << typicalDesign << optionButtonNames({wireSearchManual}) << '.' << none
            << int(length::stoppedAtWires);
        // 3.99 lies just under the lower limit of 4 V that the label names, and the run ends
        // before any report line.
        QTest::newRow("an input out of range")
            << QStringList{"3.99", "1", "0.05", "1"} << QStringList() << '.' << none << 0;
        // The separator is a point here, so "0,05" with a comma does not read as a number.
        QTest::newRow("an input that is not a number")
            << QStringList{"12", "1", "0,05", "1"} << QStringList() << '.' << none << 0;
        QTest::newRow("an empty input")
            << QStringList{"12", "1", "", "1"} << QStringList() << '.' << none << 0;
    }

    void calculationMatchesPsuCalc()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, options);
        QFETCH(char, separator);
        QFETCH(DialogAnswers, answers);
        QFETCH(int, reportLines);

        // Both runs get the same inputs, options and separator. answers supplies the dialog
        // entries and also holds what the window's dialogs showed, which the checks after the run
        // read.
        const PsuCalcRun expected = runPsuCalcFor(inputs, options, answers, separator);
        auto windows = makeWindows(separator);
        windows->SDIAppForm.show();
        // The calculation opens modal boxes and dialogs, which would block the test; the answerer
        // replies to them and keeps the boxes for the checks below.
        ModalAnswerer answerer;
        runCalculation(*windows, answerer, inputs, options, answers);

        QCOMPARE(memoLines(windows->SDIAppForm), expected.report);
        QCOMPARE(answerer.psuCalcLines(), expected.messages);
        // The comparison with psu-calc covers the messages only, so the icon, the button and the
        // way the text is shown are checked separately.
        for (const ShownBox& box : answerer.boxes)
            verifyLookOfItsKind(box);
        // Two reports that both broke off too early would still be equal, so the length is
        // compared with the row's own number.
        QCOMPARE(expected.report.size(), reportLines);
        QVERIFY(answerer.unexpected.isEmpty());
        QVERIFY(answers.leftOpen.isEmpty());
        if (options.contains(optionButtonName(coreSearchManual))) {
            QVERIFY(answers.coreShowings > 0);
            // The requirement line: a Latin C, the rest Cyrillic, then the required product; at the last
            // showing it is the one that the report gives.
            for (const QString& requirement : answers.coreRequirements)
                QVERIFY(requirement.startsWith(QStringLiteral("Cечение магнитопровода не менее____")));
            // Only a run that got past the core is compared with the report's 25th line, of which
            // the part after the first equals sign is taken. The underscores are included so that
            // the whole number must match: a required 8.5 would not be satisfied by a line ending
            // in "____18.5".
            if (reportLines > int(length::stoppedAtCore))
                QVERIFY(
                    answers.coreRequirements.back().endsWith("____" + expected.report[24].section('=', 1)));
        }
        // A run that stopped at the wires did show the dialog, hence "at least" here, where the
        // core check above needs a run that went further. The first wire's dialog must appear
        // exactly once.
        if (options.contains(optionButtonName(wireSearchManual)) &&
            reportLines >= int(length::stoppedAtWires))
            QCOMPARE(answers.wire1Showings, 1);
    }

    // The option defaults are checked at the start of every run, also one that ends at once, and a
    // group that has a choice keeps it.
    void optionDefaultsStayCheckedAfterTheRun_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("checkedAfter");
        const QStringList defaults =
            optionButtonNames({stepButton(2), coreSearchAutomatic, plateCore, wireSearchAutomatic});
        QTest::newRow("complete run") << typicalDesign << QStringList() << defaults;
        // With no inputs the boxes stay empty and the run ends at once, yet all four defaults are
        // expected.
        QTest::newRow("ended at an empty box") << QStringList() << QStringList() << defaults;
        // Only the core search was chosen beforehand, so it stays manual while the other three
        // groups get their defaults.
        QTest::newRow("manual core search chosen before")
            << QStringList() << optionButtonNames({coreSearchManual})
            << optionButtonNames({stepButton(2), coreSearchManual, plateCore, wireSearchAutomatic});
    }

    void optionDefaultsStayCheckedAfterTheRun()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, checkedAfter);
        auto windows = makeWindows();
        windows->SDIAppForm.show();
        ModalAnswerer answerer;
        DialogAnswers answers;
        runCalculation(*windows, answerer, inputs, chosen, answers);
        // Lists every checked button, so a second one left checked in a group would fail as well
        // as a missing default.
        QCOMPARE(checkedButtons(windows->SDIAppForm), checkedAfter);
    }

    // After a complete run, a bad input clears its own box (only a value out of range does) and the
    // report stays as it was.
    void badInputKeepsThePreviousReport_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<int>("clearedBox"); // -1: none
        QTest::addColumn<ShownBox>("box");
        const QString title = QString::fromUtf8(applicationTitle);
        // 7 A is above the label's limit of 4 A, so the box with index 1, Edit2, is the one
        // cleared.
        QTest::newRow("load current out of range")
            << QStringList{"12", "7", "0.05", "1"} << 1
            << ShownBox{QMessageBox::Critical, "Error", "Неправильный ввод тока нагрузки.", {"Retry"}};
        QTest::newRow("empty box") << QStringList{"12", "1", "0.05", ""} << -1
                                   << ShownBox{QMessageBox::Critical,
                                               "Error",
                                               "Введите исходные данные расчета.",
                                               {"Retry"}};
        // Text that is not a number stays in its box, and the message quotes it under the
        // program's title.
        QTest::newRow("not a number")
            << QStringList{"12", "1", "0.05x", "1"} << -1
            << ShownBox{QMessageBox::Critical, title, "'0.05x' is not a valid floating point value.", {"OK"}};
        // The box shows the typed text as it is, not as markup.
        QTest::newRow("not a number, typed like markup")
            << QStringList{"<b>12</b>", "1", "0.05", "1"} << -1
            << ShownBox{
                   QMessageBox::Critical, title, "'<b>12</b>' is not a valid floating point value.", {"OK"}};
    }

    void badInputKeepsThePreviousReport()
    {
        QFETCH(QStringList, inputs);
        QFETCH(int, clearedBox);
        QFETCH(ShownBox, box);
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        ModalAnswerer answerer;
        DialogAnswers answers;
        // Puts a complete report in the window first, so that there is something for the bad run
        // to overwrite.
        runCalculation(*windows, answerer, typicalDesign, {}, answers);
        const QStringList report = memoLines(main);
        QCOMPARE(report.size(), int(length::complete));

        runCalculation(*windows, answerer, inputs, {}, answers);
        QCOMPARE(memoLines(main), report);
        // The same answerer serves both runs, so a count of one also shows that the first run
        // raised no box.
        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        QCOMPARE(answerer.boxes[0].icon, box.icon);
        QCOMPARE(answerer.boxes[0].caption, box.caption);
        QCOMPARE(answerer.boxes[0].text, box.text);
        QCOMPARE(answerer.boxes[0].buttons, box.buttons);
        QVERIFY(answerer.boxes[0].shownAsWritten);
        // In the order of inputs, so that clearedBox indexes both. With clearedBox 1 and inputs
        // 12, 7, 0.05, 1 the boxes must hold 12, nothing, 0.05 and 1; with -1 all four keep their
        // text.
        QLineEdit* const boxes[] = {main.Edit1, main.Edit2, main.Edit3, main.Edit4};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(boxes[i]->text(), i == clearedBox ? QString() : inputs[i]);
    }

    // "Выход" closes the main window, and that ends the program's event loop, though the schematic
    // window is still open.
    void exitEndsTheProgramEvenWithTheSchematicOpen()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        // With the schematic visible, closing the main window does not close the last window, so
        // Qt's usual quit on the last window closed cannot be what ends the loop.
        main.N3Click();
        QVERIFY(windows->Form1.isVisible());
        // exec() blocks, so the click is queued beforehand and takes place once the event loop
        // runs.
        QTimer::singleShot(0, main.Button4, [&main] { QTest::mouseClick(main.Button4, Qt::LeftButton); });
        bool stillRunning = false;
        // If the click does not end the loop, this timer does so after five seconds, with exit
        // code 1 and the flag set, and the test fails instead of hanging.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [&stillRunning] {
            stillRunning = true;
            QCoreApplication::exit(1);
        });
        guard.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!stillRunning);
        QVERIFY(!main.isVisible());
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output is included below,
// after the definition it needs.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
