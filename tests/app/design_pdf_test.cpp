// "Файл" > "Экспорт в PDF...": the document of a run, read back with pdftotext, holds the inputs, the
// options, every report line and a page number on every page; with the design simulated also the
// chart's axis titles and the simulation window's tables; its headings follow the windows' language;
// a file that cannot be written is the standard error box and leaves no file. The read-only folder
// comes from tests/with_small_file_systems.sh (PSU_READ_ONLY_DIR), which runs the test.
#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QValueAxis>

#include "app/language.h"
#include "app/printing/design_document.h"
#include "designer_fixture.h"
#include "pdf_text.h"
#include "report_dialogs.h"

using namespace option_button;

Q_DECLARE_METATYPE(DialogAnswers)

namespace {

const QStringList typicalDesign{"12", "1", "0,05", "1"};

// Every line of every page, and the pages' last lines.
QStringList allLines(const PdfText& pdf)
{
    QStringList lines;
    for (const PdfPage& page : pdf.pages)
        lines << page.lines;
    return lines;
}

// The lines of `wanted` that no line of the document holds.
QStringList missing(const QStringList& wanted, const PdfText& pdf)
{
    const QString text = allLines(pdf).join(QLatin1Char('\n'));
    QStringList absent;
    for (const QString& line : wanted)
        if (!line.simplified().isEmpty() && !text.contains(line.simplified()))
            absent << line;
    return absent;
}

// Each page ends with its number, "Страница N из M" (or in English "Page N of M").
void verifyPageNumbers(const PdfText& pdf, const QString& form)
{
    QVERIFY(!pdf.pages.empty());
    const int count = int(pdf.pages.size());
    for (int i = 0; i < count; ++i) {
        QVERIFY2(!pdf.pages[std::size_t(i)].lines.isEmpty(), qPrintable(QString::number(i)));
        QCOMPARE(pdf.pages[std::size_t(i)].lines.back(), form.arg(i + 1).arg(count));
    }
}

QStringList cellsOf(const QTableWidget& table)
{
    QStringList cells;
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            if (const QTableWidgetItem* item = table.item(r, c); item && !item->text().isEmpty())
                cells << item->text();
    return cells;
}

QStringList axisTitles(const QChart& chart)
{
    QStringList titles;
    for (const QAbstractAxis* axis : chart.axes())
        titles << axis->titleText();
    return titles;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

bool remount(const QString& folder, const char* options)
{
    return std::system(
               ("mount -o remount," + std::string(options) + " '" + folder.toStdString() + "'").c_str()) == 0;
}

// Pages rendered as PNG files PREFIX-N.png with pdftoppm, to look at; their names.
QStringList renderPages(const QString& pdf, const QString& prefix)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (program.isEmpty())
        return {};
    QProcess::execute(program,
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf, prefix});
    QFileInfo info(prefix);
    return QDir(info.path()).entryList({info.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
}

// The right edge of the rightmost word on any page, and the pages' width, in points.
std::pair<double, double> rightmostWordAndPageWidth(const QString& pdf)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {"-bbox", pdf, "-"});
    if (!process.waitForFinished(30000))
        return {-1, -1};
    const QString boxes = QString::fromUtf8(process.readAllStandardOutput());
    double right = -1, width = -1;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(R"re(<page width="([0-9.]+)")re").globalMatch(boxes))
        width = m.captured(1).toDouble();
    for (const QRegularExpressionMatch& m : QRegularExpression(R"re(xMax="([0-9.]+)")re").globalMatch(boxes))
        right = std::max(right, m.captured(1).toDouble());
    return {right, width};
}

} // namespace

class DesignPdfTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> work;
    std::unique_ptr<ApplicationWindows> windows;
    ModalAnswerer answerer;

    QString inWork(const QString& name) const { return work->filePath(name); }

    // "Экспорт в PDF..." from the File menu's action, its dialog answered with `file`.
    void exportTo(const QString& file, const std::function<void()>& whileOpen = {})
    {
        ReportDialogReplies replies{.fileName = file, .inspect = [&](QDialog&) {
                                        if (whileOpen)
                                            whileOpen();
                                    }};
        answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
        windows->SDIAppForm.ExportPdf1->trigger();
        answerer.answerDialog = nullptr;
        QCOMPARE(replies.shown, QStringList{"ExportPdfDialog"});
    }

    // Saves the pages of the document for a look, where the test run asks for it.
    static void keepPages(const QString& pdf, const QString& name)
    {
        const QString folder = qEnvironmentVariable("PSU_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QFile::remove(folder + "/" + name + ".pdf");
        QFile::copy(pdf, folder + "/" + name + ".pdf");
        renderPages(pdf, folder + "/" + name);
    }

private slots:
    void init()
    {
        work = std::make_unique<QTemporaryDir>();
        QVERIFY(work->isValid());
        windows = makeWindows(',');
        windows->SDIAppForm.show();
    }

    void cleanup()
    {
        if (windows->simulationWindowShown()) {
            SimulationWindow& simulation = windows->simulationWindow();
            QTRY_VERIFY_WITH_TIMEOUT(!simulation.isBusy(), 60000);
        }
        windows.reset();
        work.reset();
        answerer.boxes.clear();
        answerer.unexpected.clear();
        applyLanguage(Language::russian);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    // The command waits for a report, and goes with it.
    void theCommandIsThereOnlyWithAReport()
    {
        TSDIAppForm& main = windows->SDIAppForm;
        QAction* item = nullptr;
        for (QAction* entry : main.findChild<QMenu*>(QStringLiteral("File1"))->actions())
            if (entry->text() == QStringLiteral("Экспорт в PDF..."))
                item = entry;
        QVERIFY(item);
        QCOMPARE(item, main.ExportPdf1);
        QVERIFY(!item->isEnabled());
        DialogAnswers none;
        runCalculation(*windows, answerer, typicalDesign, {}, none);
        QVERIFY(item->isEnabled());
        // Its key from an input box, which takes nothing.
        main.activateWindow();
        QVERIFY(QTest::qWaitFor([&main] { return QApplication::activeWindow() == &main; }));
        ReportDialogReplies replies{.cancel = true};
        answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
        QTest::keyClick(main.Edit1, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        answerer.answerDialog = nullptr;
        QCOMPARE(replies.shown, QStringList{"ExportPdfDialog"});
        QCOMPARE(main.Edit1->text(), typicalDesign[0]);
        QVERIFY(filesIn(work->path()).isEmpty());
        main.FileNew1->trigger();
        QVERIFY(!item->isEnabled());
    }

    // A complete run of the typical design and a manual one with the core and wires typed in.
    void theDocumentHoldsTheInputsTheOptionsAndEveryReportLine_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<DialogAnswers>("answers");
        QTest::addColumn<QStringList>("chosen");
        QTest::newRow("12 V, 1 A") << typicalDesign << QStringList{} << DialogAnswers{}
                                   << QStringList{"Поиск магнитопровода: авто", "Магнитопровод: пластинчатый",
                                                  "Шаг поиска: 2", "Поиск провода: авто"};
        QTest::newRow("manual core and wires, step 3")
            << QStringList{"12", "1", "0,05", "1"}
            << optionButtonNames({coreSearchManual, wireSearchManual, OptionButton::RadioButton3})
            << DialogAnswers{.cores = {"Ш14x15;14;35;14;15;2,1;190,3"},
                             .wire1 = "0,16;0,1787;0,18",
                             .wire2 = "0,57;2,269;0,616"}
            << QStringList{"Поиск магнитопровода: ручной", "Магнитопровод: пластинчатый", "Шаг поиска: 3",
                           "Поиск провода: ручной"};
    }

    void theDocumentHoldsTheInputsTheOptionsAndEveryReportLine()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, options);
        QFETCH(DialogAnswers, answers);
        QFETCH(QStringList, chosen);
        TSDIAppForm& main = windows->SDIAppForm;
        runCalculation(*windows, answerer, inputs, options, answers);
        const QStringList report = memoLines(main);
        QVERIFY(report.size() > 40);
        QVERIFY(main.ExportPdf1->isEnabled());
        answerer.boxes.clear();

        const QString file = inWork("design.pdf");
        exportTo(file);
        QVERIFY(answerer.boxes.empty());
        const PdfText pdf = readPdf(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QVERIFY(pdf.pages.size() >= 2);
        QCOMPARE(missing(report, pdf), QStringList());

        QStringList wanted{main.windowTitle(),
                           "Исходные данные",
                           "Параметры расчета",
                           "Данные для сборки блока питания",
                           "Схема электрическая принципиальная",
                           "Сеть питания: 220 В, 50 Гц"};
        for (int i = 0; i < 4; ++i)
            wanted << main.findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1))->text() + ": " +
                          inputs[i];
        wanted << chosen;
        QCOMPARE(missing(wanted, pdf), QStringList());
        // The schematic's names are its text, not a picture of it.
        QCOMPARE(missing({"XP1", "T1", "VD1-VD4", "C1", "XS1"}, pdf), QStringList());
        QVERIFY(!allLines(pdf).join('\n').contains("Моделирование"));
        verifyPageNumbers(pdf, QStringLiteral("Страница %1 из %2"));
        QCOMPARE(filesIn(work->path()), QStringList{"design.pdf"});
        keepPages(file, QString("design-pdf-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    }

    // Another mains than 220 V at 50 Hz, as the dialog set it and the schematic writes it.
    void theDocumentNamesTheMains()
    {
        QCOMPARE(mainsText(MainsSupply{.voltage = 127.5, .frequency = 60}, ','),
                 QStringLiteral("127,5 В, 60 Гц"));
        QCOMPARE(mainsText(MainsSupply{}, '.'), QStringLiteral("220 В, 50 Гц"));
    }

    // With the simulation window showing the design's result: its tables' texts and the chart's axis
    // titles, as text.
    void aSimulatedDesignAddsTheChartAndTheTables()
    {
        TSDIAppForm& main = windows->SDIAppForm;
        DialogAnswers none;
        runCalculation(*windows, answerer, typicalDesign, {}, none);
        SimulationWindow& simulation = windows->simulationWindow();
        QSignalSpy shown(&simulation, &SimulationWindow::simulationShown);
        main.Simulate1->trigger();
        QVERIFY(shown.wait(60000));
        QVERIFY(simulation.Figures->rowCount() > 10);
        QVERIFY(simulation.Parts->rowCount() > 3);
        const QStringList titles = axisTitles(*simulation.Chart->chart());
        QVERIFY(titles.size() >= 2);

        QTest::qWait(50); // the window settled
        const QRectF chartGeometry = simulation.Chart->chart()->geometry();
        const QRectF plotArea = simulation.Chart->chart()->plotArea();
        const QImage before = simulation.Chart->grab().toImage();

        const QString file = inWork("simulated.pdf");
        exportTo(file);
        // The chart, laid out afresh for the page, is the window's as it was.
        QCOMPARE(simulation.Chart->chart()->geometry(), chartGeometry);
        QCOMPARE(simulation.Chart->chart()->plotArea(), plotArea);
        QCOMPARE(simulation.Chart->grab().toImage(), before);
        QVERIFY(answerer.boxes.empty());
        const PdfText pdf = readPdf(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(missing(memoLines(main), pdf), QStringList());
        QCOMPARE(missing(cellsOf(*simulation.Figures), pdf), QStringList());
        QCOMPARE(missing(cellsOf(*simulation.Parts), pdf), QStringList());
        QCOMPARE(missing(titles, pdf), QStringList());
        QCOMPARE(missing({"Моделирование", simulation.Design->text(), simulation.Tables->tabText(0),
                          simulation.Tables->tabText(1), simulation.Chart->chart()->title()},
                         pdf),
                 QStringList());
        verifyPageNumbers(pdf, QStringLiteral("Страница %1 из %2"));
        keepPages(file, "design-pdf-simulated");

        // A new design the window has not simulated yet: no result of the earlier one goes in.
        main.Edit1->setText("15");
        QTest::mouseClick(main.Button1, Qt::LeftButton);
        exportTo(inWork("next.pdf"));
        const PdfText next = readPdf(inWork("next.pdf"));
        QVERIFY2(next.error.isEmpty(), qPrintable(next.error));
        QCOMPARE(missing(memoLines(main), next), QStringList());
        QVERIFY(!allLines(next).join('\n').contains(simulation.Tables->tabText(1)));
        QTRY_VERIFY_WITH_TIMEOUT(!simulation.isBusy(), 60000);
    }

    // In English the headings and the page numbers are English.
    void theHeadingsFollowTheLanguage()
    {
        QVERIFY(applyLanguage(Language::english));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        TSDIAppForm& main = windows->SDIAppForm;
        QCOMPARE(main.ExportPdf1->text(), QStringLiteral("Export to PDF..."));
        DialogAnswers none;
        runCalculation(*windows, answerer, typicalDesign, {}, none);
        const QString file = inWork("english.pdf");
        exportTo(file);
        keepPages(file, "design-pdf-english");
        const PdfText pdf = readPdf(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(missing(memoLines(main), pdf), QStringList());
        QCOMPARE(missing({"Inputs", "Design options", "Mains supply: 220 V, 50 Hz", "Circuit diagram",
                          main.Label1->text() + ": 12"},
                         pdf),
                 QStringList());
        // The report may still be Russian; the headings are lines of their own.
        for (const char* russian :
             {"Исходные данные", "Параметры расчета", "Схема электрическая принципиальная"})
            QVERIFY2(!allLines(pdf).contains(QString::fromUtf8(russian)), russian);
        verifyPageNumbers(pdf, QStringLiteral("Page %1 of %2"));
    }

    // A folder that is gone, or read-only: the standard error box names the file, and no file (nor a
    // temporary one) is left; an old file stays whole.
    void aFileThatCannotBeWrittenIsAnErrorAndLeavesNoFile()
    {
        DialogAnswers none;
        runCalculation(*windows, answerer, typicalDesign, {}, none);
        answerer.boxes.clear();

        const QString gone = inWork("gone");
        QVERIFY(QDir().mkdir(gone));
        exportTo(gone + "/design.pdf", [&] { QVERIFY(QDir(gone).removeRecursively()); });
        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("Cannot create file %1.").arg(gone + "/design.pdf"));
        QVERIFY(!QFileInfo::exists(gone));
        answerer.boxes.clear();

        const QString folder = qEnvironmentVariable("PSU_READ_ONLY_DIR");
        if (folder.isEmpty())
            QSKIP("no file system of its own to make read-only");
        const QString file = folder + "/design.pdf";
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        QVERIFY(remount(folder, "ro"));
        exportTo(file);
        QVERIFY(remount(folder, "rw"));
        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("Cannot create file %1.").arg(file));
        QCOMPARE(filesIn(folder), QStringList{"design.pdf"});
        QFile old(file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // A line longer than the page is narrowed, and one too long even then wrapped: no word is lost
    // and none passes the right margin.
    void longReportLinesStayWhole()
    {
        QStringList words;
        for (int i = 0; i < 120; ++i)
            words << QStringLiteral("слово%1").arg(i);
        const QString narrowed = words.mid(0, 14).join(' ') + QStringLiteral(" Uo=12,000 В;");
        const QString wrapped = words.join(' ');
        const DesignDocumentContent content{.title = "T",
                                            .reportLines = {"Начало", narrowed, wrapped, "Конец"}};
        const QString file = inWork("long.pdf");
        QString error;
        QVERIFY2(exportDesignPdf(file, content, &error), qPrintable(error));
        keepPages(file, "design-pdf-long");
        const PdfText pdf = readPdf(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(missing({"Начало", narrowed, "Конец"}, pdf), QStringList());
        const QString text = allLines(pdf).join(' ');
        QCOMPARE(text.count(QStringLiteral("слово")), 120 + 14);
        QVERIFY(text.contains(words.mid(100).join(' ')));
        const auto [right, width] = rightmostWordAndPageWidth(file);
        QVERIFY(width > 590 && width < 600); // A4
        QVERIFY2(right > 400 && right <= width - 15 / 25.4 * 72 + 1, qPrintable(QString::number(right)));
    }

    // A table whose one column would take the page: the others are squeezed to a few pixels and their
    // texts broken letter by letter, and the document is still written, with the long cell's words.
    void aTableOfOneLongColumnIsStillWritten()
    {
        QStringList words;
        for (int i = 0; i < 200; ++i)
            words << QStringLiteral("w%1").arg(i);
        DesignDocumentContent content{.title = "T", .reportLines = {"Uo=12 В"}};
        content.simulation =
            DesignDocumentSimulation{.design = "D",
                                     .parts = {.title = "Parts",
                                               .header = {"Name", "Long", "x", "y"},
                                               .rows = {{"first", words.join(' '), "abcdefgh", "ijklmnop"}}}};
        const QString file = inWork("table.pdf");
        QString error;
        QVERIFY2(exportDesignPdf(file, content, &error), qPrintable(error));
        const PdfText pdf = readPdf(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        const QString text = allLines(pdf).join(' ');
        for (const QString& word : words)
            QVERIFY2(text.contains(word), qPrintable(word));
    }

    // The function for a run without windows: the same error, as text.
    void theFunctionWithoutWindowsSaysWhyItFailed()
    {
        DesignDocumentContent content{.title = "T", .reportLines = {"Uo=12 В"}};
        QString error;
        const QString file = inWork("missing/out.pdf");
        QVERIFY(!exportDesignPdf(file, content, &error));
        QCOMPARE(error, QStringLiteral("Cannot create file %1.").arg(file));
        QVERIFY(exportDesignPdf(inWork("out.pdf"), content, &error));
        const PdfText pdf = readPdf(inWork("out.pdf"));
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(missing({"Uo=12 В", "Страница 1 из 1"}, pdf), QStringList());
    }
};

QTEST_MAIN(DesignPdfTest)
#include "design_pdf_test.moc"
