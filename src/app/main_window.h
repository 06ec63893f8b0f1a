// The main window SDIAppForm: the four design inputs with their labels, the four option groups, the
// report area and the command buttons, in a fixed client area of 762 x 525 pixels. It keeps no data
// of its own beyond its controls; its handlers read the controls, run the core and show the result.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include "calc/calculation_host.h"

class ApplicationWindows;

class TSDIAppForm : public QMainWindow {
    Q_OBJECT

public:
    static constexpr QSize clientSize{762, 525};

    explicit TSDIAppForm(ApplicationWindows& windows);

    QToolBar* ToolBar1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *RadioGroup1;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5, *RadioButton6,
        *RadioButton7, *RadioButton8, *RadioButton9, *RadioButton10, *RadioButton11;
    QPlainTextEdit* Memo1;
    QPushButton *Button1, *Button2, *Button3, *Button4;

    QLineEdit* inputBox(InputBox box) const;
    QRadioButton* optionButton(OptionButton button) const;

    // "Расчет": the calculate command over this window and the data dialogs.
    void Button1Click();
    // "Выход": closes the window, which ends the program.
    void Button4Click();
    // "Справка" > "Схема электрическая принципиальная": the schematic window, modeless.
    void N3Click();
    // "Справка" > "О программе...": the About window, modal.
    void HelpAbout1Execute();

private:
    void createInputs(QWidget& client);
    void createOptionGroups(QWidget& client);
    void createReportArea(QWidget& client);
    void createButtons(QWidget& client);
    void createHelpMenu();

    ApplicationWindows& windows_;
};
