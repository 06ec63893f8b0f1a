// The shortest text that reads back as the same double (std::to_chars without a format): "0.1",
// "1e-07", "-0". Always '.', whatever the locale: for netlists, CSV, messages and keys that another
// program or a test reads back.
#pragma once

#include <string>
#include <string_view>

// As many characters as the longest such text needs, with room to spare.
inline constexpr std::size_t shortestNumberCapacity = 32;

std::string shortestNumber(double value);

// The same text in `buffer`, for a writer of many numbers that wants no allocation for each.
std::string_view shortestNumber(double value, char (&buffer)[shortestNumberCapacity]);
