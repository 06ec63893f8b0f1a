// The choice of the magnetic core for the required product SstSok11 (cm^4).
//
// Automatic search: for plate cores a requirement below the first key, 1.62, is raised to it; the
// series search picks the accepted product SstSok12 from the key series of the core kind, and the
// catalogue row with exactly that key gives the designation Marka, the sizes a, h, c, b (mm), the section Sst
// (cm^2) and the weight Gst (g). Without a row, or in the manual search, the user types the core into the
// core dialog, and SstSok12 becomes SstSok11.
#pragma once

#include <span>

#include "calc/calculation_host.h"
#include "calc/catalogue.h"
#include "calc/design_state.h"

// For every position i in ascending order, K[i] <= R <= K[i + step] makes K[i + step] the result;
// later matches overwrite earlier ones, and a position i + step beyond the series never matches.
// Without any match the result is `previous`.
double searchCoreKey(std::span<const double> keys, double requirement, int step, double previous);

void selectCore(CalculationHost& host, Catalogue& catalogue, DesignState& s);
