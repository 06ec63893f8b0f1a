// Renders the windows as a user sees them to PNG files in $PSU_SCREENSHOT_DIR: the main window after a
// complete run with typed core and wire data, its "Файл" menu opened, the core and wire dialogs as
// answered in the run, the schematic, About and the mains dialog; in Russian, and in English with "-en" in
// the names.
#include <QDir>
#include <QMenuBar>
#include <QTest>

#include "app/language.h"
#include "designer_fixture.h"

namespace {

QString screenshotDir()
{
    const QString dir = qEnvironmentVariable("PSU_SCREENSHOT_DIR", QDir::currentPath() + "/screenshots");
    QDir().mkpath(dir);
    return dir;
}

// Saves the window's picture and reads it back.
QImage save(QWidget& window, const QString& name)
{
    const QString file = screenshotDir() + "/" + name + ".png";
    if (!window.grab().save(file))
        return {};
    return QImage(file);
}

} // namespace

class ScreenshotsTest : public QObject {
    Q_OBJECT

    // The pictures of one language: its file names end in `suffix`, its numbers take `separator`.
    static void renderWindows(const QString& suffix, char separator)
    {
        auto number = [separator](QString text) { return text.replace(',', QChar::fromLatin1(separator)); };
        auto windows = makeWindows(separator);
        windows->SDIAppForm.show();
        ModalAnswerer answerer;
        DialogAnswers answers{.cores = {number("Ш14x15;14;35;14;15;2,1;190,3")},
                              .wire1 = number("0,16;0,1787;0,18"),
                              .wire2 = number("0,57;2,269;0,616")};
        // Each dialog pictured at its first showing, its entries typed.
        std::map<QString, QSize> dialogShots;
        auto grabbing = [&](QDialog& dialog) {
            const bool first = !dialogShots.count(dialog.objectName());
            answers.answer(dialog);
            if (first)
                dialogShots[dialog.objectName()] = save(dialog, dialog.objectName() + suffix).size();
        };
        TSDIAppForm& main = windows->SDIAppForm;
        QLineEdit* const boxes[] = {main.Edit1, main.Edit2, main.Edit3, main.Edit4};
        const QStringList inputs{"12", "1", number("0,05"), "1"};
        for (int i = 0; i < 4; ++i)
            typeText(boxes[i], inputs[i]);
        clickOption(main.RadioButton6);
        clickOption(main.RadioButton10);
        answerer.answerDialog = grabbing;
        QTest::mouseClick(main.Button1, Qt::LeftButton);
        QCOMPARE(memoLines(main).size(), 49);

        QCOMPARE(save(main, "main-window" + suffix).size(), main.size());
        QMenu* file = main.menuBar()->actions().front()->menu();
        QTest::mouseClick(main.menuBar(), Qt::LeftButton, {},
                          main.menuBar()->actionGeometry(file->menuAction()).center());
        QVERIFY(QTest::qWaitForWindowExposed(file));
        QCOMPARE(save(*file, "file-menu" + suffix).size(), file->size());
        file->close();
        QCOMPARE(dialogShots["Form2"], windows->Form2.size());
        QCOMPARE(dialogShots["Form3"], windows->Form3.size());
        QCOMPARE(dialogShots["Form4"], windows->Form4.size());
        main.N3Click();
        QCOMPARE(save(windows->Form1, "Form1" + suffix).size(), QSize(656, 248));
        windows->AboutBox.show();
        QCOMPARE(save(windows->AboutBox, "AboutBox" + suffix).size(), QSize(674, 321));
        windows->AboutBox.close();
        // The mains dialog as it opens, and left as it was.
        QSize mainsShot;
        answerer.answerDialog = [&](QDialog& dialog) {
            mainsShot = save(dialog, "MainsDialog" + suffix).size();
            QCOMPARE(mainsShot, dialog.size());
            dialog.reject();
        };
        main.MainsSupply1->trigger();
        QVERIFY(!mainsShot.isEmpty());
    }

private slots:
    void rendersTheWindows() { renderWindows(QString(), ','); }

    void rendersTheWindowsInEnglish()
    {
        QVERIFY(applyLanguage(Language::english));
        renderWindows(QStringLiteral("-en"), '.');
        applyLanguage(Language::russian);
    }
};

QTEST_MAIN(ScreenshotsTest)
#include "screenshots_test.moc"
