// The schematic window Form1: the circuit diagram, modeless, one window however often it is shown.
#pragma once

#include <QLabel>
#include <QWidget>

#include "calc/mains.h"

class TForm1 : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize clientSize{656, 248};

    explicit TForm1(QWidget* parent = nullptr);

    // The picture at its natural size; the client area cuts off its last column and four rows.
    QLabel* Image1;

    // Shows the window, or brings it to the front when it is open already.
    void showSchematic();
    // Draws the picture for the mains of the main window's next design.
    void setMains(const MainsSupply& mains, char decimalSeparator);

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void drawPicture();

    MainsSupply mains_;
    char decimalSeparator_ = ',';
};
