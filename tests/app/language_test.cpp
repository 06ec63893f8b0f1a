// The windows in English and in Russian: in English no Cyrillic text is left in any window, dialog,
// menu or tool tip, and the calculation's report and messages are psu-calc's English; the choice of
// the language menu applies at once and is kept across a restart.
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include "app/dialogs/mains_dialog.h"
#include "app/language.h"
#include "designer_fixture.h"
#include "report/report_file.h"
#include "report_dialogs.h"
#include "window_texts.h"

using namespace option_button;
Q_DECLARE_METATYPE(DialogAnswers)

namespace {

// The Cyrillic texts, but for the language menu's "Русский", which is Russian in either language.
QStringList cyrillicButRussian(const QStringList& texts)
{
    QStringList found = cyrillic(texts);
    found.removeIf([](const QString& text) {
        return text.section(QStringLiteral(": "), 1) == QStringLiteral("Русский");
    });
    return found;
}

// The windows whose texts are ours: the report area's text is the calculation's and is not collected;
// the simulation window as it opens, before a simulation fills its tables with the calculation's
// texts.
QList<const QWidget*> translatedWindows(ApplicationWindows& windows)
{
    return {&windows.SDIAppForm, &windows.AboutBox,          &windows.Form1, &windows.Form2, &windows.Form3,
            &windows.Form4,      &windows.simulationWindow()};
}

void switchTo(QAction* item)
{
    item->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::processEvents();
}

const QStringList typicalDesign{"12", "1", "0.05", "1"};

// A golden report of psu-calc's, "en/NAME" for the English one.
QStringList goldenReport(const QString& name)
{
    QFile file(QStringLiteral(PSU_GOLDEN_DIR "/") + name + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no golden report %1)").arg(name)};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(settingsFolder_.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
        QCOMPARE(savedLanguage(), Language::russian);
    }

    void cleanup()
    {
        applyLanguage(Language::russian);
        saveLanguage(Language::russian);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    // Made in English, every window speaks English; the words that no translation may change stay.
    void theEnglishWindowsHaveNoCyrillicText()
    {
        QVERIFY(applyLanguage(Language::english));
        auto windows = makeWindows();
        // The mains dialog is made each time it is opened.
        MainsDialog mains(MainsSupply{}, '.', &windows->SDIAppForm);
        const QStringList texts = windowTexts(translatedWindows(*windows) << &mains);
        QVERIFY2(cyrillicButRussian(texts).isEmpty(), qPrintable(cyrillicButRussian(texts).join('\n')));
        QCOMPARE(windows->SDIAppForm.Button1->text(), QStringLiteral("Calculate"));
        QCOMPARE(windows->SDIAppForm.Label1->text(), QStringLiteral("Output voltage, V (4...100)"));
        // Each language's name in its own language, in either.
        QCOMPARE(windows->SDIAppForm.LanguageRussian1->text(), QStringLiteral("Русский"));
        QVERIFY(windows->SDIAppForm.LanguageEnglish1->isChecked());
    }

    // The menu's choice retranslates the open windows at once, is kept for the next start, and back in
    // Russian every text is the one the window was made with.
    void theChosenLanguageAppliesAtOnceAndIsKept()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        const QStringList russian = windowTexts(translatedWindows(*windows));
        QVERIFY(main.LanguageRussian1->isChecked());
        QVERIFY(main.LanguageRussian1->actionGroup() && main.LanguageRussian1->actionGroup()->isExclusive());

        switchTo(main.LanguageEnglish1);
        QCOMPARE(main.Button1->text(), QStringLiteral("Calculate"));
        QCOMPARE(main.menuBar()->actions().constLast()->text(), QStringLiteral("Language"));
        const QStringList left = cyrillicButRussian(windowTexts(translatedWindows(*windows)));
        QVERIFY2(left.isEmpty(), qPrintable(left.join('\n')));
        QVERIFY(main.LanguageEnglish1->isChecked() && !main.LanguageRussian1->isChecked());
        QCOMPARE(calculationLanguage(), Language::english);

        // A restart: the saved choice, applied before the windows are made.
        windows.reset();
        applyLanguage(Language::russian);
        QCOMPARE(savedLanguage(), Language::english);
        applySavedLanguage();
        windows = makeWindows();
        QCOMPARE(windows->SDIAppForm.Button1->text(), QStringLiteral("Calculate"));
        QVERIFY(windows->SDIAppForm.LanguageEnglish1->isChecked());

        switchTo(windows->SDIAppForm.LanguageRussian1);
        QCOMPARE(savedLanguage(), Language::russian);
        QCOMPARE(calculationLanguage(), Language::russian);
        QCOMPARE(windowTexts(translatedWindows(*windows)), russian);
    }

