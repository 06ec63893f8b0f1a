// Save, Open and Print of the main window, driven through its controls and the real file and print
// dialogs; the printer prints to PDF files, which pdftotext reads back.
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>

#include "app/application_title.h"
#include "app/fonts.h"
#include "app/printing/report_printer.h"
#include "app/report_area.h"
#include "app/report_file_dialog.h"
#include "calc/errors.h"
#include "designer_fixture.h"
#include "pdf_text.h"
#include "report/report_file.h"
#include "report_dialogs.h"

using namespace option_button;

using WindowCommand = void (TSDIAppForm::*)();
Q_DECLARE_METATYPE(WindowCommand)

namespace {

const QStringList typicalDesign{"12", "1", "0.05", "1"};

QByteArray readBytes(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
}

void writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(bytes), bytes.size());
}

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Строка %1").arg(i);
    return lines;
}

QStringList simplified(const QStringList& lines)
{
    QStringList result;
    for (const QString& line : lines)
        result << line.simplified();
    return result;
}

QStringList checkedButtons(const TSDIAppForm& window)
{
    QStringList checked;
    for (const QRadioButton* button : window.findChildren<QRadioButton*>())
        if (button->isChecked())
            checked << button->objectName();
    return checked;
}

QStringList inputTexts(const TSDIAppForm& window)
{
    return {window.Edit1->text(), window.Edit2->text(), window.Edit3->text(), window.Edit4->text()};
}

} // namespace

class ReportCommandsTest : public QObject {
    Q_OBJECT

    // Every test runs in a fresh working directory of its own.
    QString startDir;
    std::unique_ptr<QTemporaryDir> workDir;

    QString inWorkDir(const QString& name) const { return workDir->filePath(name); }

    // Runs `command` with the dialogs answered by `replies` and the message boxes by `answerer`.
    static void run(TSDIAppForm& main, WindowCommand command, ReportDialogReplies& replies,
                    ModalAnswerer& answerer)
    {
        answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
        (main.*command)();
        answerer.answerDialog = nullptr;
    }

private slots:
    void init()
    {
        startDir = QDir::currentPath();
        workDir = std::make_unique<QTemporaryDir>();
        QVERIFY(workDir->isValid());
        QVERIFY(QDir::setCurrent(workDir->path()));
    }

    void cleanup()
    {
        QDir::setCurrent(startDir);
        workDir.reset();
    }

    // A name typed without an extension gets ".txt", in the folder of saved reports that the dialogs
    // open in; the file holds the report in Windows-1251 with CR LF, and Open gives the lines back.
    void saveThenOpenGivesTheSameLines()
    {
        QVERIFY(QDir().mkdir(QString::fromUtf8(savedReportsFolder)));
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        ModalAnswerer answerer;
        DialogAnswers none;
        runCalculation(*windows, answerer, typicalDesign, {}, none);
        const QStringList report = memoLines(main);
        QCOMPARE(report.size(), 49);

        ReportDialogReplies replies{.fileName = "report"};
        answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
        QTest::mouseClick(main.Button3, Qt::LeftButton);
        const QString file = inWorkDir(QString::fromUtf8(savedReportsFolder) + "/report.txt");
        const QByteArray bytes = readBytes(file);
        QCOMPARE(bytes.count("\r\n"), 49);
        QCOMPARE(bytes.count('\n'), 49);
        QCOMPARE(bytes.count('\r'), 49);
        QVERIFY(bytes.endsWith("\r\n"));
        // Line 4, "Ток нагрузки ... Io=1.000 А;": the Windows-1251 codes of its letters, from the code
        // page's table (Т D2, о EE, к EA, н ED, а E0, г E3, р F0, у F3, з E7, и E8, А C0).
        const QByteArray line4 = bytes.split('\n')[3];
        QVERIFY(line4.startsWith("\xD2\xEE\xEA \xED\xE0\xE3\xF0\xF3\xE7\xEA\xE8 "));
        QVERIFY(line4.endsWith("Io=1.000 \xC0;\r"));

        main.FileNew1Execute();
        QVERIFY(memoLines(main).isEmpty());
        run(main, &TSDIAppForm::FileOpen1Execute, replies, answerer);
        QCOMPARE(memoLines(main), report);
        QCOMPARE(replies.shown, (QStringList{"SaveDialog", "OpenDialog"}));
        QVERIFY(answerer.boxes.empty());
    }

