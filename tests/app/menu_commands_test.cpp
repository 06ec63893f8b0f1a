// The menu, the toolbar and the shortcuts of the main window, and the New command: every control of a
// command runs that command, from the real widgets on the offscreen platform.
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "designer_fixture.h"
#include "report/report_lines.h"
#include "report_dialogs.h"

using namespace option_button;
namespace length = report_lines::length;

namespace {

// "text | shortcut | icon" of each item, "-" for a separator.
QStringList describeItems(const QMenu& menu)
{
    QStringList items;
    for (const QAction* item : menu.actions()) {
        if (item->isSeparator()) {
            items << QStringLiteral("-");
            continue;
        }
        // An icon is reported only if the menu also draws it. An action's icon can serve its
        // toolbar button while being hidden in menus, and such an item gets an empty last field.
        const bool icon = !item->icon().isNull() && item->isIconVisibleInMenu();
        items << item->text() + " | " + item->shortcut().toString() + " | " + (icon ? "icon" : "");
    }
    return items;
}

// The menu of the title, whatever letter of it is the mnemonic.
QMenu* menuTitled(const TSDIAppForm& window, const QString& title)
{
    // The ampersand is removed from the entry's text and not from the title asked for, so "Анализ"
    // finds "&Анализ", while asking for "&Анализ" finds nothing. With no match the result is null,
    // which chooseMenuItem checks before it clicks.
    for (QAction* entry : window.menuBar()->actions())
        if (QString(entry->text()).remove(QLatin1Char('&')) == title)
            return entry->menu();
    return nullptr;
}

// Compares the text exactly, mnemonic included, unlike menuTitled: "Сеть питания..." would not
// find "&Сеть питания...". Only the menu's own items are searched, not those of its submenus, and
// no match gives null.
QAction* itemOf(const QMenu& menu, const QString& text)
{
    for (QAction* item : menu.actions())
        if (item->text() == text)
            return item;
    return nullptr;
}

// How many pixels of the icon's 16-pixel picture are not transparent.
int paintedPixels(const QIcon& icon)
{
    // The fixed ARGB32 format gives each pixel a plain alpha value to test. An action without an
    // icon yields an empty image, so neither loop runs and the count is 0, which fails the
    // callers' "> 20" checks.
    const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return painted;
}

// Opens the menu from the menu bar and clicks the item, as the user does with the mouse.
void chooseMenuItem(TSDIAppForm& window, const QString& title, const QString& text)
{
    // The titles are not widgets of their own but areas drawn by the bar, so the click goes to the
    // bar at the centre of the title's rectangle. The menu's items are reached in the same way
    // below.
    QMenuBar* bar = window.menuBar();
    QMenu* menu = menuTitled(window, title);
    QVERIFY(menu);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    // The popup has to be on the screen before its item is clicked; the click needs a menu that is
    // laid out and takes mouse events.
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAction* item = itemOf(*menu, text);
    QVERIFY(item);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// Presses Ctrl+KEY with the cursor in the input box named `box`.
void pressShortcut(TSDIAppForm& window, const QString& box, Qt::Key key)
{
    QWidget* input = window.findChild<QWidget*>(box);
    QVERIFY(input);
    // The focus decides which widget gets the first say on the key, and it takes effect only in an
    // active window. Callers therefore activate the main window before they come here.
    input->setFocus();
    QTest::keyClick(input, key, Qt::ControlModifier);
}

// Uses a control described as "menu:TITLE/ITEM", "toolbar:NAME", "key:BOX:LETTER" or "button:NAME".
void useControl(TSDIAppForm& window, const QString& control)
{
    // The second part keeps everything after the first colon: "key:Edit1:N" gives the kind "key"
    // and "Edit1:N", which the branch below splits again into box and letter.
    const QString kind = control.section(':', 0, 0), what = control.section(':', 1);
    if (kind == "menu") {
        chooseMenuItem(window, what.section('/', 0, 0), what.section('/', 1));
    } else if (kind == "toolbar") {
        auto* button = window.ToolBar1->findChild<QToolButton*>(what);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (kind == "key") {
        // The letter must be a capital from A to Z, since the key is found by its distance from
        // 'A': for "Edit1:N" it is 'N' - 'A' = 13, and Qt::Key_A + 13 is Qt::Key_N.
        const QChar letter = what.section(':', 1).front();
        pressShortcut(window, what.section(':', 0, 0), Qt::Key(Qt::Key_A + (letter.unicode() - 'A')));
    } else {
        // Any kind not named above ends up here, so a misspelt kind in a row shows as a push
        // button that is not found.
        auto* button = window.findChild<QPushButton*>(what);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

} // namespace

// Each test makes its own set of windows, so text typed, options checked or a window closed in one
// test or data row does not carry over to the next.
class MenuCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void theMenusListTheirItemsInOrder()
    {
        auto windows = makeWindows();
        const TSDIAppForm& main = windows->SDIAppForm;
        QStringList titles;
        for (const QAction* entry : main.menuBar()->actions())
            titles << entry->text();
        // The titles are compared with their mnemonics, while the lookups below go through
        // menuTitled and leave them out. Moving an ampersand breaks this line alone.
        QCOMPARE(titles, (QStringList{"Файл", "&Анализ", "&Параметры", "Справка", "Язык"}));
        // An item with neither shortcut nor icon still has both bars, as in "Сохранить как... |  |
        // ", with the two spaces between them and the one at the end. Separators count as entries,
        // so moving one fails the comparison too.
        QCOMPARE(describeItems(*menuTitled(main, "Файл")), (QStringList{
                                                               "Новый | Ctrl+N | icon",
                                                               "Открыть | Ctrl+O | icon",
                                                               "Сохранить | Ctrl+S | icon",
                                                               "Сохранить как... |  | ",
                                                               "-",
                                                               "Открыть проект... | Ctrl+Shift+O | ",
                                                               "Сохранить проект... | Ctrl+Shift+S | ",
                                                               "Последние проекты |  | ",
                                                               "-",
                                                               "Печать |  | icon",
                                                               "Экспорт в PDF... | Ctrl+Shift+E | ",
                                                               "-",
                                                               "Выход | Ctrl+X | icon",
                                                           }));
        QCOMPARE(describeItems(*menuTitled(main, "Анализ")),
                 (QStringList{"Моделирование | F9 | icon", "Обзор вариантов... | Shift+F9 | "}));
        QCOMPARE(describeItems(*menuTitled(main, "Параметры")), (QStringList{"&Сеть питания... |  | "}));
        QCOMPARE(describeItems(*menuTitled(main, "Справка")),
                 (QStringList{"О программе... |  | ", "Схема электрическая принципиальная |  | "}));
        QCOMPARE(describeItems(*menuTitled(main, "Язык")), (QStringList{"Русский |  | ", "English |  | "}));
    }

    // Buttons with icons only: the four file commands, the first three with their tool tips and the
    // printer without, then the simulation.
    void theToolbarShowsTheFileCommandsAndTheSimulation()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        QStringList names, tips;
        for (QAction* command : main.ToolBar1->actions()) {
            // The bar creates the button for each action, so it is looked up through the action.
            // An entry shown by some other kind of widget gives null here and fails the check.
            auto* button = qobject_cast<QToolButton*>(main.ToolBar1->widgetForAction(command));
            QVERIFY(button && button->isVisible());
            names << button->objectName();
            tips << button->toolTip();
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            // A picture even without an icon theme, and the one of the menu item of the same command.
            QVERIFY2(paintedPixels(button->icon()) > 20, qPrintable(button->objectName()));
            // The item is looked up by the command's own text, so the menu it belongs to has to be
            // known: the simulation is in "Анализ", the other buttons' commands are in "Файл".
            const QString menu = command == main.Simulate1 ? "Анализ" : "Файл";
            // Equal cache keys mean that both show one shared icon. Two icons loaded separately
            // would differ here even if their pictures were the same.
            QCOMPARE(button->icon().cacheKey(),
                     itemOf(*menuTitled(main, menu), command->text())->icon().cacheKey());
        }
        QCOMPARE(names,
                 (QStringList{"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton8", "ToolButton9"}));
        QCOMPARE(tips, (QStringList{"New", "Open", "Save", "", "Моделирование"}));
        // This command has no toolbar button, so the loop above does not reach its icon.
        QVERIFY(paintedPixels(main.N2->icon()) > 20); // "Выход" in the menu
    }

    // The same command from each of its controls has the same effect. A shortcut works with the cursor
    // in an input box whose whole text is selected, where the box would take Ctrl+X as "cut".
    void everyControlRunsItsCommand_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("effect");
        // The order matters: the test appends what it sees in a fixed order and compares whole
        // lists, so these three must stand as its checks do.
        const QStringList emptied{"input boxes emptied", "report area emptied", "dialog boxes emptied"};
        const std::pair<const char*, QStringList> rows[] = {
            {"menu:Файл/Новый", emptied},
            {"toolbar:ToolButton1", emptied},
            {"key:Edit1:N", emptied},
            {"menu:Файл/Открыть", {"OpenDialog"}},
            {"toolbar:ToolButton2", {"OpenDialog"}},
            {"key:Edit1:O", {"OpenDialog"}},
            {"menu:Файл/Сохранить", {"SaveDialog"}},
            {"menu:Файл/Сохранить как...", {"SaveDialog"}},
            {"toolbar:ToolButton3", {"SaveDialog"}},
            {"key:Edit3:S", {"SaveDialog"}},
            {"button:Button3", {"SaveDialog"}},
            {"menu:Файл/Открыть проект...", {"OpenProjectDialog"}},
            {"menu:Файл/Сохранить проект...", {"SaveProjectDialog"}},
            {"menu:Файл/Печать", {"PrintDialog1"}},
            {"toolbar:ToolButton8", {"PrintDialog1"}},
            {"button:Button2", {"PrintDialog1"}},
            {"menu:Файл/Выход", {"window closed"}},
            {"key:Edit1:X", {"window closed"}},
            {"key:Memo1:X", {"window closed"}},
            {"button:Button4", {"window closed"}},
            {"menu:Анализ/Обзор вариантов...", {"sweep window shown"}},
            {"menu:Справка/О программе...", {"AboutBox"}},
            {"menu:Справка/Схема электрическая принципиальная", {"schematic shown"}},
        };
        // The control's description is both the row's name and its data. It holds Cyrillic
        // letters, hence the explicit UTF-8 conversion.
        for (const auto& [control, effect] : rows)
            QTest::newRow(control) << QString::fromUtf8(control) << effect;
    }

    // First fills the boxes and the report so that emptying them can be seen, then uses one
    // control and collects every effect it finds. Since the whole list is compared, a command that
    // does its own work and something more fails as well.
    void everyControlRunsItsCommand()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, effect);
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        main.activateWindow();
        // Shortcuts and focus work only in the active window, and activation may arrive later
        // through the event loop, so the test waits for it.
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        for (QLineEdit* box : {main.Edit1, main.Edit2, main.Edit3, main.Edit4}) {
            box->setText("12");
            box->selectAll();
        }
        main.Memo1->setPlainText("Ток");
        main.Memo1->selectAll();
        // This one box stands for the dialogs' boxes in the check after the command.
        windows->Form2.Edit1->setText("Ш14x15");

