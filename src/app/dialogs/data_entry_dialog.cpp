/*
 * Gives the data dialogs their widgets, their reaction to a change of language and their handling
 * of keys. A derived form calls the add functions from its constructor and overrides
 * retranslateUi. changeEvent then reaches the most derived override, and each override calls its
 * base first, so the shared button is translated too.
 */
#include "app/dialogs/data_entry_dialog.h"

#include <QKeyEvent>

#include "app/fonts.h"
#include "app/message_box.h"

DataEntryDialog::DataEntryDialog(char decimalSeparator, QWidget* parent)
    : QDialog(parent), decimalSeparator_(decimalSeparator)
{
    setFont(dialogFormFont());
}

QLabel* DataEntryDialog::addLabel(const char* name, const QString& caption, QRect geometry,
                                  Qt::Alignment alignment)
{
    // The dialog is the parent and owner of each widget made here, so the pointers that the forms
    // keep last as long as the dialog and are not deleted by them.
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(sansSerifFont(true));
    label->setAlignment(alignment);
    label->setGeometry(geometry);
    return label;
}

QLineEdit* DataEntryDialog::addEdit(const char* name, QRect geometry)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFont(sansSerifFont(false));
    edit->setGeometry(geometry);
    return edit;
}

QPushButton* DataEntryDialog::addNextButton(QRect geometry)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("Button1"));
    button->setFont(sansSerifFont(true));
    button->setGeometry(geometry);
    button->setAutoDefault(false); // Enter in a box does not press it
    button->setDefault(false);
    return button;
}

void DataEntryDialog::retranslateUi()
{
    // The button belongs to the derived form, so it is looked up by the name addNextButton gave
    // it. Before the form has added it, nothing happens.
    if (auto* next = findChild<QPushButton*>(QStringLiteral("Button1")))
        next->setText(tr("Далее>>"));
}

void DataEntryDialog::changeEvent(QEvent* event)
{
    // Other changes, such as that of the font, pass straight on; QDialog gets the language change
    // as well.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void DataEntryDialog::rejectEntry(const char* message)
{
    showInputError(this, message);
}

void DataEntryDialog::keyPressEvent(QKeyEvent* event)
{
    // No cancel button: Escape leaves the dialog open, as Enter does.
    if (event->key() == Qt::Key_Escape) {
        // Handed on to QDialog, the key would call reject() and close the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
