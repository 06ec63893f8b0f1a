#include "app/schematic_window.h"

#include <QEvent>
#include <QPixmap>

#include "app/close_on_escape.h"
#include "app/fixed_window.h"
#include "app/schematic_picture.h"

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form1"));
    makeFixedWindow(*this, clientSize, MinimizeButton::yes);
    move(168, 142);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture is drawn when the window is first shown or the mains change: start-up does not wait
    // for it.
    Image1->setGeometry({QPoint(0, 0), schematicPictureSize});
    closeOnEscape(*this);
    setWindowTitle(tr("Схема электрическая принципиальная."));
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Схема электрическая принципиальная."));
        // The units beside the mains arrow are drawn in the picture.
        if (!Image1->pixmap().isNull())
            drawPicture();
    }
    QWidget::changeEvent(event);
}

void TForm1::setMains(const MainsSupply& mains, char decimalSeparator)
{
    mains_ = mains;
    decimalSeparator_ = decimalSeparator;
    drawPicture();
}

void TForm1::setVisible(bool visible)
{
    if (visible && Image1->pixmap().isNull())
        drawPicture();
    QWidget::setVisible(visible);
}

void TForm1::drawPicture()
{
    Image1->setPixmap(QPixmap::fromImage(drawSchematic(mains_, decimalSeparator_)));
}

void TForm1::showSchematic()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}
