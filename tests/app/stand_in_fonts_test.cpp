// The windows on a machine without the designed fonts and their metric twins, where the last stand-ins,
// DejaVu Sans and DejaVu Serif, are wider: the test's fontconfig sees only the DejaVu fonts. Every
// label and group box title still shows its caption whole, at its designed height.
#include <QGroupBox>
#include <QStyleOptionGroupBox>
#include <QTest>

#include "app/fonts.h"
#include "designer_fixture.h"

namespace {

QWidget& windowNamed(ApplicationWindows& windows, const QString& name)
{
    for (QWidget* window : std::initializer_list<QWidget*>{&windows.SDIAppForm, &windows.AboutBox,
                                                           &windows.Form2, &windows.Form3, &windows.Form4})
        if (window->objectName() == name)
            return *window;
    return windows.SDIAppForm;
}

// Where the style draws the box's title.
QRect titleRect(const QGroupBox& box)
{
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxLabel;
    return box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
}

} // namespace

class StandInFontsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Otherwise the test would not see the stand-ins at all.
        QCOMPARE(QFontInfo(sansSerifFont(true)).family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(QFontInfo(reportFont()).family(), QStringLiteral("DejaVu Serif"));
    }

    void captionsShowWhole_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* window : {"SDIAppForm", "AboutBox", "Form2", "Form3", "Form4"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }

    void captionsShowWhole()
    {
        QFETCH(QString, window);
        auto windows = makeWindows();
        QWidget& shown = windowNamed(*windows, window);
        QCOMPARE(shown.objectName(), window);
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));

        int captions = 0;
        for (const QLabel* label : shown.findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            ++captions;
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(label->objectName()));
            QCOMPARE(label->fontInfo().pixelSize(), 16);
        }
        for (const QGroupBox* box : shown.findChildren<QGroupBox*>()) {
            ++captions;
            QVERIFY2(box->rect().contains(titleRect(*box)), qPrintable(box->objectName()));
            QCOMPARE(box->fontInfo().pixelSize(), 13);
        }
        QVERIFY(captions >= 3); // the wire dialogs have the fewest
    }
};

QTEST_MAIN(StandInFontsTest)
#include "stand_in_fonts_test.moc"
