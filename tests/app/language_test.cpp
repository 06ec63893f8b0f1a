// The windows in English and in Russian: in English no Cyrillic text is left in any window, dialog,
// menu or tool tip (the report area and the calculation's messages aside, which the calculation
// writes); the choice of the language menu applies at once and is kept across a restart.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QActionGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/dialogs/mains_dialog.h"
#include "app/language.h"
#include "designer_fixture.h"

namespace {

// Every text the user can see of the widget, each as "object: text".
void collectTexts(const QWidget& widget, QStringList& texts)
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
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget); view && view->model())
        for (const Qt::Orientation side : {Qt::Horizontal, Qt::Vertical}) {
            const int count =
                side == Qt::Horizontal ? view->model()->columnCount() : view->model()->rowCount();
            for (int i = 0; i < count; ++i) {
                add("heading", view->model()->headerData(i, side, Qt::DisplayRole).toString());
                add("heading tip", view->model()->headerData(i, side, Qt::ToolTipRole).toString());
            }
        }
    if (const auto* menu = qobject_cast<const QMenu*>(&widget))
        add("title", menu->title());
    for (const QAction* action : widget.actions()) {
        add("action", action->text());
        add("action tip", action->toolTip());
    }
}

QStringList allTexts(const QList<QWidget*>& windows)
{
    QStringList texts;
    for (const QWidget* window : windows) {
        collectTexts(*window, texts);
        // The windows it owns are listed of their own; its menus pop up as windows of their own.
        for (const QWidget* child : window->findChildren<QWidget*>())
            if (child->window() == window || qobject_cast<const QMenu*>(child))
                collectTexts(*child, texts);
    }
    return texts;
}

// The Cyrillic texts, but for the language menu's "Русский", which is Russian in either language.
QStringList cyrillic(const QStringList& texts)
{
    QStringList found = texts.filter(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]")));
    found.removeIf([](const QString& text) {
        return text.section(QStringLiteral(": "), 1) == QStringLiteral("Русский");
    });
    return found;
}

// The windows whose texts are ours: the report area's text is the calculation's and is not collected;
// the simulation window as it opens, before a simulation fills its tables with the calculation's
// texts.
QList<QWidget*> translatedWindows(ApplicationWindows& windows)
{
    return {&windows.SDIAppForm, &windows.AboutBox,          &windows.Form1, &windows.Form2, &windows.Form3,
            &windows.Form4,      &windows.simulationWindow()};
}

void switchTo(QAction* item)
{
    item->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::processEvents();
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(settingsFolder_.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
        QCOMPARE(savedLanguage(), Language::russian);
    }

    void cleanup()
    {
        applyLanguage(Language::russian);
        saveLanguage(Language::russian);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    // Made in English, every window speaks English; the words that no translation may change stay.
    void theEnglishWindowsHaveNoCyrillicText()
    {
        QVERIFY(applyLanguage(Language::english));
        auto windows = makeWindows();
        // The mains dialog is made each time it is opened.
        MainsDialog mains(MainsSupply{}, '.', &windows->SDIAppForm);
        const QStringList texts = allTexts(translatedWindows(*windows) << &mains);
        QVERIFY2(cyrillic(texts).isEmpty(), qPrintable(cyrillic(texts).join('\n')));
        QCOMPARE(windows->SDIAppForm.Button1->text(), QStringLiteral("Calculate"));
        QCOMPARE(windows->SDIAppForm.Label1->text(), QStringLiteral("Output voltage, V (4...100)"));
        // Each language's name in its own language, in either.
        QCOMPARE(windows->SDIAppForm.LanguageRussian1->text(), QStringLiteral("Русский"));
        QVERIFY(windows->SDIAppForm.LanguageEnglish1->isChecked());
    }

    // The menu's choice retranslates the open windows at once, is kept for the next start, and back in
    // Russian every text is the one the window was made with.
    void theChosenLanguageAppliesAtOnceAndIsKept()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        const QStringList russian = allTexts(translatedWindows(*windows));
        QVERIFY(main.LanguageRussian1->isChecked());
        QVERIFY(main.LanguageRussian1->actionGroup() && main.LanguageRussian1->actionGroup()->isExclusive());

        switchTo(main.LanguageEnglish1);
        QCOMPARE(main.Button1->text(), QStringLiteral("Calculate"));
        QCOMPARE(main.menuBar()->actions().constLast()->text(), QStringLiteral("Language"));
        const QStringList left = cyrillic(allTexts(translatedWindows(*windows)));
        QVERIFY2(left.isEmpty(), qPrintable(left.join('\n')));
        QVERIFY(main.LanguageEnglish1->isChecked() && !main.LanguageRussian1->isChecked());
        QCOMPARE(calculationLanguage(), Language::english);

        // A restart: the saved choice, applied before the windows are made.
        windows.reset();
        applyLanguage(Language::russian);
        QCOMPARE(savedLanguage(), Language::english);
        applySavedLanguage();
        windows = makeWindows();
        QCOMPARE(windows->SDIAppForm.Button1->text(), QStringLiteral("Calculate"));
        QVERIFY(windows->SDIAppForm.LanguageEnglish1->isChecked());

        switchTo(windows->SDIAppForm.LanguageRussian1);
        QCOMPARE(savedLanguage(), Language::russian);
        QCOMPARE(calculationLanguage(), Language::russian);
        QCOMPARE(allTexts(translatedWindows(*windows)), russian);
    }

private:
    QTemporaryDir settingsFolder_;
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
