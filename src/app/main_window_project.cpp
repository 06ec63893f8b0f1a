// The main window's project: the design as typed and chosen, saved as a design file and opened again
// with the same report.
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>

#include "app/application_title.h"
#include "app/application_windows.h"
#include "app/command_handler.h"
#include "app/file_dialog.h"
#include "app/main_window.h"
#include "app/message_box.h"
#include "app/recent_projects.h"
#include "base/platform_error.h"
#include "base/shortest_number.h"
#include "calc/calculate.h"
#include "calc/core_kinds.h"
#include "calc/design_inputs.h"
#include "calc/number_text.h"

namespace {

// This copy is in an unnamed namespace, so it does not clash with the function of the same name in
// the other source file.
std::string localFileName(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

FileDialogSettings projectDialog(QFileDialog::AcceptMode mode, const QString& project)
{
    // For the extension ".psud" the filter becomes "*.psud" and the default suffix "psud", because
    // Qt expects the suffix without its dot. The dialog starts in the folder of the open project,
    // if there is one.
    const bool save = mode == QFileDialog::AcceptSave;
    return {.objectName = save ? QStringLiteral("SaveProjectDialog") : QStringLiteral("OpenProjectDialog"),
            .mode = mode,
            .nameFilter = QStringLiteral("*") + QString::fromLatin1(designFileExtension),
            .defaultSuffix = QString::fromLatin1(designFileExtension.substr(1)),
            .folder = project.isEmpty() ? QString() : QFileInfo(project).absolutePath()};
}

// The mains voltage of the file as a number, read as psu-calc reads it; none when it is no number.
std::optional<double> mainsVoltageOf(const DesignFile& project)
{
    try {
        // The file's own separator is used, not the user's, so a project reads the same under
        // other settings.
        return parseNumber(project.mainsVoltage, project.decimalSeparator);
    } catch (const PlatformError&) {
        return std::nullopt; // beyond the range of a double: not a voltage either
    }
}

// psu-calc's message of such a file.
std::string voltageFault(const DesignFile& project, const QString& path)
{
    // Quotes the voltage as it stands in the file, along with the separator it was read with,
    // since a wrong separator alone can make the text unreadable as a number.
    return "The design file \"" + path.toStdString() + "\": mains.voltage must be a number of volts, " +
           shortestNumber(mains::lowestVoltage) + "..." + shortestNumber(mains::highestVoltage) +
           ", with the decimal separator '" + std::string(1, project.decimalSeparator) + "', not '" +
           project.mainsVoltage + "'";
}

} // namespace

// Needs the input boxes and option buttons, whose signals it connects, and must come before
// createMenus, which places these actions and the submenu.
void TSDIAppForm::createProjectCommands()
{
    OpenProject1 = new QAction(this);
    OpenProject1->setObjectName(QStringLiteral("OpenProject1"));
    OpenProject1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    connect(OpenProject1, &QAction::triggered, this, &TSDIAppForm::OpenProject1Execute);

    SaveProject1 = new QAction(this);
    SaveProject1->setObjectName(QStringLiteral("SaveProject1"));
    SaveProject1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(SaveProject1, &QAction::triggered, this, &TSDIAppForm::SaveProject1Execute);

    RecentProjects1 = new QMenu(this);
    RecentProjects1->setObjectName(QStringLiteral("RecentProjects1"));
    // Another window of the program may have changed the list meanwhile.
    connect(RecentProjects1, &QMenu::aboutToShow, this, &TSDIAppForm::updateRecentProjects);
    ClearRecentProjects1 = new QAction(this);
    ClearRecentProjects1->setObjectName(QStringLiteral("ClearRecentProjects1"));
    connect(ClearRecentProjects1, &QAction::triggered, this, [this] {
        clearRecentProjects();
        updateRecentProjects();
    });
    updateRecentProjects();

    // The user's changes, not the program's, make the project changed.
    for (const DesignInput& input : designInputs)
        connect(inputBox(input.box), &QLineEdit::textEdited, this, &TSDIAppForm::markProjectChanged);
    // Unlike textEdited, toggled is also emitted when the program checks a button, so
    // settingWindow_ has to hold those signals back. One click in a group emits it twice, for the
    // old button and the new; marking twice does no harm.
    for (std::size_t place = 0; place < option_button::count; ++place)
        connect(optionButton(option_button::buttonAt(static_cast<int>(place))), &QRadioButton::toggled, this,
                &TSDIAppForm::markProjectChanged);
}

void TSDIAppForm::addProjectItems(QMenu& file)
{
    file.addSeparator();
    file.addActions({OpenProject1, SaveProject1});
    file.addMenu(RecentProjects1);
    file.addSeparator();
}

void TSDIAppForm::retranslateProjectCommands()
{
    // The recent items need no new text, as they show only a number and a path.
    OpenProject1->setText(tr("Открыть проект..."));
    SaveProject1->setText(tr("Сохранить проект..."));
    RecentProjects1->setTitle(tr("Последние проекты"));
    ClearRecentProjects1->setText(tr("Очистить список"));
}

void TSDIAppForm::updateRecentProjects()
{
    // Not deleted at once: the item chosen may be the one whose signal runs this.
    for (QAction* item : RecentProjects1->actions()) {
        // actions() returns a copy of the list, so removing items inside the loop does not disturb
        // it.
        RecentProjects1->removeAction(item);
        // The clear action belongs to the window and is used again below, so it is only taken out
        // of the menu.
        if (item != ClearRecentProjects1) {
            // The old item lives on until the event loop deletes it; without its name it cannot be
            // mistaken for the new item of that name.
            item->setObjectName(QString());
            item->deleteLater();
        }
    }
    const QStringList paths = recentProjects();
    for (int i = 0; i < paths.size(); ++i) {
        QString shown = QDir::toNativeSeparators(paths[i]);
        // For the first path "/a/R&D.psud" the text is "&1 /a/R&&D.psud": the digit 1 becomes the
        // access key and the doubled ampersand shows as one. The path is inserted last, so a "%1"
        // inside it is not taken for a placeholder.
        QAction* item =
            RecentProjects1->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown.replace('&', "&&")));
        item->setObjectName(QStringLiteral("RecentProject%1").arg(i + 1));
        // Captures its own copy of the path, because the list ends with this function and the item
        // does not.
        connect(item, &QAction::triggered, this, [this, path = paths[i]] { openRecentProject(path); });
    }
    if (!paths.isEmpty())
        RecentProjects1->addSeparator();
    RecentProjects1->addAction(ClearRecentProjects1);
    ClearRecentProjects1->setEnabled(!paths.isEmpty());
}

