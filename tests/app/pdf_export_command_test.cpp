// psu-designer --export-pdf OUT FILE, run as a process with no display (DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM unset): for design files that psu-calc saved from the golden runs (complete, manual
// with the dialogs answered by the file, stopped, a platform error half-way, English, another mains)
// its exit status and stderr are those of psu-calc --design FILE, the document holds every line of
// psu-calc's report, and its text is, page by page and line by line, the text of "Экспорт в PDF..."
// in the window after the same inputs and answers were typed in. A file that is not a design file,
// and an OUT that cannot be written, end as psu-calc ends for them, with no OUT written.
#include <sqlite3.h>
#include <sstream>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/dialogs/mains_dialog.h"
#include "app/language.h"
#include "cli/psu_calc.h"
#include "designer_fixture.h"
#include "pdf_text.h"
#include "report_dialogs.h"

using namespace option_button;

namespace {

// A design as the window takes it; psu-calc saves it as the design file.
struct Design {
    QStringList inputs;
    QStringList options{};
    DialogAnswers answers{};
    char separator = '.';
    bool english = false;
    QString mainsVoltage{}; // empty: 220 V at 50 Hz
    bool sixtyHertz = false;
    bool brokenCatalogue = false; // the catalogue without its wire table
};

const QStringList design12V{"12", "1", "0.05", "1"};

const Design manual{.inputs = design12V,
                    .options = optionButtonNames({coreSearchManual, wireSearchManual}),
                    .answers = {.cores = {"Ш14x15;14;35;14;15;2.1;190.3"},
                                .wire1 = "0.16;0.179;0.18",
                                .wire2 = "0.57;2.27;0.616"}};

// The core dialog's one answer, the wire dialogs' boxes left empty.
DialogAnswers coreAnswer(const QString& core)
{
    return {.cores = {core}, .wire1 = {}, .wire2 = {}};
}

Design inEnglish(Design design)
{
    design.english = true;
    return design;
}

struct Run {
    int status = -1;
    QString out, err;
};

QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// psu-calc in-process, as its main runs it.
Run psuCalc(const QStringList& args)
{
    std::vector<std::string> argv{"--catalogue", PSU_TEST_CATALOGUE};
    for (const QString& arg : args)
        argv.push_back(arg.toStdString());
    std::ostringstream out, err;
    const int status = runPsuCalc(argv, '.', ".", out, err);
    return {status, QString::fromStdString(out.str()), QString::fromStdString(err.str())};
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

Q_DECLARE_METATYPE(Design)

class PdfExportCommandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> work;
    ModalAnswerer answerer;

    QString inWork(const QString& name) const { return work->filePath(name); }

    // The installed program's surroundings, with no display of any kind: its own settings and data
    // folders, the test catalogue.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert("PSU_CATALOGUE_DATABASE", PSU_TEST_CATALOGUE);
        env.insert("XDG_CONFIG_HOME", inWork("config"));
        env.insert("XDG_DATA_HOME", inWork("data"));
        env.insert("XDG_RUNTIME_DIR", inWork("runtime"));
        return env;
    }

