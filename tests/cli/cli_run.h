// psu-calc run in-process on the bundled catalogue, with what it printed.
#pragma once

#include <string>
#include <vector>

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

CliRun psuCalc(std::vector<std::string> args, char localeSeparator = '.');

std::vector<std::string> lines(const std::string& text);
