// The wire data dialogs: Form3 for the primary winding and Form4, derived from it, for the secondary.
// The user types the copper diameter, the weight of 1 m and the diameter over insulation when the wire
// search is manual or the catalogue has no wire of the accepted section. "Далее>>" checks the entries
// and closes the dialog; the close box closes it without checks.
#pragma once

#include "app/dialogs/data_entry_dialog.h"
#include "calc/calculation_host.h"

class TForm3 : public DataEntryDialog {
    Q_OBJECT

public:
    explicit TForm3(char decimalSeparator, QWidget* parent = nullptr);

    QLabel *Label1, *Label2, *Label3;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QPushButton* Button1;

    QLineEdit* box(WireBox box) const;
    WireBoxes boxes() const;
    void clearBoxes();

    // "Далее>>": every box filled, every number a number and greater than zero, then close.
    void Button1Click();

protected:
    void retranslateUi() override;
};

// The secondary winding's dialog: TForm3 with its own caption, position and height.
class TForm4 : public TForm3 {
    Q_OBJECT

public:
    explicit TForm4(char decimalSeparator, QWidget* parent = nullptr);

protected:
    void retranslateUi() override;
};
