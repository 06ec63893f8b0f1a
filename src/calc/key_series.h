// The fixed key series of the catalogues: core products SstSok (cm^4) of the plate and tape core
// catalogues, and the standard copper cross-sections (mm^2) of the wire catalogue. Each mirrors its
// catalogue's key column value for value; lookups compare with these doubles exactly.
#pragma once

#include <array>

// Non-decreasing, 39 values.
inline constexpr std::array<double, 39> PlateCoreKeys{
    1.62, 2.16, 4.3, 5.2,  6.8, 8.6,  10.2, 10.8, 12.1, 13.7, //
    16.6, 20.5, 24,  25.6, 32,  32.6, 40,   41,   50,   64,   //
    80,   100,  125, 156,  164, 195,  205,  250,  261,  328,  //
    400,  410,  512, 522,  640, 656,  800,  1025, 1280};

// Non-decreasing, 37 values; 800 stands twice, at positions 34 and 35.
inline constexpr std::array<double, 37> TapeCoreKeys{
    0.14, 0.173, 0.216, 0.27, 0.41, 0.51, 0.64, 0.82, 2.5,  3.12, //
    4,    5,     5.4,   6.9,  8.7,  10.8, 16.6, 20.5, 25.6, 32.6, //
    40,   50,    64,    80,   98,   125,  156,  195,  261,  328,  //
    410,  523,   640,   800,  800,  1025, 1280};

// Strictly increasing, 70 values.
inline constexpr std::array<double, 70> WireSections{
    0.000706, 0.00126, 0.00196, 0.00283, 0.00385, 0.00503, 0.00636, 0.00785, 0.0095,  0.01327, //
    0.01539,  0.01767, 0.02011, 0.0227,  0.02545, 0.02835, 0.03142, 0.03464, 0.04155, 0.04909, //
    0.05726,  0.06605, 0.07548, 0.08553, 0.09621, 0.1134,  0.132,   0.1521,  0.1735,  0.1886,  //
    0.2043,   0.2206,  0.2376,  0.2552,  0.2734,  0.3019,  0.3217,  0.3526,  0.3739,  0.4072,  //
    0.4301,   0.5027,  0.5411,  0.5809,  0.6362,  0.6793,  0.7238,  0.7854,  0.8495,  0.9161,  //
    0.9852,   1.0568,  1.131,   1.2272,  1.3027,  1.4314,  1.5394,  1.6513,  1.7672,  1.9113,  //
    2.0612,   2.217,   2.378,   2.573,   2.776,   2.987,   3.205,   3.464,   4.012,   4.676};
