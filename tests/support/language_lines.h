// What the English and the Russian of the same lines share: the numbers, in order, as written; and
// the English's being ASCII, so that the report file's Windows-1251 bytes are the same characters.
#pragma once

#include <regex>
#include <string>
#include <string_view>
#include <vector>

inline bool isAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 0x7F)
            return false;
    return true;
}

// A quantity's name holds digits too ("Spr11"), the same in both languages.
inline std::vector<std::string> numbersOf(const std::string& line)
{
    static const std::regex number("[0-9]+([.,][0-9]+)?");
    std::vector<std::string> numbers;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator(); ++it)
        numbers.push_back(it->str());
    return numbers;
}
