// Every number of the design record by its record name, in record order, with its unit: for records
// of a run that name the quantities (psu-calc's JSON record). The unit is "" for a pure number.
#pragma once

#include <span>
#include <string_view>

#include "calc/design_state.h"

struct DesignField {
    std::string_view name;
    Quantity DesignState::*member;
    std::string_view unit;
};

std::span<const DesignField> designFields();
