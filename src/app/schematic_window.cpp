#include "app/schematic_window.h"

#include <QPixmap>

#include "app/close_on_escape.h"
#include "app/fixed_window.h"
#include "app/schematic_picture.h"

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Схема электрическая принципиальная."));
    makeFixedWindow(*this, clientSize, MinimizeButton::yes);
    move(168, 142);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(drawSchematic()));
    Image1->setGeometry({QPoint(0, 0), schematicPictureSize});
    closeOnEscape(*this);
}

void TForm1::setMains(const MainsSupply& mains, char decimalSeparator)
{
    Image1->setPixmap(QPixmap::fromImage(drawSchematic(mains, decimalSeparator)));
}

void TForm1::showSchematic()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}
