// The schematic window Form1 and the About window AboutBox.
#include <set>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "app/about_picture.h"
#include "app/schematic_picture.h"
#include "designer_fixture.h"

// Checks two secondary windows against fixed sizes, texts and window flags, and the pictures drawn
// for them by size or pixel by pixel. Each window test makes its own set of windows and drives it
// through the main form's handlers, as a menu would; the picture tests call the drawing functions
// directly and need no window. QTest runs each private slot as a separate test, and a failed check
// ends only the slot it stands in.
class AuxiliaryWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void theSchematicShownTwiceIsOneWindow()
    {
        auto windows = makeWindows();
        windows->SDIAppForm.show();
        windows->SDIAppForm.N3Click();
        windows->SDIAppForm.N3Click();
        int shown = 0;
        // Counts over the whole application by class name, so a second TForm1 created by the
        // repeated N3Click would be found even though windows->Form1 knows nothing of it.
        for (const QWidget* w : QApplication::topLevelWidgets())
            shown += w->isVisible() && w->inherits("TForm1");
        QCOMPARE(shown, 1);
        const TForm1& f = windows->Form1;
        QCOMPARE(f.windowTitle(), QString("Схема электрическая принципиальная."));
        QCOMPARE(f.size(), QSize(656, 248));
        QVERIFY(!f.isModal());
        QCOMPARE(f.Image1->geometry(), QRect(0, 0, 657, 252));
        QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));

        // Form1 is used again after close(), so closing may only hide it; the next N3Click has to
        // show the same object.
        windows->Form1.close();
        QVERIFY(!windows->Form1.isVisible());
        windows->SDIAppForm.N3Click();
        QVERIFY(windows->Form1.isVisible());
    }

    void theSchematicIsBlackOnWhiteOnly()
    {
        const QImage picture = drawSchematic();
        QCOMPARE(picture.size(), QSize(657, 252));
        QCOMPARE(picture.depth(), 24);
        std::set<QRgb> colours;
        int black = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                // pixel() gives an opaque alpha for a 24-bit image, as qRgb() does, so whole
                // values can be compared.
                const QRgb pixel = picture.pixel(x, y);
                colours.insert(pixel);
                black += pixel == qRgb(0, 0, 0);
                // The window cuts off the last column and the last four rows: nothing is drawn there.
                if (x >= 656 || y >= 248)
                    QCOMPARE(pixel, qRgb(255, 255, 255));
            }
        // Equality of the sets fails on a single grey pixel, as smoothed edges would give, and
        // also when either colour is absent.
        QCOMPARE(colours, (std::set<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
        QVERIFY(black > 3000); // a drawing, not a blank page
    }

    void aboutIsModalCentredAndClosedByEnter()
    {
        auto windows = makeWindows();
        windows->SDIAppForm.show();
        windows->SDIAppForm.N3Click();
        ModalAnswerer answerer;
        QPoint centre, screenCentre;
        QWidget* focused = nullptr;
        // Set before HelpAbout1Execute(), which returns only once the modal dialog is closed;
        // position and focus are therefore read in here, while it is still open.
        answerer.answerDialog = [&](QDialog& shown) {
            centre = shown.frameGeometry().center();
            screenCentre = shown.screen()->availableGeometry().center();
            focused = shown.focusWidget();
            QTest::keyClick(&shown, Qt::Key_Return);
        };
        windows->SDIAppForm.HelpAbout1Execute();

        const TAboutBox& about = windows->AboutBox;
        // Placed before the window manager adds its frame, so within the frame's width of the centre.
        QVERIFY((centre - screenCentre).manhattanLength() <= 8);
        QCOMPARE(focused, about.OKButton);
        QCOMPARE(about.result(), int(QDialog::Accepted));
        QVERIFY(!about.isVisible());
        QVERIFY(windows->Form1.isVisible());
        QCOMPARE(about.windowTitle(), QString("О программе..."));
        QCOMPARE(about.size(), QSize(674, 321));
        QVERIFY(!(about.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
        QCOMPARE(about.ProductName->text(), QString("Программа расчета маломощного блока питания."));
        // The version that CMake's project() gives, the same as psu-calc --version and the package's.
        QCOMPARE(about.Version->text(), QString("Версия " PSU_PROJECT_VERSION));
        // The panel leaves 8 pixels on every side: 8 + 658 + 8 = 674 and 8 + 305 + 8 = 321.
        QCOMPARE(about.Panel1->geometry(), QRect(8, 8, 658, 305));
        // The picture at its natural size from the top-left corner of an area 10 columns narrower.
        QCOMPARE(about.ProgramIcon->pixmap().size(), QSize(227, 302));
        QCOMPARE(about.ProgramIcon->width(), 217);
        for (const QLabel* label : {about.ProductName, about.Version, about.Copyright, about.Label1}) {
            QVERIFY(!label->text().isEmpty());
            QVERIFY(label->font().bold() && label->font().pixelSize() == 16);
            // Measured in the label's own font, so a wider substitute font fails here, with the
            // label named.
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        }
    }

    void theAboutPictureHasItsSize() { QCOMPARE(drawAboutPicture().size(), QSize(227, 302)); }
};

QTEST_MAIN(AuxiliaryWindowsTest)
#include "auxiliary_windows_test.moc"
