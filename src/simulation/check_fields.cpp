/*
 * Holds two constant tables that pair a way of reading one quantity with the names, units and text
 * needed to show it. The accessors are plain function pointers taking a CheckedDesign, so an
 * output can walk a table without knowing the quantities. The first table reads the copper figures
 * of the physical run, the second the design record alone. Values come back unrounded; digits and
 * rounding matter only when a line is printed.
 */
#include "simulation/check_fields.h"

#include <numbers>

namespace {

using D = CheckedDesign;
namespace line = report_lines;

// Takes the no-load current Ior as wholly magnetizing and the winding as a pure reactance, so L =
// U / (2 pi f I). With 220 V, 50 Hz and 0.1 A that is 220 / 31.4, about 7 H. The mains comes from
// the design's own options, so another supply voltage or frequency carries through.
double magnetizingInductance(const D& c)
{
    const MainsSupply& supply = c.design.options.mains;
    return supply.voltage / (2 * std::numbers::pi * supply.frequency * c.design.Ior);
}

} // namespace

// The last two members of a row tie the run's figure to the report's own: R1 to sopr1, R2 to
// sopr2, leakage to Lp. The temperature has no such partner and keeps the nullptr default. The
// initializers are positional, so a member added in the middle of CheckField shifts every row. The
// table is static, which keeps the returned span valid after the call.
std::span<const CheckField> physicalFields()
{
    // clang-format off
    static constexpr CheckField fields[] = {
        {[](const D& c) { return c.run.copper.temperature; }, "windingTemperature", "degC", nullptr, "Температура обмоток (20 C^0 и перегрев)", "tобм", "C^0", 1, false},
        {[](const D& c) { return c.run.copper.R1; }, "primaryResistance", "ohm", nullptr, "Сопротивление меди первичной обмотки", "R1м", "Ом", 3, false, &DesignState::sopr1, "sopr1"},
        {[](const D& c) { return c.run.copper.R2; }, "secondaryResistance", "ohm", nullptr, "Сопротивление меди вторичной обмотки", "R2м", "Ом", 3, false, &DesignState::sopr2, "sopr2"},
        {[](const D& c) { return c.run.copper.leakage; }, "leakageInductance", "H", nullptr, "Индуктивность рассеяния (к вторичной обмотке)", "Lpм", "Гн", 6, false, &DesignState::Lp, "Lp"},
    };
    // clang-format on
    return fields;
}

// A row with a report line leaves label, name and unit empty and digits at 0, since the line
// supplies them; a row with nullptr must fill them in. The record unit is given separately in
// either case. Three kinds of row are derived here rather than stored: the window gap c - tcoil,
// the current densities (0.5 A through 0.2 mm^2 gives 2.5 A/mm^2) and the magnetizing inductance.
std::span<const CheckField> correctedFields()
{
    // clang-format off
    static constexpr CheckField fields[] = {
        {[](const D& c) { return double(c.design.SstSok12); }, "SstSok12", "", &line::SstSok12, "", "", "", 0, false},
        {[](const D& c) { return double(c.design.ws); }, "ws", "", &line::ws, "", "", "", 0, false},
        {[](const D& c) { return double(c.design.ws2); }, "ws2", "", &line::ws2, "", "", "", 0, false},
        {[](const D& c) { return double(c.design.Spr11); }, "Spr11", "mm^2", &line::Spr11, "", "", "", 0, false},
        {[](const D& c) { return double(c.design.Spr22); }, "Spr22", "mm^2", &line::Spr22, "", "", "", 0, false},
        {[](const D& c) { return double(c.design.dm1); }, "dm1", "mm", nullptr, "Диаметр провода первичной обмотки по меди", "dm1", "мм", 3, false},
        {[](const D& c) { return double(c.design.dm2); }, "dm2", "mm", nullptr, "Диаметр провода вторичной обмотки по меди", "dm2", "мм", 3, false},
        {[](const D& c) { return double(c.design.diz1); }, "diz1", "mm", &line::diz1, "", "", "", 0, false},
        {[](const D& c) { return double(c.design.diz2); }, "diz2", "mm", &line::diz2, "", "", "", 0, false},
        {[](const D& c) { return double(c.design.wc1); }, "wc1", "", &line::wc1, "", "", "", 0, false},
        {[](const D& c) { return double(c.design.wc2); }, "wc2", "", &line::wc2, "", "", "", 0, false},
        {[](const D& c) { return double(c.design.N1); }, "N1", "", &line::N1, "", "", "", 0, false},
        {[](const D& c) { return double(c.design.N2); }, "N2", "", &line::N2, "", "", "", 0, false},
        {[](const D& c) { return double(c.design.lm1); }, "lm1", "m", nullptr, "Средняя длина витка первичной обмотки", "lm1", "м", 4, false},
        {[](const D& c) { return double(c.design.lm2); }, "lm2", "m", nullptr, "Средняя длина витка вторичной обмотки", "lm2", "м", 4, false},
        {[](const D& c) { return c.design.c - c.design.tcoil; }, "gap", "mm", nullptr, "Зазор между катушкой и окном (не менее 2 мм)", "gap", "мм", 3, false},
        {[](const D& c) { return c.design.I1 / c.design.Spr11; }, "currentDensity1", "A/mm^2", nullptr, "Плотность тока первичной обмотки", "j1", "А/мм^2", 3, false},
        {[](const D& c) { return c.design.I2 / c.design.Spr22; }, "currentDensity2", "A/mm^2", nullptr, "Плотность тока вторичной обмотки", "j2", "А/мм^2", 3, false},
        {[](const D& c) { return double(c.design.Psym); }, "Psym", "W", &line::Psym, "", "", "", 0, false},
        {[](const D& c) { return double(c.design.Soxl); }, "Soxl", "m^2", &line::Soxl, "", "", "", 0, false},
        {[](const D& c) { return double(c.design.tr); }, "tr", "degC", &line::tr, "", "", "", 0, false},
        {[](const D& c) { return double(c.design.KPDtr); }, "KPDtr", "%", &line::KPDtr, "", "", "", 0, false},
        {[](const D& c) { return double(c.design.C); }, "C", "uF", &line::C, "", "", "", 0, false},
        {magnetizingInductance, "magnetizingInductance", "H", nullptr, "Индуктивность намагничивания первичной обмотки", "Lm", "Гн", 3, false},
    };
    // clang-format on
    return fields;
}
