// The winding wires: for each winding the copper diameter dm (mm), the weight of 1 m g (g) and the
// diameter over insulation diz (mm). The automatic search looks the accepted section up in the wire
// catalogue; without a row, and always in the manual search, the user types the wire into the
// winding's dialog, and the accepted section becomes the calculated one (Spr11 = Spr1, Spr22 = Spr2).
// The primary winding is settled before the secondary one is looked at.
#pragma once

#include "calc/calculation_host.h"
#include "calc/catalogue.h"
#include "calc/design_state.h"

void selectWires(CalculationHost& host, Catalogue& catalogue, DesignState& s);
