/*
 * Asks for the three numbers of a wire, with one form for the primary winding and a derived one
 * for the secondary. TForm3 builds the widgets, hands out the texts and starts the base's checks;
 * TForm4 inherits all this and changes only its name, place, height and title. Both constructors
 * end with their own retranslateUi, since a base constructor cannot reach the derived one.
 */
#include "app/dialogs/wire_dialog.h"

#include "app/command_handler.h"
#include "app/fixed_window.h"
#include "app/fonts.h"
#include "report/messages.h"

TForm3::TForm3(char decimalSeparator, QWidget* parent) : DataEntryDialog(decimalSeparator, parent)
{
    setObjectName(QStringLiteral("Form3"));
    makeFixedWindow(*this, {581, 170}, MinimizeButton::yes);
    move(101, 105);

    // The labels are shorter than their boxes: their text sits at the bottom, level with the boxes' text.
    const Qt::Alignment besideBox = Qt::AlignLeft | Qt::AlignBottom;
    Label1 = addLabel("Label1", QString(), {16, 32, 383, 20}, besideBox);
    Label2 = addLabel("Label2", QString(), {16, 64, 231, 20}, besideBox);
    Label3 = addLabel("Label3", QString(), {16, 96, 297, 20}, besideBox);
    Edit1 = addEdit("Edit1", {440, 32, 121, 28});
    Edit2 = addEdit("Edit2", {440, 64, 121, 28});
    Edit3 = addEdit("Edit3", {440, 96, 121, 28});
    Button1 = addNextButton({464, 136, 97, 25});

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Button1);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    // Fills the captions left empty above, so the labels and the button must exist by now.
    TForm3::retranslateUi();
}

void TForm3::retranslateUi()
{
    DataEntryDialog::retranslateUi();
    setWindowTitle(tr("Ввод данных провода для первичной обмотки."));
    Label1->setText(tr("Номинальный диаметр провода по меди, мм"));
    Label2->setText(tr("Вес 1м медного провода, г"));
    Label3->setText(tr("Диаметр провода по изоляции, мм"));
    recondenseCaptionsToFit(*this);
}

// diz leaves the switch for the last return. The pairs here must match the order in boxes(), or a
// rejected number would clear the wrong box.
QLineEdit* TForm3::box(WireBox box) const
{
    switch (box) {
    case WireBox::dm:
        return Edit1;
    case WireBox::g:
        return Edit2;
    case WireBox::diz:
        break;
    }
    return Edit3;
}

// By position: the copper diameter, the weight of 1 m, then the diameter over insulation.
WireBoxes TForm3::boxes() const
{
    return {Edit1->text().toStdString(), Edit2->text().toStdString(), Edit3->text().toStdString()};
}

void TForm3::clearBoxes()
{
    for (QLineEdit* edit : {Edit1, Edit2, Edit3})
        edit->clear();
}

void TForm3::Button1Click()
{
    // TForm4 uses this same slot through the connection made in TForm3's constructor, so both
    // windings get the same checks and the same message for an empty box.
    runCommand(this, [this] { acceptValidEntries(*this, messages::wireEntriesMissing); });
}

// TForm3's constructor has already set its own name, position, size and title; these lines replace
// them. The fixed height goes from 170 to 174, while the frame set by makeFixedWindow stays.
TForm4::TForm4(char decimalSeparator, QWidget* parent) : TForm3(decimalSeparator, parent)
{
    setObjectName(QStringLiteral("Form4"));
    move(101, 103);
    setFixedSize(581, 174);
    TForm4::retranslateUi();
}

void TForm4::retranslateUi()
{
    // Goes first because it sets the primary winding's title, which the next line replaces.
    TForm3::retranslateUi();
    setWindowTitle(tr("Ввод данных провода для вторичной обмотки."));
}
