// What the user can put into the window's boxes and files beyond what it is made for: a pasted text of
// 1 MB, control characters and bytes that are not UTF-8 in every box of the main window and of the data
// dialogs, and the largest file the report area takes and one byte more. The window answers as
// psu-calc answers the same texts, and stays usable.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

#include "app/dialogs/core_dialog.h"
#include "app/dialogs/wire_dialog.h"
#include "app/report_area.h"
#include "designer_fixture.h"
#include "report/report_file.h"
#include "report/report_lines.h"
#include "report_dialogs.h"

using namespace option_button;

namespace {

const QStringList typical{"12", "1", "0.05", "1"};

// Pastes `text` into the box as the user does: from the clipboard, with Ctrl+V.
void paste(QLineEdit* box, const QString& text)
{
    box->clear();
    QApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Texts no one should type: a megabyte, control characters, bytes that are not UTF-8.
QStringList badTexts()
{
    return {QString(1024 * 1024, QLatin1Char('7')), QStringLiteral("1\u0001\u0007\t2\u007f"),
            QString::fromUtf8("12\xff\xfe\xc3")};
}

// Answers the data dialogs with a good entry of which one box holds a bad text, pasted; "Далее>>" is
// pressed, and a dialog that it leaves open (the entry rejected) is closed with its close box.
struct BadEntry {
    QString dialog; // "Form2", "Form3", "Form4"
    int box;        // among the dialog's boxes, in order
    QString text;
    std::vector<std::size_t> whileOpen{}; // the message boxes shown while a dialog was open
    QStringList shown{};                  // the texts of this dialog's boxes, at its first showing

    void answer(QDialog& dialog, ModalAnswerer& answerer)
    {
        QList<QLineEdit*> boxes;
        QPushButton* next = nullptr;
        QStringList good;
        if (auto* core = qobject_cast<TForm2*>(&dialog)) {
            boxes = {core->Edit1, core->Edit2, core->Edit3, core->Edit4,
                     core->Edit7, core->Edit8, core->Edit11};
            good = {"Ш14x15", "14", "35", "14", "15", "2.1", "190.3"};
            next = core->Button1;
        } else if (auto* wire = qobject_cast<TForm3*>(&dialog)) {
            boxes = {wire->Edit1, wire->Edit2, wire->Edit3};
            good = qobject_cast<TForm4*>(&dialog) ? QStringList{"0.57", "2.27", "0.616"}
                                                  : QStringList{"0.16", "0.179", "0.18"};
            next = wire->Button1;
        }
        for (int i = 0; i < boxes.size(); ++i) {
            if (dialog.objectName() == this->dialog && i == box)
                paste(boxes[i], text);
            else
                boxes[i]->setText(good[i]);
        }
        if (dialog.objectName() == this->dialog && shown.isEmpty())
            for (const QLineEdit* edit : boxes)
                shown << edit->text();
        const std::size_t before = answerer.boxes.size();
        QTest::mouseClick(next, Qt::LeftButton);
        if (dialog.isVisible())
            dialog.close();
        for (std::size_t i = before; i < answerer.boxes.size(); ++i)
            whileOpen.push_back(i);
    }

    // The same entries as psu-calc's answers: the boxes' texts joined by ';'.
    QStringList psuCalcArguments() const
    {
        const char* flag = dialog == "Form2" ? "--core" : dialog == "Form3" ? "--wire1" : "--wire2";
        return {QString::fromLatin1(flag), shown.join(QLatin1Char(';'))};
    }
};

} // namespace

class BadInputTest : public QObject {
    Q_OBJECT

private slots:
    void theMainWindowsBoxesAnswerAsPsuCalc()
    {
        for (int box = 0; box < 4; ++box) {
            for (const QString& bad : badTexts()) {
                auto windows = makeWindows();
                TSDIAppForm& main = windows->SDIAppForm;
                main.show();
                QLineEdit* const boxes[] = {main.Edit1, main.Edit2, main.Edit3, main.Edit4};
                for (int i = 0; i < 4; ++i)
                    boxes[i]->setText(typical[i]);
                paste(boxes[box], bad);
                QStringList inputs;
                for (QLineEdit* edit : boxes)
                    inputs << edit->text();
                ModalAnswerer answerer;
                DialogAnswers none;
                QElapsedTimer timer;
                timer.start();
                QTest::mouseClick(main.Button1, Qt::LeftButton);
                qInfo() << "box" << box << "text of" << bad.size() << "characters:" << timer.elapsed()
                        << "ms";
                const PsuCalcRun expected = runPsuCalcFor(inputs, {}, none, '.');
                QCOMPARE(memoLines(main), expected.report);
                QCOMPARE(answerer.psuCalcLines(), expected.messages);
                QVERIFY(answerer.unexpected.isEmpty());
                // Usable: the next calculation with good texts is complete.
                runCalculation(*windows, answerer, typical, {}, none);
                QCOMPARE(memoLines(main).size(), int(report_lines::length::complete));
            }
        }
    }

