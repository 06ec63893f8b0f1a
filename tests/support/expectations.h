// Checks the tests share: agreement to a number of significant digits.
#pragma once

#include <gtest/gtest.h>
#include <string>

// |value - expected| within half a unit of the last of `digits` significant digits of `expected`.
testing::AssertionResult agreesTo(double value, double expected, int digits);

// As above, with as many digits as the decimal text `expected` shows ("0.30662": five).
testing::AssertionResult agreesTo(double value, const char* expected);

// The decimal digits of `value` begin with those of `expected`, cut off, not rounded ("784.53...").
testing::AssertionResult beginsWith(double value, const char* expected);
