/*
 * Fills the core fields of the design record from a catalogue row or from the core dialog, with
 * takeCore as the common last step. selectCore may run again for a new requirement; the record
 * then still holds the earlier key, which the search takes as its fallback. The search itself
 * touches no state.
 */
#include "calc/core_selection.h"

#include "calc/core_kinds.h"
#include "calc/dialog_readback.h"
#include "report/messages.h"

namespace {

void takeCore(const CoreData& core, DesignState& s)
{
    s.Marka = core.Marka;
    s.a = core.a;
    s.h = core.h;
    s.c = core.c;
    s.b = core.b;
    s.Sst = core.Sst;
    s.Gst = core.Gst;
}

void enterCore(CalculationHost& host, DesignState& s)
{
    // readBack throws on a refused entry before takeCore runs, so the record keeps its earlier
    // core.
    takeCore(readBack(host, host.showCoreDialog()), s);
    s.SstSok12 = s.SstSok11;
}

} // namespace

double searchCoreKey(std::span<const double> keys, double requirement, int step, double previous)
{
    const double R = requirement;
    const auto s = static_cast<std::size_t>(step);
    double found = previous;
    // Keys 1, 2, 3, 4 with step 2 and R = 2.5: position 0 gives 3, then position 1 gives 4, which
    // is returned.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (i + s < keys.size() && keys[i] <= R && R <= keys[i + s])
            found = keys[i + s];
    return found;
}

void selectCore(CalculationHost& host, Catalogue& catalogue, DesignState& s)
{
    const DesignOptions& options = s.options;
    if (options.coreSearch == SearchMode::manual) {
        host.showMessage(MessageKind::information, messages::enterCore);
        enterCore(host, s);
        return;
    }

    // The caption already shows the unraised requirement.
    const CoreKindFacts& kind = coreKindFacts(options.coreKind);
    if (kind.raisesToFirstKey && kind.keys.front() > s.SstSok11)
        s.SstSok11 = kind.keys.front();
    s.SstSok12 = searchCoreKey(kind.keys, s.SstSok11, options.searchStep, s.SstSok12);
    if (const auto core = catalogue.findCore(options.coreKind, s.SstSok12, host.decimalSeparator())) {
        takeCore(*core, s);
        return;
    }
    host.showMessage(MessageKind::information, messages::coreNotInCatalogue);
    enterCore(host, s);
}
