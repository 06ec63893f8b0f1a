/*
 * Both overloads format through std::to_chars, the string one by way of a local buffer.
 */
#include "base/shortest_number.h"

#include <charconv>

std::string_view shortestNumber(double value, char (&buffer)[shortestNumberCapacity])
{
    const char* end = std::to_chars(buffer, buffer + shortestNumberCapacity, value).ptr;
    // to_chars writes no terminating null, so the returned end gives the length.
    return {buffer, static_cast<std::size_t>(end - buffer)};
}

std::string shortestNumber(double value)
{
    char buffer[shortestNumberCapacity];
    return std::string(shortestNumber(value, buffer));
}
