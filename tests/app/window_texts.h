// What the windows show their user, as the language tests read it: each text as "where: text", and
// the Cyrillic ones among them.
#pragma once

#include <QList>
#include <QStringList>

class QChart;
class QWidget;

// The widget's own texts that its user can see: its title (a window's), its tips, and the text, title,
// placeholder, items, tabs, headings, menu title and actions of its kind; each as "name what: text",
// the name its object name or, without one, its class.
void addWidgetTexts(const QWidget& widget, QStringList& texts);

// The texts of each window and of the widgets in it; the windows it owns are left to be listed of their
// own, but its menus, which pop up as windows of their own, are its.
QStringList windowTexts(const QList<const QWidget*>& windows);

// The chart's title, its axes' titles and its series' names, as "chart title: ", "axis: " and
// "series: " texts.
QStringList chartTexts(const QChart& chart);

// The texts with a Cyrillic letter.
QStringList cyrillic(const QStringList& texts);

// The texts without the cores' designations ("Ш20x49.5", "ШЛ12x12.5"), the catalogue's or the user's
// names of the parts in either language.
QStringList withoutDesignations(QStringList texts);

// The texts with a Cyrillic letter beside a core's designation.
QStringList cyrillicBesideTheDesignation(const QStringList& texts);
