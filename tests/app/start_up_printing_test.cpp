// Printing, linked as psu-designer is: Qt Print Support comes with the module at the first "Печать",
// not at start-up. A process of its own, since the module once loaded stays.
#include <QTest>

#include "designer_fixture.h"
#include "loaded_libraries.h"
#include "report_dialogs.h"

class StartUpPrintingTest : public QObject {
    Q_OBJECT

private slots:
    void printingIsLoadedWhenFirstAskedFor();
};

void StartUpPrintingTest::printingIsLoadedWhenFirstAskedFor()
{
    auto windows = makeWindows();
    TSDIAppForm& main = windows->SDIAppForm;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QCOMPARE(loadedLibraries("libQt6PrintSupport"), QStringList());
    QCOMPARE(loadedLibraries("psu-designer-analysis"), QStringList());

    // The print dialog, from the module, under its name; cancelled, nothing is printed.
    ModalAnswerer answerer;
    ReportDialogReplies replies{.cancel = true};
    answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
    main.N1Click();
    answerer.answerDialog = nullptr;
    QCOMPARE(replies.shown, QStringList{"PrintDialog1"});
    QVERIFY(answerer.boxes.empty());
    QCOMPARE(loadedLibraries("psu-designer-analysis").size(), 1);
    QCOMPARE(loadedLibraries("libQt6PrintSupport").size(), 1);
    // The printer keeps the user's choice between prints: one printer, made once.
    QCOMPARE(&main.printer(), &main.printer());
}

QTEST_MAIN(StartUpPrintingTest)
#include "start_up_printing_test.moc"
