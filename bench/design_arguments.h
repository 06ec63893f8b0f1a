// The design that the benchmarks measure: 12 V, 1 A, Kz 0.05, Upr 1 V, automatic searches.
#pragma once

#include "cli/arguments.h"

inline Arguments design12V1A(CoreKind kind)
{
    Arguments arguments;
    arguments.inputs[InputBox::Uo] = "12";
    arguments.inputs[InputBox::Io] = "1";
    arguments.inputs[InputBox::Kz] = "0.05";
    arguments.inputs[InputBox::Upr] = "1";
    arguments.coreKind = kind;
    return arguments;
}
