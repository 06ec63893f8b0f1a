/*
 * Edits a copy of the mains and gives it back through mains(). The constructor fills the controls
 * from the supply passed in; accept() reads them, checks the voltage and only then replaces
 * mains_. Every other way out goes through reject(), which leaves mains_ alone, so the caller may
 * read mains() whatever the outcome.
 */
#include "app/dialogs/mains_dialog.h"

#include <algorithm>

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/message_box.h"
#include "base/platform_error.h"
#include "base/shortest_number.h"
#include "calc/number_text.h"
#include "report/messages.h"

namespace {

// Writes the voltage as accept() will read it: with ',' as the separator, 220.5 is shown as 220,5.
// A dot left in place would not match the separator given to parseNumber.
QString voltageText(double voltage, char decimalSeparator)
{
    std::string text = shortestNumber(voltage);
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return QString::fromStdString(text);
}

} // namespace

// Any frequency other than exactly 60 opens with 50 Гц checked, so one of the two buttons is
// always chosen when accept() looks.
MainsDialog::MainsDialog(const MainsSupply& mains, char decimalSeparator, QWidget* parent)
    : QDialog(parent), decimalSeparator_(decimalSeparator), mains_(mains)
{
    setObjectName(QStringLiteral("MainsDialog"));
    setWindowTitle(tr("Сеть питания"));

    voltage = new QLineEdit(voltageText(mains.voltage, decimalSeparator), this);
    voltage->setObjectName(QStringLiteral("MainsVoltage"));
    auto* voltageLabel = new QLabel(tr("Напряжение питающей сети, В (100...250)"), this);
    voltageLabel->setBuddy(voltage);

    auto* frequency = new QGroupBox(tr("Частота питающей сети"), this);
    fifty = new QRadioButton(tr("50 Гц"), frequency);
    sixty = new QRadioButton(tr("60 Гц"), frequency);
    fifty->setObjectName(QStringLiteral("MainsFifty"));
    sixty->setObjectName(QStringLiteral("MainsSixty"));
    auto* frequencies = new QButtonGroup(frequency);
    frequencies->addButton(fifty);
    frequencies->addButton(sixty);
    (mains.frequency == 60 ? sixty : fifty)->setChecked(true);
    auto* frequencyRow = new QHBoxLayout(frequency);
    frequencyRow->addWidget(fifty);
    frequencyRow->addWidget(sixty);

    auto* buttons = new QDialogButtonBox(this);
    ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cancel = buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    // The button box turns the roles of its buttons into these two signals, so OK reaches the
    // override below, not QDialog's own accept.
    connect(buttons, &QDialogButtonBox::accepted, this, &MainsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &MainsDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(voltageLabel);
    layout->addWidget(voltage);
    layout->addWidget(frequency);
    layout->addWidget(buttons);
    // The size is taken once the layout holds all its widgets; earlier, the hint would leave some
    // of them out.
    setFixedSize(sizeHint());
}

void MainsDialog::accept()
{
    // The choice is gathered apart from mains_, so a rejected voltage changes nothing, not even
    // the frequency. The zero is a placeholder until a number has been read.
    MainsSupply chosen{.voltage = 0, .frequency = sixty->isChecked() ? 60.0 : 50.0};
    std::optional<double> typed;
    try {
        typed = parseNumber(voltage->text().toStdString(), decimalSeparator_);
    } catch (const PlatformError&) {
        // beyond a double: as wrong as any other voltage out of range
    }
    if (typed)
        chosen.voltage = *typed;
    // An empty typed covers both a text that is no number and one that made parseNumber throw. The
    // range check then sees only a number that was really typed.
    if (!typed || !chosen.voltageInRange()) {
        showInputError(this, messages::badMainsVoltage);
        // The wrong text is selected, so the next key typed replaces it.
        voltage->setFocus();
        voltage->selectAll();
        return;
    }
    // Stored before the dialog closes, so that whoever waits for its end finds the new mains.
    mains_ = chosen;
    QDialog::accept();
}
