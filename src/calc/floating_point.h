// Floating-point faults as platform errors. A stage clears the flags before a formula step and checks
// them after it, before the result is used or printed, so no infinite or NaN value goes on.
#pragma once

namespace floating_point {

inline constexpr const char* divisionByZeroText = "Floating point division by zero";
inline constexpr const char* overflowText = "Floating point overflow";
inline constexpr const char* invalidOperationText = "Invalid floating point operation";

// Clears the fault flags.
void clearFaults();

// Throws PlatformError for a fault raised since the last clear, then clears the flags. Within one
// step an invalid operation is the consequence of an infinity that an overflow or a division by zero
// made (inf - inf, inf * 0), so those two are reported first.
void checkFaults();

// checkFaults(), then the value: `s.rpr = checked(s.Upr / (0.5 * s.Io));` tests the flags right after
// the formula step that computed the argument.
double checked(double value);

} // namespace floating_point
