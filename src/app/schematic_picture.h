// The circuit diagram of the power supply, black lines on white: mains plug XP1, transformer T1,
// bridge rectifier VD1-VD4, smoothing capacitor C1 and output socket XS1, with the current marks
// I1, I2, Io and the voltage arrows U1, U2, Uo of the report's quantities.
#pragma once

#include <QImage>

inline constexpr QSize schematicPictureSize{657, 252};

// A 24-bit image of exactly two colours: drawn without antialiasing, text included.
QImage drawSchematic();
