// The program's version, as CMake's project() gives it: one place for psu-calc, the About box and the
// package.
#pragma once

extern const char* const programVersion;
