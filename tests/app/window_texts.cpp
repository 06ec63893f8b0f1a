/*
 * Gathers the texts of widgets and charts as flat "where: text" lines and narrows such lists down
 * to their Cyrillic lines. windowTexts walks each window and its descendants and hands the
 * accepted ones to addWidgetTexts, which appends to the list it is given; chartTexts builds its
 * own list from a chart. Empty texts are dropped as they are added, so a line has something after
 * its colon until withoutDesignations cuts into it. The filters return new lists and leave the
 * caller's alone.
 */
#include "window_texts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QChart>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>

void addWidgetTexts(const QWidget& widget, QStringList& texts)
{
    const QString name = widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                                       : widget.objectName();
    auto add = [&](const QString& what, const QString& text) {
        if (!text.isEmpty())
            texts << name + " " + what + ": " + text;
    };
    if (widget.isWindow())
        add("title", widget.windowTitle());
    add("tool tip", widget.toolTip());
    add("status tip", widget.statusTip());
    add("what's this", widget.whatsThis());
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        add("text", label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        add("text", button->text());
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
        add("title", box->title());
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        add("placeholder", edit->placeholderText());
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        for (int i = 0; i < combo->count(); ++i)
            add("item", combo->itemText(i));
    if (const auto* tabs = qobject_cast<const QTabWidget*>(&widget))
        for (int i = 0; i < tabs->count(); ++i)
            add("tab", tabs->tabText(i));
    // A view may have no model yet, so the model is checked before its counts are asked for.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget); view && view->model())
        for (const Qt::Orientation side : {Qt::Horizontal, Qt::Vertical}) {
            const int count =
                side == Qt::Horizontal ? view->model()->columnCount() : view->model()->rowCount();
            for (int i = 0; i < count; ++i) {
                // The model is asked, not the header view, so headings count even where the header
                // is hidden. Qt's default headerData numbers the sections, which gives lines such
                // as "heading: 1".
                add("heading", view->model()->headerData(i, side, Qt::DisplayRole).toString());
                add("heading tip", view->model()->headerData(i, side, Qt::ToolTipRole).toString());
            }
        }
    if (const auto* menu = qobject_cast<const QMenu*>(&widget))
        add("title", menu->title());
    for (const QAction* action : widget.actions()) {
        add("action", action->text());
        // Without a tip of its own an action returns its text here, so one text can be listed
        // twice.
        add("action tip", action->toolTip());
    }
}

QStringList windowTexts(const QList<const QWidget*>& windows)
{
    QStringList texts;
    for (const QWidget* window : windows) {
        addWidgetTexts(*window, texts);
        // The search goes through all levels, owned dialogs included. A dialog's widgets have the
        // dialog as their window() and are passed over; a menu is its own window() and needs the
        // cast.
        for (const QWidget* child : window->findChildren<QWidget*>())
            if (child->window() == window || qobject_cast<const QMenu*>(child))
                addWidgetTexts(*child, texts);
    }
    return texts;
}

QStringList chartTexts(const QChart& chart)
{
    QStringList texts;
    const auto add = [&texts](const QString& where, const QString& text) {
        if (!text.isEmpty())
            texts << where + QStringLiteral(": ") + text;
    };
    add("chart title", chart.title());
    for (const QAbstractAxis* axis : chart.axes())
        add("axis", axis->titleText());
    for (const QAbstractSeries* series : chart.series())
        add("series", series->name());
    return texts;
}

QStringList cyrillic(const QStringList& texts)
{
    // The whole line is searched, so a Cyrillic object name before the colon counts too.
    return texts.filter(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]")));
}

QStringList withoutDesignations(QStringList texts)
{
    static const QRegularExpression designation(QStringLiteral("ШЛ?[0-9]+x[0-9]+(\\.[0-9]+)?"));
    for (QString& text : texts)
        text.remove(designation);
    return texts;
}

QStringList cyrillicBesideTheDesignation(const QStringList& texts)
{
    // The designations must go first: "text: Ш20x49.5" becomes "text: " and is dropped, while
    // "text: Ш20x49.5 сталь" stays for its last word.
    return cyrillic(withoutDesignations(texts));
}
