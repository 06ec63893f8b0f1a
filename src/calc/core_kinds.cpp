#include "calc/core_kinds.h"

#include <cmath>

#include "calc/curve_math.h"
#include "calc/floating_point.h"
#include "calc/key_series.h"

using floating_point::checked;

namespace {

// The design factors come from the method's empirical curves over the overall power Ptip (W), one set
// per core kind, not from a physical model: the coefficients are its decimal literals, kept as
// written so that the report's digits stay the method's, and each curve is used as it comes out, with
// no range limit (the plate core's eta passes 1 above about 675 W). kst is each kind's fixed steel
// fill; keta, the reference efficiency of the error figure Oshtr, is fixed per kind likewise.
void fitPlateCore(DesignState& s)
{
    const double Ptip = s.Ptip;
    s.Bm = checked(Ptip * Ptip * (-4E-7) + 0.0003 * Ptip + 1.2936);
    s.j = checked(18.911 * power(Ptip, -0.4361));
    s.kok = checked(0.0392 * std::log(Ptip) + 0.1261);
    s.eta = checked(0.1147 * std::log(Ptip) + 0.2527);
    s.kst = 0.94;
}

void fitTapeCore(DesignState& s)
{
    const double Ptip = s.Ptip;
    s.Bm = checked(-0.1693 * std::log(Ptip) + 2.1137);
    s.j = checked(-0.8236 * std::log(Ptip) + 7.4509);
    s.kok = checked(0.1729 * power(Ptip, 0.1015));
    s.eta = checked(0.0195 * std::log(Ptip) + 0.8296);
    s.kst = 0.85;
}

constexpr CoreKindFacts plate{CoreKind::plate, "plate", option_button::plateCore, PlateCoreKeys, true,
                              fitPlateCore,    0.8939};
constexpr CoreKindFacts tape{CoreKind::tape, "tape", option_button::tapeCore, TapeCoreKeys, false,
                             fitTapeCore,    0.8177};

} // namespace

const CoreKindFacts& coreKindFacts(CoreKind kind)
{
    switch (kind) {
    case CoreKind::plate:
        return plate;
    case CoreKind::tape:
        break;
    }
    return tape;
}
