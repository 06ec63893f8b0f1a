// Saving the report while the file system lets it down: the folder removed or made read-only while
// the save dialog is open, a full disk. The error box says so, the old file stays whole, no temporary
// file is left, the report area is as it was and the next save works. The read-only folder and the
// full disk are small file systems of their own that tests/with_small_file_systems.sh mounts
// (PSU_READ_ONLY_DIR, PSU_FULL_DIR); it runs the test in a mount namespace of its own.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "app/application_title.h"
#include "app/report_area.h"
#include "designer_fixture.h"
#include "report_dialogs.h"

namespace {

QByteArray bytesOf(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
}

void writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(out.write(bytes) == bytes.size());
}

bool remount(const QString& folder, const char* options)
{
    return std::system(
               ("mount -o remount," + std::string(options) + " '" + folder.toStdString() + "'").c_str()) == 0;
}

// A file that takes all the room there is in `folder`.
void fill(const QString& folder)
{
    QFile filler(folder + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

} // namespace

class WindowFaultsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ApplicationWindows> windows;
    ModalAnswerer answerer;
    const QStringList report{"Ток", "Io=1"};

    // Save with the name typed; `meanwhile` runs while the dialog is open.
    void save(const QString& file, const std::function<void()>& meanwhile = {})
    {
        ReportDialogReplies replies{.fileName = file, .inspect = [&](QDialog&) {
                                        if (meanwhile)
                                            meanwhile();
                                    }};
        answerer.boxes.clear();
        answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
        windows->SDIAppForm.FileSave1Execute();
        answerer.answerDialog = nullptr;
    }

    void verifyRefused(const QString& file)
    {
        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        QCOMPARE(answerer.boxes[0].caption, QString::fromUtf8(applicationTitle));
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("Cannot create file %1.").arg(file));
        QCOMPARE(memoLines(windows->SDIAppForm), report);
    }

    static QStringList entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private slots:
    void init()
    {
        windows = makeWindows();
        windows->SDIAppForm.show();
        setReportAreaLines(*windows->SDIAppForm.Memo1, report);
    }

    void cleanup() { windows.reset(); }

    void aFolderRemovedWhileTheDialogIsOpen()
    {
        QTemporaryDir work;
        const QString folder = work.filePath(QStringLiteral("reports"));
        QVERIFY(QDir().mkdir(folder));
        const QString file = folder + QStringLiteral("/r.txt");
        save(file, [&] { QVERIFY(QDir(folder).removeRecursively()); });
        verifyRefused(file);
        QVERIFY(!QFileInfo::exists(folder));

        save(work.filePath(QStringLiteral("r.txt")));
        QVERIFY(answerer.boxes.empty());
        QCOMPARE(bytesOf(work.filePath(QStringLiteral("r.txt"))), QByteArray("\xD2\xEE\xEA\r\nIo=1\r\n"));
    }

    void aFolderMadeReadOnlyWhileTheDialogIsOpen()
    {
        const QString folder = qEnvironmentVariable("PSU_READ_ONLY_DIR");
        if (folder.isEmpty())
            QSKIP("no file system of its own to make read-only");
        const QString file = folder + QStringLiteral("/r.txt");
        writeBytes(file, "old\r\n");
        save(file, [&] { QVERIFY(remount(folder, "ro")); });
        verifyRefused(file);
        QVERIFY(remount(folder, "rw"));
        QCOMPARE(bytesOf(file), QByteArray("old\r\n"));
        QCOMPARE(entries(folder), QStringList{"r.txt"});

        save(file);
        QVERIFY(answerer.boxes.empty());
        QCOMPARE(bytesOf(file), QByteArray("\xD2\xEE\xEA\r\nIo=1\r\n"));
    }

    void aFullDisk()
    {
        const QString folder = qEnvironmentVariable("PSU_FULL_DIR");
        if (folder.isEmpty())
            QSKIP("no small file system of its own to fill");
        const QString file = folder + QStringLiteral("/r.txt");
        writeBytes(file, "old\r\n");
        fill(folder);
        // A report larger than what a file system's last blocks may still hold.
        QStringList lines;
        for (int i = 0; i < 2000; ++i)
            lines << QStringLiteral("Строка отчета %1").arg(i);
        setReportAreaLines(*windows->SDIAppForm.Memo1, lines);
        save(file);
        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("Cannot create file %1.").arg(file));
        QCOMPARE(memoLines(windows->SDIAppForm), lines);
        QCOMPARE(bytesOf(file), QByteArray("old\r\n"));
        QCOMPARE(entries(folder), (QStringList{"filler", "r.txt"}));

        QVERIFY(QFile::remove(folder + QStringLiteral("/filler")));
        save(file);
        QVERIFY(answerer.boxes.empty());
        QVERIFY(bytesOf(file).startsWith("\xD1\xF2\xF0\xEE\xEA\xE0")); // Строка
    }
};

QTEST_MAIN(WindowFaultsTest)
#include "window_faults_test.moc"
