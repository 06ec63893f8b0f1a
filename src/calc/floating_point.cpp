/*
 * Clears raised fault flags and turns them into exceptions, out of line from the inline checks.
 */
#include "calc/floating_point.h"

#include "calc/errors.h"

namespace floating_point::detail {

void clearRaised()
{
    std::feclearexcept(faultFlags);
}

void throwRaised(int raised)
{
    // Cleared before the throw, so a later check does not report this fault again.
    clearRaised();
    if (raised & FE_OVERFLOW)
        throw PlatformError(overflowText);
    if (raised & FE_DIVBYZERO)
        throw PlatformError(divisionByZeroText);
    throw PlatformError(invalidOperationText);
}

} // namespace floating_point::detail