    void theDataDialogsBoxesAnswerAsPsuCalc()
    {
        struct Dialog {
            QString name;
            int boxes;
        };
        for (const Dialog& dialog : {Dialog{"Form2", 7}, Dialog{"Form3", 3}, Dialog{"Form4", 3}}) {
            for (int box = 0; box < dialog.boxes; ++box) {
                for (const QString& bad : badTexts()) {
                    auto windows = makeWindows();
                    TSDIAppForm& main = windows->SDIAppForm;
                    main.show();
                    ModalAnswerer answerer;
                    BadEntry entry{dialog.name, box, bad};

                    const QStringList options = dialog.name == "Form2"
                                                    ? optionButtonNames({coreSearchManual})
                                                    : optionButtonNames({wireSearchManual});
                    runCalculation(*windows, answerer, typical, options,
                                   [&](QDialog& open) { entry.answer(open, answerer); });
                    QVERIFY(!entry.shown.isEmpty());

                    QStringList args = entry.psuCalcArguments();
                    if (dialog.name != "Form2") { // both wires are asked for: the other one good
                        args << (dialog.name == "Form3" ? QStringList{"--wire2", "0.57;2.27;0.616"}
                                                        : QStringList{"--wire1", "0.16;0.179;0.18"});
                    }
                    DialogAnswers asArguments;
                    const PsuCalcRun expected = runPsuCalcFor(typical, options, asArguments, '.', args);
                    QCOMPARE(memoLines(main), expected.report);
                    // The dialog's own check says so while it is open; then the run's read-back, as
                    // psu-calc's.
                    QStringList afterTheDialogs = answerer.psuCalcLines();
                    for (auto i = entry.whileOpen.rbegin(); i != entry.whileOpen.rend(); ++i)
                        afterTheDialogs.removeAt(qsizetype(*i));
                    QCOMPARE(afterTheDialogs, expected.messages);
                    QVERIFY(answerer.unexpected.isEmpty());
                    DialogAnswers none;
                    runCalculation(*windows, answerer, typical,
                                   optionButtonNames({coreSearchAutomatic, wireSearchAutomatic}), none);
                    QCOMPARE(memoLines(main).size(), int(report_lines::length::complete));
                }
            }
        }
    }

    // The largest file the report area takes opens, one byte more is refused; the window goes on.
    void theLargestFileAndOneByteMore()
    {
        QTemporaryDir folder;
        const QString largest = folder.filePath(QStringLiteral("largest.txt"));
        const QString larger = folder.filePath(QStringLiteral("larger.txt"));
        const QByteArray line = QByteArray(62, 'x') + "\r\n"; // 64 bytes
        const qsizetype lines = qsizetype(maxReportFileBytes) / line.size();
        QByteArray bytes;
        bytes.reserve(qsizetype(maxReportFileBytes) + 1);
        for (qsizetype i = 0; i < lines; ++i)
            bytes += line;
        QCOMPARE(bytes.size(), qsizetype(maxReportFileBytes));
        for (const auto& [file, content] : {std::pair{largest, bytes}, std::pair{larger, bytes + "y"}}) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(content) == content.size());
        }

        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        ModalAnswerer answerer;
        ReportDialogReplies replies{.fileName = larger};
        answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
        main.FileOpen1Execute();
        QCOMPARE(answerer.psuCalcLines(), QStringList{"Platform error: Text exceeds memo capacity."});
        QVERIFY(memoLines(main).isEmpty());

        answerer.boxes.clear();
        replies.fileName = largest;
        QElapsedTimer timer;
        timer.start();
        main.FileOpen1Execute();
        qInfo() << "16 MiB opened in" << timer.elapsed() << "ms";
        answerer.answerDialog = nullptr;
        QVERIFY(answerer.boxes.empty());
        const QStringList shown = memoLines(main);
        QCOMPARE(shown.size(), lines);
        QCOMPARE(shown.back(), QString(62, QLatin1Char('x')));

        DialogAnswers none;
        runCalculation(*windows, answerer, typical, {}, none);
        QCOMPARE(memoLines(main).size(), int(report_lines::length::complete));
    }
};

QTEST_MAIN(BadInputTest)
#include "bad_input_test.moc"
