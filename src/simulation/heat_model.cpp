/*
 * Converts loss density into temperature rise; callers add the ambient.
 */
#include "simulation/heat_model.h"

double coilOverheating(double q)
{
    // Strictly proportional, without a cap: 1000 W/m^2 gives about 46.8 K.
    return q * overheatingPerLossDensity;
}
