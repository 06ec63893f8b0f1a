/*
 * Empties the dialogs, completes the main window's option groups and reads them into
 * DesignOptions. The fallbacks must be checked before the reading starts, or a group without a
 * choice would be read as it stands.
 */
#include "calc/prepare_run.h"

namespace {

using namespace option_button;

bool anyChecked(const CalculationHost& host, const Group& group)
{
    for (std::size_t p = placeOf(group.first); p <= placeOf(group.last); ++p)
        if (host.isChecked(buttonAt(static_cast<int>(p))))
            return true;
    return false;
}

} // namespace

DesignOptions prepareRun(CalculationHost& host)
{
    host.clearDialogs();

    for (const Group& group : groups)
        if (!anyChecked(host, group))
            host.check(group.fallback);

    DesignOptions options;
    // The lowest checked step wins; with none checked, searchStep keeps its initial value from
    // DesignOptions.
    for (int step = firstStep; step <= lastStep; ++step) {
        if (host.isChecked(stepButton(step))) {
            options.searchStep = step;
            break;
        }
    }
    options.coreSearch = host.isChecked(coreSearchManual) ? SearchMode::manual : SearchMode::automatic;
    options.coreKind = host.isChecked(tapeCore) ? CoreKind::tape : CoreKind::plate;
    options.wireSearch = host.isChecked(wireSearchManual) ? SearchMode::manual : SearchMode::automatic;
    options.mains = host.mainsSupply();
    return options;
}
