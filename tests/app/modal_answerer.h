// Answers the modal windows that a flow opens, as a user would: each showing of a modal window is
// answered once its own event loop runs. Message boxes are recorded and closed with their one button,
// or the one of pressButton; other dialogs go to `answerDialog`, or are closed with their close box
// and recorded as unexpected.
#pragma once

#include <functional>
#include <vector>

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>

struct ShownBox {
    QMessageBox::Icon icon;
    QString caption;
    QString text;
    QStringList buttons;        // without mnemonics
    bool shownAsWritten = true; // false: the box reads its text as markup
    int width = 0;              // of the box as shown

    // As psu-calc writes the box on stderr: "Error: TEXT", "Warning: TEXT", "Information: TEXT",
    // and the standard error box as "Platform error: TEXT".
    QString asPsuCalcLine() const;
};

class ModalAnswerer : public QObject {
public:
    ModalAnswerer();
    ~ModalAnswerer() override;

    std::vector<ShownBox> boxes;
    QStringList unexpected; // dialogs shown with no one to answer them
    std::function<void(QDialog&)> answerDialog;
    // A message box of several buttons gets the one of this text pressed; without it, it is closed.
    QString pressButton;

    QStringList psuCalcLines() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(QWidget& window);
};

// Types `text` into the box key by key, any script (QTest::keyClicks takes Latin-1 only).
void typeText(QLineEdit* box, const QString& text);
