// The main window as a desktop user meets it with the keyboard and the window manager's frame: the
// report area's document keys, its focus mark, and the room that a box's caption needs.
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "app/application_title.h"
#include "designer_fixture.h"
#include "report/report_lines.h"

namespace {

const QStringList typicalDesign{"12", "1", "0.05", "1"};

// The main window shown and active, with a complete report in its area.
std::unique_ptr<ApplicationWindows> windowWithReport()
{
    auto windows = makeWindows();
    TSDIAppForm& main = windows->SDIAppForm;
    main.show();
    ModalAnswerer answerer;
    DialogAnswers none;
    runCalculation(*windows, answerer, typicalDesign, {}, none);
    main.activateWindow();
    return windows;
}

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

private slots:
    void documentKeysReachTheEndsOfTheReport_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("Ctrl+End from the top") << int(Qt::Key_End) << "top"
                                               << "bottom";
        QTest::newRow("Ctrl+End from the middle") << int(Qt::Key_End) << "middle"
                                                  << "bottom";
        QTest::newRow("Ctrl+Home from the bottom") << int(Qt::Key_Home) << "bottom"
                                                   << "top";
        QTest::newRow("Ctrl+Home from the middle") << int(Qt::Key_Home) << "middle"
                                                   << "top";
    }

    void documentKeysReachTheEndsOfTheReport()
    {
        QFETCH(int, key);
        QFETCH(QString, from);
        QFETCH(QString, to);
        auto windows = windowWithReport();
        TSDIAppForm& main = windows->SDIAppForm;
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        QCOMPARE(memoLines(main).size(), int(report_lines::length::complete));
        QScrollBar& scroll = *main.Memo1->verticalScrollBar();
        QVERIFY2(scroll.maximum() > 2, "the report is longer than the area");
        const auto position = [&](const QString& where) {
            return where == "top"      ? scroll.minimum()
                   : where == "bottom" ? scroll.maximum()
                                       : scroll.maximum() / 2;
        };
        main.Memo1->setFocus();
        // Where a reader scrolled to, with the caret where a click left it.
        scroll.setValue(position(from));
        const QPoint visible = main.Memo1->viewport()->rect().center();
        QTest::mouseClick(main.Memo1->viewport(), Qt::LeftButton, {}, visible);
        scroll.setValue(position(from));
        QTest::keyClick(main.Memo1, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(scroll.value(), position(to));
        QVERIFY(main.isVisible()); // no command took the key
    }

    // Reached by Tab, the area shows that it has the focus (a caret), as the input boxes do.
    void theReportAreaShowsTheFocus()
    {
        QApplication::setCursorFlashTime(0); // a caret that does not blink, so one picture shows it
        auto windows = windowWithReport();
        TSDIAppForm& main = windows->SDIAppForm;
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        main.Button1->setFocus();
        const QImage unfocused = main.Memo1->grab().toImage();
        QWidget* before = main.Memo1->previousInFocusChain();
        while (before && !(before->focusPolicy() & Qt::TabFocus && before->isVisibleTo(&main)))
            before = before->previousInFocusChain();
        QVERIFY(before);
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), main.Memo1);
        const QImage focused = main.Memo1->grab().toImage();
        QCOMPARE(focused.size(), unfocused.size());
        QVERIFY2(focused != unfocused, "the focused area looks as it does without the focus");
    }

    // A window manager writes the caption in its own bold font beside the window's icon and its
    // buttons; the box is at least that wide, so its caption (the application title) is whole.
    void theErrorBoxIsWideEnoughForItsCaption()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        ModalAnswerer answerer;
        DialogAnswers none;
        runCalculation(*windows, answerer, {"12", "1", "0.05x", "1"}, {}, none);
        QCOMPARE(answerer.boxes.size(), std::size_t(1));
        const ShownBox& box = answerer.boxes.front();
        QCOMPARE(box.caption, QString::fromUtf8(applicationTitle));
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        const int titleBar = main.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const int iconAndButtons = 4 * titleBar;
        const int needed = QFontMetrics(titleFont).horizontalAdvance(box.caption) + iconAndButtons;
        QVERIFY2(box.width >= needed, qPrintable(QString("%1 < %2").arg(box.width).arg(needed)));
    }
};

QTEST_MAIN(WindowFitTest)
#include "window_fit_test.moc"
