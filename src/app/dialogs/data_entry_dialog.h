// What the core and wire data dialogs share: a fixed window at its designed place, labels and edit
// boxes at fixed positions, and a "Далее>>" button that is neither a default nor a cancel button.
// Only "Далее>>" (after its checks) and the close box (without them) close the dialog.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>

#include "calc/dialog_entries.h"

class DataEntryDialog : public QDialog {
    Q_OBJECT

public:
    char decimalSeparator() const { return decimalSeparator_; }
    // The separator of the texts the main window's calculation reads: an open project's may differ
    // from the user's.
    void setDecimalSeparator(char separator) { decimalSeparator_ = separator; }

protected:
    DataEntryDialog(char decimalSeparator, QWidget* parent);

    // A caption in the bold font; `alignment` places it beside its box.
    QLabel* addLabel(const char* name, const QString& caption, QRect geometry,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    QLineEdit* addEdit(const char* name, QRect geometry);
    QPushButton* addNextButton(QRect geometry);

    // The checks of "Далее>>", in order: a box empty; a text that is not a number (a PlatformError, for
    // the command wrapper: no box is cleared); a number <= 0, whose box is cleared. The first failing
    // check shows its message in the input error box and the dialog stays open; when all pass, it
    // closes.
    template <class Form> void acceptValidEntries(const Form& form, const char* missingText)
    {
        const auto texts = form.boxes();
        if (anyEmpty(texts)) {
            rejectEntry(missingText);
            return;
        }
        if (const auto rejection = firstNonPositive(convertEntries(texts, decimalSeparator_))) {
            form.box(rejection->box)->clear();
            rejectEntry(rejection->message);
            return;
        }
        accept();
    }

    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Every text of the dialog in the current language.
    virtual void retranslateUi();

private:
    void rejectEntry(const char* message);

    char decimalSeparator_;
};
