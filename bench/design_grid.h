// The grid of designs that the table of corrected designs and the correction's benchmark measure:
// the corners of the input range, the design of 12 V, 1 A, and 70 designs spread over the whole range
// (Uo 4..100 V, Io 0.1..4 A, Kz 0.01..0.109, Upr 0.5..1.5 V), both core kinds and every search step.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/arguments.h"

struct GridDesign {
    double Uo, Io, Kz, Upr;
    CoreKind kind;
    int step;
};

// Strides prime to each list's length spread the designs over every pairing of the inputs; the
// corners and the design of 12 V, 1 A come first.
inline std::vector<GridDesign> grid()
{
    std::vector<GridDesign> designs = {
        {4, 0.1, 0.05, 1, CoreKind::plate, 2},   {4, 4, 0.05, 1, CoreKind::tape, 2},
        {100, 0.1, 0.05, 1, CoreKind::plate, 2}, {100, 4, 0.05, 1, CoreKind::tape, 1},
        {12, 1, 0.05, 1, CoreKind::plate, 2},    {12, 1, 0.05, 1, CoreKind::tape, 2},
        {4, 0.1, 0.01, 0.5, CoreKind::tape, 1},  {100, 0.1, 0.109, 1.5, CoreKind::tape, 5},
        {4, 4, 0.109, 1.5, CoreKind::plate, 3},  {100, 4, 0.01, 0.5, CoreKind::plate, 4},
    };
    const double Uo[] = {4, 5, 6.3, 9, 12, 15, 20, 24, 30, 36, 48, 60, 75, 100};
    const double Io[] = {0.1, 0.2, 0.3, 0.5, 0.75, 1, 1.5, 2, 3, 4};
    const double Kz[] = {0.01, 0.02, 0.03, 0.05, 0.07, 0.1, 0.109};
    const double Upr[] = {0.5, 0.7, 1, 1.2, 1.5};
    for (int i = 0; i < 70; ++i)
        designs.push_back({Uo[i % 14], Io[(3 * i + i / 14) % 10], Kz[(5 * i + 1) % 7],
                           Upr[(2 * i + i / 7) % 5], (i / 2) % 2 ? CoreKind::tape : CoreKind::plate,
                           1 + (i / 2 + i / 14) % 5});
    return designs;
}

inline std::string number(double value, int digits)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

inline std::string flags(const GridDesign& in)
{
    return "--uo " + number(in.Uo, 1) + " --io " + number(in.Io, 2) + " --kz " + number(in.Kz, 3) +
           " --upr " + number(in.Upr, 1) + " --core-kind " + (in.kind == CoreKind::tape ? "tape" : "plate") +
           " --step " + std::to_string(in.step);
}

inline Arguments argumentsOf(const GridDesign& in)
{
    Arguments arguments;
    arguments.inputs[InputBox::Uo] = number(in.Uo, 3);
    arguments.inputs[InputBox::Io] = number(in.Io, 3);
    arguments.inputs[InputBox::Kz] = number(in.Kz, 3);
    arguments.inputs[InputBox::Upr] = number(in.Upr, 3);
    arguments.coreKind = in.kind;
    arguments.step = in.step;
    return arguments;
}
