/*
 * Builds a fixed-size dialog with a picture on the left, four text labels beside it and an OK
 * button that accepts it. The constructor creates and places the widgets but leaves the translated
 * texts to retranslateUi, which runs again on each language change. Picture drawing, centring and
 * focus wait until the dialog is about to appear.
 */
#include "app/about_box.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QScreen>

#include "app/about_picture.h"
#include "app/application_title.h"
#include "app/fixed_window.h"
#include "app/fonts.h"
#include "base/version.h"

namespace {

constexpr int margin = 8;
constexpr QSize pictureArea{217, 305};
// 217 + 24 = 241, measured inside Panel1 like the label positions below.
constexpr int labelsLeft = pictureArea.width() + 24;

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    makeFixedWindow(*this, clientSize, MinimizeButton::no);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(margin, margin, clientSize.width() - 2 * margin, clientSize.height() - 2 * margin);

    // The picture from its top-left corner at its natural size; the area cuts off its right edge.
    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picture is drawn when the window is first shown: start-up does not wait for it.
    ProgramIcon->setGeometry({QPoint(0, 0), pictureArea});

    const QFont font = sansSerifFont(true);
    auto label = [&](const char* name, const QString& text, int top) {
        auto* l = new QLabel(text, Panel1);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(font);
        l->setStyleSheet(QStringLiteral("color: black"));
        l->setGeometry(labelsLeft, top, Panel1->width() - labelsLeft - margin, 24);
        return l;
    };
    // These two stay empty until retranslateUi fills them at the end of the constructor, when all
    // the widgets it touches exist.
    ProductName = label("ProductName", QString(), 24);
    Version = label("Version", QString(), 64);
    Copyright = label("Copyright", QStringLiteral("Power supply designer team"), 104);
    Label1 = label("Label1", QStringLiteral("2026"), 144);

    OKButton = new QPushButton(QStringLiteral("OK"), Panel1);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(Panel1->width() - margin - 75, Panel1->height() - margin - 25, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    retranslateUi();
}

// The title is looked up in the TSDIAppForm context, where its translation is filed, not in this
// class's own. Captions are refitted last because their widths depend on the new texts.
void TAboutBox::retranslateUi()
{
    setWindowTitle(tr("О программе..."));
    ProductName->setText(QCoreApplication::translate("TSDIAppForm", applicationTitle));
    Version->setText(tr("Версия %1").arg(QString::fromLatin1(programVersion)));
    recondenseCaptionsToFit(*this);
}

void TAboutBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TAboutBox::setVisible(bool visible)
{
    // Centred on the screen, not over the main window; placed before the window appears.
    if (visible && !isVisible()) {
        // A null pixmap marks the first showing; later ones reuse the picture.
        if (ProgramIcon->pixmap().isNull())
            ProgramIcon->setPixmap(QPixmap::fromImage(drawAboutPicture()));
        const QScreen* shownOn = parentWidget() ? parentWidget()->screen() : screen();
        // Subtracting the dialog's own centre turns the screen's centre into the top-left corner
        // that move expects.
        move(shownOn->availableGeometry().center() - rect().center());
        OKButton->setFocus();
    }
    QDialog::setVisible(visible);
}
