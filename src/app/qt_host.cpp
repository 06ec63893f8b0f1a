/*
 * Lets the calculation work with the desktop windows through the CalculationHost interface: it
 * reads and changes the main window's boxes and option buttons, runs the core and wire dialogs and
 * writes the report into Memo1. Text crosses here between the calculation's UTF-8 strings and Qt's
 * QString. The windows are held by reference and must outlive the host, while the language and the
 * decimal separator are fixed when it is constructed.
 */
#include "app/qt_host.h"

#include "app/dialogs/core_dialog.h"
#include "app/dialogs/wire_dialog.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app/message_box.h"
#include "report/report_language.h"

QtCalculationHost::QtCalculationHost(TSDIAppForm& mainWindow, TForm2& coreDialog, TForm3& primaryWireDialog,
                                     TForm4& secondaryWireDialog, char decimalSeparator)
    : mainWindow_(mainWindow), coreDialog_(coreDialog), primaryWireDialog_(primaryWireDialog),
      secondaryWireDialog_(secondaryWireDialog), decimalSeparator_(decimalSeparator),
      language_(reportLanguageOf(calculationLanguage()))
{
}

std::string QtCalculationHost::inputText(InputBox box) const
{
    return mainWindow_.inputBox(box)->text().toStdString();
}

void QtCalculationHost::clearInput(InputBox box)
{
    mainWindow_.inputBox(box)->clear();
}

bool QtCalculationHost::isChecked(OptionButton button) const
{
    return mainWindow_.optionButton(button)->isChecked();
}

MainsSupply QtCalculationHost::mainsSupply() const
{
    return mainWindow_.mains();
}

void QtCalculationHost::check(OptionButton button)
{
    mainWindow_.optionButton(button)->setChecked(true);
}

void QtCalculationHost::clearDialogs()
{
    coreDialog_.clearBoxes();
    primaryWireDialog_.clearBoxes();
    secondaryWireDialog_.clearBoxes();
}

void QtCalculationHost::setCoreRequirement(const std::string& caption)
{
    coreDialog_.Label13->setText(QString::fromStdString(caption));
}

// exec() blocks until the user closes the dialog. Its result is not used, so the boxes are
// returned as they stand however the dialog was closed.
CoreBoxes QtCalculationHost::showCoreDialog()
{
    coreDialog_.exec();
    return coreDialog_.boxes();
}

// Both windings share one dialog type but have a dialog each, so the entries of one do not
// overwrite the other's.
WireBoxes QtCalculationHost::showWireDialog(Winding winding)
{
    TForm3& dialog = winding == Winding::primary ? primaryWireDialog_ : secondaryWireDialog_;
    dialog.exec();
    return dialog.boxes();
}

void QtCalculationHost::showMessage(MessageKind kind, const std::string& text)
{
    // The calculation's messages are its Russian texts; their English is looked up as psu-calc does.
    showCalculationMessage(&mainWindow_, kind, QString::fromStdString(inLanguage(text, language_)));
}

void QtCalculationHost::clearReport()
{
    mainWindow_.Memo1->clear();
}

void QtCalculationHost::appendLine(const std::string& line)
{
    mainWindow_.Memo1->appendPlainText(QString::fromStdString(line));
}
