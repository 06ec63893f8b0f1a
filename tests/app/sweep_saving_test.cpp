// "Сохранить CSV..." of the "Обзор вариантов" window on the offscreen platform: a large sweep's table
// is written off the GUI thread a piece at a time, with its progress in the window, as psu-calc
// --sweep writes it and without its whole text in memory; "Отмена" or closing the window stops the
// save and leaves the old file byte for byte; while it runs "Расчет" and Enter start nothing; a disk
// that fills part-way fails the save in the standard error box, as a save always said it. Run in a
// mount namespace with a small file system to fill (PSU_FULL_DIR).
#include <sstream>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/application_title.h"
#include "cli/psu_calc.h"
#include "designer_fixture.h"
#include "modal_answerer.h"
#include "support/address_sanitizer.h"
#include "support/process_memory.h"
#include "sweep_steps.h"

namespace {

// psu-calc --sweep on the same catalogue: its CSV table.
std::string psuCalcSweep(const std::vector<std::string>& sweepArgs)
{
    std::vector<std::string> args{"--catalogue", PSU_TEST_CATALOGUE, "--decimal-separator", "."};
    args.insert(args.end(), sweepArgs.begin(), sweepArgs.end());
    std::ostringstream out, err;
    if (runPsuCalc(args, '.', ".", out, err) != 0)
        qWarning("psu-calc: %s", err.str().c_str());
    return out.str();
}

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

void writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

const QByteArray oldTable = "Uo,Io\r\n12,1\r\n";

// Uo 4...100 V at 1 A over both core kinds, 192,002 designs by 1 mV, or 9,602 by 20 mV.
const std::vector<std::string> largeSweep{
    "--sweep", "uo=4:100:0.001", "--sweep", "core-kind=plate,tape", "--io", "1", "--kz",
    "0.05",    "--upr",          "1"};

} // namespace

class SweepSavingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ApplicationWindows> windows;
    SweepWindow* window = nullptr;

    bool sweep(const char* step)
    {
        typeInputs(windows->SDIAppForm, {"", "1", "0.05", "1"});
        setRange(*window, 0, "4", "100", step);
        window->bothKinds->setChecked(true);
        return runSweep(*window);
    }

