// The About window AboutBox: the program's name, version, authors and years beside its picture;
// modal, centred on the screen, closed (hidden) by OK or Enter.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    static constexpr QSize clientSize{674, 321};

    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel *ProductName, *Version, *Copyright, *Label1;
    QPushButton* OKButton;

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};
