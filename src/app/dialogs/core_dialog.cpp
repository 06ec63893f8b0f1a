/*
 * Lays out seven rows of caption and edit box under a requirement line, and hands what was typed
 * to the calculation as one CoreBoxes. The constructor makes the captions empty; retranslateUi
 * fills them at its end and again at each change of language. A click on the button runs the
 * base's acceptValidEntries, which reads boxes() and finds the box of a bad number through box().
 * Those two functions must therefore agree on which edit holds which value.
 */
#include "app/dialogs/core_dialog.h"

#include "app/command_handler.h"
#include "app/fixed_window.h"
#include "app/fonts.h"
#include "report/messages.h"

namespace {

// The rows of label and box, 32 pixels apart below the requirement line.
constexpr int firstRowTop = 40;
// The seventh row starts at 40 + 6 * 32 = 232 and its box ends at 260, 12 pixels above the button
// at 272. One more row would run into the button.
constexpr int rowPitch = 32;
constexpr int labelLeft = 8;
constexpr int editLeft = 464;
constexpr QSize editSize{73, 28};

// The caption takes 464 - 8 - 8 = 448 pixels, which leaves a gap of 8 before the box. This width
// is also the room to which recondenseCaptionsToFit narrows a long caption.
QRect labelRow(int row)
{
    return {labelLeft, firstRowTop + row * rowPitch, editLeft - labelLeft - 8, editSize.height()};
}

QRect editRow(int row)
{
    return {QPoint(editLeft, firstRowTop + row * rowPitch), editSize};
}

std::string textOf(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

} // namespace

TForm2::TForm2(char decimalSeparator, QWidget* parent) : DataEntryDialog(decimalSeparator, parent)
{
    setObjectName(QStringLiteral("Form2"));
    makeFixedWindow(*this, {547, 306}, MinimizeButton::yes);
    move(117, 103);

    Label13 = addLabel("Label13", QString(), {labelLeft, 8, 531, 24});
    // The requirement line's text is the calculation's and names no unit: the tip gives it.
    // The size letters а and с of Label2 and Label4 are Cyrillic, h and b Latin.
    Label1 = addLabel("Label1", QString(), labelRow(0));
    Edit1 = addEdit("Edit1", editRow(0));
    Label2 = addLabel("Label2", QString(), labelRow(1));
    Edit2 = addEdit("Edit2", editRow(1));
    Label3 = addLabel("Label3", QString(), labelRow(2));
    Edit3 = addEdit("Edit3", editRow(2));
    Label4 = addLabel("Label4", QString(), labelRow(3));
    Edit4 = addEdit("Edit4", editRow(3));
    Label7 = addLabel("Label7", QString(), labelRow(4));
    Edit7 = addEdit("Edit7", editRow(4));
    Label8 = addLabel("Label8", QString(), labelRow(5));
    Edit8 = addEdit("Edit8", editRow(5));
    Label11 = addLabel("Label11", QString(), labelRow(6));
    Edit11 = addEdit("Edit11", editRow(6));
    // The button's right edge is the boxes' own: 464 + 73 - 97 = 440, and 440 + 97 = 537.
    Button1 = addNextButton({editLeft + editSize.width() - 97, 272, 97, 25});

    // Each call puts its second widget right after its first, so the pairs must follow one another
    // as a chain. A new box needs its place here as well as in box(), boxes() and clearBoxes().
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit7);
    setTabOrder(Edit7, Edit8);
    setTabOrder(Edit8, Edit11);
    setTabOrder(Edit11, Button1);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    // Comes last because it writes to the labels and the button made above. A virtual call would
    // not reach a derived class from a constructor, hence the explicit class name.
    TForm2::retranslateUi();
}

void TForm2::retranslateUi()
{
    DataEntryDialog::retranslateUi();
    setWindowTitle(tr("Ввод данных магнитопровода."));
    // Only the tip is set: a text set here would wipe out the requirement shown when the language
    // changes.
    Label13->setToolTip(tr("Произведение сечения стержня на площадь окна SstSok, см^4"));
    Label1->setText(tr("Обозначение магнитопровода"));
    Label2->setText(tr("Размер \u0430, мм"));
    Label3->setText(tr("Размер h, мм"));
    Label4->setText(tr("Размер \u0441, мм"));
    Label7->setText(tr("Размер b, мм"));
    Label8->setText(tr("Активная площадь сечения среднего стержня, см^2"));
    Label11->setText(tr("Вес магнитопровода, г"));
    // Must follow the texts, since it measures the captions as they now stand.
    recondenseCaptionsToFit(*this);
}

// Gst leaves the switch for the last return, so the function returns a box on every path.
QLineEdit* TForm2::box(CoreBox box) const
{
    switch (box) {
    case CoreBox::marka:
        return Edit1;
    case CoreBox::a:
        return Edit2;
    case CoreBox::h:
        return Edit3;
    case CoreBox::c:
        return Edit4;
    case CoreBox::b:
        return Edit7;
    case CoreBox::Sst:
        return Edit8;
    case CoreBox::Gst:
        break;
    }
    return Edit11;
}

// The texts go by position, in the order of the rows: c from Edit4 comes before b from Edit7. All
// are strings, so two of them swapped would still compile and give the calculation the wrong
// sizes.
CoreBoxes TForm2::boxes() const
{
    return {textOf(Edit1), textOf(Edit2), textOf(Edit3), textOf(Edit4),
            textOf(Edit7), textOf(Edit8), textOf(Edit11)};
}

void TForm2::clearBoxes()
{
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit7, Edit8, Edit11})
        edit->clear();
}

void TForm2::Button1Click()
{
    // The checks run inside runCommand because the conversion of a text that is not a number
    // throws, and the wrapper is what reports it.
    runCommand(this, [this] { acceptValidEntries(*this, messages::coreEntriesMissing); });
}
