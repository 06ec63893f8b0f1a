/*
 * Builds the main window's controls on a client widget of fixed size and gives them their texts.
 * The constructor runs the create steps in an order that matters, since later steps connect to or
 * look up what earlier ones made. Most captions stay empty until retranslateUi, which ends the
 * building and runs again at each language change. inputBox and optionButton turn the enumerators
 * used by the command and project code into the controls they stand for.
 */
#include "app/main_window.h"

#include <array>
#include <tuple>
#include <utility>

#include <QLayout>

#include "app/application_title.h"
#include "app/application_windows.h"
#include "app/fixed_window.h"
#include "app/fonts.h"

namespace {

// Returns the widget in its own type, so that a control can be made, named and placed in one
// expression. The geometry is in the parent's coordinates.
template <class Widget> Widget* named(Widget* widget, const char* name, QRect geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// An option group: a captioned frame whose buttons exclude each other and none of the other groups'.
QButtonGroup* exclusiveGroup(QWidget* owner)
{
    // The owner deletes the group. The group itself, not the frame, holds the rule of one checked
    // button, so openProject can lift that rule for a moment.
    auto* group = new QButtonGroup(owner);
    group->setExclusive(true);
    return group;
}

QRadioButton* addOption(QGroupBox* frame, QButtonGroup* group, const char* name, const QString& caption,
                        int row)
{
    constexpr int firstRowTop = 20, rowPitch = 20;
    // The frame needs its geometry before this call, as its width is read here: 146 gives a button
    // 130 wide, from 12 to 142. Row 4 starts at 20 + 4 * 20 = 100 and ends at 118, inside the 124
    // of RadioGroup1.
    auto* button = named(new QRadioButton(caption, frame), name,
                         {12, firstRowTop + row * rowPitch, frame->width() - 16, 18});
    group->addButton(button);
    return button;
}

} // namespace

TSDIAppForm::TSDIAppForm(ApplicationWindows& windows)
    : windows_(windows), projectSeparator_(windows.decimalSeparator)
{
    setObjectName(QStringLiteral("SDIAppForm"));
    setFont(systemFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(clientSize);
    setCentralWidget(client);

    // The toolbar is a plain child of the client, not docked in the window, so it uses the top 30
    // of the 525 pixels instead of adding to them. The controls below start at 36.
    ToolBar1 = named(new QToolBar(client), "ToolBar1", {0, 0, clientSize.width(), 30});
    ToolBar1->setIconSize({16, 16});
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);

    // createActions connects to Memo1, and createProjectCommands to the boxes and option buttons,
    // so the controls come first. The menus and toolbar need the actions, and retranslateUi needs
    // all of these, because it sets texts through their pointers without testing them.
    createInputs(*client);
    createOptionGroups(*client);
    createReportArea(*client);
    createButtons(*client);
    createActions();
    createProjectCommands();
    createMenus();
    createToolBar();
    bindButtons();
    giveShortcutsPriority();
    retranslateUi();

    // The client area stays 762 x 525; the menu bar adds its own height above it.
    setFixedFrame(*this, MinimizeButton::yes);
    // The layout then holds the window at its size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TSDIAppForm::createInputs(QWidget& client)
{
    constexpr int firstRowTop = 42, rowPitch = 32, labelWidth = 386, editLeft = 400;
    const QFont labelFont = sansSerifFont(true);
    const QFont editFont = sansSerifFont(false);
    auto row = [&](const char* labelName, const char* editName, int index) {
        // The tops are 42, 74, 106 and 138, so the last row ends at 162, above Label5 at 172.
        const int top = firstRowTop + index * rowPitch;
        auto* label = named(new QLabel(&client), labelName, {8, top, labelWidth, 24});
        label->setFont(labelFont);
        auto* edit = named(new QLineEdit(&client), editName, {editLeft, top, 100, 24});
        edit->setFont(editFont);
        label->setBuddy(edit);
        return std::pair{label, edit};
    };
    std::tie(Label1, Edit1) = row("Label1", "Edit1", 0);
    std::tie(Label2, Edit2) = row("Label2", "Edit2", 1);
    std::tie(Label3, Edit3) = row("Label3", "Edit3", 2);
    std::tie(Label4, Edit4) = row("Label4", "Edit4", 3);
}

void TSDIAppForm::createOptionGroups(QWidget& client)
{
    GroupBox1 = named(new QGroupBox(&client), "GroupBox1", {512, 36, 146, 60});
    // The button groups belong to the window, the buttons to their frames. An empty caption here
    // is filled in by retranslateUi.
    QButtonGroup* coreSearch = exclusiveGroup(this);
    RadioButton6 = addOption(GroupBox1, coreSearch, "RadioButton6", QString(), 0);
    RadioButton7 = addOption(GroupBox1, coreSearch, "RadioButton7", QString(), 1);

    GroupBox2 = named(new QGroupBox(&client), "GroupBox2", {512, 100, 146, 60});
    QButtonGroup* coreKind = exclusiveGroup(this);
    RadioButton8 = addOption(GroupBox2, coreKind, "RadioButton8", QString(), 0);
    RadioButton9 = addOption(GroupBox2, coreKind, "RadioButton9", QString(), 1);

    RadioGroup1 = named(new QGroupBox(&client), "RadioGroup1", {666, 36, 88, 124});
    QButtonGroup* step = exclusiveGroup(this);
    RadioButton1 = addOption(RadioGroup1, step, "RadioButton1", QStringLiteral("1"), 0);
    RadioButton2 = addOption(RadioGroup1, step, "RadioButton2", QStringLiteral("2"), 1);
    RadioButton3 = addOption(RadioGroup1, step, "RadioButton3", QStringLiteral("3"), 2);
    RadioButton4 = addOption(RadioGroup1, step, "RadioButton4", QStringLiteral("4"), 3);
    RadioButton5 = addOption(RadioGroup1, step, "RadioButton5", QStringLiteral("5"), 4);

    GroupBox3 = named(new QGroupBox(&client), "GroupBox3", {636, 190, 118, 60});
    QButtonGroup* wireSearch = exclusiveGroup(this);
    RadioButton10 = addOption(GroupBox3, wireSearch, "RadioButton10", QString(), 0);
    RadioButton11 = addOption(GroupBox3, wireSearch, "RadioButton11", QString(), 1);
}

void TSDIAppForm::createReportArea(QWidget& client)
{
    Label5 = named(new QLabel(&client), "Label5", {8, 172, 400, 22});
    QFont headingFont = sansSerifFont(true);
    headingFont.setUnderline(true);
    Label5->setFont(headingFont);

    Memo1 = named(new QPlainTextEdit(&client), "Memo1", {8, 196, 620, 321});
    Memo1->setFont(reportFont());
    Memo1->setReadOnly(true);
    // Read only, yet moved through by the keyboard: the caret marks the focus, and Ctrl+Home and
    // Ctrl+End go to the report's ends (a read-only area leaves both to the mouse).
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Long lines break at the area's width, so nothing is out of reach although the horizontal bar
    // is off.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A bar that is there from the start keeps the text width the same, so lines do not wrap anew
    // when the report outgrows the area.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TSDIAppForm::createButtons(QWidget& client)
{
    const QFont font = sansSerifFont(true);
    auto button = [&](const char* name, int top) {
        auto* b = named(new QPushButton(&client), name, {636, top, 118, 28});
        b->setFont(font);
        return b;
    };
    // Created from top to bottom as they stand on the screen, because the Tab key follows the
    // order of creation by default. Button4 ends at 489 + 28 = 517, level with the report area's
    // 196 + 321.
    Button1 = button("Button1", 262);
    Button3 = button("Button3", 298);
    Button2 = button("Button2", 334);
    Button4 = button("Button4", 489);
}

// Each tr call looks its text up again, so a second run replaces the texts of the former language.
// The boxes and the report are left as they are: a report keeps the language it was calculated in.
void TSDIAppForm::retranslateUi()
{
    showProjectInTitle();
    Label1->setText(tr("Выходное напряжения блока питания, В (4...100)"));
    Label2->setText(tr("Ток нагрузки, А (0,1...4)"));
    Label3->setText(tr("Коэффициент пульсаций напряжения (0,01...0,1)"));
    Label4->setText(tr("Падение напряжения на диоде, В (0,5...1,5)"));
    GroupBox1->setTitle(tr("Поиск магнитопровода"));
    RadioButton6->setText(tr("ручной"));
    RadioButton7->setText(tr("авто"));
    GroupBox2->setTitle(tr("Магнитопровод"));
    RadioButton8->setText(tr("пластинчатый"));
    RadioButton9->setText(tr("ленточный"));
    RadioGroup1->setTitle(tr("Шаг поиска"));
    // The caption is the last character of the object name, "3" for RadioButton3, so these names
    // must end in the step's digit.
    for (QRadioButton* step : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5})
        step->setText(step->objectName().right(1));
    GroupBox3->setTitle(tr("Поиск провода"));
    RadioButton10->setText(tr("ручной"));
    RadioButton11->setText(tr("авто"));
    Label5->setText(tr("Данные для сборки блока питания:"));
    Button1->setText(tr("Расчет"));
    Button3->setText(tr("Сохранить"));
    Button2->setText(tr("Печать"));
    Button4->setText(tr("Выход"));
    retranslateCommands();

    // Comes after the texts, as it works on the captions now in place; the geometry is fixed, so a
    // longer translation gets no more room.
    recondenseCaptionsToFit(*centralWidget());
}

void TSDIAppForm::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed. The base class still gets
    // every event.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QMainWindow::changeEvent(event);
}

QLineEdit* TSDIAppForm::inputBox(InputBox box) const
{
    // With no default label a compiler can warn of an enumerator without a case. Upr leaves the
    // switch for the last return, so each path returns a box.
    switch (box) {
    case InputBox::Uo:
        return Edit1;
    case InputBox::Io:
        return Edit2;
    case InputBox::Kz:
        return Edit3;
    case InputBox::Upr:
        break;
    }
    return Edit4;
}

QRadioButton* TSDIAppForm::optionButton(OptionButton button) const
{
    // The order must match option_button::placeOf, which gives the index. A place outside the
    // array makes at() throw instead of returning a stray pointer.
    const std::array<QRadioButton*, option_button::count> buttons{
        RadioButton1, RadioButton2, RadioButton3, RadioButton4,  RadioButton5, RadioButton6,
        RadioButton7, RadioButton8, RadioButton9, RadioButton10, RadioButton11};
    return buttons.at(option_button::placeOf(button));
}
