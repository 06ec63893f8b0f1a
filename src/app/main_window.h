// The main window SDIAppForm: the menu, the toolbar, the four design inputs with their labels, the
// four option groups, the report area and the command buttons, in a fixed client area of 762 x 525
// pixels. It keeps no data of its own beyond its controls, the mains and the open project's file and
// dialog answers; its handlers read the controls, run the core and show the result.
//
// Each command is one QAction, bound to its menu item, toolbar button, shortcut and button, and runs
// one handler (main_window_commands.cpp):
//   New        FileNew1    "Файл" > "Новый", Ctrl+N, toolbar                FileNew1Execute
//   Open       FileOpen1   "Файл" > "Открыть", Ctrl+O, toolbar              FileOpen1Execute
//   Save       FileSave1   "Файл" > "Сохранить", Ctrl+S, toolbar, Button3   FileSave1Execute
//                          "Файл" > "Сохранить как..." (FileSaveAs1) runs the same handler
//   Print      N1          "Файл" > "Печать", toolbar (ToolButton8), Button2 N1Click
//   Exit       N2          "Файл" > "Выход", Ctrl+X, Button4                Button4Click
//   About      HelpAbout1  "Справка" > "О программе..."                     HelpAbout1Execute
//   Schematic  N3          "Справка" > "Схема электрическая принципиальная" N3Click
//   Simulate   Simulate1   "Анализ" > "Моделирование", toolbar (ToolButton9)  Simulate1Execute
//   Sweep      N4          "Анализ" > "Обзор вариантов..."                  N4Click
//   Mains      MainsSupply1 "Параметры" > "Сеть питания..."                 MainsSupply1Execute
//   Calculate              Button1                                          Button1Click
//   Export     ExportPdf1  "Файл" > "Экспорт в PDF...", Ctrl+Shift+E  ExportPdf1Execute
//   Language   LanguageRussian1, LanguageEnglish1  "Язык" > "Русский", "English" (checkable, one of
//              the two; the choice is saved and retranslates every window at once)
//   Projects   OpenProject1, SaveProject1  "Файл" > "Открыть проект...", Ctrl+Shift+O;
//              "Сохранить проект...", Ctrl+Shift+S; RecentProjects1 "Последние проекты"
//              (main_window_project.cpp)
#pragma once

#include <memory>
#include <optional>

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include "app/window_host.h"
#include "calc/calculation_host.h"
#include "calc/design_state.h"
#include "design/design_file.h"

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
    QAction *FileNew1, *FileOpen1, *FileSave1, *FileSaveAs1, *N1, *N2, *HelpAbout1, *N3, *Simulate1, *N4,
        *MainsSupply1, *LanguageRussian1, *LanguageEnglish1;
    QAction* ExportPdf1 = nullptr;

    QLineEdit* inputBox(InputBox box) const;
    QRadioButton* optionButton(OptionButton button) const;

    // The printer that Print sets up in the print dialog; it keeps the user's choice until the program
    // ends. Made when it is first needed.
    QPrinter& printer();

    // Calculate: the calculate command over this window and the data dialogs.
    void Button1Click();
    // New: empties the four boxes, the report area and the boxes of the core and wire dialogs, and sets
    // the mains to 220 V at 50 Hz; the options and the core dialog's requirement line stay.
    void FileNew1Execute();
    // Open: the report area gets the text of the file chosen in the open dialog.
    void FileOpen1Execute();
    // Save: the report area's text to the file chosen in the save dialog, which asks every time.
    void FileSave1Execute();
    // Print: the report area's lines on the printer chosen in the print dialog.
    void N1Click();
    // "Экспорт в PDF...": the design as a PDF document (app/printing/design_document.h), to the file
    // chosen in its dialog; enabled only while the report area holds a report.
    void ExportPdf1Execute();
    // Exit: closes the window, which ends the program.
    void Button4Click();
    // Schematic: the schematic window, modeless.
    void N3Click();
    // About: the About window, modal.
    void HelpAbout1Execute();
    // Simulate: the simulation window for the last complete design; enabled only while the report area
    // shows that design.
    void Simulate1Execute();
    // Sweep: the "Обзор вариантов" window, modeless, over this window's inputs and options.
    void N4Click();
    // "Сеть питания...": the mains of the next designs, in its dialog; "Новый" sets 220 V at 50 Hz again.
    void MainsSupply1Execute();
    const MainsSupply& mains() const { return mains_; }

    // The project: a design file (design/design_file.h) of what the window holds.
    QAction *OpenProject1, *SaveProject1, *ClearRecentProjects1;
    QMenu* RecentProjects1 = nullptr;
    // "Открыть проект...": asks to save the open project's changes, then opens the file chosen.
    void OpenProject1Execute();
    // "Сохранить проект...": the project to the file chosen in the save dialog.
    void SaveProject1Execute();
    // Sets the file's inputs, options and mains, and runs its calculation with the dialogs answered
    // from the file, in its separator and language. False, with the file's fault shown in the error
    // box and the window unchanged, when it is not a design file that can be run.
    bool openProject(const QString& path);
    // Writes the project (".psud" added to a name without an extension); false, the error shown, when
    // it cannot be written.
    bool saveProject(const QString& path);
    // What saving writes now.
    DesignFile projectDesign() const;
    // The open project's file; "" when none is open.
    const QString& projectPath() const { return projectPath_; }

protected:
    void changeEvent(QEvent* event) override;
    // With unsaved changes of the open project, asks whether to save them first.
    void closeEvent(QCloseEvent* event) override;

private:
    // Every text of the window and its commands in the current language.
    void retranslateUi();
    void retranslateCommands();
    void createInputs(QWidget& client);
    void createOptionGroups(QWidget& client);
    void createReportArea(QWidget& client);
    void createButtons(QWidget& client);
    void createActions();
    void createMenus();
    void createToolBar();
    void bindButtons();
    void giveShortcutsPriority();

    // The design of the last complete calculation, while the report area shows it.
    void setSimulatedDesign(std::optional<DesignState> design);

    void createProjectCommands();
    void addProjectItems(QMenu& file);
    void retranslateProjectCommands();
    void updateRecentProjects();
    void openRecentProject(const QString& path);
    void showProjectInTitle();
    void markProjectChanged();
    // The calculation over `host`, its own changes of the options not taken for the user's.
    void calculateWith(WindowCalculationHost& host);
    // True when the project has no unsaved changes, or the user saved or dropped them; false when
    // cancelled.
    bool projectChangesSettled();
    void closeProject();
    // The separator of the boxes' texts, which the data dialogs' checks then read with too.
    void setProjectSeparator(char separator);

    QMenu *File1 = nullptr, *Analysis1 = nullptr, *Settings1 = nullptr, *Help1 = nullptr,
          *Language1 = nullptr;
    ApplicationWindows& windows_;
    std::unique_ptr<QPrinter> printer_;
    std::optional<DesignState> lastDesign_;
    MainsSupply mains_;

    QString projectPath_;
    // The separator of the boxes' texts: the user's, or the open project's, which its calculations
    // read them with and saving keeps.
    char projectSeparator_;
    DialogRecord projectDialogs_; // the data dialogs' answers of the last run that showed them
    std::optional<ReportLanguage> reportLanguage_; // of the report shown
    bool settingWindow_ = false;                   // the program, not the user, changes the controls
};
