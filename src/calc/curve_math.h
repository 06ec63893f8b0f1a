// The powers of the method's curve fits, computed the way its formulas were evaluated: a fourth root
// as the square root of a square root, 2.7^y as e^(y ln 2.7), x^k as e^(k ln x). A logarithm of zero
// or of a negative number is a floating-point fault, not a value.
#pragma once

#include <cmath>

inline double fourthRoot(double x)
{
    return std::sqrt(std::sqrt(x));
}

// 2.7 is the base of the exponential fits, not e.
inline double exp27(double y)
{
    return std::exp(y * std::log(2.7));
}

inline double power(double x, double k)
{
    return std::exp(k * std::log(x));
}