void TSDIAppForm::openRecentProject(const QString& path)
{
    // The path is copied again, since the reference points into the menu item's connection and
    // updateRecentProjects gives up that item.
    runCommand(this, [this, path] {
        // Tested before the question about unsaved changes: a missing file leaves the open project
        // alone and asks nothing.
        if (!QFileInfo::exists(path)) {
            removeRecentProject(path);
            updateRecentProjects();
            showErrorBox(this, tr("Файла проекта \"%1\" больше нет; он убран из списка последних проектов.")
                                   .arg(QDir::toNativeSeparators(path)));
            return;
        }
        if (projectChangesSettled())
            openProject(path);
    });
}

void TSDIAppForm::showProjectInTitle()
{
    // Qt replaces "[*]" with an asterisk while the window is marked as modified and with nothing
    // otherwise. The title without a project has no such place, and markProjectChanged sets no
    // mark then.
    if (projectPath_.isEmpty())
        setWindowTitle(tr(applicationTitle));
    else
        setWindowTitle(QFileInfo(projectPath_).fileName() + QStringLiteral("[*] — ") + tr(applicationTitle));
}

void TSDIAppForm::markProjectChanged()
{
    // Does nothing while the program sets the controls, or without a project, as there would be no
    // file to save the changes to.
    if (!settingWindow_ && !projectPath_.isEmpty())
        setWindowModified(true);
}

void TSDIAppForm::calculateWith(WindowCalculationHost& host)
{
    // The run checks the options that none of a group's buttons names; that is no change of the user's.
    settingWindow_ = true;
    // Lowers the flag on every way out, also when calculate throws; if it stayed up, later edits
    // by the user would go unnoticed.
    const auto done = qScopeGuard([this] { settingWindow_ = false; });
    const RunOutcome outcome = calculate(host, windows_.catalogue);
    // An incomplete run withdraws the previous design too, before its ending is shown, so that
    // Simulate1 cannot work on an outdated one.
    setSimulatedDesign(outcome.ending.kind == Ending::complete ? std::optional(outcome.design)
                                                               : std::nullopt);
    showEnding(this, outcome.ending);
}

void TSDIAppForm::OpenProject1Execute()
{
    runCommand(this, [this] {
        if (!projectChangesSettled())
            return;
        if (const auto file = askFileName(this, projectDialog(QFileDialog::AcceptOpen, projectPath_)))
            openProject(*file);
    });
}