    void openTakesEveryKindOfLineBreak_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QStringList tokAndIo{"Ток", "", "Io=1"};
        QTest::newRow("CR LF") << QByteArray("\xD2\xEE\xEA\r\n\r\nIo=1\r\n") << tokAndIo;
        QTest::newRow("LF") << QByteArray("\xD2\xEE\xEA\n\nIo=1\n") << tokAndIo;
        QTest::newRow("CR") << QByteArray("\xD2\xEE\xEA\r\rIo=1\r") << tokAndIo;
        QTest::newRow("mixed, no break at the end") << QByteArray("\xD2\xEE\xEA\r\n\rIo=1") << tokAndIo;
        QTest::newRow("a byte the code page leaves undefined")
            << QByteArray("a\x98z\r\n") << QStringList{"a\uFFFDz"};
        QTest::newRow("empty file") << QByteArray() << QStringList();
    }

    void openTakesEveryKindOfLineBreak()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        writeBytes(inWorkDir("text.txt"), bytes);
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        setReportAreaLines(*main.Memo1, {"the previous text"});
        ModalAnswerer answerer;
        ReportDialogReplies replies{.fileName = inWorkDir("text.txt")};
        run(main, &TSDIAppForm::FileOpen1Execute, replies, answerer);
        QCOMPARE(memoLines(main), lines);
        QVERIFY(answerer.boxes.empty());
    }

    // A file opened and saved again keeps its bytes, its line ends made CR LF.
    void openThenSaveKeepsTheText_data()
    {
        QTest::addColumn<QByteArray>("opened");
        QTest::addColumn<QByteArray>("saved");
        // A0 is the no-break space of Windows-1251, which a typed designation may hold.
        const QByteArray noBreakSpace("\xD8"
                                      "14\xA0"
                                      "15\r\n");
        QTest::newRow("a no-break space") << noBreakSpace << noBreakSpace;
        QTest::newRow("LF line ends") << QByteArray("a\n\nb\n") << QByteArray("a\r\n\r\nb\r\n");
    }

    void openThenSaveKeepsTheText()
    {
        QFETCH(QByteArray, opened);
        QFETCH(QByteArray, saved);
        writeBytes(inWorkDir("opened.txt"), opened);
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        ModalAnswerer answerer;
        ReportDialogReplies open{.fileName = inWorkDir("opened.txt")};
        run(main, &TSDIAppForm::FileOpen1Execute, open, answerer);
        ReportDialogReplies save{.fileName = inWorkDir("saved.txt")};
        run(main, &TSDIAppForm::FileSave1Execute, save, answerer);
        QCOMPARE(readBytes(inWorkDir("saved.txt")), saved);
        QVERIFY(answerer.boxes.empty());
    }

    // Save replaces an existing file without a question; an empty area gives an empty file.
    void saveReplacesAnExistingFileWithoutAQuestion_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one line") << QStringList{"Ток"} << QByteArray("\xD2\xEE\xEA\r\n");
        QTest::newRow("an empty last line") << QStringList{"a", ""} << QByteArray("a\r\n\r\n");
        QTest::newRow("empty area") << QStringList() << QByteArray();
    }

    void saveReplacesAnExistingFileWithoutAQuestion()
    {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, bytes);
        const QString file = inWorkDir("old.txt");
        writeBytes(file, "an older report that is longer than the new one\r\n");
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        setReportAreaLines(*main.Memo1, lines);
        ModalAnswerer answerer;
        ReportDialogReplies replies{.fileName = file};
        run(main, &TSDIAppForm::FileSave1Execute, replies, answerer);
        QCOMPARE(readBytes(file), bytes);
        QVERIFY(answerer.boxes.empty());
        QCOMPARE(QDir(workDir->path()).entryList(QDir::Files), QStringList{"old.txt"});
    }

    // A character that Windows-1251 lacks (here "×" in a typed designation) is written as "?", and
    // the user is told so once, whatever the number of such characters.
    void aCharacterOutsideTheCodePageIsToldOnce_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("notices");
        QTest::newRow("two such characters") << "Ш20×25 ×"
                                             << QByteArray("\xD8"
                                                           "20?25 ?\r\n")
                                             << 1;
        QTest::newRow("none") << "Ш20x25"
                              << QByteArray("\xD8"
                                            "20x25\r\n")
                              << 0;
    }

    void aCharacterOutsideTheCodePageIsToldOnce()
    {
        QFETCH(QString, line);
        QFETCH(QByteArray, bytes);
        QFETCH(int, notices);
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        setReportAreaLines(*main.Memo1, {line});
        ModalAnswerer answerer;
        ReportDialogReplies replies{.fileName = inWorkDir("marka.txt")};
        run(main, &TSDIAppForm::FileSave1Execute, replies, answerer);
        QCOMPARE(readBytes(inWorkDir("marka.txt")), bytes);
        QCOMPARE(int(answerer.boxes.size()), notices);
        for (const ShownBox& box : answerer.boxes) {
            QCOMPARE(box.icon, QMessageBox::Information);
            QCOMPARE(box.caption, QStringLiteral("Information"));
            QVERIFY(box.text.contains("Windows-1251") && box.text.contains("\"?\""));
        }
        QCOMPARE(memoLines(main), QStringList{line});
    }

    void theFileDialogsHaveTheirSettings_data()
    {
        QTest::addColumn<WindowCommand>("command");
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("save, folder of saved reports present")
            << &TSDIAppForm::FileSave1Execute << true << "SaveDialog";
        QTest::newRow("save, folder missing") << &TSDIAppForm::FileSave1Execute << false << "SaveDialog";
        QTest::newRow("open, folder present") << &TSDIAppForm::FileOpen1Execute << true << "OpenDialog";
        QTest::newRow("open, folder missing") << &TSDIAppForm::FileOpen1Execute << false << "OpenDialog";
    }

    void theFileDialogsHaveTheirSettings()
    {
        QFETCH(WindowCommand, command);
        QFETCH(bool, folderExists);
        QFETCH(QString, dialog);
        const QString folder = inWorkDir(QString::fromUtf8(savedReportsFolder));
        if (folderExists)
            QVERIFY(QDir().mkdir(folder));
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        ModalAnswerer answerer;
        QString suffix, directory;
        QStringList filters;
        bool asksBeforeReplacing = true;
        QFileDialog::FileMode mode = QFileDialog::ExistingFile;
        ReportDialogReplies replies{.cancel = true, .inspect = [&](QDialog& shown) {
                                        auto& files = dynamic_cast<QFileDialog&>(shown);
                                        suffix = files.defaultSuffix();
                                        filters = files.nameFilters();
                                        directory = files.directory().absolutePath();
                                        asksBeforeReplacing =
                                            !files.testOption(QFileDialog::DontConfirmOverwrite);
                                        mode = files.fileMode();
                                    }};
        run(main, command, replies, answerer);
        QCOMPARE(replies.shown, QStringList{dialog});
        QCOMPARE(suffix, QStringLiteral("txt"));
        QCOMPARE(filters, QStringList{"*.txt"});
        QVERIFY(!asksBeforeReplacing);
        QCOMPARE(mode, QFileDialog::AnyFile); // a typed name need not exist
        QCOMPARE(directory == folder, folderExists);
        QCOMPARE(QFileInfo::exists(folder), folderExists); // never created
    }

    // Cancel in any of the three dialogs: nothing written, read or printed, nothing of the window
    // changed, no message.
    void cancelChangesNothing_data()
    {
        QTest::addColumn<WindowCommand>("command");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Save") << &TSDIAppForm::FileSave1Execute << "SaveDialog";
        QTest::newRow("Open") << &TSDIAppForm::FileOpen1Execute << "OpenDialog";
        QTest::newRow("Print") << &TSDIAppForm::N1Click << "PrintDialog1";
    }

    void cancelChangesNothing()
    {
        QFETCH(WindowCommand, command);
        QFETCH(QString, dialog);
        writeBytes(inWorkDir("existing.txt"), "kept\r\n");
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        ModalAnswerer answerer;
        DialogAnswers none;
        runCalculation(*windows, answerer, typicalDesign, optionButtonNames({tapeCore}), none);
        const QStringList report = memoLines(main), inputs = inputTexts(main), options = checkedButtons(main);
        QCOMPARE(report.size(), 49);
        main.printer().setOutputFormat(QPrinter::PdfFormat);
        main.printer().setOutputFileName(inWorkDir("printed.pdf"));

        ReportDialogReplies replies{.cancel = true, .fileName = inWorkDir("existing.txt")};
        run(main, command, replies, answerer);
        QCOMPARE(replies.shown, QStringList{dialog});
        QCOMPARE(memoLines(main), report);
        QCOMPARE(inputTexts(main), inputs);
        QCOMPARE(checkedButtons(main), options);
        QCOMPARE(QDir(workDir->path()).entryList(QDir::Files), QStringList{"existing.txt"});
        QCOMPARE(readBytes(inWorkDir("existing.txt")), QByteArray("kept\r\n"));
        QVERIFY(answerer.boxes.empty());
    }

    // A file that cannot be written or read, or one too large for the report area: the standard error
    // box says so, and the report area stays as it was.
    void failuresAreReportedAndLeaveTheReportArea_data()
    {
        QTest::addColumn<WindowCommand>("command");
        QTest::addColumn<QString>("name"); // typed into the file dialog
        QTest::addColumn<QString>("error");
        QTest::newRow("save into a missing folder") << &TSDIAppForm::FileSave1Execute << "missing/r.txt"
                                                    << "Cannot create file %1.";
        QTest::newRow("open a missing file") << &TSDIAppForm::FileOpen1Execute << "missing.txt"
                                             << "Cannot open file %1.";
        QTest::newRow("open a file larger than 16 MiB") << &TSDIAppForm::FileOpen1Execute << "huge.txt"
                                                        << "Text exceeds memo capacity.";
    }

    void failuresAreReportedAndLeaveTheReportArea()
    {
        QFETCH(WindowCommand, command);
        QFETCH(QString, name);
        QFETCH(QString, error);
        const QString file = inWorkDir(name);
        {
            QFile huge(inWorkDir("huge.txt"));
            QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(maxReportFileBytes) + 1));
        }
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        setReportAreaLines(*main.Memo1, {"Ток", "Io=1"});
        ModalAnswerer answerer;
        ReportDialogReplies replies{.fileName = file};
        run(main, command, replies, answerer);
        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        QCOMPARE(answerer.boxes[0].caption, QString::fromUtf8(applicationTitle));
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(answerer.boxes[0].text, error.contains("%1") ? error.arg(file) : error);
        QCOMPARE(memoLines(main), (QStringList{"Ток", "Io=1"}));
        QVERIFY(!QFileInfo::exists(inWorkDir("missing")));
    }

    // Print: every line from x = 500, the first at y = 20 (printer pixels from the printable area's
    // corner), one under the other; a page break at y = 20 again when a line would not fit, so no
    // line is lost. At 12 points a line is about 13.3 points high: some 60 lines fit on A4 (842
    // points high, 10 mm margins) and some 85 on A3 (1191 points), so 150 lines take 3 and 2 pages.
    void printGivesEveryLineAtItsPlace_data()
    {
        QTest::addColumn<int>("lineCount"); // 0: a complete report of a calculation
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<int>("pages");
        QTest::newRow("a complete report on A4") << 0 << QPageSize::A4 << 1;
        QTest::newRow("a complete report on Letter") << 0 << QPageSize::Letter << 1;
        QTest::newRow("150 lines on A4") << 150 << QPageSize::A4 << 3;
        QTest::newRow("150 lines on A3") << 150 << QPageSize::A3 << 2;
    }

    void printGivesEveryLineAtItsPlace()
    {
        QFETCH(int, lineCount);
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(int, pages);
        auto windows = makeWindows(',');
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        ModalAnswerer answerer;
        if (lineCount == 0) {
            DialogAnswers none;
            runCalculation(*windows, answerer, {"12", "1", "0,05", "1"}, {}, none);
            QCOMPARE(memoLines(main).size(), 49);
        } else {
            setReportAreaLines(*main.Memo1, numberedLines(lineCount));
        }
        QPrinter& printer = main.printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(inWorkDir("report.pdf"));
        printer.setPageSize(QPageSize(paper));

        ReportDialogReplies replies;
        answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
        QTest::mouseClick(main.Button2, Qt::LeftButton);
        QCOMPARE(replies.shown, QStringList{"PrintDialog1"});
        QVERIFY(answerer.boxes.empty());

        const PdfText pdf = readPdf(inWorkDir("report.pdf"));
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(int(pdf.pages.size()), pages);
        QStringList printed;
        for (const PdfPage& page : pdf.pages)
            printed << page.lines;
        QCOMPARE(printed, simplified(memoLines(main)));
        QCOMPARE(pdf.pages.front().lines.front(), memoLines(main).front().simplified());

        const QRectF area = printer.pageRect(QPrinter::Point);
        const double pointsPerPixel = 72.0 / printer.resolution();
        // Within three printer pixels (0.18 points at 1200 dpi).
        const double tolerance = 3 * pointsPerPixel;
        for (const PdfPage& page : pdf.pages) {
            QVERIFY(qAbs(page.leftmostWordLeft - (area.left() + reportPrintLeft * pointsPerPixel)) <
                    tolerance);
            QVERIFY(qAbs(page.firstWordTop - (area.top() + reportPrintTop * pointsPerPixel)) < tolerance);
        }
        // A page holds the lines whose measured heights, from y = 20, stay within it.
        const int lineHeight = QFontMetrics(reportPrintFont(), &printer)
                                   .size(Qt::TextSingleLine, memoLines(main).back())
                                   .height();
        const int linesPerPage = (printer.height() - reportPrintTop) / lineHeight;
        for (std::size_t i = 0; i + 1 < pdf.pages.size(); ++i)
            QCOMPARE(int(pdf.pages[i].lines.size()), linesPerPage);
    }

    // A PDF file that cannot be written: the print dialog itself refuses it, and nothing is printed.
    void aPrintFileThatCannotBeWrittenIsRefused()
    {
        const QString file = inWorkDir("missing/out.pdf");
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        setReportAreaLines(*main.Memo1, {"Ток"});
        main.printer().setOutputFormat(QPrinter::PdfFormat);
        main.printer().setOutputFileName(file);
        ModalAnswerer answerer;
        ReportDialogReplies replies;
        run(main, &TSDIAppForm::N1Click, replies, answerer);
        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        QVERIFY(answerer.boxes[0].text.contains(file));
        QVERIFY(!QFileInfo::exists(inWorkDir("missing")));
        QCOMPARE(memoLines(main), QStringList{"Ток"});
    }

    // Past the dialog, a printer that cannot begin the document is a platform error naming it.
    void aPrinterThatCannotBeginIsNamedInTheError()
    {
        const QString file = inWorkDir("missing/out.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        QString error;
        try {
            printReport(printer, {"Ток"}, reportPrintFont());
        } catch (const PlatformError& e) {
            error = QString::fromStdString(platformErrorText(e));
        }
        QCOMPARE(error, "Cannot print on " + file + ".");
    }
};

QTEST_MAIN(ReportCommandsTest)
#include "report_commands_test.moc"
