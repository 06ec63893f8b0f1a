// Where the report's lines go, one after the other: the report area of a window, a list in memory.
#pragma once

#include <string>

class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void appendLine(const std::string& line) = 0;
    // A line just built for the sink: one that keeps its lines takes it without a copy.
    virtual void appendLine(std::string&& line) { appendLine(static_cast<const std::string&>(line)); }
};
