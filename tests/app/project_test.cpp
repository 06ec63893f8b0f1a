// The window's project: "Сохранить проект..." writes a design file of what the window holds,
// "Открыть проект..." sets the window from one and runs it, so that the report and the messages are
// those psu-calc --design writes for the same file; a file that cannot be run changes nothing; the
// title shows the project and its unsaved changes, which closing asks about; the recent projects.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QDir>
#include <QMenu>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/application_title.h"
#include "app/dialogs/mains_dialog.h"
#include "app/language.h"
#include "app/recent_projects.h"
#include "designer_fixture.h"
#include "golden_runs.h"
#include "report_dialogs.h"

using namespace option_button;
namespace fs = std::filesystem;

namespace {

// The two streams are kept apart because the tests compare the report with one and the message
// boxes with the other.
struct CalcRun {
    int status;
    std::string out, err;
};

// psu-calc over the test catalogue, its decimal separator '.' unless the arguments say otherwise.
CalcRun psuCalc(std::vector<std::string> args)
{
    // The catalogue goes in front of the caller's own arguments. The list is taken by value, so
    // the insertion does not reach the caller's copy.
    args.insert(args.begin(), {"--catalogue", PSU_TEST_CATALOGUE});
    std::ostringstream out, err;
    const int status = runPsuCalc(args, '.', ".", out, err);
    return {status, out.str(), err.str()};
}

// The report area as psu-calc writes the report on standard output.
std::string shownReport(const TSDIAppForm& window)
{
    // A newline follows each line, the last one too, so the text can be compared with the whole of
    // standard output. An empty report area gives an empty string.
    std::string text;
    for (const QString& line : memoLines(window))
        text += line.toStdString() + '\n';
    return text;
}

// The message boxes shown as psu-calc writes them on standard error.
std::string shownMessages(const ModalAnswerer& answerer)
{
    std::string text;
    for (const QString& line : answerer.psuCalcLines())
        text += line.toStdString() + '\n';
    return text;
}

std::string bytesOf(const QString& path)
{
    // Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
    // string, not an error.
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const QString& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the next line of a test opens the file. Old contents are replaced.
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

QStringList checkedOptions(const TSDIAppForm& window)
{
    QStringList names;
    for (const QRadioButton* button : window.findChildren<QRadioButton*>())
        if (button->isChecked())
            names << button->objectName();
    // findChildren returns the buttons in the order of the object tree. Sorting makes two lists
    // equal when the same options are checked, whatever that order is.
    names.sort();
    return names;
}

// What a bad file must leave as it was.
struct WindowState {
    QStringList inputs, options, report;
    QString title, project;
    bool modified;

    static WindowState of(const TSDIAppForm& w)
    {
        // The values are matched to the members by position: inputs, options, report, title,
        // project, modified. A member added to the struct needs its value at the same place here.
        return {{w.Edit1->text(), w.Edit2->text(), w.Edit3->text(), w.Edit4->text()},
                checkedOptions(w),
                memoLines(w),
                w.windowTitle(),
                w.projectPath(),
                w.isWindowModified()};
    }
    // The defaulted comparison covers each member, so two states are equal only if inputs,
    // options, report, title, project path and the modified mark all agree.
    bool operator==(const WindowState&) const = default;
};

QStringList recentItems(TSDIAppForm& window)
{
    // The signal is sent by hand because the menu is not opened here. Whatever prepares the items
    // for showing runs as it would for the user, and only then are they read.
    emit window.RecentProjects1->aboutToShow();
    QStringList items;
    for (const QAction* item : window.RecentProjects1->actions())
        items << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return items;
}

QString recentItem(int number, const QString& path)
{
    // The number is filled in first and the path last, so a "%1" inside a path would stay as it
    // is. Number 3 and path /t/p8.psud give "&3 /t/p8.psud", where the ampersand makes the digit
    // the item's access key.
    return QStringLiteral("&%1 %2").arg(number).arg(path);
}

const QString title = QString::fromUtf8(applicationTitle);

} // namespace

// Each private slot is a test, and a slot with the same name and "_data" supplies its rows. The
// tests make their own windows but share one temporary folder, so a file written by one test or
// row is still there for the next and is overwritten when its name is used again.
class ProjectTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid() && settings_.isValid());
        // QSettings applies a new path only to objects made after the call, so this stands in
        // initTestCase, which runs once before the first test. The user scope of the INI format
        // then lies in a temporary folder and not in the user's own settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
    }

    // Runs before each test and each data row. The tests compare the whole list of recent
    // projects, so entries left by an earlier row would make them fail.
    void init() { clearRecentProjects(); }

    // Each golden run saved by psu-calc and opened in the window: the window shows psu-calc's report and
    // messages, in the file's language and separator, without showing a data dialog; saved again from
    // the window, the file gives psu-calc the same once more.
    void theGoldenRunsOpenAsPsuCalcRunsThem_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("language");
        // The rows hold Qt types, so the arguments are turned into a QStringList here and back
        // into std::string in the test.
        const auto listed = [](const std::vector<std::string>& args) {
            QStringList list;
            for (const std::string& arg : args)
                list << QString::fromStdString(arg);
            return list;
        };
        // Each golden run gives two rows, one for each language, with the language added to the
        // name to keep the row names apart.
        for (const golden_runs::LanguageRun& run : golden_runs::languageRuns)
            for (const char* language : {"ru", "en"})
                QTest::newRow((std::string(run.golden) + " " + language).c_str())
                    << listed(run.args) << language;
        // An input outside its range: the run empties its box.
        for (const char* language : {"ru", "en"})
            QTest::newRow((std::string("Kz out of range ") + language).c_str())
                << listed(
                       {"--uo", "12", "--io", "1", "--kz", "0,5", "--upr", "1", "--decimal-separator", ","})
                << language;
    }

    void theGoldenRunsOpenAsPsuCalcRunsThem()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, language);
        const QString saved = file("golden.psud"), again = file("again.psud");
        std::vector<std::string> flags;
        for (const QString& arg : args)
            flags.push_back(arg.toStdString());
        // One call both prints the expected report and messages and writes the file the window
        // opens, so the two cannot come from different arguments.
        const CalcRun plain = psuCalc(golden_runs::joined(
            flags, {"--language", language.toStdString(), "--save-design", saved.toStdString()}));
        // If psu-calc printed nothing at all, an empty window would match it and the comparisons
        // below would prove nothing.
        QVERIFY(!plain.err.empty() || !plain.out.empty());

        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        // The answerer has to be in place before openProject, because the run shows its message
        // boxes during that call.
        ModalAnswerer answerer;
        QVERIFY(main.openProject(saved));
        QCOMPARE(shownReport(main), plain.out);
        QCOMPARE(shownMessages(answerer), plain.err);
        QCOMPARE(answerer.unexpected, QStringList());
        QVERIFY(!main.isWindowModified());

        // Saved again, the design as the window holds it: the same run, unless the run emptied a box.
        QVERIFY(main.saveProject(again));
        const DesignFile opened = *readDesignFile(saved.toStdString()).design;
        // A run may empty an input box, as it does for the Kz of "0,5". The file saved afterwards
        // then holds an empty Kz where the opened one had "0,5", and psu-calc could not give the
        // same result for it, so the test ends here.
        if (main.projectDesign().inputs != opened.inputs)
            return;
        // Neither language nor separator is given on this command line. Both have to come out of
        // the saved file for the outputs to agree.
        const CalcRun reopened = psuCalc({"--design", again.toStdString()});
        QCOMPARE(reopened.status, plain.status);
        QCOMPARE(reopened.out, plain.out);
        QCOMPARE(reopened.err, plain.err);
    }

    // A run typed in the window, saved as a project: psu-calc --design prints the window's report and
    // messages, and opened again in a new window the project shows the same without a dialog.
    void aRunOfTheWindowSavedIsTheSameReopened_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("cores");
        QTest::addColumn<QString>("wire1");
        QTest::addColumn<QString>("wire2");
        QTest::addColumn<char>("separator");
        const QStringList design{"12", "1", "0.05", "1"};
        const QStringList manual = optionButtonNames({coreSearchManual, wireSearchManual});
        QTest::newRow("manual core and wires")
            << design << manual << QStringList{"Ш14x15;14;35;14;15;2.1;190.3"} << "0.16;0.179;0.18"
            << "0.57;2.27;0.616" << '.';
        // Each showing of the core dialog its own answer.
        QTest::newRow("two cores typed")
            << design << manual << QStringList{"Ш10x10;10;25;10;10;1;100", "Ш14x15;14;35;14;15;2.1;190.3"}
            << "0.16;0.179;0.18"
            << "" << '.';
        QTest::newRow("decimal comma, tape")
            << QStringList{"12", "1", "0,05", "1"} << optionButtonNames({tapeCore, stepButton(3)})
            << QStringList() << ""
            << "" << ',';
        QTest::newRow("stop") << QStringList{"40", "0.1", "0.05", "1"} << optionButtonNames({stepButton(1)})
                              << QStringList() << ""
                              << "" << '.';
        QTest::newRow("input missing")
            << QStringList{"12", "", "0.05", "1"} << QStringList() << QStringList() << ""
            << "" << '.';
        QTest::newRow("input not a number")
            << QStringList{"12", "1x", "0.05", "1"} << QStringList() << QStringList() << ""
            << "" << '.';
    }

    void aRunOfTheWindowSavedIsTheSameReopened()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, options);
        QFETCH(QStringList, cores);
        QFETCH(QString, wire1);
        QFETCH(QString, wire2);
        QFETCH(char, separator);
        // The window gets the row's separator, while psuCalc passes '.' and the second window is
        // made without one. In the row with the decimal comma, the saved file alone can tell them
        // to read "0,05" as a number.
        auto windows = makeWindows(separator);
        TSDIAppForm& main = windows->SDIAppForm;
        ModalAnswerer answerer;
        DialogAnswers answers{.cores = cores, .wire1 = wire1, .wire2 = wire2};
        runCalculation(*windows, answerer, inputs, options, answers);
        QCOMPARE(answerer.unexpected, QStringList());
        // The report and messages are taken before saving, so the comparisons below are with what
        // the run itself showed.
        const std::string report = shownReport(main), messages = shownMessages(answerer);
        const QString saved = file("typed.psud");
        QVERIFY(main.saveProject(saved));

        // Only the file is passed. The core and wires typed into the dialogs must therefore have
        // been saved with the inputs and options, or the report would differ.
        const CalcRun calc = psuCalc({"--design", saved.toStdString()});
        QCOMPARE(calc.out, report);
        QCOMPARE(calc.err, messages);

        // The second window has its own answerer, so its messages do not mix with those of the
        // first run. No dialog answers are given to it: the typed core and wires must come from
        // the file.
        auto reopened = makeWindows();
        ModalAnswerer second;
        QVERIFY(reopened->SDIAppForm.openProject(saved));
        QCOMPARE(shownReport(reopened->SDIAppForm), report);
        QCOMPARE(shownMessages(second), messages);
        QCOMPARE(second.unexpected, QStringList());
        // Saved again unchanged, the file is the same.
        const QString again = file("again.psud");
        QVERIFY(reopened->SDIAppForm.saveProject(again));
        // Comparing bytes is stricter than comparing the designs read back. It also catches a
        // changed order of members or other spacing.
        QCOMPARE(bytesOf(again), bytesOf(saved));
    }

    // What saving writes: the boxes as typed, the options as checked (none: none), the mains, the
    // separator and the report's language; a name without an extension gets ".psud".
    void savingWritesWhatTheWindowHolds()
    {
        auto windows = makeWindows(',');
        TSDIAppForm& main = windows->SDIAppForm;
        main.Edit1->setText(QStringLiteral("12,5"));
        main.Edit2->setText(QStringLiteral("1"));
        // The leading space is part of the test: the input must reach the file as " 0,05", not
        // trimmed. Edit4 is left alone and is expected as an empty text.
        main.Edit3->setText(QStringLiteral(" 0,05"));
        clickOption(main.optionButton(tapeCore));
        clickOption(main.optionButton(stepButton(4)));
        ModalAnswerer answerer;
        // The answer is set before the command is triggered, because the dialog is filled in while
        // the command is still running. The cast to a reference throws std::bad_cast if some other
        // dialog comes up.
        answerer.answerDialog = [](QDialog& shown) {
            auto& dialog = dynamic_cast<MainsDialog&>(shown);
            // The box already holds a voltage, and typing would add to it. Cleared first, it holds
            // exactly "117,5".
            dialog.voltage->clear();
            typeText(dialog.voltage, QStringLiteral("117,5"));
            clickOption(dialog.sixty);
            QTest::mouseClick(dialog.ok, Qt::LeftButton);
        };
        main.MainsSupply1->trigger();
        QVERIFY(main.saveProject(file("named")));
        QCOMPARE(main.projectPath(), file("named.psud"));
        const DesignFileReading reading = readDesignFile(file("named.psud").toStdString());
        // The test function returns here when the file could not be read, so the design is not
        // dereferenced below while it is empty.
        QVERIFY(reading.design);
        // Only what the test changed is set. The other members keep the defaults of DesignFile, so
        // the comparison also requires an untouched window to save those same defaults.
        DesignFile expected;
        expected.inputs = {"12,5", "1", " 0,05", ""};
        expected.decimalSeparator = ',';
        expected.searchStep = 4;
        expected.coreKind = CoreKind::tape;
        expected.mainsVoltage = "117,5";
        expected.mainsFrequency = 60;
        QVERIFY(*reading.design == expected);
    }

    // A file that cannot be written: the program's error box, as "Сохранить" shows it; the project
    // stays the one it was, its changes unsaved.
    void aFailedSaveKeepsTheProject()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        ModalAnswerer answerer;
        QVERIFY(main.saveProject(file("first.psud")));
        // The edit comes after the good save, so there is an unsaved change which the failed save
        // could wrongly clear.
        typeText(main.Edit1, QStringLiteral("12"));
        // A folder that does not exist makes the write fail whatever rights the user running the
        // test has.
        const QString unwritable = file("no such folder/second.psud");
        QVERIFY(!main.saveProject(unwritable));
        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        QCOMPARE(answerer.boxes.front().icon, QMessageBox::Critical);
        QCOMPARE(answerer.boxes.front().caption, title);
        QCOMPARE(answerer.boxes.front().text, QStringLiteral("Cannot create file %1.").arg(unwritable));
        QCOMPARE(main.projectPath(), file("first.psud"));
        QVERIFY(main.isWindowModified());
        // The name that could not be written must not get into the recent projects; the list still
        // holds the one good save.
        QCOMPARE(recentProjects(), QStringList{file("first.psud")});
    }

    // A file that cannot be run: its message in the window's error box, as psu-calc gives it, and the
    // window as it was: its inputs, options, report, title and project.
    void aBadFileChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no such file
        QTest::addColumn<QString>("message");
        DesignFile design;
        // Uo is 20 here and 12 in the window's run, so a file applied in part before its fault was
        // found would show in the inputs.
        design.inputs = {"20", "2", "0.05", "1"};
        const std::string good = designFileText(design);
        // Changes the first place where the text occurs in a copy of the good file. If the text is
        // not there, find gives npos and replace throws std::out_of_range, so a row cannot
        // silently test an undamaged file.
        const auto replaced = [&](const std::string& from, const std::string& to) {
            std::string text = good;
            text.replace(text.find(from), from.size(), to);
            return QByteArray::fromStdString(text);
        };
        // The message column may hold only a part of the expected text, since the test looks for
        // it inside the box. "%1" stands for the path, which the test fills in.
        QTest::newRow("no such file")
            << QByteArray() << "Cannot read the design file \"%1\": No such file or directory.";
        QTest::newRow("not JSON") << QByteArray("Uo=12\n")
                                  << "The design file \"%1\" is damaged: it is not JSON at line 1, column 1.";
        QTest::newRow("cut short") << QByteArray::fromStdString(good.substr(0, good.size() / 2))
                                   << "before its JSON does (cut short?)";
        QTest::newRow("empty") << QByteArray("\n") << "The design file \"%1\" is empty.";
        QTest::newRow("wrong type")
            << replaced("\"Uo\": \"20\"", "\"Uo\": 20")
            << "The design file \"%1\" is not valid: inputs.Uo must be a text \"...\"";
        QTest::newRow("unknown member") << replaced("\"Uo\": \"20\"", "\"Uo\": \"20\", \"U\": \"1\"")
                                        << "inputs.U is not a member of a design file";
        QTest::newRow("future format") << replaced("psu-design/1", "psu-design/2")
                                       << "is from a newer version of the program (format \"psu-design/2\")";
        QTest::newRow("not a design file")
            << QByteArray("{\"inputs\": {}}\n")
            << "The design file \"%1\" is not a design file: it has no \"format\"";
        // A comma is not wrong in itself: in a project whose separator is ',' the voltage "127,5"
        // runs, as a later test shows. This design leaves the separator at its default.
        QTest::newRow("mains voltage no number")
            << replaced("\"voltage\": \"220\"", "\"voltage\": \"220,5\"")
            << "The design file \"%1\": mains.voltage must be a number of volts";
    }

    void aBadFileChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = file("bad.psud");
        // The rows share the name bad.psud, so the file of the row before has to go, or the row
        // without a file would find it. Removing a file that does not exist is no error.
        fs::remove(path.toStdString());
        if (!bytes.isEmpty())
            writeBytes(path, bytes.toStdString());

        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        ModalAnswerer answerer;
        DialogAnswers none;
        // The window gets a report, checked options, a project and then an unsaved edit, so each
        // part of the recorded state has something that a failed opening could spoil.
        runCalculation(*windows, answerer, {"12", "1", "0.05", "1"}, optionButtonNames({tapeCore}), none);
        QVERIFY(main.saveProject(file("kept.psud")));
        main.Edit1->setFocus();
        typeText(main.Edit1, QStringLiteral("3"));
        const WindowState before = WindowState::of(main);
        // Were the mark not set here, the comparison could not tell a kept mark from one that had
        // been cleared.
        QVERIFY(before.modified);
        // Boxes from the run above are dropped, so the count of one below is that of openProject
        // alone. It also shows that openProject itself does not ask about the unsaved edit.
        answerer.boxes.clear();

        QVERIFY(!main.openProject(path));
        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        const ShownBox& box = answerer.boxes.front();
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.caption, title);
        QVERIFY2(box.text.contains(message.arg(path)), qPrintable(box.text));
        QVERIFY(WindowState::of(main) == before);
        // Only the saved project is listed: a file that failed to open does not become a recent
        // one.
        QCOMPARE(recentProjects(), QStringList{file("kept.psud")});

        // psu-calc tells the same fault of the file: its message after psu-calc's prefix.
        const CalcRun calc = psuCalc({"--design", path.toStdString()});
        QCOMPARE(calc.out, std::string());
        // From here psu-calc's line is brought to the form of the error box. Trimming takes off
        // the newline at its end.
        QString told = QString::fromStdString(calc.err).trimmed();
        // The prefixes are taken off one after the other, so a line starting "psu-calc: Platform
        // error: " loses both. The order matters, since each is looked for at the start of what is
        // left.
        for (const QString& prefix : {QStringLiteral("psu-calc: "), QStringLiteral("Platform error: ")})
            if (told.startsWith(prefix))
                told.remove(0, prefix.size());
        // Behind the prefix the message goes on in lower case, while the box begins it with a
        // capital.
        told[0] = told[0].toUpper();
        if (told.back() > QLatin1Char('.')) // the error box's full stop
            told += QLatin1Char('.');
        QCOMPARE(box.text, told);
    }

    // A project typed with the other decimal separator runs again in it: its data dialogs, shown by the
    // next "Расчет", take entries with the project's separator, and the mains dialog shows its mains so.
    void aProjectOfTheOtherSeparatorTakesEntriesInIt()
    {
        const QString saved = file("comma.psud");
        const CalcRun plain = psuCalc({"--uo",
                                       "12",
                                       "--io",
                                       "1",
                                       "--kz",
                                       "0,05",
                                       "--upr",
                                       "1",
                                       "--decimal-separator",
                                       ",",
                                       "--core-search",
                                       "manual",
                                       "--wire-search",
                                       "manual",
                                       "--core",
                                       "Ш14x15;14;35;14;15;2,1;190,3",
                                       "--wire1",
                                       "0,16;0,179;0,18",
                                       "--wire2",
                                       "0,57;2,27;0,616",
                                       "--mains-voltage",
                                       "127,5",
                                       "--save-design",
                                       saved.toStdString()});
        // The file is made by a run that succeeded, so a later difference does not come from a
        // design that never ran.
        QCOMPARE(plain.status, 0);

        // The window is made with '.' on purpose: the ',' of the opened project has to replace it,
        // or the entries below would not be read.
        auto windows = makeWindows('.');
        TSDIAppForm& main = windows->SDIAppForm;
        ModalAnswerer answerer;
        QVERIFY(main.openProject(saved));
        QCOMPARE(shownReport(main), plain.out);

        // Opening ran the project with its saved answers. The click on Button1 shows the dialogs
        // again, so the same values are typed once more, with commas.
        DialogAnswers answers{.cores = {"Ш14x15;14;35;14;15;2,1;190,3"},
                              .wire1 = "0,16;0,179;0,18",
                              .wire2 = "0,57;2,27;0,616"};
        // The lambda holds a reference to the local answers, so it is taken out again after the
        // click and before the mains dialog gets an answer of its own.
        answerer.answerDialog = [&answers](QDialog& dialog) { answers.answer(dialog); };
        QTest::mouseClick(main.Button1, Qt::LeftButton);
        answerer.answerDialog = nullptr;
        QCOMPARE(answers.leftOpen, QStringList());
        // The answerer has been collecting since before the project was opened. It holds the
        // messages of two runs, the opening and the click, hence psu-calc's text twice.
        QCOMPARE(shownMessages(answerer), plain.err + plain.err);
        QCOMPARE(shownReport(main), plain.out);

        QString shownVoltage;
        // The voltage is read while the dialog is up, and the dialog is then rejected so that
        // looking at it does not alter the mains.
        answerer.answerDialog = [&shownVoltage](QDialog& dialog) {
            shownVoltage = dynamic_cast<MainsDialog&>(dialog).voltage->text();
            dialog.reject();
        };
        main.MainsSupply1->trigger();
        QCOMPARE(shownVoltage, QStringLiteral("127,5"));
    }

    // psu-designer FILE: the window comes up with the file opened once it is on screen; a file that
    // cannot be opened is told over the window, which stays empty.
    void aFileGivenAtStartIsOpenedInTheShownWindow()
    {
        const QString saved = file("start.psud");
        const CalcRun plain =
            psuCalc(golden_runs::joined(golden_runs::design12V, {"--save-design", saved.toStdString()}));
        {
            // The inner block destroys this window and its answerer before the second pair is
            // made, so the missing file is told to the new answerer only.
            auto windows = makeWindows();
            ModalAnswerer answerer;
            windows->showAtStart(saved);
            QVERIFY(windows->SDIAppForm.isVisible());
            QVERIFY(memoLines(windows->SDIAppForm).isEmpty()); // not before the window is shown
            // The file is opened from the event loop after showAtStart has returned. QTRY_COMPARE
            // keeps processing events until the report appears or its time runs out, where a plain
            // comparison would still see the empty report.
            QTRY_COMPARE(shownReport(windows->SDIAppForm), plain.out);
            QCOMPARE(windows->SDIAppForm.windowTitle(), "start.psud[*] — " + title);
        }
        auto windows = makeWindows();
        ModalAnswerer answerer;
        windows->showAtStart(file("missing.psud"));
        // Waiting for the count also protects the next line, because front() of an empty vector is
        // undefined and the test returns here if no box comes.
        QTRY_COMPARE(answerer.boxes.size(), std::size_t(1));
        QCOMPARE(answerer.boxes.front().icon, QMessageBox::Critical);
        QVERIFY2(answerer.boxes.front().text.contains(file("missing.psud")),
                 qPrintable(answerer.boxes.front().text));
        QVERIFY(windows->SDIAppForm.isVisible());
        QVERIFY(memoLines(windows->SDIAppForm).isEmpty());
    }

    // The title names the project and marks its unsaved changes; without a project it is the program's
    // title alone. The program's own changes (a run checking the options no button names, opening) are
    // no changes; the user's typing, clicks, mains and other dialog answers are.
    void theTitleShowsTheProjectAndItsChanges()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        ModalAnswerer answerer;
        DialogAnswers none;
        // There is no project yet, so the inputs typed for this run must leave the title and the
        // modified mark alone.
        runCalculation(*windows, answerer, {"12", "1", "0.05", "1"}, {}, none);
        QCOMPARE(main.windowTitle(), title);
        QVERIFY(!main.isWindowModified());

        QVERIFY(main.saveProject(file("design.psud")));
        // windowTitle returns the text with Qt's placeholder "[*]" still in it. On screen Qt puts
        // an asterisk there while the window is modified and nothing otherwise, so the mark itself
        // is checked through isWindowModified.
        QCOMPARE(main.windowTitle(), QStringLiteral("design.psud[*] — ") + title);
        QVERIFY(!main.isWindowModified());
        QTest::mouseClick(main.Button1, Qt::LeftButton); // the same run again
        QVERIFY(!main.isWindowModified());

        // The changes run in this order on the same window, and the last needs the one before it:
        // only with the manual core search checked does the run show the core dialog.
        const std::function<void()> changes[] = {
            // Typed and taken back: an edit all the same.
            [&] {
                typeText(main.Edit2, QStringLiteral("5"));
                QTest::keyClick(main.Edit2, Qt::Key_Backspace);
            },
            [&] { clickOption(main.optionButton(stepButton(5))); },
            [&] {
                answerer.answerDialog = [](QDialog& shown) {
                    auto& dialog = dynamic_cast<MainsDialog&>(shown);
                    clickOption(dialog.sixty);
                    QTest::mouseClick(dialog.ok, Qt::LeftButton);
                };
                main.MainsSupply1->trigger();
                answerer.answerDialog = nullptr;
            },
            [&] { clickOption(main.optionButton(coreSearchManual)); },
            // The same inputs and options, other answers of the core dialog.
            [&] {
                DialogAnswers typed{.cores = {"Ш14x15;14;35;14;15;2.1;190.3"}, .wire1 = {}, .wire2 = {}};
                answerer.answerDialog = [&typed](QDialog& dialog) { typed.answer(dialog); };
                QTest::mouseClick(main.Button1, Qt::LeftButton);
                answerer.answerDialog = nullptr;
                // Without a showing of the core dialog no new answer was given, and the change
                // would test nothing. A failure here leaves only the lambda, but it is still
                // recorded against the test.
                QVERIFY(typed.coreShowings > 0);
            },
        };
        // Saving before each change clears the mark, so a change that fails to set it is not
        // hidden by the one before.
        for (const auto& change : changes) {
            QVERIFY(main.saveProject(main.projectPath()));
            QVERIFY(!main.isWindowModified());
            change();
            QVERIFY(main.isWindowModified());
        }
        // The same answers again are no change.
        QVERIFY(main.saveProject(main.projectPath()));
        // The run asks for the core again and gets the text it already has. The mark stays clear,
        // so answers count as changed by their contents and not by being given anew.
        DialogAnswers same{.cores = {"Ш14x15;14;35;14;15;2.1;190.3"}, .wire1 = {}, .wire2 = {}};
        answerer.answerDialog = [&same](QDialog& dialog) { same.answer(dialog); };
        QTest::mouseClick(main.Button1, Qt::LeftButton);
        answerer.answerDialog = nullptr;
        QVERIFY(!main.isWindowModified());

        auto other = makeWindows();
        // The same project in a second window opens without the mark, although opening fills the
        // boxes, checks options and runs.
        QVERIFY(other->SDIAppForm.openProject(main.projectPath()));
        QCOMPARE(other->SDIAppForm.windowTitle(), QStringLiteral("design.psud[*] — ") + title);
        QVERIFY(!other->SDIAppForm.isWindowModified());
        // "Новый" ends the project.
        other->SDIAppForm.FileNew1->trigger();
        QCOMPARE(other->SDIAppForm.windowTitle(), title);
        QCOMPARE(other->SDIAppForm.projectPath(), QString());
    }

    // Closing, "Новый" and "Открыть проект..." with unsaved changes ask; "Да" saves, "Нет" drops the
    // changes, "Отмена" keeps the window as it is. Without changes, or without a project, nothing is asked.
    void unsavedChangesAreAskedAbout_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("done");  // the command went on
        QTest::addColumn<bool>("saved"); // the change is in the file
        // Three commands with three buttons make nine rows. Only "Да" expects the edit in the
        // file, and only "Отмена" expects the command to stop.
        for (const char* command : {"close", "Новый", "Открыть проект..."}) {
            const std::string c = command;
            QTest::newRow((c + " Да").c_str()) << command << "Да" << true << true;
            QTest::newRow((c + " Нет").c_str()) << command << "Нет" << true << false;
            QTest::newRow((c + " Отмена").c_str()) << command << "Отмена" << false << false;
        }
    }

    void unsavedChangesAreAskedAbout()
    {
        QFETCH(QString, command);
        QFETCH(QString, button);
        QFETCH(bool, done);
        QFETCH(bool, saved);
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        // The window has to be on screen, since the rows for "close" tell by its visibility
        // whether it was closed.
        main.show();
        ModalAnswerer answerer;
        DialogAnswers none;
        runCalculation(*windows, answerer, {"12", "1", "0.05", "1"}, {}, none);
        const QString path = file("asked.psud");
        QVERIFY(main.saveProject(path));
        // The saved file has Uo "12" and the window now "125", so reading the file later tells
        // whether the edit was saved.
        typeText(main.Edit1, QStringLiteral("5"));
        QVERIFY(main.isWindowModified());

        answerer.pressButton = button;
        // When the command goes on to the open dialog, the dialog is cancelled. No other file is
        // loaded, so the project path and the modified mark checked below are still those of this
        // project.
        ReportDialogReplies replies{.cancel = true};
        answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
        if (command == "close")
            main.close();
        else if (command == "Новый")
            main.FileNew1->trigger();
        else
            main.OpenProject1->trigger();
        answerer.answerDialog = nullptr;

        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        const ShownBox& box = answerer.boxes.front();
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.caption, title);
        QCOMPARE(box.text, QStringLiteral("Сохранить изменения проекта?"));
        // The order of buttons in a message box depends on the platform's style, so both lists are
        // compared sorted.
        QStringList buttons = box.buttons;
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Да", "Нет", "Отмена"}));
        // Read from disk and not from the window: "Нет" and "Отмена" must both leave the old "12"
        // in the file.
        QCOMPARE(readDesignFile(path.toStdString()).design->inputs[InputBox::Uo], saved ? "125" : "12");
        if (command == "close")
            QCOMPARE(main.isVisible(), !done);
        if (command == "Новый")
            QCOMPARE(main.Edit1->text().isEmpty(), done);
        // The open dialog may come only after the question is settled, so with "Отмена" it must
        // not have been shown at all.
        if (command == "Открыть проект...")
            QCOMPARE(replies.shown, done ? QStringList{"OpenProjectDialog"} : QStringList());
        // "Отмена" keeps the edit and its mark, and "Да" clears the mark by saving. For "Нет" the
        // mark is not checked.
        if (!done)
            QVERIFY(main.isWindowModified());
        if (saved)
            QVERIFY(!main.isWindowModified());
        // Only "Новый" carried through leaves the window without a project. A closed window, and
        // one whose open dialog was cancelled, keep their path.
        QCOMPARE(main.projectPath().isEmpty(), command == "Новый" && done);
    }

    void nothingIsAskedWithoutUnsavedChanges()
    {
        // The first pass closes a window with typed text but no project, the second one whose
        // project has no unsaved changes.
        for (const bool project : {false, true}) {
            auto windows = makeWindows();
            TSDIAppForm& main = windows->SDIAppForm;
            main.show();
            ModalAnswerer answerer;
            typeText(main.Edit1, QStringLiteral("12"));
            if (project) {
                QVERIFY(main.saveProject(file("unchanged.psud")));
                // The project is dropped and opened from its file, so the unmodified state checked
                // is that after opening, not just that after saving.
                main.FileNew1->trigger();
                QVERIFY(main.openProject(file("unchanged.psud")));
            }
            // Opening runs the project, which may show messages. They are removed, so the list
            // holds only what closing shows.
            answerer.boxes.clear();
            QVERIFY(main.close());
            QVERIFY(!main.isVisible());
            QVERIFY(answerer.boxes.empty());
        }
    }

    // The project's title, question and message in the windows' language.
    void theProjectSpeaksTheWindowsLanguage()
    {
        QVERIFY(applyLanguage(Language::english));
        // The guard also runs when a check fails and the test returns early, so the later tests
        // still get Russian windows. It is made before the windows and so runs after they are
        // gone. The pending language events are delivered at once and not in the next test.
        const auto backToRussian = qScopeGuard([] {
            applyLanguage(Language::russian);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        });
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        ModalAnswerer answerer;
        answerer.pressButton = QStringLiteral("Cancel");
        QVERIFY(main.saveProject(file("english.psud")));
        // The title constant of the other tests holds the Russian text, so the English one is
        // written out here.
        const QString englishTitle = QStringLiteral("Low-power supply design program");
        QCOMPARE(main.windowTitle(), QStringLiteral("english.psud[*] — ") + englishTitle);
        typeText(main.Edit1, QStringLiteral("1"));
        // close() returns false when the window refuses to close, which is what the answer
        // "Cancel" must bring about.
        QVERIFY(!main.close());
        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        QCOMPARE(answerer.boxes.front().caption, englishTitle);
        QCOMPARE(answerer.boxes.front().text, QStringLiteral("Save the changes to the project?"));
        QStringList buttons = answerer.boxes.front().buttons;
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Cancel", "No", "Yes"}));

        // The file is deleted behind the window's back while its recent entry remains. Sending
        // aboutToShow then prepares the menu items, so that the first one can be found by its
        // object name.
        fs::remove(file("english.psud").toStdString());
        answerer.boxes.clear();
        emit main.RecentProjects1->aboutToShow();
        main.findChild<QAction*>(QStringLiteral("RecentProject1"))->trigger();
        // The typed edit is still unsaved, yet a single box appears, and it is the message about
        // the file. Choosing a project that is gone does not bring up the question about changes.
        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        QCOMPARE(
            answerer.boxes.front().text,
            QStringLiteral("The project file \"%1\" no longer exists; it has been removed from the recent "
                           "projects.")
                .arg(file("english.psud")));
    }

    // "Последние проекты": newest first, each file once, at most 8; a file gone is dropped when chosen,
    // with a message; "Очистить список" empties it.
    void theRecentProjectsAreListed()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        ModalAnswerer answerer;
        // With no projects there is no separator either, just the clearing command, which is
        // disabled because there is nothing to clear.
        QCOMPARE(recentItems(main), QStringList{"Очистить список"});
        QVERIFY(!main.ClearRecentProjects1->isEnabled());
        // Ten saves go into a list that holds eight, so p1 and p2, the oldest, drop out.
        for (int i = 1; i <= 10; ++i)
            QVERIFY(main.saveProject(file(QStringLiteral("p%1.psud").arg(i))));
        QStringList expected;
        // The newest project is number 1: p10 gets 11 - 10 = 1 and p3 gets 11 - 3 = 8.
        for (int i = 10; i >= 3; --i)
            expected << recentItem(11 - i, file(QStringLiteral("p%1.psud").arg(i)));
        expected << "-"
                 << "Очистить список";
        QCOMPARE(recentItems(main), expected);

        // Chosen, a project goes first; one that is gone is dropped with a message.
        main.findChild<QAction*>(QStringLiteral("RecentProject3"))->trigger();
        // The list was p10, p9, p8 and so on, so the third item is p8.
        QCOMPARE(main.projectPath(), file("p8.psud"));
        QCOMPARE(recentProjects().front(), file("p8.psud"));
        // Still eight: the chosen project was moved to the front and not entered a second time.
        QCOMPARE(recentProjects().size(), 8);
        fs::remove(file("p9.psud").toStdString());
        // The order is now p8, p10, p9, so p9 has become the third. aboutToShow is not sent again
        // before the next trigger, so RecentProject3 has to stand for the third entry of the list
        // as it is now.
        QCOMPARE(recentProjects().at(2), file("p9.psud"));
        answerer.boxes.clear();
        main.findChild<QAction*>(QStringLiteral("RecentProject3"))->trigger();
        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        QVERIFY2(answerer.boxes.front().text.contains(file("p9.psud")),
                 qPrintable(answerer.boxes.front().text));
        // The failed choice leaves the open project as it was; only the entry for p9 goes.
        QCOMPARE(main.projectPath(), file("p8.psud"));
        QVERIFY(!recentProjects().contains(file("p9.psud")));
        QCOMPARE(recentProjects().size(), 7);
        // Seven projects, the separator and the clearing command.
        QCOMPARE(recentItems(main).size(), 7 + 2);

        // Pictures of the menus are saved only when the environment variable names a folder; an
        // ordinary run skips this block and checks the same behaviour.
        if (const QString folder = qEnvironmentVariable("PSU_SCREENSHOT_DIR"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            main.show();
            // Inside this block the name hides the class's file() function, so paths here are
            // built from the folder string. popup() returns at once, unlike exec(), which is why
            // the test can wait for the menu and take its picture.
            QMenu* file = main.findChild<QMenu*>(QStringLiteral("File1"));
            file->popup(main.mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitForWindowExposed(file));
            QVERIFY(file->grab().save(folder + QStringLiteral("/project-file-menu.png")));
            main.RecentProjects1->popup(main.mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitForWindowExposed(main.RecentProjects1));
            QVERIFY(main.RecentProjects1->grab().save(folder + QStringLiteral("/project-recent-menu.png")));
            main.RecentProjects1->close();
            file->close();
        }

        main.ClearRecentProjects1->trigger();
        QCOMPARE(recentProjects(), QStringList());
        QCOMPARE(recentItems(main), QStringList{"Очистить список"});
    }

    // The project commands' keys open their dialogs from an input box.
    void theProjectKeysOpenTheirDialogs_data()
    {
        // A row holds only the letter, as an int that the test turns back into a Qt::Key. Ctrl and
        // Shift are the same for both commands and are added when the key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Ctrl+Shift+O") << int(Qt::Key_O) << "OpenProjectDialog";
        QTest::newRow("Ctrl+Shift+S") << int(Qt::Key_S) << "SaveProjectDialog";
    }

    void theProjectKeysOpenTheirDialogs()
    {
        QFETCH(int, key);
        QFETCH(QString, dialog);
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        main.activateWindow();
        // The window system activates a window some time after the request, and shortcuts work
        // only in the active window, so the key must not be sent before this holds.
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        ModalAnswerer answerer;
        // The dialog is only noted and cancelled, so no file is written or opened by the keys.
        ReportDialogReplies replies{.cancel = true};
        answerer.answerDialog = [&replies](QDialog& shown) { replies.answer(shown); };
        main.Edit1->setFocus();
        // The key goes to the input box and not to the window, to show that the box does not keep
        // the combination for itself.
        QTest::keyClick(main.Edit1, Qt::Key(key), Qt::ControlModifier | Qt::ShiftModifier);
        answerer.answerDialog = nullptr;
        QCOMPARE(replies.shown, QStringList{dialog});
    }

    // Through the dialogs, as the user saves and opens.
    void theDialogsSaveAndOpen()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        ModalAnswerer answerer;
        DialogAnswers none;
        runCalculation(*windows, answerer, {"12", "1", "0.05", "1"}, {}, none);
        const QStringList report = memoLines(main);
        // The name is given without an extension, so the path checked after saving shows that
        // ".psud" is added on the way through the dialog as well.
        ReportDialogReplies replies{.fileName = file("chosen")};
        answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
        main.SaveProject1->trigger();
        QCOMPARE(main.projectPath(), file("chosen.psud"));
        QVERIFY(fs::exists(file("chosen.psud").toStdString()));

        auto other = makeWindows();
        other->SDIAppForm.show();
        // The same replies object serves both windows, so its list ends up with the two dialogs in
        // the order they were shown. Only the file name is changed in between, now to the full
        // name that saving produced.
        replies.fileName = file("chosen.psud");
        other->SDIAppForm.OpenProject1->trigger();
        answerer.answerDialog = nullptr;
        QCOMPARE(memoLines(other->SDIAppForm), report);
        QCOMPARE(replies.shown, (QStringList{"SaveProjectDialog", "OpenProjectDialog"}));
    }

private:
    // Only joins the folder and the name. Nothing is created, so it can also give the path of a
    // missing file or of one in a missing folder.
    QString file(const QString& name) const { return folder_.filePath(name); }

    // Both folders are deleted with the test object. The settings have their own, apart from the
    // project files the tests write.
    QTemporaryDir folder_, settings_;
};

// Makes the application object and runs the tests. The moc file has to be included at the end
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(ProjectTest)
#include "project_test.moc"
