/*
 * Routes each calculation callback one of two ways, depending on whether project_ is set: to the
 * Qt base class when it is null, otherwise to values taken from the DesignFile. Both ways write
 * the boxes they return into record_, which two runs can then be compared by through
 * sameDialogs(). In a project run the size of record_.cores also serves as the index of the next
 * core answer, so recording and answering depend on each other.
 */
#include "app/window_host.h"

#include <algorithm>

#include "app/main_window.h"
#include "app/message_box.h"
#include "report/report_language.h"

namespace {

bool sameCore(const CoreBoxes& a, const CoreBoxes& b)
{
    return a.marka == b.marka && a.a == b.a && a.h == b.h && a.c == b.c && a.b == b.b && a.Sst == b.Sst &&
           a.Gst == b.Gst;
}

bool sameWire(const std::optional<WireBoxes>& a, const std::optional<WireBoxes>& b)
{
    // With either side missing, the two match only if both are missing; returning here keeps the
    // dereferences below valid.
    if (!a || !b)
        return !a && !b;
    return a->dm == b->dm && a->g == b->g && a->diz == b->diz;
}

} // namespace

bool sameDialogs(const DialogRecord& a, const DialogRecord& b)
{
    // The four-iterator form makes lists of different lengths unequal instead of reading past the
    // shorter one; order counts too.
    return std::equal(a.cores.begin(), a.cores.end(), b.cores.begin(), b.cores.end(), sameCore) &&
           sameWire(a.primaryWire, b.primaryWire) && sameWire(a.secondaryWire, b.secondaryWire);
}

WindowCalculationHost::WindowCalculationHost(TSDIAppForm& mainWindow, TForm2& coreDialog,
                                             TForm3& primaryWireDialog, TForm4& secondaryWireDialog,
                                             char decimalSeparator)
    : QtCalculationHost(mainWindow, coreDialog, primaryWireDialog, secondaryWireDialog, decimalSeparator),
      window_(mainWindow)
{
}

// Only the address of the project is kept, so it must outlive this host.
WindowCalculationHost::WindowCalculationHost(TSDIAppForm& mainWindow, TForm2& coreDialog,
                                             TForm3& primaryWireDialog, TForm4& secondaryWireDialog,
                                             const DesignFile& project)
    : QtCalculationHost(mainWindow, coreDialog, primaryWireDialog, secondaryWireDialog,
                        project.decimalSeparator),
      window_(mainWindow), project_(&project)
{
}

ReportLanguage WindowCalculationHost::language() const
{
    return project_ ? project_->language : QtCalculationHost::language();
}

void WindowCalculationHost::clearDialogs()
{
    // record_ is left alone, so the next core showing still takes the next answer.
    QtCalculationHost::clearDialogs();
    coreBoxes_ = {};
    wireBoxes_[0] = wireBoxes_[1] = {};
}

CoreBoxes WindowCalculationHost::showCoreDialog()
{
    if (!project_) {
        record_.cores.push_back(QtCalculationHost::showCoreDialog());
        return record_.cores.back();
    }
    // When the answers run out, the boxes keep the last one, as psu-calc takes them.
    const std::size_t showing = record_.cores.size();
    // With two answers, showings 0 and 1 take them and showing 2 returns the second again.
    if (showing < project_->cores.size())
        coreBoxes_ = project_->cores[showing];
    record_.cores.push_back(coreBoxes_);
    return coreBoxes_;
}

WireBoxes WindowCalculationHost::showWireDialog(Winding winding)
{
    const bool primary = winding == Winding::primary;
    std::optional<WireBoxes>& recorded = primary ? record_.primaryWire : record_.secondaryWire;
    if (!project_) {
        recorded = QtCalculationHost::showWireDialog(winding);
        return *recorded;
    }
    WireBoxes& boxes = wireBoxes_[primary ? 0 : 1];
    // Without an answer the boxes keep what they held, empty after clearDialogs().
    if (const std::optional<WireBoxes>& answer = primary ? project_->primaryWire : project_->secondaryWire)
        boxes = *answer;
    recorded = boxes;
    return boxes;
}

void WindowCalculationHost::showMessage(MessageKind kind, const std::string& text)
{
    if (!project_) {
        QtCalculationHost::showMessage(kind, text);
        return;
    }
    // The calculation's messages are its Russian texts; the project's language is looked up as
    // psu-calc looks it up.
    showCalculationMessage(&window_, kind, QString::fromStdString(inLanguage(text, project_->language)));
}
