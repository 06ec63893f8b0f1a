// "Сеть питания": the mains the design is for, the voltage U1 typed with the main window's decimal
// separator and the frequency chosen of the two offered. A dialog rather than a group beside the inputs:
// the main window's layout is fixed, and the mains is a setting an engineer sets once, not an input of
// every design. "OK" checks the voltage and keeps the dialog open while it is wrong; "Отмена" and the
// close box leave the mains as it was.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "calc/mains.h"

class MainsDialog : public QDialog {
    Q_OBJECT

public:
    MainsDialog(const MainsSupply& mains, char decimalSeparator, QWidget* parent = nullptr);

    QLineEdit* voltage;
    QRadioButton *fifty, *sixty;
    QPushButton *ok, *cancel;

    // What "OK" accepted; the mains the dialog was opened with until then.
    const MainsSupply& mains() const { return mains_; }

private:
    void accept() override;

    const char decimalSeparator_;
    MainsSupply mains_;
};