private slots:
    void init()
    {
        windows = makeWindows();
        window = &windows->sweepWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void cleanup()
    {
        window = nullptr;
        windows.reset();
    }

    // The GUI thread runs its events all along and shows rows written; the peak memory grows by a
    // small part of what the table takes (the whole text was held before it was written).
    void aLargeTableIsWrittenInPiecesOffTheGuiThreadAsPsuCalcWritesIt()
    {
        QVERIFY(sweep("0.001"));
        QCOMPARE(window->rows->size(), std::size_t(192002));
        const QString sweepStatus = window->status->text();
        QTemporaryDir folder;
        const QString file = folder.filePath("uo.csv");
        writeBytes(file, oldTable);

        const double before = statusMegabytes("VmRSS");
        resetPeakMemory();
        QSignalSpy saved(window, &SweepWindow::savingEnded);
        window->saveTableAs(file);
        QVERIFY(window->saving());
        QCOMPARE(window->progress->maximum(), 192002);
        QVERIFY(!window->start->isEnabled());
        QVERIFY(!window->saveCsv->isEnabled());
        QVERIFY(window->cancel->isEnabled());
        // Seen part-way: some rows written, the old file still there as it was.
        QTRY_VERIFY_WITH_TIMEOUT(window->progress->value() > 0, 60000);
        if (window->saving()) {
            QVERIFY2(window->status->text().startsWith(QStringLiteral("Сохранение таблицы: ")),
                     qPrintable(window->status->text()));
            QCOMPARE(bytesOf(file), oldTable);
            if (const QByteArray shots = qgetenv("PSU_SCREENSHOT_DIR"); !shots.isEmpty()) {
                QDir().mkpath(QString::fromLocal8Bit(shots));
                QVERIFY(window->grab().save(QString::fromLocal8Bit(shots) + "/sweep-saving.png"));
            }
        }
        QVERIFY(saved.count() == 1 || saved.wait(60000));
        const double grown = statusMegabytes("VmHWM") - before;
        QVERIFY(!window->saving());

        const QByteArray written = bytesOf(file);
        const double csvMegabytes = static_cast<double>(written.size()) / (1 << 20);
        if (!addressSanitizer) // whose own memory is not the window's
            QVERIFY2(grown < csvMegabytes / 4,
                     qPrintable(QString("%1 MB, the CSV %2 MB").arg(grown).arg(csvMegabytes)));
        QCOMPARE(written.toStdString(), psuCalcSweep(largeSweep));
        QCOMPARE(entries(folder.path()), QStringList{"uo.csv"});
        QCOMPARE(window->status->text(), sweepStatus + QStringLiteral("; таблица сохранена в файл uo.csv"));
        QCOMPARE(window->progress->value(), 192002);
        QVERIFY(window->start->isEnabled());
        QVERIFY(window->saveCsv->isEnabled());
        QVERIFY(!window->cancel->isEnabled());
    }

    // "Отмена", or the window closed (Esc), part-way: the old file byte for byte and no temporary file;
    // a save again writes the table whole.
    void aStopLeavesTheOldFileByteForByte()
    {
        QVERIFY(sweep("0.001"));
        const QString sweepStatus = window->status->text();
        const std::vector<std::pair<const char*, std::function<void()>>> stops{
            {"Отмена", [this] { QTest::mouseClick(window->cancel, Qt::LeftButton); }},
            {"Esc", [this] { QTest::keyClick(window, Qt::Key_Escape); }},
        };
        for (const auto& [how, stop] : stops) {
            QTemporaryDir folder;
            const QString file = folder.filePath("uo.csv");
            writeBytes(file, oldTable);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QSignalSpy saved(window, &SweepWindow::savingEnded);
            window->saveTableAs(file);
            QTRY_VERIFY_WITH_TIMEOUT(window->progress->value() > 0, 60000);
            if (!window->saving())
                QSKIP("the save ended before it could be stopped");
            // Meanwhile "Расчет" and Enter in a range box start no sweep over the rows being written.
            QTest::keyClick(window->from, Qt::Key_Return);
            window->startSweep();
            QVERIFY(!window->running());
            QCOMPARE(window->rows->size(), std::size_t(192002));
            stop();
            QVERIFY(saved.count() == 1 || saved.wait(60000));
            QVERIFY2(bytesOf(file) == oldTable, how);
            QCOMPARE(entries(folder.path()), QStringList{"uo.csv"});
            QCOMPARE(window->status->text(), sweepStatus + QStringLiteral("; сохранение отменено"));
            QVERIFY(window->start->isEnabled());
            QVERIFY(window->saveCsv->isEnabled());
            QVERIFY(!window->cancel->isEnabled());
        }
        QTemporaryDir folder;
        const QString file = folder.filePath("uo.csv");
        QSignalSpy saved(window, &SweepWindow::savingEnded);
        window->show();
        window->saveTableAs(file);
        QVERIFY(saved.wait(60000));
        QCOMPARE(bytesOf(file).toStdString(), psuCalcSweep(largeSweep));
    }

    // A disk that fills part-way, and a name that takes no bytes at all: the standard error box with
    // the message of a save that fails, the old file as it was, no temporary file left.
    void aFailedSaveIsShownInTheErrorBoxAndKeepsTheOldFile()
    {
        QVERIFY(sweep("0.02")); // some megabytes of table
        QCOMPARE(window->rows->size(), std::size_t(9602));
        const QString sweepStatus = window->status->text();
        ModalAnswerer answerer;

        QTemporaryDir work;
        const QString aFolder = work.path();
        window->saveTableAs(aFolder);
        QVERIFY(!window->saving());
        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(answerer.boxes[0].caption, QString::fromUtf8(applicationTitle));
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("Cannot create file %1.").arg(aFolder));
        QCOMPARE(window->status->text(), sweepStatus);

        const QString full = qEnvironmentVariable("PSU_FULL_DIR");
        if (full.isEmpty())
            QSKIP("no small file system of its own to fill");
        const QString file = full + QStringLiteral("/uo.csv");
        writeBytes(file, oldTable);
        answerer.boxes.clear();
        QSignalSpy saved(window, &SweepWindow::savingEnded);
        window->saveTableAs(file);
        QVERIFY(saved.wait(60000));
        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("Cannot create file %1.").arg(file));
        QCOMPARE(bytesOf(file), oldTable);
        QCOMPARE(entries(full), QStringList{"uo.csv"});
        QCOMPARE(window->status->text(), sweepStatus + QStringLiteral("; таблица не сохранена"));
        QVERIFY(window->saveCsv->isEnabled());
        QVERIFY(window->start->isEnabled());
    }
};

QTEST_MAIN(SweepSavingTest)
#include "sweep_saving_test.moc"