    Run designer(const QStringList& args, const QProcessEnvironment& env)
    {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(work->path());
        process.start(QStringLiteral(PSU_DESIGNER), args);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    Run designer(const QStringList& args) { return designer(args, environment()); }

    // The test catalogue, or for `design.brokenCatalogue` a copy without the wire table.
    QString catalogue(const Design& design)
    {
        if (!design.brokenCatalogue)
            return PSU_TEST_CATALOGUE;
        const QString copy = inWork("broken.db");
        if (!QFileInfo::exists(copy)) {
            QFile::copy(PSU_TEST_CATALOGUE, copy);
            sqlite3* db = nullptr;
            if (sqlite3_open(copy.toUtf8().constData(), &db) != SQLITE_OK ||
                sqlite3_exec(db, R"(DROP TABLE "namotochnij provod PEL.DB")", nullptr, nullptr, nullptr) !=
                    SQLITE_OK)
                qWarning("cannot drop the wire table: %s", sqlite3_errmsg(db));
            sqlite3_close(db);
        }
        return copy;
    }

    // The design file of `design`, as psu-calc saves it.
    QString saved(const Design& design, const QString& name)
    {
        QStringList more{"--save-design", inWork(name), "--language", design.english ? "en" : "ru"};
        if (!design.mainsVoltage.isEmpty())
            more << "--mains-voltage" << design.mainsVoltage << "--mains-frequency"
                 << (design.sixtyHertz ? "60" : "50");
        runPsuCalcFor(design.inputs, design.options, design.answers, design.separator, more);
        return inWork(name);
    }

    // The document of "Экспорт в PDF..." in the window after `design` was typed in.
    PdfText windowDocument(Design design)
    {
        if (design.english) {
            applyLanguage(Language::english);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        }
        auto windows = std::make_unique<ApplicationWindows>(aliasesAt(catalogue(design).toStdString()),
                                                            design.separator);
        windows->SDIAppForm.show();
        if (!design.mainsVoltage.isEmpty()) {
            answerer.answerDialog = [&](QDialog& shown) {
                auto& dialog = dynamic_cast<MainsDialog&>(shown);
                dialog.voltage->clear();
                typeText(dialog.voltage, design.mainsVoltage);
                clickOption(design.sixtyHertz ? dialog.sixty : dialog.fifty);
                QTest::mouseClick(dialog.ok, Qt::LeftButton);
            };
            windows->SDIAppForm.MainsSupply1->trigger();
        }
        runCalculation(*windows, answerer, design.inputs, design.options, design.answers);
        ReportDialogReplies replies{.fileName = inWork("window.pdf")};
        answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
        windows->SDIAppForm.ExportPdf1->trigger();
        answerer.answerDialog = nullptr;
        PdfText pdf;
        pdf.error = "the window's export dialog was not shown";
        return replies.shown == QStringList{"ExportPdfDialog"} ? readPdf(inWork("window.pdf")) : pdf;
    }

private slots:
    void init()
    {
        work = std::make_unique<QTemporaryDir>();
        QVERIFY(work->isValid());
        QVERIFY(QDir().mkdir(inWork("runtime")));
        QVERIFY(
            QFile::setPermissions(inWork("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void cleanup()
    {
        work.reset();
        answerer.boxes.clear();
        answerer.unexpected.clear();
        applyLanguage(Language::russian);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    void theDocumentIsTheWindowsAfterPsuCalcsRun_data()
    {
        QTest::addColumn<Design>("design");
        QTest::addColumn<int>("status");
        QTest::newRow("automatic") << Design{.inputs = design12V} << 0;
        QTest::newRow("tape, decimal comma") << Design{.inputs = {"12", "1", "0,05", "1"},
                                                       .options = optionButtonNames({tapeCore}),
                                                       .separator = ','}
                                             << 0;
        QTest::newRow("manual, the dialogs answered by the file") << manual << 0;
        QTest::newRow("manual, in English") << inEnglish(manual) << 0;
        QTest::newRow("stopped: no gap")
            << Design{.inputs = {"40", "0.1", "0.05", "1"}, .options = optionButtonNames({stepButton(1)})}
            << 1;
        QTest::newRow("stopped after the core dialog's sixth showing, in English")
            << inEnglish({.inputs = design12V,
                          .options = optionButtonNames({coreSearchManual}),
                          .answers = coreAnswer("Ш10x10;10;25;10;10;1;50")})
            << 1;
        QTest::newRow("a platform error half-way: no wire table")
            << Design{.inputs = design12V, .brokenCatalogue = true} << 3;
        QTest::newRow("127,5 V at 60 Hz") << Design{.inputs = {"12", "1", "0,05", "1"},
                                                    .separator = ',',
                                                    .mainsVoltage = "127,5",
                                                    .sixtyHertz = true}
                                          << 0;
    }

    void theDocumentIsTheWindowsAfterPsuCalcsRun()
    {
        QFETCH(Design, design);
        QFETCH(int, status);
        const QString file = saved(design, "design.psud");
        const Run expected = psuCalc({"--design", file, "--catalogue", catalogue(design)});
        QCOMPARE(expected.status, status);
        const QStringList report = linesOf(expected.out);
        QVERIFY(report.size() > 10);

        QProcessEnvironment env = environment();
        env.insert("PSU_CATALOGUE_DATABASE", catalogue(design));
        const Run run = designer({"--export-pdf", "design.pdf", file}, env);
        QCOMPARE(run.status, status);
        QCOMPARE(run.err, expected.err);
        QCOMPARE(run.out, QString());
        const PdfText pdf = readPdf(inWork("design.pdf"));
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        const QString text = [&] {
            QStringList all;
            for (const PdfPage& page : pdf.pages)
                all << page.lines;
            return all.join('\n');
        }();
        for (const QString& line : report)
            QVERIFY2(text.contains(line.simplified()), qPrintable(line));
        if (!design.mainsVoltage.isEmpty())
            QVERIFY(text.contains(QStringLiteral("Сеть питания: 127,5 В, 60 Гц")));
        QCOMPARE(text.contains("Page 1 of"), design.english);
        // The language was the file's for this run only.
        QVERIFY(!QFileInfo::exists(inWork("config/psu-designer/psu-designer.ini")));

        const PdfText window = windowDocument(design);
        QVERIFY2(window.error.isEmpty(), qPrintable(window.error));
        QCOMPARE(answerer.unexpected, QStringList());
        QCOMPARE(answerer.psuCalcLines(), linesOf(expected.err));
        QCOMPARE(pdf.pages.size(), window.pages.size());
        for (std::size_t i = 0; i < pdf.pages.size(); ++i) {
            QCOMPARE(pdf.pages[i].lines, window.pages[i].lines);
            QCOMPARE(pdf.pages[i].leftmostWordLeft, window.pages[i].leftmostWordLeft);
            QCOMPARE(pdf.pages[i].firstWordTop, window.pages[i].firstWordTop);
        }
    }

    // The run ended at the input check, before the report: psu-calc's message and status, and, as the
    // window's command waits for a report, no document.
    void anInputErrorWritesNoDocument()
    {
        const QString file = saved({.inputs = {"500", "1", "0.05", "1"}}, "design.psud");
        const Run expected = psuCalc({"--design", file});
        QCOMPARE(expected.status, 1);
        QVERIFY(expected.err.startsWith("Error: "));
        const Run run = designer({"--export-pdf", "design.pdf", file});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, expected.err +
                              "psu-designer: design.pdf is not written: the calculation ended before "
                              "the report\n");
        QVERIFY(!QFileInfo::exists(inWork("design.pdf")));
    }

    // A file that psu-calc --design refuses: its message and status (the program's name in the
    // usage error's), nothing run, and an OUT already there left as it was.
    void aBadDesignFileWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // null: no file at all; "/": a folder
        QTest::addColumn<int>("status");
        QTest::newRow("missing") << QByteArray() << 3;
        QTest::newRow("a folder") << QByteArray("/") << 3;
        QTest::newRow("damaged") << QByteArray(R"({"format": "psu-design/1", "inputs": {)") << 2;
        QTest::newRow("not a design file") << QByteArray(R"({"format": "report"})") << 2;
        QTest::newRow("a newer format") << QByteArray(R"({"format": "psu-design/2"})") << 2;
        QTest::newRow("an unknown member") << QByteArray("unknown") << 2;
        QTest::newRow("a mains voltage that is no number") << QByteArray("mains") << 2;
    }

    void aBadDesignFileWritesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QString file = inWork("bad.psud");
        if (bytes == "/") {
            QVERIFY(QDir().mkdir(file));
        } else if (bytes == "unknown" || bytes == "mains") {
            saved({.inputs = design12V}, "bad.psud");
            QString text = fileText(file);
            QVERIFY(text.contains("\"voltage\": \"220\""));
            if (bytes == "unknown")
                text.replace("\"format\"", "\"colour\": \"red\",\n  \"format\"");
            else
                text.replace("\"voltage\": \"220\"", "\"voltage\": \"220 V\"");
            QVERIFY(writeText(file, text.toUtf8()));
        } else if (!bytes.isNull()) {
            QVERIFY(writeText(file, bytes));
        }
        const Run expected = psuCalc({"--design", file});
        QCOMPARE(expected.status, status);
        QVERIFY(!expected.err.isEmpty());
        QVERIFY(writeText(inWork("old.pdf"), "old"));

        const Run run = designer({"--export-pdf", "old.pdf", file});
        QCOMPARE(run.status, status);
        QString err = expected.err;
        if (status == 2) {
            QVERIFY(err.startsWith("psu-calc: "));
            err.replace(0, int(qstrlen("psu-calc")), "psu-designer");
        }
        QCOMPARE(run.err, err);
        QCOMPARE(fileText(inWork("old.pdf")), QString("old"));
    }

    // OUT in a folder that is not there, a folder, or a device that takes nothing: the run's own
    // messages, then "Cannot create file PATH." with PATH absolute, exit status 3, no file left.
    void anOutThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("path"); // as the message names it, "WORK/" for the work folder
        QTest::newRow("a folder that is not there") << "gone/design.pdf"
                                                    << "WORK/gone/design.pdf";
        QTest::newRow("a folder") << "folder"
                                  << "WORK/folder";
        QTest::newRow("a full device") << "/dev/full"
                                       << "/dev/full";
    }

    void anOutThatCannotBeWritten()
    {
        QFETCH(QString, out);
        QFETCH(QString, path);
        path.replace("WORK/", work->path() + "/");
        const QString file = saved(manual, "design.psud");
        QVERIFY(QDir().mkdir(inWork("folder")));
        const QStringList before = entries(work->path());
        const Run expected = psuCalc({"--design", file});
        QCOMPARE(expected.status, 0);
        QVERIFY(!expected.err.isEmpty());

        const Run run = designer({"--export-pdf", out, file});
        QCOMPARE(run.status, 3);
        QCOMPARE(run.err, expected.err + "Platform error: Cannot create file " + path + ".\n");
        QCOMPARE(entries(work->path()), before);
        QCOMPARE(entries(inWork("folder")), QStringList());
    }

    // Offscreen whatever else is asked for: a -platform of Qt's before the option and the session's
    // variable; "--" before a FILE that starts with "-".
    void theRunIsOffscreenWhateverIsAsked()
    {
        saved({.inputs = design12V}, "-design.psud");
        QProcessEnvironment env = environment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        const Run run = designer({"-platform", "xcb", "--export-pdf=a.pdf", "--", "-design.psud"}, env);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const PdfText pdf = readPdf(inWork("a.pdf"));
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QVERIFY(!pdf.pages.empty());
    }
};

QTEST_MAIN(PdfExportCommandTest)
#include "pdf_export_command_test.moc"
