#include "calc/prepare_run.h"

namespace {

using enum OptionButton;

bool anyChecked(const CalculationHost& host, OptionButton first, OptionButton last)
{
    for (int b = static_cast<int>(first); b <= static_cast<int>(last); ++b)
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

    checkDefault(host, RadioButton6, RadioButton7, RadioButton7);    // automatic core search
    checkDefault(host, RadioButton8, RadioButton9, RadioButton8);    // plate core
    checkDefault(host, RadioButton1, RadioButton5, RadioButton2);    // step 2
    checkDefault(host, RadioButton10, RadioButton11, RadioButton11); // automatic wire search

    DesignOptions options;
    for (int step = 1; step <= 5; ++step) {
        if (host.isChecked(static_cast<OptionButton>(step))) {
            options.searchStep = step;
            break;
        }
    }
    options.coreSearch = host.isChecked(RadioButton6) ? SearchMode::manual : SearchMode::automatic;
    options.coreKind = host.isChecked(RadioButton9) ? CoreKind::tape : CoreKind::plate;
    options.wireSearch = host.isChecked(RadioButton10) ? SearchMode::manual : SearchMode::automatic;
    return options;
}