void TSDIAppForm::SaveProject1Execute()
{
    runCommand(this, [this] {
        if (const auto file = askFileName(this, projectDialog(QFileDialog::AcceptSave, projectPath_)))
            saveProject(*file);
    });
}

// Works in two stages: the file is read and checked in full, and only then is the window changed.
// It does not ask about unsaved changes, so a caller must settle them first, as both commands here
// do.
bool TSDIAppForm::openProject(const QString& path)
{
    DesignFileReading reading = readDesignFile(localFileName(path));
    std::optional<std::string> fault;
    std::optional<double> voltage;
    // The second condition assigns voltage and tests it in one step, so without a fault voltage
    // holds the value used for mains_ below.
    if (reading.error)
        fault = reading.error->message;
    else if (!(voltage = mainsVoltageOf(*reading.design)))
        fault = voltageFault(*reading.design, path);
    if (fault) {
        showErrorBox(this, QString::fromStdString(platformErrorText(PlatformError(*fault))));
        return false;
    }
    const DesignFile& project = *reading.design;

    // Holds back the toggled signals of the setChecked calls below, which would count as changes
    // by the user.
    settingWindow_ = true;
    for (const DesignInput& input : designInputs)
        inputBox(input.box)->setText(QString::fromStdString(project.inputs[input.box]));
    using namespace option_button;
    const auto setGroup = [this](const Group& group, std::optional<OptionButton> checked) {
        // An exclusive group keeps one button checked; none is a choice of the file too.
        QButtonGroup* buttons = optionButton(group.first)->group();
        buttons->setExclusive(false);
        // With nothing chosen the condition is false for each button and the group ends up blank;
        // otherwise it is true for one button only. The group's numbers must follow each other
        // without a gap.
        for (int n = number(group.first); n <= number(group.last); ++n)
            optionButton(OptionButton(n))->setChecked(checked && number(*checked) == n);
        buttons->setExclusive(true);
    };
    const auto searchButton = [](std::optional<SearchMode> mode, OptionButton manual,
                                 OptionButton automatic) {
        return mode ? std::optional(*mode == SearchMode::manual ? manual : automatic) : std::nullopt;
    };
    setGroup(stepGroup, project.searchStep ? std::optional(stepButton(*project.searchStep)) : std::nullopt);
    setGroup(coreSearchGroup, searchButton(project.coreSearch, coreSearchManual, coreSearchAutomatic));
    setGroup(coreKindGroup,
             project.coreKind ? std::optional(coreKindFacts(*project.coreKind).button) : std::nullopt);
    setGroup(wireSearchGroup, searchButton(project.wireSearch, wireSearchManual, wireSearchAutomatic));
    settingWindow_ = false;
    mains_ = {*voltage, project.mainsFrequency};
    // Comes before setMains, which is given projectSeparator_ and would otherwise get the former
    // project's separator.
    setProjectSeparator(project.decimalSeparator);
    windows_.Form1.setMains(mains_, projectSeparator_);
    // Kept so that saving straight after opening writes the same answers and language back, as the
    // run below does not store its own. A later Button1Click compares its results with these
    // values.
    projectDialogs_ = {project.cores, project.primaryWire, project.secondaryWire};
    reportLanguage_ = project.language;
    // An absolute path stays valid in the recent list if the working directory changes.
    projectPath_ = QFileInfo(path).absoluteFilePath();
    setWindowModified(false);
    showProjectInTitle();
    addRecentProject(projectPath_);
    updateRecentProjects();

    // Runs last, when the controls, mains and separator already hold the file's values.
    runCommand(this, [&] {
        WindowCalculationHost host(*this, windows_.Form2, windows_.Form3, windows_.Form4, project);
        calculateWith(host);
    });
    // True means that the file was taken over. A calculation that fails has already shown its
    // ending in calculateWith and does not change the result.
    return true;
}

