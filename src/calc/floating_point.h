// Floating-point faults as platform errors. A stage clears the flags before a formula step and checks
// them after it, before the result is used or printed, so no infinite or NaN value goes on.
#pragma once

#include <cfenv>

namespace floating_point {

inline constexpr const char* divisionByZeroText = "Floating point division by zero";
inline constexpr const char* overflowText = "Floating point overflow";
inline constexpr const char* invalidOperationText = "Invalid floating point operation";

inline constexpr int faultFlags = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

namespace detail {

// The fault flags raised, of the SSE unit and of the x87 unit alike (SQLite and libm have long double
// code), as fetestexcept gives them, without its call. The flags are read after `value` is computed and
// before any later memory access, as an opaque call would be.
inline int raised([[maybe_unused]] double value)
{
#if defined(__x86_64__) && defined(__GNUC__)
    unsigned short x87;
    unsigned int sse;
    __asm__ volatile("fnstsw %0\n\tstmxcsr %1" : "=a"(x87), "=m"(sse) : "x"(value) : "memory");
    return (x87 | static_cast<int>(sse)) & faultFlags;
#else
    __asm__ volatile("" : : "g"(value) : "memory");
    return std::fetestexcept(faultFlags);
#endif
}

void clearRaised();
[[noreturn]] void throwRaised(int raised);

} // namespace detail

// Clears the fault flags. They are nearly always clear already, and writing the x87 environment is
// far dearer than reading it: only raised flags are written.
inline void clearFaults()
{
    if (detail::raised(0) != 0)
        detail::clearRaised();
}

// Throws PlatformError for a fault raised since the last clear, then clears the flags. Within one
// step an invalid operation is the consequence of an infinity that an overflow or a division by zero
// made (inf - inf, inf * 0), so those two are reported first.
inline void checkFaults()
{
    if (const int raised = detail::raised(0); raised != 0)
        detail::throwRaised(raised);
}

// checkFaults(), then the value: `s.rpr = checked(s.Upr / (0.5 * s.Io));` tests the flags right after
// the formula step that computed the argument.
inline double checked(double value)
{
    if (const int raised = detail::raised(value); raised != 0)
        detail::throwRaised(raised);
    return value;
}

} // namespace floating_point
