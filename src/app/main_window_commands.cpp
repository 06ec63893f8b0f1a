// The main window's commands: their actions, the menu and toolbar that show them, and their handlers.
#include <QActionGroup>
#include <QFile>
#include <QMenuBar>
#include <QToolButton>

#include "app/analysis_windows.h"
#include "app/application_windows.h"
#include "app/command_handler.h"
#include "app/command_icons.h"
#include "app/command_shortcuts.h"
#include "app/dialogs/mains_dialog.h"
#include "app/file_dialog.h"
#include "app/fonts.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app/message_box.h"
#include "app/printing/design_document.h"
#include "app/qt_host.h"
#include "app/report_area.h"
#include "app/report_file_dialog.h"
#include "calc/calculate.h"
#include "calc/design_inputs.h"
#include "report/report_file.h"

namespace {

// Only marks the text for the translation tools; FileSave1Execute translates it with tr when it is
// shown. The context must stay the class name, or tr will not find the translation.
constexpr char replacedCharactersText[] = QT_TRANSLATE_NOOP(
    "TSDIAppForm", "Знаки, которых нет в кодовой странице Windows-1251, записаны в файл как \"?\".");

// Turns the name into the platform's 8-bit file name encoding, for the report functions that take
// a std::string path.
std::string localFileName(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

} // namespace

void TSDIAppForm::createActions()
{
    // The window owns each action, and the handlers take no argument, so the checked flag of
    // triggered is dropped. Texts are missing here: retranslateCommands sets them.
    auto action = [this](const char* name, void (TSDIAppForm::*handler)()) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    const QStyle& look = *style();

    FileNew1 = action("FileNew1", &TSDIAppForm::FileNew1Execute);
    FileNew1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    FileNew1->setIcon(commandIcon(CommandIcon::newFile, look));

    FileOpen1 = action("FileOpen1", &TSDIAppForm::FileOpen1Execute);
    FileOpen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    FileOpen1->setIcon(commandIcon(CommandIcon::openFile, look));

    FileSave1 = action("FileSave1", &TSDIAppForm::FileSave1Execute);
    FileSave1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    FileSave1->setIcon(commandIcon(CommandIcon::saveFile, look));

    // A menu item of its own text, without shortcut or icon, for the same save command.
    FileSaveAs1 = action("FileSaveAs1", &TSDIAppForm::FileSave1Execute);

    N1 = action("N1", &TSDIAppForm::N1Click);
    N1->setIcon(commandIcon(CommandIcon::print, look));

    ExportPdf1 = action("ExportPdf1", &TSDIAppForm::ExportPdf1Execute);
    ExportPdf1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    ExportPdf1->setEnabled(false); // until the report area holds a report
    // Follows every change of the area, whether it comes from a calculation, an opened file or
    // FileNew1Execute. Any text enables the command, also that of an opened file.
    connect(Memo1, &QPlainTextEdit::textChanged, ExportPdf1,
            [this] { ExportPdf1->setEnabled(!Memo1->document()->isEmpty()); });

    N2 = action("N2", &TSDIAppForm::Button4Click);
    // Ctrl+X is also the cut key of a text control, which is why N2 is among the actions handled
    // in giveShortcutsPriority.
    N2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    N2->setIcon(commandIcon(CommandIcon::exit, look));

    HelpAbout1 = action("HelpAbout1", &TSDIAppForm::HelpAbout1Execute);
    N3 = action("N3", &TSDIAppForm::N3Click);

    Simulate1 = action("Simulate1", &TSDIAppForm::Simulate1Execute);
    Simulate1->setIcon(commandIcon(CommandIcon::simulate, look));
    Simulate1->setEnabled(false); // until a calculation is complete
    // Function keys: no input box claims them, and no desktop takes F9 or Shift+F9 for itself.
    Simulate1->setShortcut(QKeySequence(Qt::Key_F9));

    N4 = action("N4", &TSDIAppForm::N4Click);
    N4->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9));

    MainsSupply1 = action("MainsSupply1", &TSDIAppForm::MainsSupply1Execute);
}

