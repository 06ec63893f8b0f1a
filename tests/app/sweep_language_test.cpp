// The "Обзор вариантов" window in English: no Cyrillic text is left in it however it is used (before a
// sweep, after a range or an input it refuses, after sweeps that need data, stop, draw both core kinds
// or a family, while a save runs and after it), its headings and cells fit their columns, and a
// language chosen while it is open applies at once: its labels, choices, headings, cells, status and
// chart, the choice of quantities kept; back in Russian every text is the one it had.
#include <set>

#include <QChartView>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include "app/language.h"
#include "designer_fixture.h"
#include "report_dialogs.h"
#include "sweep_steps.h"
#include "window_texts.h"

namespace {

constexpr int markaColumn = 8; // the catalogue's designations, which no translation changes

// Every text of the window that its user can see, each as "where: text": its widgets' and menus' (its
// table's view and header views list the headings of their own), the table's headings and every cell
// but the designations, and the chart's title, axes and legend.
QStringList sweepWindowTexts(const SweepWindow& window)
{
    QStringList texts = windowTexts({&window});
    const auto add = [&texts](const QString& where, const QString& text) {
        if (!text.isEmpty())
            texts << where + QStringLiteral(": ") + text;
    };
    const SweepRowsModel& rows = *window.rows;
    for (int column = 0; column < rows.columnCount(); ++column) {
        add("heading", rows.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        add("heading tip", rows.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString());
        if (column == markaColumn)
            continue;
        for (int row = 0; row < rows.rowCount(); ++row)
            add(QStringLiteral("cell %1,%2").arg(row).arg(column),
                rows.data(rows.index(row, column), Qt::DisplayRole).toString());
    }
    texts << chartTexts(*window.chartView->chart());
    return texts;
}

// The designs of the table, and the complete ones among them.
std::pair<std::size_t, std::size_t> designCounts(const SweepWindow& window)
{
    std::size_t complete = 0;
    for (std::size_t row = 0; row < window.rows->size(); ++row)
        complete += window.rows->fields(row)[6] == "complete";
    return {window.rows->size(), complete};
}

// Each heading, with its sort mark, and each cell but the messages' (of any length) within its column.
void checkColumnsFit(const SweepWindow& window)
{
    const QTableView& table = *window.table;
    const QHeaderView& header = *table.horizontalHeader();
    QHeaderView probe(Qt::Horizontal);
    probe.setModel(window.rows);
    probe.setFont(header.font());
    probe.setSortIndicatorShown(true);
    probe.ensurePolished();
    probe.resizeSections(QHeaderView::ResizeToContents);
    QStyleOptionViewItem option;
    option.initFrom(&table);
    option.font = table.font();
    const int grid = table.showGrid() ? 1 : 0;
    for (int column = 0; column < window.rows->columnCount(); ++column) {
        const QString heading = window.rows->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        QVERIFY2(header.sectionSize(column) >= probe.sectionSize(column), qPrintable(heading));
        if (column == 7)
            continue;
        for (int row = 0; row < window.rows->rowCount(); ++row) {
            const QModelIndex cell = window.rows->index(row, column);
            QVERIFY2(table.columnWidth(column) >= table.itemDelegate()->sizeHint(option, cell).width() + grid,
                     qPrintable(heading + ": " + cell.data().toString()));
        }
    }
}

void saveScreenshot(SweepWindow& window, const QString& name)
{
    if (const QString folder = qEnvironmentVariable("PSU_SCREENSHOT_DIR"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        QTest::qWait(100);
        QVERIFY(window.grab().save(folder + QLatin1Char('/') + name));
    }
}

} // namespace

class SweepLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(settingsFolder_.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
    }

    void cleanup()
    {
        applyLanguage(Language::russian);
        saveLanguage(Language::russian);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    // Made in English, the window speaks English whatever it shows; the decimal separator is the main
    // window's.
    void theEnglishWindowHasNoCyrillicText()
    {
        QVERIFY(applyLanguage(Language::english));
        auto windows = makeWindows(',');
        TSDIAppForm& main = windows->SDIAppForm;
        SweepWindow& window = windows->sweepWindow();
        window.show();
        const auto noCyrillic = [&window](const char* when) {
            const QStringList left = cyrillic(sweepWindowTexts(window));
            QVERIFY2(left.isEmpty(), qPrintable(QString::fromLatin1(when) + ":\n" + left.join('\n')));
        };
        QCOMPARE(window.windowTitle(), QStringLiteral("Design sweep"));
        QCOMPARE(window.input->currentText(), QStringLiteral("Output voltage Uo, V"));
        QCOMPARE(window.rows->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Uo, V"));
        noCyrillic("opened");

        // What it refuses, said in English: the main window's input, then the ranges.
        typeInputs(main, {"", "", "0,01", "1"});
        QTest::mouseClick(window.start, Qt::LeftButton);
        QCOMPARE(window.status->text(), QStringLiteral("Enter the load current Io in the main window."));
        noCyrillic("refused");
        typeInputs(main, {"12", "4", "0,01", "1"});
        const struct {
            int input;
            QStringList range;
            QString reason;
        } refused[] = {
            {0, {"4", "100", "0"}, "The step must be greater than zero."},
            {0, {"50", "10", "1"}, "The start of the range is greater than its end."},
            {0,
             {"4", "100", "x"},
             "Not a number in the box \"step\": \"x\" (a number such as 5 or 0,05 is "
             "needed, at most 15 digits)."},
            {0, {"4", "", "1"}, "The box \"to\" is empty."},
            {0, {"2", "100", "1"}, "The value 2 is out of the limits: output voltage Uo from 4 to 100 V."},
            {2,
             {"0,01", "0,2", "0,01"},
             "The value 0,2 is out of the limits: ripple factor Kz from 0,01 to 0,11 (0,11 excluded)."},
            {0, {"4", "100", "0,00000001"}, "Too many designs: 9 600 000 001 (at most 10 000 000)."},
        };
        for (const auto& each : refused) {
            setRange(window, each.input, each.range[0], each.range[1], each.range[2]);
            QTest::mouseClick(window.start, Qt::LeftButton);
            QCOMPARE(window.status->text(), each.reason);
        }
        window.family->setChecked(true);
        window.familyInput->setCurrentIndex(0);
        setRange(window, 0, "4", "100", "1");
        QTest::mouseClick(window.start, Qt::LeftButton);
        QCOMPARE(window.status->text(), QStringLiteral("The second quantity is the same as the first."));
        window.family->setChecked(false);

        // Designs that need data, of both kinds; designs that stop; a family of curves.
        const struct {
            QStringList inputs;
            bool bothKinds, family;
            std::set<std::string> endings;
            QString title;
        } sweeps[] = {
            {{"", "4", "0,01", "1"},
             true,
             false,
             {"complete", "needs-data"},
             "solid lines: laminated core, dashed: tape-wound"},
            {{"", "0,1", "0,05", "1"}, false, false, {"complete", "stopped"}, ""},
            {{"", "", "0,05", "1"}, false, true, {"complete"}, "Core weight, g"},
        };
        for (const auto& each : sweeps) {
            typeInputs(main, each.inputs);
            clickOption(main.optionButton(each.endings.contains("stopped") ? option_button::tapeCore
                                                                           : option_button::plateCore));
            window.bothKinds->setChecked(each.bothKinds);
            window.family->setChecked(each.family);
            window.familyInput->setCurrentIndex(1);
            window.familyFrom->setText("1");
            window.familyTo->setText("3");
            window.familyStep->setText("1");
            setRange(window, 0, "4", "100", "4");
            QVERIFY(runSweep(window));
            std::set<std::string> endings;
            for (std::size_t row = 0; row < window.rows->size(); ++row) {
                const std::string ending = window.rows->fields(row)[6];
                endings.insert(ending);
                // Their messages are among the texts that have to be English.
                if (ending != "complete")
                    QVERIFY(!window.rows->index(static_cast<int>(row), 7).data().toString().isEmpty());
            }
            QCOMPARE(endings, each.endings);
            const auto [designs, complete] = designCounts(window);
            QCOMPARE(window.status->text(),
                     QStringLiteral("Designs: %1, complete: %2").arg(designs).arg(complete));
            QCOMPARE(window.chartView->chart()->title(), each.title);
            noCyrillic(each.inputs.join(' ').toLatin1().constData());
            checkColumnsFit(window);
            if (each.family)
                QVERIFY(sweepWindowTexts(window).contains(QStringLiteral("series: Io = 2 A")));
            else
                QVERIFY(sweepWindowTexts(window).contains(QStringLiteral("axis: Output voltage Uo, V")));
            if (each.endings.contains("needs-data")) {
                QVERIFY(sweepWindowTexts(window).contains(QStringLiteral("series: needs data")));
                saveScreenshot(window, QStringLiteral("sweep-english.png"));
            }
            if (each.endings.contains("stopped"))
                QVERIFY(sweepWindowTexts(window).contains(QStringLiteral("series: design stopped")));
        }
        const QStringList cells = sweepWindowTexts(window);
        QVERIFY(cells.contains(QStringLiteral("cell 0,5: laminated")));
        QVERIFY(cells.contains(QStringLiteral("cell 0,6: complete")));

        // "Save CSV...": its dialog, its progress and its end.
        QTemporaryDir folder;
        const QString file = folder.path() + "/family.csv";
        ModalAnswerer answerer;
        QString caption;
        ReportDialogReplies replies{.fileName = file,
                                    .inspect = [&](QDialog& shown) { caption = shown.windowTitle(); }};
        answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
        QSignalSpy savingEnded(&window, &SweepWindow::savingEnded);
        QTest::mouseClick(window.saveCsv, Qt::LeftButton);
        answerer.answerDialog = nullptr;
        QCOMPARE(caption, QStringLiteral("Save CSV"));
        const auto [designs, complete] = designCounts(window);
        QCOMPARE(window.status->text(), QStringLiteral("Saving the table: 0 of %1 designs").arg(designs));
        noCyrillic("saving");
        QVERIFY(savingEnded.wait(60000));
        QCOMPARE(window.status->text(),
                 QStringLiteral("Designs: %1, complete: %2; the table is saved to the file "
                                "family.csv")
                     .arg(designs)
                     .arg(complete));
        QVERIFY(answerer.boxes.empty());
    }

    // The language menu's choice applies to the open window at once, its choices kept and rows sorted
    // by words sorted again; back in Russian every text is the one it had.
    void aLanguageChosenWhileItIsOpenAppliesAtOnce()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        typeInputs(main, {"12", "", "0.05", "1"});
        SweepWindow& window = windows->sweepWindow();
        window.show();
        setRange(window, 1, "0.5", "2", "0.5");
        window.bothKinds->setChecked(true);
        const QList<QAction*> quantities = window.quantities->menu()->actions();
        quantities[3]->setChecked(false); // КПД off, C on
        quantities[4]->setChecked(true);
        QVERIFY(runSweep(window));
        const QStringList russian = sweepWindowTexts(window);
        QCOMPARE(window.status->text(), QStringLiteral("Вариантов: 8, из них полных: 8"));
        const auto checked = [&quantities] {
            QList<bool> on;
            for (const QAction* quantity : quantities)
                on << quantity->isChecked();
            return on;
        };
        const QList<bool> chosen = checked();
        // Sorted by the core kind's words: "ленточный" first.
        QSignalSpy sorted(window.rows, &SweepRowsModel::sorted);
        window.table->horizontalHeader()->setSortIndicator(5, Qt::AscendingOrder);
        QVERIFY(sorted.wait(10000));
        const auto kindOfRow = [&window](int row) { return window.rows->index(row, 5).data().toString(); };
        QCOMPARE(kindOfRow(0), QStringLiteral("ленточный"));

        main.LanguageEnglish1->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // And sorted again by the English words: "laminated" first.
        QVERIFY(sorted.wait(10000));
        QCOMPARE(kindOfRow(0), QStringLiteral("laminated"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Design sweep"));
        QCOMPARE(window.start->text(), QStringLiteral("Calculate"));
        QCOMPARE(window.quantities->text(), QStringLiteral("Chart quantities"));
        QCOMPARE(window.input->currentIndex(), 1);
        QCOMPARE(window.input->currentText(), QStringLiteral("Load current Io, A"));
        QCOMPARE(checked(), chosen);
        QCOMPARE(quantities[4]->text(), QStringLiteral("Capacitance C, uF"));
        QCOMPARE(window.status->text(), QStringLiteral("Designs: 8, complete: 8"));
        QCOMPARE(window.rows->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Io, A"));
        const QStringList english = sweepWindowTexts(window);
        QVERIFY(english.contains(QStringLiteral("cell 7,5: tape-wound")));
        QVERIFY(
            english.contains(QStringLiteral("chart title: solid lines: laminated core, dashed: tape-wound")));
        QVERIFY(english.contains(QStringLiteral("axis: Load current Io, A")));
        QVERIFY(english.contains(QStringLiteral("axis: Overheating, °C; Capacitance, uF")));
        QVERIFY(english.contains(QStringLiteral("series: Copper weight, g")));
        QVERIFY2(cyrillic(english).isEmpty(), qPrintable(cyrillic(english).join('\n')));
        checkColumnsFit(window);

        // A refusal said again in the other language, and back.
        window.step->setText("0");
        QTest::mouseClick(window.start, Qt::LeftButton);
        QCOMPARE(window.status->text(), QStringLiteral("The step must be greater than zero."));
        main.LanguageRussian1->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(window.status->text(), QStringLiteral("Шаг должен быть больше нуля."));
        window.step->setText("0.5");
        QVERIFY(runSweep(window));
        QCOMPARE(sweepWindowTexts(window), russian);
    }

private:
    QTemporaryDir settingsFolder_;
};

QTEST_MAIN(SweepLanguageTest)
#include "sweep_language_test.moc"
