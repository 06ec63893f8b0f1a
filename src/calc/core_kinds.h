// What each kind of core brings to the calculation, in one table: its name and option button, the
// key series of its catalogue, whether the automatic search raises a small requirement to the first
// key, the empirical fits of its design factors, and the coefficient of its error figure. The
// catalogue's table and fields of a kind are the store's (catalogue/table_catalogue.h).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "calc/calculation_host.h"
#include "calc/design_state.h"

struct CoreKindFacts {
    CoreKind kind;
    std::string_view name; // "plate", "tape": psu-calc's --core-kind
    OptionButton button;
    std::span<const double> keys; // the key series SstSok (cm^4) of its catalogue
    // The automatic search raises a requirement below the first key to it.
    bool raisesToFirstKey;
    // Bm (T), j (A/mm^2), kok, eta and kst from Ptip (W); each formula step is checked for faults.
    void (*fitFactors)(DesignState& s);
    double keta; // of the error figure Oshtr
};

inline constexpr std::array coreKinds{CoreKind::plate, CoreKind::tape};

const CoreKindFacts& coreKindFacts(CoreKind kind);
