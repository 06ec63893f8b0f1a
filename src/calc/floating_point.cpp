#include "calc/floating_point.h"

#include <cfenv>

#include "calc/errors.h"

namespace floating_point {

void clearFaults()
{
    std::feclearexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
}

void checkFaults()
{
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
    if (raised == 0)
        return;
    clearFaults();
    if (raised & FE_OVERFLOW)
        throw PlatformError(overflowText);
    if (raised & FE_DIVBYZERO)
        throw PlatformError(divisionByZeroText);
    throw PlatformError(invalidOperationText);
}

double checked(double value)
{
    checkFaults();
    return value;
}

} // namespace floating_point
