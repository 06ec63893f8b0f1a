#include "app/pdf_export_command.h"

#include <QFile>

#include "app/application_windows.h"
#include "app/designer_arguments.h"
#include "app/language.h"
#include "app/printing/design_document.h"
#include "app/qt_host.h"
#include "calc/calculate.h"
#include "cli/arguments.h"
#include "cli/cli_host.h"
#include "cli/design_arguments.h"
#include "cli/psu_calc.h"

namespace {

// The main window's boxes, buttons and report area, with psu-calc's answers of the data dialogs and
// its messages on stderr instead of the modal windows.
class DesignFileHost : public QtCalculationHost {
public:
    DesignFileHost(ApplicationWindows& windows, CliHost& file)
        : QtCalculationHost(windows.SDIAppForm, windows.Form2, windows.Form3, windows.Form4,
                            windows.decimalSeparator),
          file_(file)
    {
    }

    ReportLanguage language() const override { return file_.language(); }
    void clearDialogs() override
    {
        QtCalculationHost::clearDialogs();
        file_.clearDialogs();
    }
    CoreBoxes showCoreDialog() override { return file_.showCoreDialog(); }
    WireBoxes showWireDialog(Winding winding) override { return file_.showWireDialog(winding); }
    void showMessage(MessageKind kind, const std::string& text) override { file_.showMessage(kind, text); }
    MainsSupply mainsSupply() const override { return file_.mainsSupply(); }

private:
    CliHost& file_;
};

void reportPlatformError(std::ostream& err, const std::string& text)
{
    err << platformErrorNames.caption << ": " << text << '\n';
}

} // namespace

int exportDesignFilePdf(const std::string& pdfPath, const std::string& designPath,
                        const std::string& programDir, std::ostream& err)
{
    // psu-calc's reading of --design, its messages and statuses: the file, not the arguments, is at fault.
    Arguments design;
    try {
        design = parseArguments({"--design", designPath});
    } catch (const DesignFileUnreadable& error) {
        reportPlatformError(err, platformErrorText(error));
        return designer_exit_status::platformError;
    } catch (const UsageError& error) {
        err << "psu-designer: " << error.what() << '\n';
        return designer_exit_status::usage;
    }
    // For this run only, so before the windows are made; the setting stays. Qt's own texts, which
    // may be missing, are not in the document.
    applyLanguage(design.language == ReportLanguage::en ? Language::english : Language::russian);

    const char separator = *design.decimalSeparator;
    ApplicationWindows windows(configuredAliases(programDir), separator);
    CliHost file(design, separator, err);
    TSDIAppForm& main = windows.SDIAppForm;
    // The boxes and buttons as psu-calc's host has them from the file, as if typed and clicked.
    for (const DesignInput& input : designInputs)
        main.inputBox(input.box)->setText(QString::fromStdString(file.inputText(input.box)));
    for (std::size_t place = 0; place < option_button::count; ++place) {
        const OptionButton button = option_button::buttonAt(static_cast<int>(place));
        if (file.isChecked(button))
            main.optionButton(button)->setChecked(true);
    }

    DesignFileHost host(windows, file);
    const RunOutcome outcome = calculate(host, windows.catalogue);
    if (outcome.ending.kind == Ending::platformError)
        reportPlatformError(err, outcome.ending.message);
    const int status = exitStatusOf(outcome.ending);

    // As in the window, whose command waits for a report: a run that ended at the input check has none.
    if (main.Memo1->document()->isEmpty()) {
        err << "psu-designer: " << pdfPath << " is not written: the calculation ended before the report\n";
        return status;
    }
    DesignDocumentContent content = designDocumentContent(windows);
    // The main window takes another mains only from its dialog; the run had the file's.
    content.mains = host.mainsSupply();
    content.mainsText = mainsText(content.mains, content.decimalSeparator);
    const Ending written =
        endingOf([&] { writeDesignPdf(QFile::decodeName(QByteArray::fromStdString(pdfPath)), content); });
    if (written.kind == Ending::platformError) {
        reportPlatformError(err, written.message);
        return designer_exit_status::platformError;
    }
    return status;
}
