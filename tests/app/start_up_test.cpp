// What the program makes at start-up and what it leaves for later: linked as psu-designer is, without
// the analysis windows, which it loads as a module when one is first opened; the About and schematic
// pictures drawn when their windows are first shown.
#include <QFileInfo>
#include <QTest>

#include "app/about_picture.h"
#include "app/language.h"
#include "app/schematic_picture.h"
#include "designer_fixture.h"
#include "loaded_libraries.h"

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void theAnalysisWindowsAreLoadedWhenFirstOpened();
    void thePicturesAreDrawnWhenFirstShown_data();
    void thePicturesAreDrawnWhenFirstShown();
};

void StartUpTest::theAnalysisWindowsAreLoadedWhenFirstOpened()
{
    auto windows = makeWindows();
    windows->SDIAppForm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows->SDIAppForm));
    QCOMPARE(loadedLibraries("libQt6Charts"), QStringList());
    QCOMPARE(loadedLibraries("psu-designer-analysis"), QStringList());

    const QWidget& simulation = static_cast<const QWidget&>(windows->simulationWindow());
    QCOMPARE(simulation.metaObject()->className(), "SimulationWindow");
    QCOMPARE(simulation.parentWidget(), &windows->SDIAppForm);
    // The module beside the program (the build tree), else in the install tree's folder of it; loaded
    // once however many windows it makes.
    const QStringList modules = loadedLibraries("psu-designer-analysis");
    QCOMPARE(modules.size(), 1);
    const QString folder = QCoreApplication::applicationDirPath();
    const QString beside = folder + "/psu-designer-analysis.so";
    const QString expected =
        QFileInfo::exists(beside) ? beside : folder + "/../lib/psu-designer/modules/psu-designer-analysis.so";
    QCOMPARE(QFileInfo(modules.front()).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
    QCOMPARE(loadedLibraries("libQt6Charts").size(), 1);

    const QWidget& sweep = static_cast<const QWidget&>(windows->sweepWindow());
    QCOMPARE(sweep.metaObject()->className(), "SweepWindow");
    QCOMPARE(&static_cast<const QWidget&>(windows->simulationWindow()), &simulation);
    QCOMPARE(loadedLibraries("psu-designer-analysis").size(), 1);
}

void StartUpTest::thePicturesAreDrawnWhenFirstShown_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("english"); // the language chosen after start-up, before the window is shown
    QTest::newRow("About") << "AboutBox" << false;
    QTest::newRow("schematic") << "Form1" << false;
    QTest::newRow("schematic in English") << "Form1" << true;
}

void StartUpTest::thePicturesAreDrawnWhenFirstShown()
{
    QFETCH(QString, window);
    QFETCH(bool, english);
    auto windows = makeWindows();
    const bool about = window == "AboutBox";
    const QLabel& picture = about ? *windows->AboutBox.ProgramIcon : *windows->Form1.Image1;
    QVERIFY(picture.pixmap().isNull());
    if (english) {
        QVERIFY(applyLanguage(Language::english));
        QCoreApplication::sendPostedEvents(); // the windows' LanguageChange
    }
    QVERIFY(picture.pixmap().isNull());

    if (about)
        windows->AboutBox.show();
    else
        windows->Form1.showSchematic();
    const QImage expected = about ? drawAboutPicture() : drawSchematic();
    QCOMPARE(picture.pixmap().toImage().convertToFormat(QImage::Format_RGB888),
             expected.convertToFormat(QImage::Format_RGB888));
    applyLanguage(Language::russian);
    QCoreApplication::sendPostedEvents();
    if (!about) // the picture follows the language once drawn
        QCOMPARE(picture.pixmap().toImage().convertToFormat(QImage::Format_RGB888),
                 drawSchematic().convertToFormat(QImage::Format_RGB888));
}

QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
