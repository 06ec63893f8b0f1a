// psu-designer: the desktop program.
#include <QApplication>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/application_windows.h"
#include "app/designer_arguments.h"
#include "app/pdf_export_command.h"
#include "base/version.h"
#include "calc/ending.h"

namespace {

// The arguments after the program's name; an error's message when they are not psu-designer's own.
std::optional<DesignerArguments> parsed(int argc, char** argv, std::string& error)
{
    try {
        return parseDesignerArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const DesignerUsageError& e) {
        error = e.what();
        return std::nullopt;
    }
}

// The status with which arguments that open no window end the program: --help, --version.
std::optional<int> answered(const DesignerArguments& arguments)
{
    if (arguments.help || arguments.version) {
        std::cout << (arguments.help ? std::string(designerUsageText)
                                     : std::string("psu-designer ") + programVersion + '\n')
                  << std::flush;
        if (std::cout)
            return designer_exit_status::complete;
        std::cerr << "psu-designer: cannot write to standard output\n";
        return designer_exit_status::platformError;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    // Arguments that are all psu-designer's own are answered before Qt starts, so that --help and
    // --version need no display. Qt's own options are known only to QApplication, which takes them out
    // of argv; the rest is read again after it.
    std::string error;
    std::optional<DesignerArguments> arguments = parsed(argc, argv, error);
    if (arguments)
        if (const std::optional<int> status = answered(*arguments))
            return *status;
    // --export-pdf shows no window and needs no display: Qt's offscreen platform, whatever the session
    // or a -platform says, since Qt takes the last -platform and this one comes last.
    std::vector<char*> qtArgv(argv, argv + argc);
    char platformOption[] = "-platform", offscreen[] = "offscreen";
    if (asksForPdfExport(std::vector<std::string>(argv + 1, argv + argc)))
        qtArgv.insert(qtArgv.end(), {platformOption, offscreen});
    int qtArgc = static_cast<int>(qtArgv.size());
    qtArgv.push_back(nullptr);
    QApplication application(qtArgc, qtArgv.data());
    if (!arguments) {
        arguments = parsed(qtArgc, qtArgv.data(), error);
        if (!arguments) {
            std::cerr << "psu-designer: " << error << "\nTry 'psu-designer --help'.\n";
            return designer_exit_status::usage;
        }
        if (const std::optional<int> status = answered(*arguments))
            return *status;
    }
    if (arguments->exportPdf) {
        int status = designer_exit_status::platformError;
        // As psu-calc's main: nothing ends the process unreported.
        const Ending ending = endingOf([&] {
            status = exportDesignFilePdf(*arguments->exportPdf, *arguments->designFile,
                                         QCoreApplication::applicationDirPath().toStdString(), std::cerr);
        });
        if (ending.kind == Ending::platformError) {
            std::cerr << "Platform error: " << ending.message << '\n';
            return designer_exit_status::platformError;
        }
        return status;
    }
    const std::unique_ptr<ApplicationWindows> windows = startDesktopProgram(application);
    windows->showAtStart(arguments->designFile ? std::optional(QString::fromStdString(*arguments->designFile))
                                               : std::nullopt);
    return application.exec();
}
