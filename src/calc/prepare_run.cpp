#include "calc/prepare_run.h"

namespace {

using namespace option_button;

bool anyChecked(const CalculationHost& host, OptionButton first, OptionButton last)
{
    for (int b = number(first); b <= number(last); ++b)
        if (host.isChecked(static_cast<OptionButton>(b)))
            return true;
    return false;
}

void checkDefault(CalculationHost& host, OptionButton first, OptionButton last, OptionButton fallback)
{
    if (!anyChecked(host, first, last))
        host.check(fallback);
}

} // namespace

DesignOptions prepareRun(CalculationHost& host)
{
    host.clearDialogs();

    checkDefault(host, coreSearchManual, coreSearchAutomatic, coreSearchAutomatic);
    checkDefault(host, plateCore, tapeCore, plateCore);
    checkDefault(host, stepButton(firstStep), stepButton(lastStep), stepButton(2));
    checkDefault(host, wireSearchManual, wireSearchAutomatic, wireSearchAutomatic);

    DesignOptions options;
    for (int step = firstStep; step <= lastStep; ++step) {
        if (host.isChecked(stepButton(step))) {
            options.searchStep = step;
            break;
        }
    }
    options.coreSearch = host.isChecked(coreSearchManual) ? SearchMode::manual : SearchMode::automatic;
    options.coreKind = host.isChecked(tapeCore) ? CoreKind::tape : CoreKind::plate;
    options.wireSearch = host.isChecked(wireSearchManual) ? SearchMode::manual : SearchMode::automatic;
    return options;
}
