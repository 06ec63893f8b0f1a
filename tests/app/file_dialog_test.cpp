// The file dialogs' one set-up: each setting reaches the dialog, the typed name comes back with the
// default suffix, Cancel gives none, and a first folder that does not exist is left alone.
#include "app/file_dialog.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "modal_answerer.h"
#include "report_dialogs.h"

// Each case goes through askFileName with a scripted user in place of a real one: the dialog is
// inspected while it is open, and the returned name is checked afterwards.
class FileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsItsSettingsAndGivesTheChosenName()
    {
        QTemporaryDir folder;
        // Only a path inside the temporary folder; nothing here creates it, which the last check
        // of each case relies on.
        const QString missing = folder.filePath(QStringLiteral("missing"));
        struct Case {
            FileDialogSettings settings;
            bool cancel;
            QStringList expected; // fileDialogSettings() of the dialog shown
            bool opensInFolder;   // in settings.folder: only when it exists
        };
        // The first case sets every field and accepts. The second leaves the title out, so the
        // dialog's own is expected, and cancels with a start folder that does not exist.
        const Case cases[] = {
            {{.objectName = QStringLiteral("A"),
              .title = QStringLiteral("Сохранить"),
              .nameFilter = QStringLiteral("CSV (*.csv)"),
              .defaultSuffix = QStringLiteral("csv"),
              .options = QFileDialog::DontUseNativeDialog,
              .folder = folder.path()},
             false,
             {"Сохранить", "CSV (*.csv)", "csv", "asks", "Qt's own"},
             true},
            {{.objectName = QStringLiteral("B"),
              .nameFilter = QStringLiteral("*.txt"),
              .defaultSuffix = QStringLiteral("txt"),
              .options = QFileDialog::DontConfirmOverwrite,
              .folder = missing},
             true,
             {"Save As", "*.txt", "txt", "replaces", "native"}, // Qt's title, untranslated here
             false},
        };
        for (const Case& c : cases) {
            ModalAnswerer answerer;
            QStringList settings;
            QString directory;
            // Starts as the opposite of the expected mode, so the check below passes only if
            // inspect ran and read AcceptSave from the dialog.
            QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
            // The name is typed without a suffix: "chosen" must come back as "chosen.csv" in the
            // first case. The lambda writes to locals of this iteration, which outlive the dialog.
            ReportDialogReplies replies{.cancel = c.cancel,
                                        .fileName = folder.filePath(QStringLiteral("chosen")),
                                        .inspect = [&](QDialog& shown) {
                                            settings = fileDialogSettings(shown);
                                            directory =
                                                dynamic_cast<QFileDialog&>(shown).directory().absolutePath();
                                            mode = dynamic_cast<QFileDialog&>(shown).acceptMode();
                                        }};
            // Must be set before askFileName, which returns the user's choice and so has to be
            // answered while it is still running.
            answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
            const std::optional<QString> chosen = askFileName(nullptr, c.settings);
            // Exactly one dialog was shown, under the object name from the settings.
            QCOMPARE(replies.shown, QStringList{c.settings.objectName});
            QCOMPARE(settings, c.expected);
            // Compares two truths: the first case must open in its folder, the second must open
            // anywhere but in the missing one.
            QCOMPARE(directory == c.settings.folder, c.opensInFolder);
            QCOMPARE(mode, QFileDialog::AcceptSave);
            QCOMPARE(chosen.has_value(), !c.cancel);
            // A cancelled case holds no value, so it must not be dereferenced.
            if (chosen)
                QCOMPARE(*chosen, folder.filePath("chosen." + c.settings.defaultSuffix));
            QVERIFY(!QFileInfo::exists(missing));
        }
    }
};

// Supplies main() with a QApplication, which the dialogs need as widgets, and runs the private
// slots.
QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
