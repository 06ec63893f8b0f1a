// The core dialog Form2 and the wire dialogs Form3 and Form4: their "Далее>>" checks, their close box,
// and their look as designed.
#include <QRegularExpression>
#include <QTest>

#include "app/language.h"
#include "designer_fixture.h"
#include "report/report_language.h"

namespace {

// The dialog's boxes in check order, and its "Далее>>".
struct DialogUnderTest {
    // The pointers here own nothing: they point into the ApplicationWindows given to dialogNamed
    // and are good only while it lives.
    DataEntryDialog* dialog;
    // A position in this list is the index used by the typed texts and by clearedBox, so 5 means
    // Edit8 in Form2.
    std::vector<QLineEdit*> boxes;
    QPushButton* next;
};

// Only "Form2" and "Form3" are compared by name; whatever else is passed yields Form4, so a
// misspelt name is not noticed here.
DialogUnderTest dialogNamed(ApplicationWindows& windows, const QString& name)
{
    if (name == "Form2") {
        TForm2& f = windows.Form2;
        return {&f, {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit7, f.Edit8, f.Edit11}, f.Button1};
    }
    // One reference serves both wire dialogs, since Form4 can be bound to a TForm3&.
    TForm3& f = name == "Form3" ? windows.Form3 : windows.Form4;
    return {&f, {f.Edit1, f.Edit2, f.Edit3}, f.Button1};
}

QStringList textsOf(const DialogUnderTest& d)
{
    QStringList texts;
    for (const QLineEdit* box : d.boxes)
        texts << box->text();
    return texts;
}

// Replaces the contents of the boxes by typing, one text per box. A list shorter than the boxes
// leaves the rest empty, because value() returns an empty string past the end.
void fill(const DialogUnderTest& d, const QStringList& texts)
{
    for (std::size_t i = 0; i < d.boxes.size(); ++i) {
        d.boxes[i]->clear();
        typeText(d.boxes[i], texts.value(qsizetype(i)));
    }
}

// Entries that pass every check under a decimal point, in the order of the boxes: designation, a,
// h, c, b, Sst, Gst. Rows spoil one or two of them by index.
const QStringList validCore{"Ш14x15", "14", "35", "14", "15", "2.1", "190.3"};
// In box order: copper diameter, weight of 1 m, diameter over insulation.
const QStringList validWire{"0.16", "0.1787", "0.18"};

// Works on its own copy, so the shared valid lists stay intact and calls can be nested to change
// two entries. The index must exist in the list: with(validCore, 5, "0") replaces "2.1".
QStringList with(QStringList texts, qsizetype index, const QString& text)
{
    texts[index] = text;
    return texts;
}

} // namespace

class DataDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // "Далее>>": the first failing check shows its one message, clears only its own box for a number
    // <= 0, and leaves the dialog open; when every check passes the dialog closes.
    void nextChecksTheEntries_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("texts");
        // The decimal separator the windows are made with; it decides whether "2.1" or "2,1" is
        // read as a number.
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("message"); // as psu-calc writes it; empty: none
        QTest::addColumn<int>("clearedBox");  // -1: none

        const QString coreMissing = "Error: Введите данные магнитопровода.";
        // Missing data is reported without clearing a box, hence -1 here and in the rows with a
        // single empty box.
        QTest::newRow("core: all empty") << "Form2" << QStringList(7, "") << '.' << coreMissing << -1;
        QTest::newRow("core: designation empty")
            << "Form2" << with(validCore, 0, "") << '.' << coreMissing << -1;
        QTest::newRow("core: weight empty") << "Form2" << with(validCore, 6, "") << '.' << coreMissing << -1;
        QTest::newRow("core: h not a number")
            << "Form2" << with(validCore, 2, "35мм") << '.'
            << "Platform error: '35мм' is not a valid floating point value." << -1;
        // Blanks count as an entry: the check for missing data lets them through, and they fail
        // only when read as a number.
        QTest::newRow("core: blanks only")
            << "Form2" << with(validCore, 3, "  ") << '.'
            << "Platform error: '  ' is not a valid floating point value." << -1;
        // Boxes 1 and 5 are both bad. The check stops at a, so box 1 is emptied while "-1" must
        // still stand in box 5.
        QTest::newRow("core: a 0 and Sst -1, only a reported")
            << "Form2" << with(with(validCore, 1, "0"), 5, "-1") << '.' << "Error: Неверный ввод размера a."
            << 1;
        QTest::newRow("core: h") << "Form2" << with(validCore, 2, "-35") << '.'
                                 << "Error: Неверный ввод размера h." << 2;
        QTest::newRow("core: c") << "Form2" << with(validCore, 3, "0") << '.'
                                 << "Error: Неверный ввод размера c." << 3;
        // A negative zero is not above zero, so it is rejected just like "0".
        QTest::newRow("core: b") << "Form2" << with(validCore, 4, "-0.0") << '.'
                                 << "Error: Неверный ввод размера b." << 4;
        QTest::newRow("core: Sst") << "Form2" << with(validCore, 5, "0") << '.'
                                   << "Error: Неверный ввод активной площади сечения среднего стержня." << 5;
        QTest::newRow("core: Gst") << "Form2" << with(validCore, 6, "-190") << '.'
                                   << "Error: Неверный ввод веса магнитопровода." << 6;
        // The designation only has to be non-empty; blanks and a semicolon in it are accepted.
        QTest::newRow("core: all positive, any designation")
            << "Form2" << with(validCore, 0, " Ш 14;x15 ") << '.' << QString() << -1;
        QTest::newRow("core: decimal comma")
            << "Form2" << with(with(validCore, 5, "2,1"), 6, "190,3") << ',' << QString() << -1;
        QTest::newRow("core: point under a decimal comma")
            << "Form2" << with(validCore, 5, "2.1") << ','
            << "Platform error: '2.1' is not a valid floating point value." << -1;

        const QString wireMissing = "Error: Введите данные обмоточного провода.";
        // Both wire dialogs must pass the same rows. The form's name begins each row's name to
        // tell the two sets apart.
        for (const char* form : {"Form3", "Form4"}) {
            const QString f = QString::fromLatin1(form);
            QTest::addRow("%s: all empty", form) << f << QStringList(3, "") << '.' << wireMissing << -1;
            QTest::addRow("%s: weight empty", form)
                << f << with(validWire, 1, "") << '.' << wireMissing << -1;
            QTest::addRow("%s: blanks only", form)
                << f << with(validWire, 0, " ") << '.'
                << "Platform error: ' ' is not a valid floating point value." << -1;
            QTest::addRow("%s: diameter 0 and weight -1, only the diameter reported", form)
                << f << QStringList{"0", "-1", "0.18"} << '.'
                << "Error: Неверный ввод номинального диаметра провода по меди." << 0;
            QTest::addRow("%s: weight", form) << f << with(validWire, 1, "-0.2") << '.'
                                              << "Error: Неверный ввод веса 1м медного провода." << 1;
            QTest::addRow("%s: diameter over insulation", form)
                << f << with(validWire, 2, "0") << '.' << "Error: Неверный ввод диаметра провода по изоляции."
                << 2;
            QTest::addRow("%s: all positive", form) << f << validWire << '.' << QString() << -1;
        }
        // "1E-1" shows that a number in exponent form is accepted as well, here as 0.1.
        QTest::newRow("Form3: decimal comma")
            << "Form3" << QStringList{"0,16", "0,1787", "1E-1"} << ',' << QString() << -1;
    }

    void nextChecksTheEntries()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, texts);
        QFETCH(char, separator);
        QFETCH(QString, message);
        QFETCH(int, clearedBox);

        auto windows = makeWindows(separator);
        const DialogUnderTest d = dialogNamed(*windows, dialog);
        // Opened with show(), not exec(), so the test goes on at once and isVisible() can later
        // tell whether the press closed the dialog.
        d.dialog->show();
        fill(d, texts);
        ModalAnswerer answerer;
        QTest::mouseClick(d.next, Qt::LeftButton);

        QCOMPARE(answerer.psuCalcLines(), message.isEmpty() ? QStringList() : QStringList{message});
        // Only the rejected box may change. For "core: h" index 2 goes from "-35" to empty and the
        // six other texts must remain as typed.
        QStringList expectedTexts = texts;
        if (clearedBox >= 0)
            expectedTexts[clearedBox].clear();
        QCOMPARE(textsOf(d), expectedTexts);
        QCOMPARE(d.dialog->isVisible(), !message.isEmpty());
        if (message.isEmpty())
            QCOMPARE(d.dialog->result(), int(QDialog::Accepted));
        // Only the dialog's own checks offer "Retry"; platform errors are left out. Reading
        // boxes[0] is in order because the lines compared above already proved that a box was
        // shown.
        if (message.startsWith("Error: "))
            QCOMPARE(answerer.boxes[0].buttons, QStringList{"Retry"});
    }

    // In English the same checks say their messages in the report's English.
    void nextChecksTheEntriesInEnglish_data() { nextChecksTheEntries_data(); }

    void nextChecksTheEntriesInEnglish()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, texts);
        QFETCH(char, separator);
        QFETCH(QString, message);

        // Switched before the windows are made, so that they are built in English.
        QVERIFY(applyLanguage(Language::english));
        auto windows = makeWindows(separator);
        const DialogUnderTest d = dialogNamed(*windows, dialog);
        d.dialog->show();
        fill(d, texts);
        ModalAnswerer answerer;
        QTest::mouseClick(d.next, Qt::LeftButton);
        const QStringList lines = answerer.psuCalcLines(); // the error box's caption is the English title
        // Russian is restored before the comparisons below, since a failing one returns at once
        // and would leave the following tests in English.
        applyLanguage(Language::russian);

        // Platform errors are expected word for word as in the Russian run. Only what follows
        // "Error: ", which is 7 characters long, is looked up in the report's translations.
        QString english = message;
        if (message.startsWith("Error: ")) {
            const QString russian = message.mid(7);
            english =
                "Error: " + QString::fromStdString(inLanguage(russian.toStdString(), ReportLanguage::en));
        }
        // The texts typed are the user's, and may be Cyrillic; the rest is not.
        QString shown = lines.join('\n');
        // Takes the user's own text out of the message: "'35мм' is not a valid..." becomes "'TEXT'
        // is not a valid...". Blank texts are skipped, since a single blank would match every
        // space in the message.
        for (const QString& text : texts)
            if (!text.trimmed().isEmpty())
                shown.replace(text, QStringLiteral("TEXT"));
        QVERIFY2(!shown.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))),
                 qPrintable(shown));
        QCOMPARE(lines, english.isEmpty() ? QStringList() : QStringList{english});
    }

    // A second press after the user corrected the rejected box reports the next bad number.
    void aSecondPressReportsTheNextNumber()
    {
        auto windows = makeWindows();
        const DialogUnderTest d = dialogNamed(*windows, "Form2");
        d.dialog->show();
        fill(d, with(with(validCore, 1, "0"), 5, "-1"));
        ModalAnswerer answerer;
        QTest::mouseClick(d.next, Qt::LeftButton);
        // The first press has emptied this box, so typing alone gives "14" without clearing it
        // first.
        typeText(d.boxes[1], "14");
        QTest::mouseClick(d.next, Qt::LeftButton);
        QCOMPARE(answerer.psuCalcLines(),
                 (QStringList{"Error: Неверный ввод размера a.",
                              "Error: Неверный ввод активной площади сечения среднего стержня."}));
        // After the second press a holds its corrected 14 and only Sst has been emptied, which
        // leaves the valid list with index 5 blank.
        QCOMPARE(textsOf(d), with(validCore, 5, ""));
        QVERIFY(d.dialog->isVisible());
    }

    // The close box closes the modal dialog without any check; Enter and Escape do not close it.
    void onlyTheCloseBoxClosesWithoutChecks_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("texts");
        // Each row holds entries that "Далее>>" would reject, so a check run on closing would
        // betray itself by a message box or a cleared text.
        QTest::newRow("Form2") << "Form2" << with(validCore, 1, "0");
        QTest::newRow("Form3") << "Form3" << QStringList{"", "x", "-1"};
        QTest::newRow("Form4") << "Form4" << QStringList{"0", "", ""};
    }

    void onlyTheCloseBoxClosesWithoutChecks()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, texts);
        auto windows = makeWindows();
        const DialogUnderTest d = dialogNamed(*windows, dialog);
        fill(d, texts);
        ModalAnswerer answerer;
        bool stayedOpen = false;
        // Runs while exec() below is waiting, and has to close the dialog or exec() would not
        // return. The result goes into a flag because a failing QVERIFY in here would leave only
        // the lambda, before the close.
        answerer.answerDialog = [&](QDialog& shown) {
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(d.boxes[0], key);
            stayedOpen = shown.isVisible();
            shown.close();
        };
        d.dialog->exec();
        QVERIFY(stayedOpen);
        QVERIFY(answerer.boxes.empty());
        QCOMPARE(textsOf(d), texts);
        // Rejected tells this way out from "Далее>>", which ends with Accepted.
        QCOMPARE(d.dialog->result(), int(QDialog::Rejected));
    }

    void windowsAsDesigned_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("clientSize");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QStringList>("tabOrder");
        QTest::newRow("Form2") << "Form2"
                               << "Ввод данных магнитопровода." << QSize(547, 306) << QPoint(117, 103)
                               << QStringList{"Edit1", "Edit2", "Edit3",  "Edit4",
                                              "Edit7", "Edit8", "Edit11", "Button1"};
        QTest::newRow("Form3") << "Form3"
                               << "Ввод данных провода для первичной обмотки." << QSize(581, 170)
                               << QPoint(101, 105) << QStringList{"Edit1", "Edit2", "Edit3", "Button1"};
        QTest::newRow("Form4") << "Form4"
                               << "Ввод данных провода для вторичной обмотки." << QSize(581, 174)
                               << QPoint(101, 103) << QStringList{"Edit1", "Edit2", "Edit3", "Button1"};
    }

    void windowsAsDesigned()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, caption);
        QFETCH(QSize, clientSize);
        QFETCH(QPoint, position);
        QFETCH(QStringList, tabOrder);
        auto windows = makeWindows();
        const DialogUnderTest d = dialogNamed(*windows, dialog);
        d.dialog->show();
        QCOMPARE(d.dialog->windowTitle(), caption);
        // size() leaves out the window frame, so it is the client size that is compared.
        QCOMPARE(d.dialog->size(), clientSize);
        // Equal limits mean that the user cannot resize the dialog.
        QCOMPARE(d.dialog->minimumSize(), d.dialog->maximumSize());
        QCOMPARE(d.dialog->pos(), position);
        QVERIFY(!(d.dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(d.dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
        // As a default button it would be pressed by Enter in a box, and the dialog would run its
        // checks or close.
        QVERIFY(!d.next->isDefault() && !d.next->autoDefault());
        QCOMPARE(d.next->text(), QString("Далее>>"));

        QStringList order;
        QWidget* w = d.boxes.front();
        // The focus chain is a ring, so the walk ends when it is back at the first box. The test
        // comes last because the start is also the end. Widgets that Tab does not stop at, such as
        // labels, are passed over.
        do {
            if (w->focusPolicy() & Qt::TabFocus)
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != d.boxes.front());
        QCOMPARE(order, tabOrder);

        for (const QLabel* label : d.dialog->findChildren<QLabel*>()) {
            QVERIFY(label->font().bold());
            QCOMPARE(label->font().pixelSize(), 16);
            // Every caption fits its label.
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        }
        for (const QLineEdit* box : d.boxes)
            QVERIFY(!box->font().bold() && box->font().pixelSize() == 16);
    }

    void coreLabelsMixTheirScriptsAsDesigned()
    {
        auto windows = makeWindows();
        const TForm2& f = windows->Form2;
        // The escapes are the Cyrillic letters that look like Latin a and c. Written out, they
        // could be swapped for the Latin ones unnoticed, and the comparison would fail for no
        // visible reason.
        QCOMPARE(f.Label2->text(), QString::fromUtf16(u"Размер \u0430, мм"));
        QCOMPARE(f.Label3->text(), QString("Размер h, мм"));
        QCOMPARE(f.Label4->text(), QString::fromUtf16(u"Размер \u0441, мм"));
        QCOMPARE(f.Label7->text(), QString("Размер b, мм"));
        QVERIFY(f.Label13->text().isEmpty());
    }

    // The requirement line keeps the calculation's text, which names no unit; its tip names it, and
    // the tip alone.
    void theCoreRequirementsUnitIsItsLinesTip()
    {
        auto windows = makeWindows();
        const TForm2& f = windows->Form2;
        QCOMPARE(f.Label13->toolTip(),
                 QStringLiteral("Произведение сечения стержня на площадь окна SstSok, см^4"));
        // Goes through every widget inside the form, at any depth, so a tip added to another one
        // fails here with that widget's name.
        for (const QWidget* other : f.findChildren<QWidget*>())
            if (other != f.Label13)
                QVERIFY2(other->toolTip().isEmpty(), qPrintable(other->objectName()));
    }

    void theSecondaryDialogIsThePrimaryOnesKind()
    {
        auto windows = makeWindows();
        // Asks the meta-object by class name, so a class derived from TForm3 passes too.
        QVERIFY(windows->Form4.inherits("TForm3"));
        QCOMPARE(windows->Form4.Label1->text(), windows->Form3.Label1->text());
        QCOMPARE(windows->Form4.Label1->geometry(), windows->Form3.Label1->geometry());
    }
};

QTEST_MAIN(DataDialogsTest)
#include "data_dialogs_test.moc"
