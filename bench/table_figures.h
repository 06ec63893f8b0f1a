// What the table programs over the grid (corrected_designs, rated_designs) write with: a table's head, a
// text on one Markdown cell, a duration in seconds, and the median and the largest of a column.
#pragma once

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

inline std::string oneLine(std::string text)
{
    std::ranges::replace(text, '\n', ' ');
    std::ranges::replace(text, '|', '/');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

inline double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::ranges::sort(v);
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double largest(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::ranges::max_element(v);
}

// The head of a Markdown table: the columns' names and the rule under them.
inline std::string tableHead(std::initializer_list<const char*> columns)
{
    std::string head = "|", rule = "|";
    for (const char* column : columns) {
        head += std::string(" ") + column + " |";
        rule += "---|";
    }
    return head + "\n" + rule + "\n";
}