    // In English the window's calculation writes psu-calc's English: the report lines, each message box
    // and the core dialog's requirement line, as --language en gives them for the same inputs.
    void theCalculationSpeaksEnglish_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<DialogAnswers>("answers");
        QTest::addColumn<QString>("golden"); // none: no report
        QTest::addColumn<QStringList>("messages");
        const DialogAnswers none;
        QTest::newRow("automatic") << typicalDesign << QStringList() << none << "plate_automatic"
                                   << QStringList();
        const QString enterCore = QStringLiteral("Information: Entry of the core data.");
        QTest::newRow("manual core and wires")
            << typicalDesign << optionButtonNames({coreSearchManual, wireSearchManual})
            << DialogAnswers{.cores = {"Ш14x15;14;35;14;15;2.1;190.3"},
                             .wire1 = "0.16;0.179;0.18",
                             .wire2 = "0.57;2.27;0.616"}
            << "manual_core_and_wires"
            << QStringList{
                   enterCore, enterCore, enterCore,
                   "Information: Entry of the wire data for the primary winding of the transformer.",
                   "Information: Entry of the wire data for the secondary winding of the transformer."};
        QTest::newRow("a stop at the window")
            << QStringList{"40", "0.1", "0.05", "1"} << optionButtonNames({stepButton(1)}) << none
            << "coil_does_not_fit"
            << QStringList{"Warning: There is no gap between the secondary winding and the core window. Try "
                           "changing the input parameters."};
        QTest::newRow("an input error")
            << QStringList{"200", "1", "0.05", "1"} << QStringList() << none << QString()
            << QStringList{"Error: Invalid input of the output voltage of the power supply."};
    }

    void theCalculationSpeaksEnglish()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, options);
        QFETCH(DialogAnswers, answers);
        QFETCH(QString, golden);
        QFETCH(QStringList, messages);
        const PsuCalcRun expected = runPsuCalcFor(inputs, options, answers, '.', {"--language", "en"});
        QCOMPARE(expected.report, golden.isEmpty() ? QStringList() : goldenReport("en/" + golden));
        QCOMPARE(expected.messages, messages);

        QVERIFY(applyLanguage(Language::english));
        auto windows = makeWindows();
        windows->SDIAppForm.show();
        ModalAnswerer answerer;
        runCalculation(*windows, answerer, inputs, options, answers);
        const QStringList report = memoLines(windows->SDIAppForm);
        QCOMPARE(report, expected.report);
        QCOMPARE(answerer.psuCalcLines(), expected.messages);
        QVERIFY(answerer.unexpected.isEmpty());
        QVERIFY(answers.leftOpen.isEmpty());
        const QStringList left = cyrillicButRussian(withoutDesignations(report));
        QVERIFY2(left.isEmpty(), qPrintable(left.join('\n')));
        QCOMPARE(answers.coreShowings, int(answers.cores.size() == 1 ? 3 : 0));
        for (const QString& requirement : answers.coreRequirements)
            QVERIFY2(requirement.startsWith(QStringLiteral("Core section at least____")),
                     qPrintable(requirement));
        // The last showing's requirement is the report's calculated core section.
        if (!answers.coreRequirements.isEmpty())
            QCOMPARE(answers.coreRequirements.back().section(QStringLiteral("____"), 1),
                     report.filter(QStringLiteral("SstSok11=")).value(0).section('=', 1));
    }

    // A report shown when the language changes stays as it was written, unrun; the next calculation
    // is in the new language, and the file saved from it holds the report in Windows-1251, ASCII but
    // for the core's designation.
    void aShownReportKeepsItsLanguageAndTheNextRunTakesTheNewOne()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        ModalAnswerer answerer;
        DialogAnswers none;
        runCalculation(*windows, answerer, typicalDesign, {}, none);
        const QStringList russian = memoLines(main);
        QCOMPARE(russian, goldenReport("plate_automatic"));

        switchTo(main.LanguageEnglish1);
        QCOMPARE(memoLines(main), russian);
        QVERIFY(main.Simulate1->isEnabled()); // the design it shows is still the window's

        runCalculation(*windows, answerer, typicalDesign, {}, none);
        const QStringList english = memoLines(main);
        QCOMPARE(english, goldenReport("en/plate_automatic"));
        QVERIFY(answerer.boxes.empty());

        ReportDialogReplies replies{.fileName = folder.filePath("report.txt")};
        answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
        QTest::mouseClick(main.Button3, Qt::LeftButton);
        answerer.answerDialog = nullptr;
        QVERIFY(answerer.boxes.empty()); // no character replaced
        QFile saved(folder.filePath("report.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QByteArray bytes = saved.readAll();
        std::vector<std::string> lines;
        for (const QString& line : english)
            lines.push_back(line.toStdString());
        QCOMPARE(bytes, QByteArray::fromStdString(encodeReportFile(lines)));
        const QByteArray designation("\xD8"
                                     "14x15"); // "Ш14x15" in Windows-1251
        QCOMPARE(bytes.count(designation), 1);
        bytes.replace(designation, "14x15");
        QVERIFY(std::ranges::all_of(bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; }));

        switchTo(main.LanguageRussian1);
        QCOMPARE(memoLines(main), english);
        runCalculation(*windows, answerer, typicalDesign, {}, none);
        QCOMPARE(memoLines(main), russian);
    }

private:
    QTemporaryDir settingsFolder_;
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
