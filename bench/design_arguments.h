// The design that the benchmarks measure: 12 V, 1 A, Kz 0.05, Upr 1 V, automatic searches.
#pragma once

#include "cli/arguments.h"

inline Arguments design12V1A(CoreKind kind)
{
    Arguments arguments;
    arguments.uo = "12";
    arguments.io = "1";
    arguments.kz = "0.05";
    arguments.upr = "1";
    arguments.coreKind = kind;
    return arguments;
}