// The order of the calls is the order on the screen. The menus start without titles, and
// createProjectCommands must have run, because addProjectItems adds the actions and the submenu
// made there.
void TSDIAppForm::createMenus()
{
    auto menu = [this](const char* name) {
        QMenu* m = menuBar()->addMenu(QString());
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    QMenu* file = File1 = menu("File1");
    file->addActions({FileNew1, FileOpen1, FileSave1, FileSaveAs1});
    // Brings a separator before and after its items, so none is added here.
    addProjectItems(*file);
    file->addAction(N1);
    file->addAction(ExportPdf1);
    file->addSeparator();
    file->addAction(N2);

    QMenu* analysis = Analysis1 = menu("Analysis1");
    analysis->addActions({Simulate1, N4});

    QMenu* settings = Settings1 = menu("Settings1");
    settings->addAction(MainsSupply1);

    QMenu* help = Help1 = menu("Help1");
    help->addActions({HelpAbout1, N3});

    // The language menu comes last, so the four menus keep their places.
    Language1 = menu("Language1");
    auto* languages = new QActionGroup(this);
    languages->setExclusive(true);
    auto languageItem = [&](const char* name, const char* text, Language language) {
        auto* item = Language1->addAction(QString::fromUtf8(text));
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        item->setChecked(appliedLanguage() == language);
        languages->addAction(item);
        // The language is captured by value, as the parameter is gone when the item is chosen.
        // triggered comes only from a choice, not from setChecked, so the check marks set in
        // retranslateCommands do not run this again.
        connect(item, &QAction::triggered, this, [language] {
            // Choosing the item that is already checked also emits triggered; nothing is applied
            // or saved then.
            if (language == appliedLanguage())
                return;
            applyLanguage(language);
            saveLanguage(language);
        });
        return item;
    };
    // Each language's own name, the same in both languages.
    LanguageRussian1 = languageItem("LanguageRussian1", "Русский", Language::russian);
    LanguageEnglish1 = languageItem("LanguageEnglish1", "English", Language::english);
}

// Runs from retranslateUi only, after the menus and the toolbar exist, since it uses their
// pointers untested.
void TSDIAppForm::retranslateCommands()
{
    FileNew1->setText(tr("Новый"));
    // This tool tip, like those of FileOpen1 and FileSave1, does not pass through tr and reads the
    // same in both languages.
    FileNew1->setToolTip(QStringLiteral("New"));
    FileOpen1->setText(tr("Открыть"));
    FileOpen1->setToolTip(QStringLiteral("Open"));
    FileSave1->setText(tr("Сохранить"));
    FileSave1->setToolTip(QStringLiteral("Save"));
    FileSaveAs1->setText(tr("Сохранить как..."));
    N1->setText(tr("Печать"));
    // Looked up in the context "DesignDocument", not the window's own: a translation entered under
    // TSDIAppForm would not be found.
    ExportPdf1->setText(QCoreApplication::translate("DesignDocument", "Экспорт в PDF..."));
    N2->setText(tr("Выход"));
    HelpAbout1->setText(tr("О программе..."));
    N3->setText(tr("Схема электрическая принципиальная"));
    Simulate1->setText(tr("Моделирование"));
    Simulate1->setToolTip(tr("Моделирование"));
    N4->setText(tr("Обзор вариантов..."));
    MainsSupply1->setText(tr("&Сеть питания..."));
    retranslateProjectCommands();

    File1->setTitle(tr("Файл"));
    Analysis1->setTitle(tr("&Анализ"));    // Alt+А
    Settings1->setTitle(tr("&Параметры")); // Alt+П
    Help1->setTitle(tr("Справка"));
    Language1->setTitle(tr("Язык"));
    // The marks follow the language in force, so they are right even when the change did not start
    // from this menu.
    LanguageRussian1->setChecked(appliedLanguage() == Language::russian);
    LanguageEnglish1->setChecked(appliedLanguage() == Language::english);
    // A new text gives the print button its action's tool tip again.
    if (QWidget* print = ToolBar1->widgetForAction(N1))
        print->setToolTip(QString());
}

void TSDIAppForm::createToolBar()
{
    const std::pair<QAction*, const char*> buttons[] = {{FileNew1, "ToolButton1"},
                                                        {FileOpen1, "ToolButton2"},
                                                        {FileSave1, "ToolButton3"},
                                                        {N1, "ToolButton8"},
                                                        {Simulate1, "ToolButton9"}};
    for (const auto& [command, name] : buttons) {
        ToolBar1->addAction(command);
        // addAction makes the tool button itself, so the button can be reached, and named, only
        // through its action.
        ToolBar1->widgetForAction(command)->setObjectName(QString::fromLatin1(name));
    }
    // The print button has no tool tip; the others show their action's.
    ToolBar1->widgetForAction(N1)->setToolTip(QString());
}

// Three buttons trigger their action, so button, menu item and shortcut share one path, and a
// disabled action would ignore its button too. Button1 has no action and calls its handler
// directly.
void TSDIAppForm::bindButtons()
{
    connect(Button1, &QPushButton::clicked, this, &TSDIAppForm::Button1Click);
    connect(Button3, &QPushButton::clicked, FileSave1, &QAction::trigger);
    connect(Button2, &QPushButton::clicked, N1, &QAction::trigger);
    connect(Button4, &QPushButton::clicked, N2, &QAction::trigger);
}

// Covers the boxes in designInputs and the report area, the controls that may have keys of their
// own for these shortcuts. A new text control in this window needs a yieldFrom call as well.
void TSDIAppForm::giveShortcutsPriority()
{
    auto* priority = new CommandShortcutPriority({FileNew1, FileOpen1, FileSave1, N2}, this);
    for (const DesignInput& input : designInputs)
        priority->yieldFrom(*inputBox(input.box));
    priority->yieldFrom(*Memo1);
}

QPrinter& TSDIAppForm::printer()
{
    // makePrinter returns a plain pointer, which printer_ owns from here on. Later calls return
    // the same object, so the print dialog starts from the settings chosen before.
    if (!printer_)
        printer_.reset(analysisWindows().makePrinter());
    return *printer_;
}

void TSDIAppForm::Button1Click()
{
    runCommand(this, [this] {
        WindowCalculationHost host(*this, windows_.Form2, windows_.Form3, windows_.Form4, projectSeparator_);
        // The flag that holds back markProjectChanged is down again when this returns, so the
        // calls below can mark the project.
        calculateWith(host);
        // The project keeps the dialogs' answers of its last manual run and the language of its report.
        if (host.record().anyShown() && !sameDialogs(host.record(), projectDialogs_)) {
            // Reached only when a dialog was shown and its answers differ. A run without dialogs
            // thus keeps the stored answers for saving, and a repeat of the same answers does not
            // mark the project.
            projectDialogs_ = host.record();
            markProjectChanged();
        }
        // An empty reportLanguage_ differs from every language, so the first report stores its
        // language without marking the project. Once Russian is stored, a run in English both
        // marks the project and replaces the value.
        if (reportLanguage_ != host.language()) {
            if (reportLanguage_)
                markProjectChanged();
            reportLanguage_ = host.language();
        }
    });
}

void TSDIAppForm::FileNew1Execute()
{
    runCommand(this, [this] {
        // Asked before anything is emptied: a cancelled question, or a failed save, leaves the
        // window as it was.
        if (!projectChangesSettled())
            return;
        for (const DesignInput& input : designInputs)
            inputBox(input.box)->clear();
        Memo1->clear();
        setSimulatedDesign(std::nullopt);
        windows_.Form2.clearBoxes();
        windows_.Form3.clearBoxes();
        windows_.Form4.clearBoxes();
        mains_ = {};
        // Comes before setMains, because closeProject sets projectSeparator_ back to the user's
        // separator, which the next line passes on.
        closeProject();
        windows_.Form1.setMains(mains_, projectSeparator_);
    });
}

void TSDIAppForm::MainsSupply1Execute()
{
    runCommand(this, [this] {
        MainsDialog dialog(mains_, projectSeparator_, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Compared before the assignment below, while mains_ still holds the old values. Accepting
        // the dialog without a change does not mark the project.
        if (dialog.mains() != mains_)
            markProjectChanged();
        mains_ = dialog.mains();
        windows_.Form1.setMains(mains_, projectSeparator_);
    });
}

void TSDIAppForm::FileOpen1Execute()
{
    runCommand(this, [this] {
        const auto file = askReportFileName(this, ReportFileDialog::open);
        if (!file)
            return;
        // The file is read before the area is touched, so if reading throws, the old text and its
        // design both stay. The open project is not affected either, since projectDesign does not
        // read the report area.
        setReportAreaLines(*Memo1, fromUtf8(readReportFile(localFileName(*file))));
        setSimulatedDesign(std::nullopt); // the area no longer shows the design
    });
}

void TSDIAppForm::FileSave1Execute()
{
    runCommand(this, [this] {
        const auto file = askReportFileName(this, ReportFileDialog::save);
        if (!file)
            return;
        // Set by writeReportFile. The message comes after the write, so it tells of a file that
        // already exists.
        bool replaced = false;
        writeReportFile(localFileName(*file), toUtf8(reportAreaLines(*Memo1)), &replaced);
        if (replaced)
            showCalculationMessage(this, MessageKind::information, tr(replacedCharactersText));
    });
}

void TSDIAppForm::N1Click()
{
    runCommand(this, [this] {
        // When the question is declined nothing is printed. Otherwise the area's present lines go
        // out, whether calculated or read from a file.
        if (!analysisWindows().askPrinting(printer(), this))
            return;
        analysisWindows().printReport(printer(), reportAreaLines(*Memo1), reportPrintFont());
    });
}

void TSDIAppForm::ExportPdf1Execute()
{
    runCommand(this, [this] {
        const auto file = askFileName(this, {.objectName = QStringLiteral("ExportPdfDialog"),
                                             .nameFilter = QStringLiteral("PDF (*.pdf)"),
                                             .defaultSuffix = QStringLiteral("pdf"),
                                             // Written whole or not at all, as the report file is.
                                             .options = QFileDialog::DontConfirmOverwrite});
        // The content is gathered only once a file has been chosen.
        if (file)
            writeDesignPdf(*file, designDocumentContent(windows_));
    });
}

void TSDIAppForm::Button4Click()
{
    // close() leads to closeEvent, so unsaved project changes can still stop the exit.
    runCommand(this, [this] { close(); });
}

void TSDIAppForm::N3Click()
{
    runCommand(this, [this] { windows_.Form1.showSchematic(); });
}

void TSDIAppForm::HelpAbout1Execute()
{
    runCommand(this, [this] { windows_.AboutBox.exec(); });
}

void TSDIAppForm::Simulate1Execute()
{
    runCommand(this, [this] {
        // The action is disabled without a design, but this handler is public and can be called
        // directly, so it tests for itself.
        if (lastDesign_)
            analysisWindows().simulate(windows_.simulationWindow(), *lastDesign_);
    });
}

// The one place that sets lastDesign_, so that the action is enabled exactly while there is a
// design. calculateWith passes the result of each run; FileNew1Execute and FileOpen1Execute pass
// none.
void TSDIAppForm::setSimulatedDesign(std::optional<DesignState> design)
{
    lastDesign_ = std::move(design);
    Simulate1->setEnabled(lastDesign_.has_value());
    // An open simulation window follows the next complete design, and shows none while there is none.
    if (!windows_.simulationWindowShown())
        return;
    if (lastDesign_)
        analysisWindows().simulate(windows_.simulationWindow(), *lastDesign_);
    else
        analysisWindows().withdrawDesign(windows_.simulationWindow());
}

void TSDIAppForm::N4Click()
{
    runCommand(this, [this] {
        SweepWindow& window = windows_.sweepWindow();
        window.show();
        // show() alone does nothing for a window that is already open behind others, so it is also
        // raised and given the focus.
        window.raise();
        window.activateWindow();
    });
}
