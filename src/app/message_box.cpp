#include "app/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

#include "app/application_title.h"
#include "app/language.h"
#include "report/report_language.h"

namespace {

// The program's own button texts, kept whatever language Qt's own texts are in.
QString buttonText(QMessageBox::StandardButton button)
{
    return button == QMessageBox::Retry ? QStringLiteral("Retry") : QStringLiteral("OK");
}

// A window manager writes the caption in its own, mostly bold, title font beside the window's icon
// and its buttons; QMessageBox sizes itself for less, and a long caption is cut. The box is made at
// least as wide as the caption with an icon and three buttons of the title bar's height beside it.
void makeRoomForCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 4 * titleBar;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
             QMessageBox::StandardButton button)
{
    QMessageBox box(icon, caption, text, button, parent);
    // A message may quote what the user typed or a file name; markup in it is shown, not applied.
    box.setTextFormat(Qt::PlainText);
    box.button(button)->setText(buttonText(button));
    makeRoomForCaption(box);
    box.exec();
}

} // namespace

void showCalculationMessage(QWidget* parent, MessageKind kind, const QString& text)
{
    switch (kind) {
    case MessageKind::inputError:
        showBox(parent, QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Retry);
        return;
    case MessageKind::stop:
        showBox(parent, QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok);
        return;
    case MessageKind::information:
        showBox(parent, QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok);
        return;
    }
}

void showErrorBox(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Critical, QCoreApplication::translate("TSDIAppForm", applicationTitle), text,
            QMessageBox::Ok);
}

void showInputError(QWidget* parent, const char* russian)
{
    showCalculationMessage(parent, MessageKind::inputError,
                           QString::fromStdString(inLanguage(russian, reportLanguageOf(appliedLanguage()))));
}
