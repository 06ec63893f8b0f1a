#include "app/fonts.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace {

QFont fontOf(const QStringList& families, int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Liberation Sans has the metrics of Arial, the closest outline font to MS Sans Serif; Liberation
// Serif has those of Times New Roman.
const QStringList sansSerif{"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans",
                            "DejaVu Sans"};
const QStringList serif{"Times New Roman", "Liberation Serif", "DejaVu Serif"};

// Narrower than this a caption is no longer worth reading.
constexpr int narrowestStretch = 60;

void condenseToFit(QWidget& control, const QString& caption, int room)
{
    QFont font = control.font();
    const int width = QFontMetrics(font, &control).horizontalAdvance(caption);
    if (width <= room || room <= 0)
        return;
    // Synthetic stretching narrows the glyphs almost in proportion; the last steps make up the rest.
    int stretch = qMax(narrowestStretch, 100 * room / width);
    font.setStretch(stretch);
    while (stretch > narrowestStretch && QFontMetrics(font, &control).horizontalAdvance(caption) > room)
        font.setStretch(--stretch);
    control.setFont(font);
}

// The width that the style leaves for the box's title: the box's, less the title's margins.
int titleRoom(const QGroupBox& box)
{
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxLabel;
    const QRect title =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    const int padding = title.width() - box.fontMetrics().horizontalAdvance(box.title());
    return box.width() - 2 * title.left() - padding;
}

} // namespace

void condenseCaptionsToFit(QWidget& window)
{
    for (QLabel* label : window.findChildren<QLabel*>())
        condenseToFit(*label, label->text(), label->contentsRect().width());
    for (QGroupBox* box : window.findChildren<QGroupBox*>()) {
        // The buttons in the box keep their own width, whatever its title needs.
        for (QWidget* inside : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QFont font = inside->font();
            font.setStretch(font.stretch());
            inside->setFont(font);
        }
        condenseToFit(*box, box->title(), titleRoom(*box));
    }
}

void recondenseCaptionsToFit(QWidget& window)
{
    for (QWidget* caption : window.findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(caption) && !qobject_cast<QGroupBox*>(caption) &&
            !qobject_cast<QGroupBox*>(caption->parentWidget()))
            continue;
        QFont font = caption->font();
        font.setStretch(QFont::AnyStretch);
        caption->setFont(font);
    }
    condenseCaptionsToFit(window);
}

QFont sansSerifFont(bool bold)
{
    return fontOf(sansSerif, 16, bold);
}

QFont dialogFormFont()
{
    return fontOf(sansSerif, 11, false);
}

QFont systemFont()
{
    return fontOf(QStringList{"System"} + sansSerif, 13, false);
}

QFont reportFont()
{
    return fontOf(serif, 16, false);
}

QFont reportPrintFont()
{
    QFont font = reportFont();
    font.setPointSize(12);
    return font;
}