DesignFile TSDIAppForm::projectDesign() const
{
    using namespace option_button;
    DesignFile d;
    // The texts are taken as typed, without being checked, so a half-finished design can be saved
    // too.
    for (const DesignInput& input : designInputs)
        d.inputs[input.box] = inputBox(input.box)->text().toStdString();
    d.decimalSeparator = projectSeparator_;
    const auto checked = [this](OptionButton button) { return optionButton(button)->isChecked(); };
    // With no step checked, searchStep stays empty, and openProject then leaves the group blank
    // again. The other groups work the same way.
    for (int step = firstStep; step <= lastStep; ++step)
        if (checked(stepButton(step)))
            d.searchStep = step;
    const auto search = [&](OptionButton manual, OptionButton automatic) -> std::optional<SearchMode> {
        if (checked(manual))
            return SearchMode::manual;
        if (checked(automatic))
            return SearchMode::automatic;
        return std::nullopt;
    };
    d.coreSearch = search(coreSearchManual, coreSearchAutomatic);
    d.wireSearch = search(wireSearchManual, wireSearchAutomatic);
    for (const CoreKind kind : coreKinds)
        if (checked(coreKindFacts(kind).button))
            d.coreKind = kind;
    d.mainsVoltage = shortestNumber(mains_.voltage);
    // shortestNumber writes a point, but the file's voltage is read with the project's separator:
    // with a comma 220.5 becomes "220,5", while 220 stays "220".
    std::replace(d.mainsVoltage.begin(), d.mainsVoltage.end(), '.', projectSeparator_);
    d.mainsFrequency = mains_.frequency;
    d.cores = projectDialogs_.cores;
    d.primaryWire = projectDialogs_.primaryWire;
    d.secondaryWire = projectDialogs_.secondaryWire;
    // Before any run, the language the next one would take.
    auto& self = const_cast<TSDIAppForm&>(*this);
    // The argument of value_or is evaluated in any case, so this short-lived host is built even
    // when a language is stored. It is only asked for its language and runs nothing.
    d.language = reportLanguage_.value_or(
        WindowCalculationHost(self, windows_.Form2, windows_.Form3, windows_.Form4, projectSeparator_)
            .language());
    return d;
}

bool TSDIAppForm::saveProject(const QString& chosen)
{
    QString path = chosen;
    // Only a name without a suffix gets one: "supply" becomes "supply.psud", but "supply.v2"
    // stays, as "v2" already counts as its suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QString::fromLatin1(designFileExtension);
    // endingOf turns a failed write into an ending to show. The open project, its modified mark
    // and the recent list then stay as they were.
    const Ending saved = endingOf([&] { writeDesignFile(localFileName(path), projectDesign()); });
    if (saved.kind != Ending::complete) {
        showEnding(this, saved);
        return false;
    }
    // The file just written becomes the open project, even if another or none was open before, and
    // later changes count against it.
    projectPath_ = QFileInfo(path).absoluteFilePath();
    setWindowModified(false);
    showProjectInTitle();
    addRecentProject(projectPath_);
    updateRecentProjects();
    return true;
}

bool TSDIAppForm::projectChangesSettled()
{
    if (projectPath_.isEmpty() || !isWindowModified())
        return true;
    QMessageBox box(QMessageBox::Question, tr(applicationTitle), tr("Сохранить изменения проекта?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QDir::toNativeSeparators(projectPath_));
    box.button(QMessageBox::Yes)->setText(tr("Да"));
    box.button(QMessageBox::No)->setText(tr("Нет"));
    box.button(QMessageBox::Cancel)->setText(tr("Отмена"));
    box.setDefaultButton(QMessageBox::Yes);
    // Escape, or closing the box, counts as Cancel and so reaches the default case below.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        // A save that fails returns false, which stops the caller before the changes are lost.
        return saveProject(projectPath_);
    case QMessageBox::No:
        // Dropping the changes only lets the caller go on. The modified mark stays, so if the open
        // dialog is then cancelled, the project still counts as changed.
        return true;
    default:
        return false;
    }
}

// Forgets the file and what was kept for it, but leaves the controls alone; FileNew1Execute
// empties those itself. The path is cleared first, because showProjectInTitle chooses the title by
// it.
void TSDIAppForm::closeProject()
{
    projectPath_.clear();
    setProjectSeparator(windows_.decimalSeparator);
    projectDialogs_ = {};
    // With no stored language the next calculation sets one without marking anything as changed.
    reportLanguage_.reset();
    setWindowModified(false);
    showProjectInTitle();
}

void TSDIAppForm::closeEvent(QCloseEvent* event)
{
    // Each way of closing the window comes through here, Button4Click included. Ignoring the event
    // keeps the window open.
    if (projectChangesSettled())
        event->accept();
    else
        event->ignore();
}

void TSDIAppForm::setProjectSeparator(char separator)
{
    // Change the separator only through this function: assigning the member alone would leave the
    // dialogs reading numbers with the old one. The casts give the list below the single element
    // type that the loop needs.
    projectSeparator_ = separator;
    for (DataEntryDialog* dialog :
         {static_cast<DataEntryDialog*>(&windows_.Form2), static_cast<DataEntryDialog*>(&windows_.Form3),
          static_cast<DataEntryDialog*>(&windows_.Form4)})
        dialog->setDecimalSeparator(separator);
}