        ModalAnswerer answerer;
        ReportDialogReplies replies{.cancel = true}; // every dialog closed with Cancel
        answerer.answerDialog = [&replies](QDialog& dialog) { replies.answer(dialog); };
        useControl(main, control);
        // The function refers to `replies`, which is destroyed before `answerer`. From here on, a
        // late dialog would be recorded as unexpected.
        answerer.answerDialog = nullptr;

        // Dialogs come first in the list, then the state of the windows. Had Edit1 taken Ctrl+X as
        // "cut", it alone would be empty and Edit3 would still hold "12", so nothing would be
        // added and "window closed" would be missing.
        QStringList seen = replies.shown;
        if (main.Edit1->text().isEmpty() && main.Edit3->text().isEmpty())
            seen << "input boxes emptied";
        if (main.Memo1->toPlainText().isEmpty())
            seen << "report area emptied";
        if (windows->Form2.Edit1->text().isEmpty())
            seen << "dialog boxes emptied";
        if (!main.isVisible())
            seen << "window closed";
        if (windows->Form1.isVisible())
            seen << "schematic shown";
        // The search gives null when the main window has no child of this name, so the pointer is
        // tested before its visibility.
        if (const auto* sweep = main.findChild<QWidget*>(QStringLiteral("SweepWindow"));
            sweep && sweep->isVisible())
            seen << "sweep window shown";
        QCOMPARE(seen, effect);
        QVERIFY(answerer.boxes.empty());
        QVERIFY(answerer.unexpected.isEmpty());
    }

    // New after a calculation: the boxes of the window and of the three dialogs and the report are
    // empty; the option buttons that the run left checked and the core requirement line stay.
    void newKeepsTheOptionsAndTheRequirementLine()
    {
        auto windows = makeWindows();
        TSDIAppForm& main = windows->SDIAppForm;
        main.show();
        ModalAnswerer answerer;
        DialogAnswers typed{.cores = {"Ш14x15;14;35;14;15;2.1;190.3"},
                            .wire1 = "0.16;0.1787;0.18",
                            .wire2 = "0.57;2.269;0.616"};
        runCalculation(*windows, answerer, {"12", "1", "0.05", "1"},
                       optionButtonNames({coreSearchManual, wireSearchManual}), typed);
        // Only a run that reached its full report leaves something in all the places that New has
        // to empty.
        QCOMPARE(memoLines(main).size(), int(length::complete));
        QStringList checked;
        for (const QRadioButton* button : main.findChildren<QRadioButton*>())
            if (button->isChecked())
                checked << button->objectName();
        QCOMPARE(checked.size(), 4);
        const QString requirement = windows->Form2.Label13->text();
        // The run may have shown message boxes of its own, so the number so far is kept and New is
        // checked for adding none.
        const std::size_t boxesOfTheRun = answerer.boxes.size();
        QVERIFY(!requirement.isEmpty());

        std::vector<QLineEdit*> boxes{main.Edit1, main.Edit2, main.Edit3, main.Edit4};
        const TForm2& core = windows->Form2;
        boxes.insert(boxes.end(),
                     {core.Edit1, core.Edit2, core.Edit3, core.Edit4, core.Edit7, core.Edit8, core.Edit11});
        // The casts give both pointers one type, which the braced list needs. Each dialog adds
        // three boxes, so the total below is 4 + 7 + 2 * 3 = 17.
        for (const TForm3* wire :
             {static_cast<TForm3*>(&windows->Form3), static_cast<TForm3*>(&windows->Form4)})
            boxes.insert(boxes.end(), {wire->Edit1, wire->Edit2, wire->Edit3});
        QCOMPARE(boxes.size(), std::size_t(4 + 7 + 6));
        // Every box must hold text before New; one that was empty all along would pass the later
        // check without proving anything.
        for (const QLineEdit* box : boxes)
            QVERIFY2(!box->text().isEmpty(),
                     qPrintable(box->window()->objectName() + "." + box->objectName()));

        // The offscreen platform has no window manager to give the window its activation back when the
        // last dialog closed.
        main.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        pressShortcut(main, "Edit2", Qt::Key_N);
        for (const QLineEdit* box : boxes)
            QVERIFY2(box->text().isEmpty(),
                     qPrintable(box->window()->objectName() + "." + box->objectName()));
        QVERIFY(main.Memo1->toPlainText().isEmpty());
        QStringList checkedAfter;
        for (const QRadioButton* button : main.findChildren<QRadioButton*>())
            if (button->isChecked())
                checkedAfter << button->objectName();
        // Both lists come from the same search in the same order, so equal lists mean that the
        // same buttons are checked, not just as many.
        QCOMPARE(checkedAfter, checked);
        QCOMPARE(windows->Form2.Label13->text(), requirement);
        QCOMPARE(answerer.boxes.size(), boxesOfTheRun); // no question
    }
};

QTEST_MAIN(MenuCommandsTest)
#include "menu_commands_test.moc"
