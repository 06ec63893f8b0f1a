// The core data dialog Form2: the user types a core's designation and data when the core search is
// manual or the catalogue has no row for the selected key. Label13 shows the core product that the
// design requires. "Далее>>" checks the entries and closes the dialog; the close box closes it
// without checks. Either way the calculation reads the boxes back after it closed.
#pragma once

#include "app/dialogs/data_entry_dialog.h"
#include "calc/calculation_host.h"

class TForm2 : public DataEntryDialog {
    Q_OBJECT

public:
    explicit TForm2(char decimalSeparator, QWidget* parent = nullptr);

    QLabel* Label13;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label7, *Label8, *Label11;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit7, *Edit8, *Edit11;
    QPushButton* Button1;

    QLineEdit* box(CoreBox box) const;
    CoreBoxes boxes() const;
    void clearBoxes();

    // "Далее>>": every box filled, every number a number and greater than zero, then close.
    void Button1Click();

protected:
    void retranslateUi() override;
};
