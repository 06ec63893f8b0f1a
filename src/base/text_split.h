// Splitting a text at each separator: "a;b;" is "a", "b" and "", and "" is one empty part. The parts
// are views of the text, which must outlive them.
#pragma once

#include <string_view>
#include <vector>

inline std::vector<std::string_view> splitAt(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const auto end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return parts;
        text.remove_prefix(end + 1);
    }
}
