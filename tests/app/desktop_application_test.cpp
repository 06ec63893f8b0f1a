// The program as the desktop sees it, set up as psu-designer starts: its name and desktop entry, its
// icon, and Qt's own dialogs in Russian while the program's own boxes keep their texts.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include "app/application_title.h"
#include "app/desktop_integration.h"
#include "designer_fixture.h"
#include "report_dialogs.h"

Q_DECLARE_METATYPE(ShownBox)

namespace {

// The value of `key` in the desktop entry's main group.
QString desktopEntryValue(const QString& key)
{
    QFile file(QStringLiteral(PSU_DESKTOP_ENTRY));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString prefix = key + QLatin1Char('=');
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

// Every text that the dialog shows: its caption, its labels, its buttons' texts and tool tips.
QStringList textsOf(const QDialog& dialog)
{
    QStringList texts{dialog.windowTitle()};
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisibleTo(&dialog))
            texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&dialog))
            texts << button->text() << button->toolTip();
    texts.removeAll(QString());
    return texts;
}

} // namespace

class DesktopApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm"),
                 "Qt's Russian texts are not installed (Debian: qt6-translations-l10n)");
        setUpDesktopApplication(*qApp);
    }

    // The window's class (X11) and app id (Wayland) lead the desktop to the entry, and so to its name
    // and icon in the menu and the task bar.
    void theWindowsLeadToTheDesktopEntry()
    {
        QCOMPARE(QGuiApplication::desktopFileName() + ".desktop", QFileInfo(PSU_DESKTOP_ENTRY).fileName());
        QCOMPARE(QCoreApplication::applicationName(), desktopEntryValue("StartupWMClass"));
        QCOMPARE(desktopEntryValue("Icon"), QGuiApplication::desktopFileName());
        QCOMPARE(QCoreApplication::applicationVersion(), QString(PSU_PROJECT_VERSION));
    }

    // The window shows the program's icon at each size that the build rendered for the icon theme.
    void theWindowShowsTheProgramsIcon()
    {
        auto windows = makeWindows();
        const QIcon icon = windows->SDIAppForm.windowIcon();
        const QStringList sizes = QString(PSU_ICON_SIZES).split(QLatin1Char(' '));
        QCOMPARE(icon.availableSizes().size(), sizes.size());
        for (const QString& size : sizes) {
            const int side = size.toInt();
            const QImage rendered(QString("%1/%2x%2/psu-designer.png").arg(PSU_ICON_DIR, size));
            QVERIFY2(!rendered.isNull(), qPrintable(size));
            QCOMPARE(icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }

    // Qt's file and print dialogs in the window's language: every text of theirs that has letters has
    // Russian ones.
    void qtsDialogsSpeakRussian_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("open") << "FileOpen1"
                              << "OpenDialog";
        QTest::newRow("save") << "FileSave1"
                              << "SaveDialog";
        QTest::newRow("print") << "N1"
                               << "PrintDialog1";
    }

    void qtsDialogsSpeakRussian()
    {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        ModalAnswerer answerer;
        QStringList texts;
        ReportDialogReplies replies{.cancel = true,
                                    .inspect = [&texts](QDialog& shown) { texts = textsOf(shown); }};
        answerer.answerDialog = [&replies](QDialog& shown) { replies.answer(shown); };
        main.findChild<QAction*>(command)->trigger();
        QCOMPARE(replies.shown, QStringList{dialog});
        QVERIFY(texts.size() >= 5);
        const QRegularExpression letter(QStringLiteral("\\p{L}")), russian(QStringLiteral("\\p{Cyrillic}"));
        for (const QString& text : texts)
            QVERIFY2(!text.contains(letter) || text.contains(russian), qPrintable(text));
    }

    // The program's own boxes keep the captions and button texts that it gives them.
    void theProgramsBoxesKeepTheirTexts_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<ShownBox>("box");
        QTest::newRow("input error") << QStringList{"12", "7", "0.05", "1"}
                                     << ShownBox{QMessageBox::Critical,
                                                 "Error",
                                                 "Неправильный ввод тока нагрузки.",
                                                 {"Retry"}};
        QTest::newRow("standard error box") << QStringList{"12", "1", "0.05x", "1"}
                                            << ShownBox{QMessageBox::Critical,
                                                        QString::fromUtf8(applicationTitle),
                                                        "'0.05x' is not a valid floating point value.",
                                                        {"OK"}};
    }

    void theProgramsBoxesKeepTheirTexts()
    {
        QFETCH(QStringList, inputs);
        QFETCH(ShownBox, box);
        auto windows = makeWindows();
        windows->SDIAppForm.show();
        ModalAnswerer answerer;
        DialogAnswers none;
        runCalculation(*windows, answerer, inputs, {}, none);
        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        const ShownBox& shown = answerer.boxes.front();
        QCOMPARE(shown.caption, box.caption);
        QCOMPARE(shown.text, box.text);
        QCOMPARE(shown.buttons, box.buttons);
    }
};

QTEST_MAIN(DesktopApplicationTest)
#include "desktop_application_test.moc"
