/*
 * Joins the input rows of designInputs and the computed quantities below into one constant table
 * that pairs a name and a unit with a pointer to a member of DesignState. The table holds no
 * values: a reader applies the pointer to the state of a run, so one table serves every run.
 * Because the pointer leads to a Quantity and not to a plain double, the reader can also ask
 * whether the run assigned the number. The order of the rows is the order of the result, inputs
 * first.
 */
#include "calc/design_fields.h"

#include <array>

#include "calc/design_inputs.h"

namespace {

// After the inputs, which design_inputs.h lists.
// clang-format off
constexpr DesignField computed[] = {
    {"rpr", &DesignState::rpr, "ohm"},
    {"rtr", &DesignState::rtr, "ohm"},
    {"rph", &DesignState::rph, "ohm"},
    {"Lp", &DesignState::Lp, "H"},
    {"Ar", &DesignState::Ar, ""},
    {"Br", &DesignState::Br, ""},
    {"Dr", &DesignState::Dr, ""},
    {"Fr", &DesignState::Fr, ""},
    {"Hr", &DesignState::Hr, ""},
    {"U2", &DesignState::U2, "V"},
    {"I2", &DesignState::I2, "A"},
    {"Kt", &DesignState::Kt, ""},
    {"I1", &DesignState::I1, "A"},
    {"Po", &DesignState::Po, "W"},
    {"Ptip", &DesignState::Ptip, "W"},
    {"Iovp", &DesignState::Iovp, "A"},
    {"Ivp", &DesignState::Ivp, "A"},
    {"Ivmaxp", &DesignState::Ivmaxp, "A"},
    {"Uobmaxp", &DesignState::Uobmaxp, "V"},
    {"Uo1m", &DesignState::Uo1m, "V"},
    {"Kz0", &DesignState::Kz0, ""},
    {"fog", &DesignState::fog, "Hz"},
    {"U2m", &DesignState::U2m, "V"},
    {"C", &DesignState::C, "uF"},
    {"Um", &DesignState::Um, "V"},
    {"Kf", &DesignState::Kf, ""},
    {"Bm", &DesignState::Bm, "T"},
    {"j", &DesignState::j, "A/mm^2"},
    {"kok", &DesignState::kok, ""},
    {"eta", &DesignState::eta, ""},
    {"kst", &DesignState::kst, ""},
    {"SstSok11", &DesignState::SstSok11, "cm^4"},
    {"SstSok12", &DesignState::SstSok12, "cm^4"},
    {"a", &DesignState::a, "mm"},
    {"h", &DesignState::h, "mm"},
    {"c", &DesignState::c, "mm"},
    {"b", &DesignState::b, "mm"},
    {"Sst", &DesignState::Sst, "cm^2"},
    {"Gst", &DesignState::Gst, "g"},
    {"pst", &DesignState::pst, "W/kg"},
    {"qst", &DesignState::qst, "VA/kg"},
    {"Pst", &DesignState::Pst, "W"},
    {"Ioa", &DesignState::Ioa, "A"},
    {"Qst", &DesignState::Qst, "VA"},
    {"Ior", &DesignState::Ior, "A"},
    {"Iot", &DesignState::Iot, "A"},
    {"Iotrel", &DesignState::Iotrel, "%"},
    {"ws", &DesignState::ws, ""},
    {"ws2", &DesignState::ws2, ""},
    {"Spr1", &DesignState::Spr1, "mm^2"},
    {"Spr2", &DesignState::Spr2, "mm^2"},
    {"Spr11", &DesignState::Spr11, "mm^2"},
    {"Spr22", &DesignState::Spr22, "mm^2"},
    {"dm1", &DesignState::dm1, "mm"},
    {"g1", &DesignState::g1, "g/m"},
    {"diz1", &DesignState::diz1, "mm"},
    {"dm2", &DesignState::dm2, "mm"},
    {"g2", &DesignState::g2, "g/m"},
    {"diz2", &DesignState::diz2, "mm"},
    {"j1", &DesignState::j1, "A/mm^2"},
    {"j2", &DesignState::j2, "A/mm^2"},
    {"hw", &DesignState::hw, "mm"},
    {"wc1", &DesignState::wc1, ""},
    {"wc2", &DesignState::wc2, ""},
    {"N1", &DesignState::N1, ""},
    {"N2", &DesignState::N2, ""},
    {"tw1", &DesignState::tw1, "mm"},
    {"tw2", &DesignState::tw2, "mm"},
    {"tcoil", &DesignState::tcoil, "mm"},
    {"lm1", &DesignState::lm1, "m"},
    {"lm2", &DesignState::lm2, "m"},
    {"Gm1", &DesignState::Gm1, "kg"},
    {"Gm2", &DesignState::Gm2, "kg"},
    {"Pm1", &DesignState::Pm1, "W"},
    {"Pm2", &DesignState::Pm2, "W"},
    {"Psym", &DesignState::Psym, "W"},
    {"Soxl", &DesignState::Soxl, "m^2"},
    {"qoxl", &DesignState::qoxl, "W/m^2"},
    {"tr", &DesignState::tr, "degC"},
    {"sopr1", &DesignState::sopr1, "ohm"},
    {"sopr2", &DesignState::sopr2, "ohm"},
    {"DDU1", &DesignState::DDU1, "%"},
    {"DDU2", &DesignState::DDU2, "%"},
    {"KPDtr", &DesignState::KPDtr, "%"},
    {"Oshtr", &DesignState::Oshtr, "%"},
};
// clang-format on

constexpr auto allFields()
{
    // The size follows from both tables, so a new row in either needs no change here. The empty
    // braces give every element a value at once, and the two loops then overwrite each of them
    // exactly once.
    std::array<DesignField, inputCount + std::size(computed)> fields{};
    std::size_t n = 0;
    // An input row carries more than a record needs (limits, a message, a flag); only name, member
    // and unit are taken. The four inputs fill positions 0 to 3.
    for (const DesignInput& input : designInputs)
        fields[n++] = {input.name, input.member, input.unit};
    // n goes on from the first loop, so rpr lands at position 4, right after Upr.
    for (const DesignField& field : computed)
        fields[n++] = field;
    return fields;
}

} // namespace

std::span<const DesignField> designFields()
{
    // Built at compile time and kept in static storage: the returned span only points at the
    // array, so a plain local would leave the caller with a dangling view.
    static constexpr auto fields = allFields();
    return fields;
}
